/* An import filter for comma-separated files. An import loads it as vqicsv50.dll for every file named *.csv, from
 * where Windows finds a program's libraries: beside the program, in the current folder or on the PATH.
 *
 * It reads the file whole when the import begins and rewrites each record as a line of quoted fields between tabs,
 * ended by a carriage return and a line feed. The reader built into the import then cuts that text, so a field may
 * hold commas, tabs, line breaks and doubled quotes, and every line of a file counts as one record whether it ends
 * in a line feed alone or in both. Blank lines hold no record. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zentable/import.h>

#define FILTER_ROUTINE __declspec(dllexport) int32_t ZTAPI

/* Any answer but 0, -1 and -2 stops the import, which answers it in turn. */
enum { CSV_CANNOT_READ = -20 };

/* The rewritten text takes up to three times the file, so a file stays below 256 MB. */
#define CSV_LARGEST_FILE (1L << 28)

/* The whole file, with its size; null when it cannot be read or holds a zero byte, which would end the text. */
static char* readWholeFile(const char* path, size_t* size) {
    FILE* file = path ? fopen(path, "rb") : NULL;
    if (!file) return NULL;
    char* bytes = NULL;
    long length = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    if (length >= 0 && length < CSV_LARGEST_FILE && fseek(file, 0, SEEK_SET) == 0) bytes = malloc((size_t)length + 1);
    if (bytes && fread(bytes, 1, (size_t)length, file) != (size_t)length) free(bytes), bytes = NULL;
    fclose(file);
    if (bytes && memchr(bytes, 0, (size_t)length)) free(bytes), bytes = NULL;
    if (bytes) *size = (size_t)length;
    return bytes;
}

/* Copies one field from `at` into `to` without its quotes, each quote in it doubled, and answers where the field
 * ends: at its comma, at the end of its line or at the end of the text. */
static size_t copyField(const char* csv, size_t at, size_t size, char** to) {
    if (at < size && csv[at] == '"') {
        for (++at; at < size; ++at) {
            if (csv[at] == '"' && (at + 1 == size || csv[at + 1] != '"')) break;
            if (csv[at] == '"') *(*to)++ = csv[at++];
            *(*to)++ = csv[at];
        }
        if (at < size) ++at; /* past the closing quote; what follows it up to the comma is dropped */
    }
    for (; at < size && csv[at] != ',' && csv[at] != '\r' && csv[at] != '\n'; ++at) {
        if (csv[at] == '"') *(*to)++ = '"';
        *(*to)++ = csv[at];
    }
    return at;
}

/* The records of the CSV text as tab-separated lines, zero-terminated, or null without memory. Each byte of the file
 * gives at most three (a comma gives a closing quote, a tab and an opening quote). */
static char* toTabbedLines(const char* csv, size_t size) {
    char* lines = malloc(3 * size + 8);
    char* to = lines;
    size_t at = 0;
    while (lines && at < size) {
        if (csv[at] == '\r' || csv[at] == '\n') {
            ++at;
            continue;
        }
        for (;;) {
            *to++ = '"';
            at = copyField(csv, at, size, &to);
            *to++ = '"';
            if (at >= size || csv[at] != ',') break;
            *to++ = '\t';
            ++at;
        }
        *to++ = '\r';
        *to++ = '\n';
    }
    if (lines) *to = 0;
    return lines;
}

/* The built-in reader starts from `position`, and skips the lines before the first row that the import asks for. */
FILTER_ROUTINE import_begin(ZtImportContext* context) {
    size_t size = 0;
    char* csv = readWholeFile(context->text, &size);
    if (!csv) return CSV_CANNOT_READ;
    char* lines = toTabbedLines(csv, size);
    free(csv);
    if (!lines) return CSV_CANNOT_READ;
    context->filterData[0] = lines;
    context->position = lines;
    const int32_t result = context->textStart(context);
    /* No end follows a begin that fails, an empty file's -1 included. */
    if (result != 0) free(lines), context->filterData[0] = NULL;
    return result;
}

FILTER_ROUTINE import_next_row(ZtImportContext* context) { return context->textNextRow(context); }
FILTER_ROUTINE import_get_item(ZtImportContext* context) { return context->textGetItem(context); }

/* Called only after a begin that answered 0. */
FILTER_ROUTINE import_end(ZtImportContext* context) {
    const int32_t result = context->textEnd(context);
    free(context->filterData[0]);
    context->filterData[0] = NULL;
    return result;
}

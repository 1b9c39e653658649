/* Trace output: indented lines for the selected message ids, to a file or a standard stream. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* Every call that takes a trace record makes it the current one. */
typedef struct ShDbg ShDbg;

/* The calls that answer int32_t answer 1 for done or yes and 0 otherwise, unless their comment says more; those that
 * answer a record answer the one they were given. */
ShDbg* ZTAPI sh_dbg_init(QxstgHeap* heap);
void ZTAPI sh_dbg_term(ShDbg* trace);
ShDbg* ZTAPI sh_dbg_this(void);
void ZTAPI sh_dbg_set_this(ShDbg* trace);

/* The name is a file's, "stdout" or "stderr". */
void ZTAPI sh_dbg_outfile(ShDbg* trace, const char* name);
/* Takes the output's name from the first 40 bytes of a control file, and switches tracing on. */
int32_t ZTAPI sh_dbg_read_input(ShDbg* trace, const char* controlFile);
/* Opens nest. The first creates the file, later ones append. */
int32_t ZTAPI sh_dbg_open(ShDbg* trace);
void ZTAPI sh_dbg_close(ShDbg* trace);

/* At most ten ids are selected: set answers 0 for an eleventh, del 0 for an id that was not selected. Id 0 counts as
   selected whenever tracing is active; id -1 sends every formatted line to the disk at once. */
int32_t ZTAPI sh_dbg_set(ShDbg* trace, int32_t id);
int32_t ZTAPI sh_dbg_del(ShDbg* trace, int32_t id);
int32_t ZTAPI sh_dbg_query(ShDbg* trace, int32_t id);
ShDbg* ZTAPI sh_dbg_on(ShDbg* trace);
ShDbg* ZTAPI sh_dbg_off(ShDbg* trace);

/* Whether each line starts with a header, and whether nested calls indent their lines. */
ShDbg* ZTAPI sh_dbg_header(ShDbg* trace, int32_t on);
ShDbg* ZTAPI sh_dbg_indent(ShDbg* trace, int32_t on);
int32_t ZTAPI sh_dbg_is_hdr_on(ShDbg* trace);
int32_t ZTAPI sh_dbg_is_indent_on(ShDbg* trace);
void ZTAPI sh_dbg_start_indent(ShDbg* trace);
void ZTAPI sh_dbg_end_indent(ShDbg* trace);

/* A line for the routine's entry or exit when the id is selected, and one more level of indent between them. */
void ZTAPI sh_dbg_enter(ShDbg* trace, int32_t id, const char* routine);
void ZTAPI sh_dbg_leave(ShDbg* trace, int32_t id, const char* routine);
/* Writes through the current record; "%I" stands for the blanks that line a continuation up. Answers 1 when the id is
   not selected, else the bytes of the line that were written. */
int32_t ZTAPIV _sh_dbg_out(int32_t id, const char* format, ...);

enum {
    SH_PCT_PLUS = 0x1,
    SH_PCT_MINUS = 0x2,
    SH_PCT_ALTERNATE = 0x4,
    SH_PCT_BLANK = 0x8,
    SH_PCT_FIXED_WIDTH = 0x100, /* clear when the width is "*" */
    SH_PCT_DIGIT_PRECISION = 0x10000,
    SH_PCT_NO_PRECISION = 0x20000 /* both precision bits are clear when it is "*" */
};

/* Parses the conversion that starts at a "%", and answers the position behind it. */
const char* ZTAPI sh_parse_pct(const char* format, uint32_t* flags, char* pad, char* sizeLetter, int32_t* width,
                               int32_t* precision, char* conversion);

ZT_END_C

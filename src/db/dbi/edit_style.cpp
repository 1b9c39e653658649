// Decoding the catalog rows of an edit style into the record that a report definition is written from.
#include "db/dbi/blocks.h"
#include "db/dbi/sql_cursor.h"

#include <span>

namespace db {
namespace {

constexpr uint32_t threeStates = 1u << 30;
constexpr uint32_t maskSpins = 1u << 29;
constexpr uint32_t maskHasCodeTable = 1u << 27;

using Rows = std::span<const DbiDictionaryEntry* const>;

std::string_view textOf(const DbiDictionaryEntry* row) { return orEmpty(row->text); }

std::string_view workOf(const DbiDictionaryEntry* row) { return orEmpty(row->secondText); }

char workCharacter(const DbiDictionaryEntry* row, size_t index) {
    return index < workOf(row).size() ? workOf(row)[index] : '\0';
}

uint16_t numberIn(std::string_view text) { return static_cast<uint16_t>(leadingNumber(text)); }

std::string codeTableValue(std::string_view text) {
    std::string value;
    for (const char c : text) value.append(c == '/' ? 2 : 1, c);
    return value;
}

// Display and data values alternate: display TAB data / display TAB data /
std::string codeTableOf(Rows rows) {
    std::string table;
    for (size_t index = 0; index < rows.size() && rows[index]->text; ++index)
        table += codeTableValue(rows[index]->text) + (index % 2 == 0 ? '\t' : '/');
    return table;
}

uint8_t maskKindOf(char digit) {
    constexpr uint8_t kinds[] = {1, 2, 4, 5, 3};
    const size_t index = digit ? static_cast<size_t>(digit - '0') : 0;
    return index < std::size(kinds) ? kinds[index] : 0;
}

// Each decoding finds out whether the style is complete before it allocates anything.
class StyleDecoder {
public:
    StyleDecoder(const DbiEditStyleRequest& request, Rows rows) : request_{request}, rows_{rows} {
        style_.flags = static_cast<uint32_t>(rows[0]->flags);
        copyText(style_.name, rows[0]->name);
    }

    DbiEditStyle* decode() { return decodeByType() ? newCopy(request_.heap, style_, request_.pool) : nullptr; }

private:
    bool decodeByType() {
        switch (rows_[0]->type) {
        case DbiEditCheckBox: return checkBox();
        case DbiEditRadioButtons: return radioButtons();
        case DbiEditDropDownList: return dropDownList();
        case DbiEditDropDownReport: return dropDownReport();
        case DbiEditText: return edit();
        case DbiEditMask: return editMask();
        default: return false;
        }
    }

    bool checkBox() {
        const size_t states = style_.flags & threeStates ? 3 : 2;
        if (rows_.size() <= states) return false;
        std::string table;
        for (const DbiDictionaryEntry* state : rows_.subspan(1, states)) {
            if (!table.empty()) table += '/';
            table += codeTableValue(textOf(rows_[0])) + '\t' + codeTableValue(textOf(state));
        }
        style_.codeTable = copy(table);
        return true;
    }

    bool radioButtons() {
        style_.limit = numberIn(textOf(rows_[0]));
        readCodeTable(1);
        return style_.codeTable != nullptr;
    }

    bool dropDownList() {
        readLimitAndAccelerator();
        readCodeTable(1);
        return true;
    }

    bool dropDownReport() {
        if (rows_.size() < 3 || !rows_[0]->text || textOf(rows_[1]).empty() || textOf(rows_[2]).empty()) return false;
        style_.childReport = copy(textOf(rows_[0]));
        style_.limit = numberIn(workOf(rows_[0]));
        style_.displayColumn = copy(textOf(rows_[1]));
        style_.accelerator = workCharacter(rows_[1], 0);
        style_.dataColumn = copy(textOf(rows_[2]));
        const std::string_view size = workOf(rows_[2]);
        style_.percentWidth = numberIn(size);
        if (const size_t comma = size.find(','); comma != std::string_view::npos)
            style_.lines = numberIn(size.substr(comma + 1));
        return true;
    }

    bool edit() {
        if (rows_.size() < 2) return false;
        readLimitAndAccelerator();
        if (!textOf(rows_[1]).empty()) style_.format = copy(textOf(rows_[1]));
        style_.focusRectangle = !workOf(rows_[1]).empty();
        readCodeTable(2);
        return true;
    }

    bool editMask() {
        const bool spins = style_.flags & maskSpins;
        if (spins && rows_.size() < 2) return false;
        style_.format = copy(textOf(rows_[0]));
        style_.maskKind = maskKindOf(workCharacter(rows_[0], 0));
        style_.focusRectangle = workCharacter(rows_[0], 1) != '0';
        style_.accelerator = workCharacter(rows_[0], 2);
        if (spins) {
            style_.spinRange = newTextOrNull(request_.heap, rows_[1]->text, request_.pool);
            style_.limit = numberIn(workOf(rows_[1]));
        }
        if (style_.flags & maskHasCodeTable) readCodeTable(spins ? 2 : 1);
        return true;
    }

    void readLimitAndAccelerator() {
        style_.limit = numberIn(textOf(rows_[0]));
        style_.accelerator = workCharacter(rows_[0], 0);
    }

    void readCodeTable(size_t firstRow) {
        const std::string table = codeTableOf(rows_.subspan(firstRow));
        if (!table.empty()) style_.codeTable = copy(table);
    }

    char* copy(std::string_view text) const { return newText(request_.heap, text, request_.pool); }

    const DbiEditStyleRequest& request_;
    Rows rows_;
    DbiEditStyle style_{};
};

}  // namespace
}  // namespace db

void ZTAPI DBI_EditStyleInfo(DbiTransaction* transaction, DbiEditStyleRequest* request, const char* styleName) {
    request->result = nullptr;
    if (!styleName) return;
    ShHash* styles = transaction->editStyleHash;
    std::vector<const DbiDictionaryEntry*> rows;
    for (void* row = shhash_search(styles, styleName); row; row = shhash_searchNext(styles, styleName))
        rows.push_back(static_cast<DbiDictionaryEntry*>(row));
    if (!rows.empty()) request->result = db::StyleDecoder{*request, rows}.decode();
}

/*
 * Finds the field behind a keyword of a report definition and hands it out as a slot for reading,
 * checking and writing. Each table ties keywords to members of one record type, with a form and
 * optional limits. findSetting() runs a Search over the tables that fit and binds the match to the
 * given record as a typed pointer. The slot owns nothing, so the record must stay in place while
 * it is used. setNumber() checks no limits itself, so accepts() has to be asked first.
 */
#include "zentable/model/settings.h"

#include <algorithm>
#include <span>

#include "support/text/ascii.h"

namespace zentable {
namespace {

// Names a member, not an address, so one constant table serves any record of the type.
template <class Record>
struct Setting {
    std::string_view name;
    SettingForm form;
    // The alternatives match those of SettingSlot::target one for one, so a new field type has to
    // be added to both.
    std::variant<bool Record::*, int16_t Record::*, uint16_t Record::*, int32_t Record::*, Text Record::*> member;
    // Both ends are included. A row without limits takes the full 32-bit range, which leaves only
    // the 16-bit check in accepts().
    int32_t least = INT32_MIN;
    int32_t most = INT32_MAX;
};

constexpr SettingForm asNumber = SettingForm::Number;
constexpr SettingForm asYesNo = SettingForm::YesNo;
constexpr SettingForm asText = SettingForm::Text;

// print.preview is a member of ReportSettings itself, so it stands here and not with the other
// print keywords. A keyword must not be repeated in the print or label table, where it would never
// be found.
constexpr Setting<ReportSettings> reportTable[] = {
    {"color", asNumber, &ReportSettings::color},
    {"font.bias", asNumber, &ReportSettings::fontBias},
    {"grid.color", asNumber, &ReportSettings::gridColor},
    {"grid.columnmove", asYesNo, &ReportSettings::gridColumnMove},
    {"grid.lines", asNumber, &ReportSettings::gridLines},
    {"message.title", asText, &ReportSettings::messageTitle},
    {"print.preview", asYesNo, &ReportSettings::printPreview},
    {"row.resize", asNumber, &ReportSettings::rowResize, 1, UINT16_MAX},
    {"rows_per_detail", asNumber, &ReportSettings::rowsPerDetail, 1, INT16_MAX},
    {"selected.mouse", asYesNo, &ReportSettings::selectedMouse},
    {"timer_interval", asNumber, &ReportSettings::timerInterval},
};

// The upper limit of print.columns.width is one short of INT32_MAX on purpose of effect: accepts()
// clamps 5000000000 to INT32_MAX, which fails here but passes in a row without limits.
constexpr Setting<PrintSettings> printTable[] = {
    {"print.collate", asYesNo, &PrintSettings::collate},
    {"print.color", asNumber, &PrintSettings::color, 0, 2},
    {"print.columns", asNumber, &PrintSettings::columns, 1, INT16_MAX},
    {"print.columns.width", asNumber, &PrintSettings::columnWidth, 1, INT32_MAX - 1},
    {"print.copies", asNumber, &PrintSettings::copies, 0, INT16_MAX},
    {"print.documentname", asText, &PrintSettings::documentName},
    {"print.duplex", asNumber, &PrintSettings::duplex, 0, 3},
    {"print.filename", asText, &PrintSettings::fileName},
    {"print.margin.bottom", asNumber, &PrintSettings::marginBottom},
    {"print.margin.left", asNumber, &PrintSettings::marginLeft},
    {"print.margin.right", asNumber, &PrintSettings::marginRight},
    {"print.margin.top", asNumber, &PrintSettings::marginTop},
    {"print.orientation", asNumber, &PrintSettings::orientation, 0, 3},
    {"print.page.range", asText, &PrintSettings::pageRange},
    {"print.page.rangeinclude", asNumber, &PrintSettings::rangeInclude},
    {"print.paper.size", asNumber, &PrintSettings::paperSize, 0, 32000},
    {"print.paper.source", asNumber, &PrintSettings::paperSource, 0, 32000},
    {"print.prompt", asYesNo, &PrintSettings::prompt},
    {"print.quality", asNumber, &PrintSettings::quality, 0, 4},
    {"print.scale", asNumber, &PrintSettings::scale, 0, UINT16_MAX},
};

constexpr Setting<LabelSettings> labelTable[] = {
    {"label.columns", asNumber, &LabelSettings::columns},
    {"label.columns.spacing", asNumber, &LabelSettings::columnSpacing},
    {"label.ellipse_height", asNumber, &LabelSettings::ellipseHeight},
    {"label.ellipse_width", asNumber, &LabelSettings::ellipseWidth},
    {"label.height", asNumber, &LabelSettings::height},
    {"label.name", asText, &LabelSettings::name},
    {"label.rows", asNumber, &LabelSettings::rows},
    {"label.rows.spacing", asNumber, &LabelSettings::rowSpacing},
    {"label.sheet", asYesNo, &LabelSettings::sheet},
    {"label.topdown", asYesNo, &LabelSettings::topDown},
    {"label.width", asNumber, &LabelSettings::width},
};

constexpr Setting<ZtObject> headTable[] = {
    {"hidesnaked", asNumber, &ZtObject::hideSnaked},
    {"moveable", asNumber, &ZtObject::moveable},
    {"resizeable", asNumber, &ZtObject::resizeable},
    {"slideleft", asYesNo, &ZtObject::slideLeft},
};

constexpr Setting<TextObject> textTable[] = {{"height.autosize", asYesNo, &TextObject::autoHeight}};

constexpr Setting<FieldObject> fieldTable[] = {
    {"crosstab.repeat", asYesNo, &FieldObject::crosstabRepeat}, {"height.autosize", asYesNo, &FieldObject::autoHeight},
    {"lineremove", asYesNo, &FieldObject::lineRemove},          {"multiline", asYesNo, &FieldObject::multiline},
    {"width.autosize", asYesNo, &FieldObject::autoWidth},
};

// The limits on id keep out negative numbers, which accepts() would otherwise let through: -1 and
// 65536 fail, 65535 passes.
constexpr Setting<ColumnObject> columnTable[] = {
    {"bitmapname", asYesNo, &ColumnObject::bitmapName},
    {"criteria.override_edit", asYesNo, &ColumnObject::criteriaOverrideEdit},
    {"criteria.required", asYesNo, &ColumnObject::criteriaRequired},
    {"edit.name", asText, &ColumnObject::editName},
    {"id", asNumber, &ColumnObject::column, 0, UINT16_MAX},
    {"righttoleft", asNumber, &ColumnObject::rightToLeft},
    {"tabsequence", asNumber, &ColumnObject::tabSequence},
};

constexpr Setting<TableBlobObject> tableBlobTable[] = {
    {"id", asNumber, &TableBlobObject::column, 0, UINT16_MAX},
    {"keyclause", asText, &TableBlobObject::keyClause},
    {"table", asText, &TableBlobObject::table},
};

constexpr Setting<GraphObject> graphTable[] = {
    {"range", asNumber, &GraphObject::range},
    {"sizetodisplay", asNumber, &GraphObject::sizeToDisplay},
};

constexpr Setting<ZtCrosstabDef> crosstabTable[] = {
    {"crosstabonly", asYesNo, &ZtCrosstabDef::crosstabOnly},
    {"sourcenames", asText, &ZtCrosstabDef::sourceNames},
};

constexpr Setting<ReportObject> nestedTable[] = {
    {"criteria", asText, &ReportObject::criteria},           {"dataobject", asText, &ReportObject::dataObject},
    {"height.autosize", asYesNo, &ReportObject::autoHeight}, {"newpage", asYesNo, &ReportObject::newPage},
    {"trail_footer", asYesNo, &ReportObject::trailFooter},
};

constexpr Setting<OleObject> oleTable[] = {
    {"activation", asNumber, &OleObject::activation},
    {"binaryindex", asNumber, &OleObject::binaryIndex},
    {"clientname", asText, &OleObject::clientName},
    {"contentsallowed", asNumber, &OleObject::contentsAllowed},
    {"displaytype", asNumber, &OleObject::displayType},
    {"linkupdateoptions", asNumber, &OleObject::linkUpdateOptions},
    {"range", asNumber, &OleObject::range},
    {"sizetodisplay", asNumber, &OleObject::sizeToDisplay},
    {"smi_geo_domain", asText, &OleObject::smiGeoDomain},
    {"smi_retrieve", asText, &OleObject::smiRetrieve},
    {"smi_thematic_domain", asText, &OleObject::smiThematicDomain},
    {"type", asNumber, &OleObject::type},
};

// Looks a keyword up in one table after another.
struct Search {
    // A null record is an object of a kind that the table is not for.
    template <class Record, size_t N>
    void in(Record* record, const Setting<Record> (&table)[N]) {
        // The first table with a match wins, and the later ones are passed over.
        if (!record || found) return;
        for (const Setting<Record>& setting : table) {
            if (!support::equalsNoCase(keyword, setting.name)) continue;
            // The visit gives the member pointer its real type, so the address taken here selects
            // the alternative of target with that type.
            const auto bind = [&](auto member) {
                found = SettingSlot{setting.form, &(record->*member), setting.least, setting.most};
            };
            std::visit(bind, setting.member);
        }
    }

    std::string_view keyword;
    std::optional<SettingSlot> found{};
};

}  // namespace

// Goes by the member's type, not by the form. A text has no number and gives 0; the other types
// fit into int32_t without loss.
int32_t SettingSlot::number() const {
    const auto read = []<class T>(const T* value) -> int32_t {
        if constexpr (std::is_integral_v<T>) return *value;
        return 0;
    };
    return std::visit(read, target);
}

// A flag turns on for any value but 0, so 256 sets it although its low byte is 0. A text is left
// as it is. The const covers the slot alone, not the field it points to.
void SettingSlot::setNumber(int32_t value) const {
    const auto write = [&]<class T>(T* member) {
        // The cast wraps at 16 bits: 65534 becomes -2 in an int16_t, and -2 becomes 65534 in a
        // uint16_t.
        if constexpr (std::is_integral_v<T>) *member = static_cast<T>(value);
    };
    std::visit(write, target);
}

bool SettingSlot::accepts(int64_t value) const {
    // Stored reports and their writers give a 16-bit field in either form, as RANGE=65534 and RANGE=-2.
    const auto fits = [&]<class T>(const T*) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) == sizeof(int16_t)) {
            return value >= INT16_MIN && value <= UINT16_MAX;
        }
        return true;
    };
    // The clamp lets a number beyond 32 bits pass where the limits are the full range, since a
    // flag must take any number. With limits of 0 and 2 the same number still fails, as it ends at
    // INT32_MAX or INT32_MIN.
    const int64_t limited = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
    return limited >= least && limited <= most && std::visit(fits, target);
}

std::optional<SettingSlot> findSetting(ReportSettings& report, std::string_view keyword) {
    Search search{keyword};
    search.in(&report, reportTable);
    search.in(&report.print, printTable);
    search.in(&report.label, labelTable);
    return search.found;
}

// Keywords such as id, range and height.autosize stand in several tables, so the object's kind
// decides which member is meant. Search passes over a table whose record is null.
std::optional<SettingSlot> findSetting(ZtObject& object, std::string_view keyword) {
    Search search{keyword};
    // A crosstab definition takes none of the head settings. Without the null, moveable would be
    // found for it too.
    search.in(object.as<ZtCrosstabDef>() ? nullptr : &object, headTable);
    search.in(object.as<TextObject>(), textTable);
    search.in(object.as<FieldObject>(), fieldTable);
    search.in(object.as<ColumnObject>(), columnTable);
    search.in(object.as<TableBlobObject>(), tableBlobTable);
    search.in(object.as<GraphObject>(), graphTable);
    search.in(object.as<ZtCrosstabDef>(), crosstabTable);
    search.in(object.as<ReportObject>(), nestedTable);
    search.in(object.as<OleObject>(), oleTable);
    return search.found;
}

}  // namespace zentable

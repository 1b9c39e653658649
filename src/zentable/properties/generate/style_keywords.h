// The words of the presentation-style string: its statements, the attributes of each, and the booleans.
#pragma once

#include <algorithm>

#include "zentable/model/keywords.h"

namespace zentable::generate::style_words {

// Pairs the words of the style string with enum values, in one table for the statements, one for
// each group of attributes and one for the booleans. Each entry names its value outright, so the
// order of the enumerators is free, but the tables themselves must stay sorted by word without
// regard to case. The check at the end enforces that order while compiling. A new word therefore
// needs an enumerator and an entry at its sorted place.
enum class Statement { Column, Crosstab, Zentable, Style, Group, Text, Title };
constexpr ZtKeyword<Statement> statements[] = {
    {"column", Statement::Column},     {"crosstab", Statement::Crosstab}, {"group", Statement::Group},
    {"style", Statement::Style},       {"text", Statement::Text},         {"title", Statement::Title},
    {"zentable", Statement::Zentable},
};

enum class FontAttribute { Height, Width, Weight, Italic, Underline, Strikethrough, Charset, Pitch, Family, Face };
// The "font." prefix is part of each word, so a lookup needs the full dotted name, not just
// "height" or "face".
constexpr ZtKeyword<FontAttribute> fontAttributes[] = {
    {"font.charset", FontAttribute::Charset},
    {"font.face", FontAttribute::Face},
    {"font.family", FontAttribute::Family},
    {"font.height", FontAttribute::Height},
    {"font.italic", FontAttribute::Italic},
    {"font.pitch", FontAttribute::Pitch},
    {"font.strikethrough", FontAttribute::Strikethrough},
    {"font.underline", FontAttribute::Underline},
    {"font.weight", FontAttribute::Weight},
    {"font.width", FontAttribute::Width},
};

enum class ColumnAttribute {
    Border,
    BackgroundColor,
    BackgroundMode,
    Color,
    AutoSelect,
    AutoHScroll,
    AutoVScroll,
    FocusRectangle
};
// The dotted names are single words here too: "edit.autoselect" is one entry, not an attribute
// inside another.
constexpr ZtKeyword<ColumnAttribute> columnAttributes[] = {
    {"background.color", ColumnAttribute::BackgroundColor},
    {"background.mode", ColumnAttribute::BackgroundMode},
    {"border", ColumnAttribute::Border},
    {"color", ColumnAttribute::Color},
    {"edit.autohscroll", ColumnAttribute::AutoHScroll},
    {"edit.autoselect", ColumnAttribute::AutoSelect},
    {"edit.autovscroll", ColumnAttribute::AutoVScroll},
    {"edit.focusrectangle", ColumnAttribute::FocusRectangle},
};

// Shares names such as Color and Border with ColumnAttribute, but as scoped enums the two cannot
// be mixed up without a cast.
enum class TextAttribute { Color, Alignment, BackgroundColor, BackgroundMode, Border };
constexpr ZtKeyword<TextAttribute> textAttributes[] = {
    {"alignment", TextAttribute::Alignment},
    {"background.color", TextAttribute::BackgroundColor},
    {"background.mode", TextAttribute::BackgroundMode},
    {"border", TextAttribute::Border},
    {"color", TextAttribute::Color},
};

enum class ReportAttribute {
    Color,
    Processing,
    RowsPerDetail,
    Units,
    LabelName,
    LabelWidth,
    LabelHeight,
    LabelColumns,
    LabelColumnsSpacing,
    LabelRows,
    LabelRowsSpacing,
    LabelTopDown,
    LabelShape,
    LabelSheet,
    LabelEllipseHeight,
    LabelEllipseWidth,
    MessageTitle,
    PrintMarginLeft,
    PrintMarginRight,
    PrintMarginTop,
    PrintMarginBottom,
    RowResize,
    TimerInterval,
    CrosstabDynamic
};
// A word comes before longer ones that start with it, as "label.rows" does before
// "label.rows.spacing". A dot sorts before letters, which puts "row.resize" ahead of
// "rows_per_detail": the two first differ at the fourth character, "." against "s".
constexpr ZtKeyword<ReportAttribute> reportAttributes[] = {
    {"color", ReportAttribute::Color},
    {"crosstab.dynamic", ReportAttribute::CrosstabDynamic},
    {"label.columns", ReportAttribute::LabelColumns},
    {"label.columns.spacing", ReportAttribute::LabelColumnsSpacing},
    {"label.ellipse_height", ReportAttribute::LabelEllipseHeight},
    {"label.ellipse_width", ReportAttribute::LabelEllipseWidth},
    {"label.height", ReportAttribute::LabelHeight},
    {"label.name", ReportAttribute::LabelName},
    {"label.rows", ReportAttribute::LabelRows},
    {"label.rows.spacing", ReportAttribute::LabelRowsSpacing},
    {"label.shape", ReportAttribute::LabelShape},
    {"label.sheet", ReportAttribute::LabelSheet},
    {"label.topdown", ReportAttribute::LabelTopDown},
    {"label.width", ReportAttribute::LabelWidth},
    {"message.title", ReportAttribute::MessageTitle},
    {"print.margin.bottom", ReportAttribute::PrintMarginBottom},
    {"print.margin.left", ReportAttribute::PrintMarginLeft},
    {"print.margin.right", ReportAttribute::PrintMarginRight},
    {"print.margin.top", ReportAttribute::PrintMarginTop},
    {"processing", ReportAttribute::Processing},
    {"row.resize", ReportAttribute::RowResize},
    {"rows_per_detail", ReportAttribute::RowsPerDetail},
    {"timer_interval", ReportAttribute::TimerInterval},
    {"units", ReportAttribute::Units},
};

enum class StyleAttribute {
    Type,
    Report,
    QualifyNames,
    HorizontalSpread,
    VerticalSpread,
    VerticalSize,
    LeftMargin,
    HeaderTopMargin,
    HeaderBottomMargin,
    DetailTopMargin,
    DetailBottomMargin,
    Headers
};
// "header_top_margin" stands before "headers" because the underscore sorts before a lower-case
// "s". It would sort after an upper-case "S", so this order holds only while compareNoCase folds
// to lower case.
constexpr ZtKeyword<StyleAttribute> styleAttributes[] = {
    {"detail_bottom_margin", StyleAttribute::DetailBottomMargin},
    {"detail_top_margin", StyleAttribute::DetailTopMargin},
    {"header_bottom_margin", StyleAttribute::HeaderBottomMargin},
    {"header_top_margin", StyleAttribute::HeaderTopMargin},
    {"headers", StyleAttribute::Headers},
    {"horizontal_spread", StyleAttribute::HorizontalSpread},
    {"left_margin", StyleAttribute::LeftMargin},
    {"report", StyleAttribute::Report},
    {"table_qualify_names", StyleAttribute::QualifyNames},
    {"type", StyleAttribute::Type},
    {"vertical_size", StyleAttribute::VerticalSize},
    {"vertical_spread", StyleAttribute::VerticalSpread},
};

enum class CrosstabAttribute {
    Columns,
    CrosstabOnly,
    Rows,
    Values,
    NumRows,
    NumValues,
    NumColumns,
    Computations,
    SourceNames
};
// The words with "num" are separate entries beside the plain ones, so "rows" and "numrows" lead to
// different values.
constexpr ZtKeyword<CrosstabAttribute> crosstabAttributes[] = {
    {"columns", CrosstabAttribute::Columns},
    {"computations", CrosstabAttribute::Computations},
    {"crosstabonly", CrosstabAttribute::CrosstabOnly},
    {"numcolumns", CrosstabAttribute::NumColumns},
    {"numrows", CrosstabAttribute::NumRows},
    {"numvalues", CrosstabAttribute::NumValues},
    {"rows", CrosstabAttribute::Rows},
    {"sourcenames", CrosstabAttribute::SourceNames},
    {"values", CrosstabAttribute::Values},
};

// The one table whose values are not enumerators, and where two words share a value. Since false
// is a proper result for "no" and "false", a caller has to tell it apart from a word that was not
// found.
constexpr ZtKeyword<bool> booleans[] = {{"false", false}, {"no", false}, {"true", true}, {"yes", true}};

// Deduces the value type and the length, so the same check serves the enum tables and the
// booleans. It only rejects a word that sorts before its predecessor; equal neighbours pass, so
// keeping words unique is up to whoever edits a table.
template <class Id, size_t N>
constexpr bool sorted(const ZtKeyword<Id> (&table)[N]) {
    // The projection hands just the names to the comparison, which must be usable at compile time
    // for the assertion below.
    return std::ranges::is_sorted(
        table, [](std::string_view a, std::string_view b) { return support::compareNoCase(a, b) < 0; },
        &ZtKeyword<Id>::name);
}
// A misplaced word stops the build here. A new table is checked only once it is added to this
// list.
static_assert(sorted(statements) && sorted(fontAttributes) && sorted(columnAttributes) && sorted(textAttributes) &&
              sorted(reportAttributes) && sorted(styleAttributes) && sorted(crosstabAttributes) && sorted(booleans));

}  // namespace zentable::generate::style_words

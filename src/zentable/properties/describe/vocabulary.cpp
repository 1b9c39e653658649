/*
 * Keeps the attribute names as blank-separated constants and turns them, on first use, into lookup
 * sets that each carry a ready-made tab-separated listing. A Vocabulary is fed one or more
 * constants, and add() splits them with wordsOf, so names shared between kinds, such as the font
 * and pen ones, are written once. reportVocabulary() and vocabularyOf() hand out references to
 * function-local statics, built once and then only read. Word order in a constant is the order of
 * the listing, so moving a word changes the ATTRIBUTES answer.
 */
#include "zentable/properties/describe/vocabulary.h"

#include <array>

#include "zentable/properties/words.h"

namespace zentable {
namespace {

// The compiler joins these literals into one string, so each piece but the last must end in a
// blank. Without it "crosstab.staticmode " and "crosstab.values" would fuse into one unknown name.
// Lookup compares names exactly, so they are kept in lower case and a query in other case is not
// found.
constexpr std::string_view reportNames =
    "attributes bands color column.count crosstab.columns crosstab.rows crosstab.sourcenames crosstab.staticmode "
    "crosstab.values data data.htmltable detail.color detail.height detail.height.autosize detail.pointer detail.text "
    "firstrowonpage font.bias footer.color footer.height footer.pointer footer.text grid.columnmove grid.lines header "
    "header.color header.height header.pointer header.text help.command help.file help.typeid help.typeid.importfile "
    "help.typeid.retrieve.argument help.typeid.retrieve.criteria help.typeid.saveas help.typeid.setcrosstab "
    "help.typeid.setfilter help.typeid.setsort help.typeid.setsortexpr horizontalscrollmaximum "
    "horizontalscrollmaximum2 horizontalscrollposition horizontalscrollposition2 horizontalscrollsplit label.columns "
    "label.columns.spacing label.ellipse_height label.ellipse_width label.height label.name label.rows "
    "label.rows.spacing label.shape label.sheet label.topdown label.width lastrowonpage message.title name nested "
    "objects ole.client.class ole.client.name pointer print.collate print.color print.columns print.columns.width "
    "print.copies print.documentname print.duplex print.filename print.margin.bottom print.margin.left "
    "print.margin.right print.margin.top print.orientation print.page.range print.page.rangeinclude print.paper.size "
    "print.paper.source print.preview print.preview.rulers print.preview.zoom print.prompt print.quality print.scale "
    "printer processing querymode querysort readonly retrieve.asneeded row.resize rows_per_detail selected "
    "selected.data selected.mouse showdefinition sparse storage summary.color summary.height summary.pointer syntax "
    "syntax.data syntax.modified table.crosstabdata table.data.storage table.filter table.gridcolumns table.procedure "
    "table.select table.select.attribute table.sort table.sqlselect table.updatekeyinplace table.updatetable "
    "table.updatewhere timer_interval trailer type units verticalscrollmaximum verticalscrollposition zoom";

// Holds no font or background names, because vocabularyOf() appends those lists for a column.
// Variants such as checkbox.3d and checkbox.threed are separate entries; nothing here maps one to
// the other.
constexpr std::string_view columnNames =
    "accelerator alignment attributes band bitmapname border checkbox.3d checkbox.lefttext checkbox.off checkbox.on "
    "checkbox.other checkbox.scale checkbox.text checkbox.threed color coltype compute criteria.dialog "
    "criteria.override_edit criteria.required dbname ddlb.allowedit ddlb.autohscroll ddlb.case ddlb.imemode "
    "ddlb.limit ddlb.nilisnull ddlb.required ddlb.showlist ddlb.sorted ddlb.useasborder ddlb.vscrollbar "
    "ddzt.allowedit ddzt.autohscroll ddzt.case ddzt.datacolumn ddzt.displaycolumn ddzt.hscrollbar ddzt.hsplitscroll "
    "ddzt.imemode ddzt.limit ddzt.lines ddzt.name ddzt.nilisnull ddzt.percentwidth ddzt.required ddzt.showlist "
    "ddzt.useasborder ddzt.vscrollbar edit.autohscroll edit.autoselect edit.autovscroll edit.case edit.codetable "
    "edit.displayonly edit.focusrectangle edit.format edit.hscrollbar edit.imemode edit.limit edit.name "
    "edit.nilisnull edit.password edit.required edit.style edit.validatecode edit.vscrollbar editmask.autoskip "
    "editmask.codetable editmask.focusrectangle editmask.imemode editmask.mask editmask.readonly editmask.required "
    "editmask.spin editmask.spinincr editmask.spinrange format height height.autosize id identity initial key "
    "lineremove moveable multiline name pointer protect radiobuttons.3d radiobuttons.columns radiobuttons.lefttext "
    "radiobuttons.scale radiobuttons.threed resizeable righttoleft slideleft slideup tabsequence tag type update "
    "updatewhereclause validation validationmsg values visible width width.autosize x y";

// The axis names are written out for category, series and values because the three sets are not
// equal: category.sort and series.sort exist, but there is no values.sort. A name added to one
// axis does not appear on the others by itself.
constexpr std::string_view graphNames =
    "attributes backcolor band border category category.autoscale category.displayeverynlabels category.droplines "
    "category.frame category.label category.majordivisions category.majorgridline category.majortic "
    "category.maximumvalue category.maxvaldatetime category.minimumvalue category.minordivisions "
    "category.minorgridline category.minortic category.minvaldatetime category.originline category.primaryline "
    "category.roundto category.roundtounit category.scaletype category.scalevalue category.secondaryline "
    "category.shadebackedge category.sort color depth elevation graphtype height legend moveable name overlappercent "
    "perspective pointer range resizeable rotation series series.autoscale series.displayeverynlabels "
    "series.droplines series.frame series.label series.majordivisions series.majorgridline series.majortic "
    "series.maximumvalue series.maxvaldatetime series.minimumvalue series.minordivisions series.minorgridline "
    "series.minortic series.minvaldatetime series.originline series.primaryline series.roundto series.roundtounit "
    "series.scaletype series.scalevalue series.secondaryline series.shadebackedge series.sort shadecolor "
    "sizetodisplay slideleft slideup spacing tag title type values values.autoscale values.displayeverynlabels "
    "values.droplines values.frame values.label values.majordivisions values.majorgridline values.majortic "
    "values.maximumvalue values.maxvaldatetime values.minimumvalue values.minordivisions values.minorgridline "
    "values.minortic values.minval values.originline values.primaryline values.roundto values.roundtounit "
    "values.scaletype values.scalevalue values.secondaryline values.shadebackedge visible width x y";

// Suffixes, never entered alone: graphVocabulary() puts every prefix of graphTextPrefixes before
// each of them. With 18 suffixes and 9 prefixes this makes 162 names, so one word added here adds
// nine to the graph.
constexpr std::string_view graphTextNames =
    "alignment autosize backcolor displayexpression font.charset font.escapement font.face font.family font.height "
    "font.italic font.orientation font.pitch font.strikethrough font.underline font.weight font.width format "
    "textcolor";

// Each prefix ends in its own dot because add() joins prefix and name with nothing between:
// "title.dispattr." and "font.face" give "title.dispattr.font.face".
constexpr std::string_view graphTextPrefixes =
    "category.dispattr. category.labeldispattr. values.dispattr. values.labeldispattr. series.dispattr. "
    "series.labeldispattr. title.dispattr. legend.dispattr. pie.dispattr.";

// Used without the shared lists, so a background, font, pen or brush name is unknown for this kind
// unless it is added here.
constexpr std::string_view bitmapNames =
    "attributes band border filename height invert moveable name page pointer resizeable rotation slideleft slideup "
    "tag transparentcolor type visible width x y";

constexpr std::string_view computeNames =
    "alignment attributes band border color coltype expression format height height.autosize lineremove moveable "
    "multiline name pointer resizeable slideleft slideup tag type visible width width.autosize x y";

// Serves two rows of the table in vocabularyOf(), so a change here reaches both kinds.
constexpr std::string_view shapeNames =
    "attributes band height moveable name pointer resizeable slideleft slideup tag type visible width x y";

// The same words as shapeNames plus ellipseheight and ellipsewidth; a name meant for all closed
// shapes has to be added to both lists.
constexpr std::string_view roundRectangleNames =
    "attributes band ellipseheight ellipsewidth height moveable name pointer resizeable slideleft slideup tag type "
    "visible width x y";

// A line is placed by its two end points, so x1, x2, y1 and y2 stand in for x, y, width and
// height, and asking a line for its width finds nothing.
constexpr std::string_view lineNames =
    "attributes band moveable name pointer resizeable slideleft slideup tag type visible x1 x2 y1 y2";

constexpr std::string_view textNames =
    "accent alignment attributes band border color height height.autosize moveable name pointer resizeable slideleft "
    "slideup tag text type visible width x y";

constexpr std::string_view tableBlobNames =
    "attributes band border clientname height id keyclause moveable name oleclass pointer resizeable slideleft "
    "slideup table tag template type visible width x y";

constexpr std::string_view nestedNames =
    "attributes band border criteria dataobject height height.autosize moveable name nest_arguments newpage pointer "
    "resizeable slideleft slideup tag trail_footer type visible width x y";

constexpr std::string_view oleNames =
    "attributes band binaryindex clientname contentsallowed displaytype groupby height moveable name pointer range "
    "resizeable slideleft slideup tag target type visible width x y";

// Appended after a kind's own names and the background names, so these come last in the listing of
// columns, computes and texts. Graph texts do not use this list; they have their own copies in
// graphTextNames.
constexpr std::string_view fontNames =
    "font.charset font.escapement font.face font.family font.height font.italic font.orientation font.pitch "
    "font.strikethrough font.underline font.weight font.width";

constexpr std::string_view backgroundNames = "background.color background.mode";
// Goes to the closed shapes but not to lines, which get background and pen names only.
constexpr std::string_view brushNames = "brush.color brush.hatch";
constexpr std::string_view penNames = "pen.color pen.style pen.width";

// A function of its own because the constructor can add lists only with an empty prefix, while the
// graph texts need a different prefix on each round.
Vocabulary graphVocabulary() {
    Vocabulary vocabulary{graphNames};
    for (const std::string_view prefix : wordsOf(graphTextPrefixes)) vocabulary.add(graphTextNames, prefix);
    return vocabulary;
}

}  // namespace

// Adds the lists in the order given, which fixes the order of the listing: for a column its own
// names first, then background, then font.
Vocabulary::Vocabulary(std::initializer_list<std::string_view> lists) {
    for (const std::string_view names : lists) add(names, "");
}

// Enters each word under its prefix into the set and appends it to the listing in the same step,
// so has() and list() agree on which names exist.
void Vocabulary::add(std::string_view names, std::string_view prefix) {
    for (const std::string_view name : wordsOf(names)) {
        // The tab goes before every name but the first, so the listing has none at either end: "a
        // b" becomes "a", tab, "b". A list without words leaves it empty.
        if (!listed.empty()) listed += '\t';
        // insert() answers the stored element whether it is new or was there already. A name given
        // twice is therefore held once in the set but listed twice, so lists passed together
        // should not overlap.
        listed += *known.insert(std::string{prefix}.append(name)).first;
    }
}

// The static is built on the first call, and the language makes that initialization happen once
// even when threads race for it. Callers may keep the reference.
const Vocabulary& reportVocabulary() {
    static const Vocabulary vocabulary{reportNames};
    return vocabulary;
}

const Vocabulary& vocabularyOf(ZtObjectKind kind) {
    // Rows are found by position, so they must stand in the order of the ZtObjectKind values; a
    // new kind needs its row at the matching place. A row too few still compiles, because the
    // missing elements are built from an empty list and know no names; a row too many does not
    // compile.
    static const std::array<Vocabulary, objectKindCount> byKind = {
        Vocabulary{bitmapNames},
        Vocabulary{columnNames, backgroundNames, fontNames},
        Vocabulary{computeNames, backgroundNames, fontNames},
        Vocabulary{shapeNames, backgroundNames, brushNames, penNames},
        Vocabulary{lineNames, backgroundNames, penNames},
        Vocabulary{shapeNames, backgroundNames, brushNames, penNames},
        Vocabulary{roundRectangleNames, backgroundNames, brushNames, penNames},
        Vocabulary{textNames, backgroundNames, fontNames},
        Vocabulary{tableBlobNames},
        graphVocabulary(),
        Vocabulary{""},  // a crosstab definition is described through the report
        Vocabulary{nestedNames},
        Vocabulary{oleNames},
    };
    // The index is not checked, so kind must be a real enumerator below objectKindCount.
    return byKind[static_cast<size_t>(kind)];
}

}  // namespace zentable

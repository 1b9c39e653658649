// The graph and OLE layouts: one object each, with the look that a new graph has.
#include "zentable/properties/generate/layouts.h"

#include "resources/generate_ids.h"
#include "zentable/model/messages.h"
#include "zentable/properties/generate/pieces.h"

namespace zentable::generate {
namespace {

// The title goes in first, then the three axis labels.
constexpr const char* graphStatement =
    "graph(band=background x='1' y='1' height='1' width='1' graphtype='7' perspective='2' rotation='-20' color='0' "
    "backcolor='16777215' shadecolor='8355711' range= 0 border='3' overlappercent='0' spacing='100' elevation='20' "
    "depth='100' name=gr_1  resizeable=0 moveable=0 sizetodisplay=1 "
    " category='' values='' title='%s'"
    " title.dispattr.backcolor='553648127' title.dispattr.alignment='2' title.dispattr.autosize='1' "
    "title.dispattr.font.charset='0' title.dispattr.font.escapement='0' title.dispattr.font.face='Arial' "
    "title.dispattr.font.family='2' title.dispattr.font.height='1'"
    " title.dispattr.font.italic='0' title.dispattr.font.orientation='0' title.dispattr.font.pitch='2' "
    "title.dispattr.font.strikethrough='0' title.dispattr.font.underline='0' title.dispattr.font.weight='700' "
    "title.dispattr.format='[general]' title.dispattr.textcolor='0'"
    " legend='4' legend.dispattr.backcolor='536870912' legend.dispattr.alignment='0' legend.dispattr.autosize='1' "
    "legend.dispattr.font.charset='0' legend.dispattr.font.escapement='0' legend.dispattr.font.face='Arial' "
    "legend.dispattr.font.family='2' legend.dispattr.font.height='1' legend.dispattr.font.italic='0'"
    " legend.dispattr.font.orientation='0' legend.dispattr.font.pitch='2' legend.dispattr.font.strikethrough='0' "
    "legend.dispattr.font.underline='0' legend.dispattr.font.weight='400' legend.dispattr.format='[general]' "
    "legend.dispattr.textcolor='0'"
    " series.autoscale='1' series.droplines='0' series.frame='1'"
    " series.label='%s' series.majordivisions='0' series.majorgridline='0'"
    " series.majortic='3' series.maximumvalue='0' series.minimumvalue='0' series.minordivisions='0' "
    "series.minorgridline='0' series.minortic='1' series.originline='1' series.primaryline='1' series.roundto='0'"
    " series.scaletype='1' series.scalevalue='1' series.secondaryline='0' series.shadebackedge='0' "
    "series.dispattr.backcolor='536870912' series.dispattr.alignment='0' series.dispattr.autosize='1'  "
    "series.dispattr.font.charset='0' series.dispattr.font.escapement='0' series.dispattr.font.face='Arial' "
    "series.dispattr.font.family='2' series.dispattr.font.height='1' series.dispattr.font.italic='0'"
    " series.dispattr.font.orientation='0' series.dispattr.font.pitch='2' series.dispattr.font.strikethrough='0' "
    "series.dispattr.font.underline='0' series.dispattr.font.weight='400' series.dispattr.format='[general]' "
    "series.dispattr.textcolor='0' series.labeldispattr.backcolor='553648127'"
    " series.labeldispattr.alignment='2' series.labeldispattr.autosize='1' series.labeldispattr.font.charset='0' "
    "series.labeldispattr.font.escapement='0' series.labeldispattr.font.face='Arial' "
    "series.labeldispattr.font.family='2'"
    " series.labeldispattr.font.height='1' series.labeldispattr.font.italic='0' "
    "series.labeldispattr.font.orientation='0' series.labeldispattr.font.pitch='2' "
    "series.labeldispattr.font.strikethrough='0' series.labeldispattr.font.underline='0' "
    "series.labeldispattr.font.weight='400' series.labeldispattr.format='[general]' series.labeldispattr.textcolor='0'"
    " category.autoscale='1' category.droplines='0' category.frame='1'"
    " category.label='%s' category.majordivisions='0' category.majorgridline='0'"
    " category.majortic='3' category.maximumvalue='5' category.minimumvalue='0' category.minordivisions='0' "
    "category.minorgridline='0' category.minortic='1' category.originline='0'"
    " category.primaryline='1' category.roundto='0'  category.scaletype='1' category.scalevalue='1' "
    "category.secondaryline='0' category.shadebackedge='1' category.dispattr.backcolor='556870912' "
    "category.dispattr.alignment='2' category.dispattr.autosize='1' category.dispattr.font.charset='0' "
    "category.dispattr.font.escapement='0' category.dispattr.font.face='Arial' category.dispattr.font.family='2'"
    " category.dispattr.font.height='1' category.dispattr.font.italic='0' category.dispattr.font.orientation='0' "
    "category.dispattr.font.pitch='2' category.dispattr.font.strikethrough='0' category.dispattr.font.underline='0' "
    "category.dispattr.font.weight='400' category.dispattr.format='[general]' category.dispattr.textcolor='0' "
    "category.labeldispattr.backcolor='556870912' category.labeldispattr.alignment='2' "
    "category.labeldispattr.autosize='1'"
    " category.labeldispattr.font.charset='0' category.labeldispattr.font.escapement='0' "
    "category.labeldispattr.font.face='Arial' category.labeldispattr.font.family='2' "
    "category.labeldispattr.font.height='1' category.labeldispattr.font.italic='0' "
    "category.labeldispattr.font.orientation='0' category.labeldispattr.font.pitch='2'"
    " category.labeldispattr.font.strikethrough='0' category.labeldispattr.font.underline='0' "
    "category.labeldispattr.font.weight='400' category.labeldispattr.format='[general]' "
    "category.labeldispattr.textcolor='0'"
    " values.autoscale='1' values.droplines='0' values.frame='1'"
    " values.label='%s' values.majordivisions='0' values.majorgridline='0'"
    " values.majortic='3' values.minordivisions='0' values.minorgridline='0' values.minortic='1' values.originline='1' "
    "values.primaryline='1' values.roundto='0'"
    " values.scaletype='1' values.scalevalue='1' values.secondaryline='0' values.shadebackedge='0' "
    "values.dispattr.backcolor='556870912' values.dispattr.alignment='1' values.dispattr.autosize='1' "
    "values.dispattr.font.charset='0' values.dispattr.font.escapement='0'"
    " values.dispattr.font.face='Arial' values.dispattr.font.family='2' values.dispattr.font.height='1' "
    "values.dispattr.font.italic='0' values.dispattr.font.orientation='0' values.dispattr.font.pitch='2'"
    " values.dispattr.font.strikethrough='0' values.dispattr.font.underline='0' values.dispattr.font.weight='400' "
    "values.dispattr.format='[General]' values.dispattr.textcolor='0' values.labeldispattr.backcolor='553648127' "
    "values.labeldispattr.alignment='2' values.labeldispattr.autosize='1'  values.labeldispattr.font.charset='0' "
    "values.labeldispattr.font.escapement='900'"
    " values.labeldispattr.font.face='Arial' values.labeldispattr.font.family='2' values.labeldispattr.font.height='1' "
    "values.labeldispattr.font.italic='0' values.labeldispattr.font.orientation='0' "
    "values.labeldispattr.font.pitch='2' values.labeldispattr.font.strikethrough='0' "
    "values.labeldispattr.font.underline='0' values.labeldispattr.font.weight='400' "
    "values.labeldispattr.format='[general]' values.labeldispattr.textcolor='0' )";

// Writes the table statement from whichever source the context has. This lets one graph writer and
// one OLE writer serve both entries, while the other styles have a writer for each source. The
// test is the same context.fromSql() by which generate picks its writer table, so the two cannot
// disagree.
bool writeTable(GenContext& context) {
    return context.fromSql() ? writeTableFromSql(context) : writeTableFromDesc(context);
}

// Loads a text of the resources and keeps at most 49 characters of it. The cut is made on the
// plain text and callers escape afterwards. The other order could cut an escape sequence in half,
// and the escaped result may therefore be longer than 49 characters.
std::string resourceWord(int id) { return messageText(id).substr(0, 49); }

}  // namespace

// Writes the table statement, a detail band and one graph object, in that order. Unlike the group
// layout it neither measures fonts nor places columns: the graph statement carries its own fonts
// and a nominal size of 1 by 1 with sizetodisplay=1. The category and values expressions go out
// empty, so the definition names no column for the graph to plot.
bool writeGraph(GenContext& context) {
    // Comes first because a failure here ends the whole generation: the false goes up to generate,
    // which then answers null. Nothing of the graph has been written at that point.
    if (!writeTable(context)) return false;
    // The band is given a height of zero pixels. The graph lies in the background band, and no
    // object is placed in the detail band.
    context.put("\r\ndetail(height=%d)", pixelsToUnitsY(context, 0));
    // The words end up inside quoted attributes of the statement, so they are escaped before they
    // are put in.
    const std::string title = escaped(resourceWord(IDS_GRAPH_TITLE));
    // One word serves as the label of all three axes, so it is loaded and escaped once.
    const std::string none = escaped(resourceWord(IDS_GRAPH_NONE));
    // The statement is a format string with four %s places, filled in the order title, series
    // label, category label, values label. The arguments must keep that order and number, because
    // nothing checks them against the text. A literal percent sign added to the statement would
    // have to be doubled. The strings go in as c_str(), since a printf-style %s takes a character
    // pointer and not a std::string.
    context.put(graphStatement, title.c_str(), none.c_str(), none.c_str(), none.c_str());
    return true;
}

// Follows the same course as writeGraph: table statement, detail band, then one object in the
// background band. It serves both sources through writeTable, and it fails only when the table
// statement does.
bool writeOle(GenContext& context) {
    if (!writeTable(context)) return false;
    // As in the graph layout, the band gets zero pixels, since the only object is outside it.
    context.put("\r\ndetail(height=%d)", pixelsToUnitsY(context, 0));
    // The object text is fixed and has no values to fill in, so it is streamed as it stands and
    // not passed through the formatting put. A percent sign in it would need no doubling here. The
    // size of 1 by 1 goes together with sizetodisplay=1, as it does for the graph.
    context << "ole(band=background x='1' y='1' height='1' width='1' sizetodisplay=1)";
    return true;
}

}  // namespace zentable::generate

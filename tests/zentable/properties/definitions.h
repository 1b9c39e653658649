// The definitions that the tests of the property language share.
#pragma once

#include <gmock/gmock.h>

#include "fixtures/report.h"

namespace properties_test {

using fixtures::hidden;
using fixtures::Report;

// The spaces at both ends let it be spliced in after one attribute and before the next or the
// closing bracket. It has to stay above the definitions that splice it in, because these strings
// are built at start-up in the order in which they are defined.
inline const std::string box = " x='5' y='2' height='16' width='50' ";

// Nine data values over three columns give three rows: ('x', 1, 0.5), ('y', 20, null) and ('z',
// 300, 2). The tests count on these numbers: n adds up to 321, and twice is 40 in row 2. Column z
// is in the table but has no column object in a band, which makes it the case of a column that is
// never laid out. There is no footer here either, though objects may still be appended to one. A
// change of a name, a row or the order of objects changes expected answers.
inline const std::string people =
    "zentable(units=1) header(height=20) detail(height=20) summary(height=20) "
    "table(column=(name=a dbname='t.a' type=char(10) key=yes) column=(name=n dbname='t.n' type=long update=yes) "
    "column=(name=z dbname='t.z' type=decimal(2))) "
    "text(band=header name=t1 text='One' font.height='-12' font.escapement='900'" +
    box +
    ") "
    "text(band=header name=t2 text='Two' font.height='-12' font.escapement='900'" +
    box +
    ") "
    "column(band=detail id=1 tabsequence=10" +
    box + ") column(band=detail id=2 tabsequence=20" + box +
    ") "
    "compute(band=detail name=twice expression='n * 2'" +
    box + ") data('x', 1, 0.5, 'y', 20, null, 'z', 300, 2) ";

// Every kind of object but the nested report, every edit style, and texts that need escaping.
inline const std::string everything =
    R"zt(zentable(units=1 pointer="Arrow!" print.documentname="a ~"b~"" print.columns=2 message.title="T~~" font.bias=2
                grid.color=255 ole.client.class="c" row.resize=1)
       header(height=20 color="255") header[2](height=10) detail(height=20 height.autosize=yes)
       table(column=(name=a dbname="t.~"a~"" type=char(10) key=yes initial="~"" validation="len(a) > 0"
                     validationmsg="'bad ' + a" values="Yes~tY/a//b~tN")
             column=(name=n dbname="n" type=number) column=(name=d dbname="d" type=date)
             column=(name=dt dbname="dt" type=datetime values="New year~t2000-01-01")
             column=(name=t dbname="t" type=time)
             column=(name=m dbname="m" type=decimal(2)) column=(name=ts dbname="ts" type=timestamp)
             column=(name=pic dbname="pic" type=blob)
             retrieve="select * from t where x = :b and y = :a or z = :a" update="t" updatewhere=1
             arguments=(("a", number), ("b", stringlist)) sort="if(a = ~"x~", 1, 0) descending, n A"
             filter="a <> ~"q~"")
       group(level=1 by=("a", "left(a, 1)") header.height=5 trailer.height=6 newpage=yes sort="n D")
       group(level=2 by=("n") trailer.color="0~tif(n > 1, 255, 0)") sparse(names="a~tn")
       line(band=foreground name=line x1="1" y1="2" x2="3" y2="4" pen.width="2"))zt"
    "column(band=detail id=1 righttoleft=1 accelerator='\"' edit.case=upper edit.format='@@' tabsequence=10" +
    box +
    ")"
    "column(band=detail id=2 ddlb.sorted=yes ddlb.limit=5" +
    box +
    ")"
    "column(band=detail id=3 editmask.mask='mm/dd/yy' editmask.spin=yes editmask.spinrange='1~~2'" +
    box +
    ")"
    "column(band=detail id=4 radiobuttons.columns=2" +
    box +
    ")"
    "column(band=detail id=5 ddzt.name=child ddzt.datacolumn=x ddzt.displaycolumn=y ddzt.lines=3" +
    box +
    ")"
    "column(band=detail id=6 checkbox.text='On' checkbox.on='1' checkbox.off='0' checkbox.other='2'" +
    box +
    ")"
    "tableblob(band=detail name=blob id=8 table='t' keyclause='a = :a' oleclass='x' clientname='a' border='2'" +
    box +
    ")"
    "text(band=header[2] name=text text='say \"hi\"' slideup=allabove moveable=1" +
    box +
    ")"
    "compute(band=trailer.2 name=compute expression='sum(n for group 2)'" +
    box +
    ")"
    "bitmap(band=background name=bitmap filename='c:\\a.bmp' invert='1' rotation='90'" +
    box +
    ")"
    "ellipse(band=footer name=ellipse brush.hatch='6'" +
    box + ") rectangle(band=summary name=rectangle" + box +
    ")"
    "roundrectangle(band=header.1 name=round ellipsewidth='4'" +
    box +
    ")"
    "graph(band=footer name=graph category='a' values='sum(n for graph)' range=-1 values.maximumvalue='2.5' "
    "title.dispattr.font.face='Arial' values.minvaldatetime='2000-01-01'" +
    box +
    ")"
    "ole(band=footer name=ole groupby='a' target='sum(n for object)' clientname='o'" +
    box +
    ")"
    "data('x', -1.5, 2001-02-03, 2001-02-03 04:05:06:000007, 01:02:03, 1.25, 'ab', 'y\"', null, null, null, null, "
    "null, null)";

// Gives one piece more than there are separators, so no empty piece is lost: "a\t\tb" becomes "a",
// "" and "b", and a separator at the end leaves an empty last piece. Callers that check the number
// of pieces rely on this.
inline std::vector<std::string> split(const std::string& text, char separator = '\t') {
    // The first, empty piece must exist before the loop, which appends to back(). It also means
    // that an empty text yields one empty piece and not an empty vector, so back() on the result
    // is valid for every input.
    std::vector<std::string> pieces{""};
    for (const char c : text) c == separator ? void(pieces.emplace_back()) : void(pieces.back() += c);
    return pieces;
}

// Compares the end of the message alone, so whatever precedes it, such as a position, may differ
// between tests. The matcher's type is internal to the library, hence auto.
inline auto isSyntaxError() { return testing::EndsWith("incorrect syntax."); }

}  // namespace properties_test

// A report that uses every kind of object, edit style and expression node family.
#pragma once

#include <zentable/persistence.h>

#include <string>

// Position and size shared by the objects, as text. It has to be a macro: adjacent string literals
// join at compile time, which a constant between them would prevent. The blanks at both ends keep
// it apart from the attributes around it.
#define BOX " x=\"10\" y=\"2\" height=\"16\" width=\"50\" "
// Follows BOX where it is used and needs the same blanks at its ends, since the pieces are pasted
// together without any separator.
#define FONT " font.face=\"Arial\" font.height=\"-10\" "

// Release line, layout, table, data and groups stand in a raw literal, so quotes, line breaks and
// the tabs of the values list need no escapes. Macros are not expanded inside a literal, so the
// objects that use BOX and FONT follow in ordinary ones. The library test computes with the three
// rows, s 10, s 30 and o 60: they add up to 100, so share is 0.3 + 90 for pay 30 once the sort has
// put 60 first. A change of a row, the sort or a named expression therefore changes the values
// expected there.
inline const std::string everything =
    R"zt(release 5;
zentable(units=1 timer_interval=700 color=255 processing=0 message.title="Title" print.documentname="Doc"
  print.margin.left=11 print.margin.bottom=14 print.prompt=yes print.collate=no label.name="L" label.width=9
  font.bias=2 row.resize=3 pointer="cross!")
header(height=20 color="7") header[2](height=21) detail(height=22 height.autosize=yes) footer(height=23) summary(height=24)
table(column=(type=char(10) name=dept dbname="t.dept" key=yes update=yes initial="x" values="Sales	s/Ops	o")
  column=(type=long name=pay dbname="t.pay" validation="long(gettext()) > 0" validationmsg="'bad'")
  column=(type=decimal(2) name=rate dbname="rate" updatewhereclause=no)
  column=(type=date name=born dbname="born") column=(type=char(1) name=flag dbname="flag")
  column=(type=real name=part dbname="part") column=(type=blob name=pic dbname="pic")
  retrieve="select * from t where pay > :least and dept in (:depts)" update="t" updatewhere=1 updatekeyinplace=yes
  arguments=(("least", number), ("depts", stringlist)) sort="dept A pay D" filter="pay > 0")
data("s", 10, 1.25, 1990-02-03, "y", 1.5, "s", 30, null, null, "n", 2.5, "o", 60, 3.50, 2001-12-31, "y", null,)
group(level=1 header.height=10 trailer.height=11 by=("dept") newpage=yes sort="sum(pay for group 1) D")
group(level=2 header.height=12 trailer.height=13 by=("flag", "year(born)"))
sparse(names="dept")
)zt"
    "column(band=detail id=1 name=dept tabsequence=10 ddlb.sorted=yes ddlb.limit=5 criteria.required=yes" BOX FONT
    ")"
    "column(band=detail id=2 name=pay edit.format=\"0.0\" edit.limit=7 protect=\"0~tif(pay > 9, 1, 0)\"" BOX FONT
    ")"
    "column(band=detail id=3 name=rate editmask.mask=\"##.00\" editmask.spin=yes editmask.spinrange=\"1~~9\"" BOX
    ")"
    "column(band=detail id=4 name=born ddzt.name=kids ddzt.datacolumn=a ddzt.displaycolumn=b ddzt.lines=4" BOX
    ")"
    "column(band=detail id=5 name=flag checkbox.text=\"F\" checkbox.on=\"y\" checkbox.off=\"n\" slideleft=yes" BOX
    ")"
    "column(band=detail id=6 name=part radiobuttons.columns=2 slideup=directlyabove" BOX
    ")"
    "compute(band=detail name=twice expression=\"pay * 2\" format=\"0.00\"" BOX
    ")"
    "compute(band=detail name=share expression=\"percent(pay for all) + cumulativesum(pay for all)\"" BOX
    ")"
    "compute(band=detail name=word expression=\"case(pay when 10 then 'ten' when 20 to 40, is > 99 then 'mid' else "
    "'top')"
    " + if(dept in ('s', 'q') and born < 2000-01-01 and twice between 1 and 30, '!', '')\"" BOX
    ")"
    "compute(band=trailer.1 name=total expression=\"sum(pay for group 1) + count(flag for all distinct flag)\"" BOX
    ")"
    "compute(band=footer name=best expression=\"large(pay, pay, 2 for all) + max(pay for page) * 0 + pay[-1] * 0\"" BOX
    ")"
    "compute(band=summary name=clock expression=\"string(today()) + string(least) + string(currentrow())\"" BOX
    ")"
    "text(band=header name=label text=\"Pay\" alignment=\"2\" tag=\"T\" moveable=1" BOX FONT
    ")"
    "bitmap(band=header[2] name=logo filename=\"a.bmp\" invert=\"1\" border=\"2\"" BOX
    ")"
    "ellipse(band=background name=egg brush.color=\"3\" pen.width=\"2\"" BOX
    ")"
    "rectangle(band=header.1 name=square brush.hatch=\"4\" background.mode=\"1\"" BOX
    ")"
    "roundrectangle(band=header.2 name=rounded ellipseheight=\"5\" ellipsewidth=\"6\"" BOX
    ")"
    "line(band=footer name=rule x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" pen.style=\"1\")"
    "tableblob(band=detail name=photo id=7 table=\"t\" keyclause=\"k\" oleclass=\"C\" clientname=\"'n'\"" BOX
    ")"
    "graph(band=summary name=chart graphtype=\"7\" category=\"dept\" values=\"sum(pay for graph)\" title=\"G\" "
    "depth=\"8\""
    " category.maxvaldatetime=\"2001-01-01 00:00:00\" values.maximumvalue=\"99\" "
    "legend.dispattr.font.face=\"Arial\"" BOX
    ")"
    "crosstab(band=foreground columns=\"dept\" rows=\"flag\" values=\"sum(pay for crosstab)\" sourcenames=\"a, b\")"
    "ole(band=summary name=sheet target=\"sum(pay for object)\" groupby=\"dept\" binaryindex=2 type=1 "
    "smi_retrieve=\"r\"" BOX ")";

// A fragment without release line or table: it is appended to everything, which must come first.
// It names a further report, child; the library test adds it for the comparison of saved bytes and
// computes its values with everything alone.
inline const std::string nestedObject =
    "report(band=detail name=inner dataobject=\"child\" criteria=\"c\" nest_arguments=((\"pay\")) newpage=yes" BOX ")";

// What the definition page says of objects that grow with their text and objects that slide, as they print.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const arial = " font.face=\"Arial\" font.height=\"-10\"";
const char* const longNote =
    "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen";

// Three rows of a name, a note and a number; the second row's note takes four lines of 150 pixels.
std::string notes(const std::string& detail, const std::string& objects) {
    return "release 5; zentable(units=1) detail(" + detail +
           ")"
           " table(column=(type=char(20) name=name dbname=\"name\") column=(type=char(200) name=note dbname=\"note\")"
           " column=(type=long name=n dbname=\"n\"))"
           " data(\"Al\", \"short\", 1, \"Bartholomew\", \"" +
           longNote + "\", 2, \"Cy\", \"\", 3)" + objects;
}

// The printed words with the distance of their tops below the first word's, in points.
std::string printed(const std::string& definition) {
    const Report report{definition};
    const Printout printout{report};
    EXPECT_EQ(printout.result, 0);
    std::string words;
    const std::vector<PrintedSheet> sheets = printout.placedWords();
    if (sheets.empty() || sheets[0].words.empty()) return words;
    const double top = sheets[0].words[0].top;
    for (const PrintedWord& word : sheets[0].words) {
        words += (words.empty() ? "" : " ") + word.text + "@" + std::to_string(std::lround(word.top - top));
    }
    return words;
}

// The note is 150 pixels wide at y 0, "BELOW" at y 20, in bands 40 pixels apart (30 points).
TEST(Growing, ATextWrapsWhereItsHeightHoldsLinesAndGrowsOnlyWithAutosize) {
    const std::string note = std::string{"column(band=detail id=2 x=\"0\" y=\"0\" width=\"150\" height=\"16\""} + arial;
    const std::string below =
        std::string{" text(band=detail text=\"BELOW\" x=\"0\" y=\"20\" width=\"60\" height=\"16\""} + arial;
    const struct {
        const char* detail;
        const char* note;
        const char* below;
        const char* words;
    } cases[] = {
        // One line high: the rest of the line is cut, multiline or not.
        {"height=40", "", "", "short@0 BELOW@15 one@30 two@30 three@30 four@30 five@30 six@30 BELOW@45 BELOW@75"},
        {"height=40", "multiline=yes", "",
         "short@0 BELOW@15 one@30 two@30 three@30 four@30 five@30 six@30 BELOW@45 BELOW@75"},
        // Four lines high: it wraps without multiline, over what lies below it.
        {"height=80", "height=\"60\"", "",
         "short@0 BELOW@15 one@60 two@60 three@60 four@60 five@60 six@71 seven@71 eight@71 nine@71 ten@71 BELOW@75 "
         "eleven@83 twelve@83 thirteen@83 fourteen@94 fifteen@94 sixteen@94 BELOW@135"},
        // Auto-sized in a band of fixed height: it grows to the band's bottom and is cut there.
        {"height=40", "height.autosize=yes", "",
         "short@0 BELOW@15 one@30 two@30 three@30 four@30 five@30 six@41 seven@41 eight@41 nine@41 ten@41 BELOW@45 "
         "eleven@53 twelve@53 thirteen@53 BELOW@75"},
        // Auto-sized in an auto-sized band: the row takes all four lines; BELOW keeps its place unless it slides.
        {"height=40 height.autosize=yes", "height.autosize=yes", "",
         "short@0 BELOW@15 one@30 two@30 three@30 four@30 five@30 six@41 seven@41 eight@41 nine@41 ten@41 BELOW@45 "
         "eleven@53 twelve@53 thirteen@53 fourteen@64 fifteen@64 sixteen@64 BELOW@94"},
        {"height=40 height.autosize=yes", "height.autosize=yes", "slideup=directlyabove",
         "short@0 BELOW@15 one@30 two@30 three@30 four@30 five@30 six@41 seven@41 eight@41 nine@41 ten@41 "
         "eleven@53 twelve@53 thirteen@53 fourteen@64 fifteen@64 sixteen@64 BELOW@78 BELOW@94"},
    };
    for (const auto& [detail, grows, slides, words] : cases) {
        EXPECT_EQ(printed(notes(detail, note + " " + grows + ")" + below + " " + slides + ")")), words)
            << detail << " " << grows << " " << slides;
    }

    // Beside the note rather than under it, only allabove follows it down.
    const std::string beside =
        std::string{" text(band=detail text=\"BESIDE\" x=\"200\" y=\"20\" width=\"60\" height=\"16\""} + arial;
    const std::string grown = note + " height.autosize=yes)";
    EXPECT_NE(
        printed(notes("height=40 height.autosize=yes", grown + beside + " slideup=directlyabove)")).find("BESIDE@45"),
        std::string::npos);
    EXPECT_NE(printed(notes("height=40 height.autosize=yes", grown + beside + " slideup=allabove)")).find("BESIDE@78"),
              std::string::npos);

    // A computed field and a text wrap the same way.
    const std::string wraps = "one@60 two@60 three@60 four@60 five@60 six@71 seven@71 eight@71 nine@71 ten@71";
    const std::string compute =
        std::string{"compute(band=detail name=c expression=\"note\" x=\"0\" y=\"0\" width=\"150\" height=\"60\""} +
        arial;
    EXPECT_NE(printed(notes("height=80", compute + ")")).find(wraps), std::string::npos);
    const std::string text = std::string{"text(band=detail text=\""} + longNote +
                             "\" x=\"0\" y=\"0\" width=\"150\" height=\"60\"" + arial + ")";
    EXPECT_NE(printed(notes("height=80", text)).find(wraps), std::string::npos);
}

// "AFTER" is designed 10 pixels behind a name 150 pixels wide, which ends at x 150.
TEST(Growing, AnObjectSlidesLeftToJustBehindTheTextBeforeItInEveryRow) {
    const std::string after =
        std::string{" text(band=detail text=\"AFTER\" x=\"160\" y=\"0\" width=\"60\" height=\"16\""} + arial +
        " slideleft=yes)";
    // For each AFTER, the word before it on its line and the gap between them in points; "-" and the distance from
    // the first name's left edge when nothing comes before it.
    const auto gaps = [](const std::string& definition) {
        const Report report{definition};
        const std::vector<PrintedSheet> sheets = Printout{report}.placedWords();
        const std::vector<PrintedWord>& words = sheets.at(0).words;
        std::string seen;
        for (const PrintedWord& after : words) {
            if (after.text != "AFTER") continue;
            const PrintedWord* before = nullptr;
            for (const PrintedWord& word : words) {
                if (std::abs(word.top - after.top) < 1 && word.right < after.left &&
                    (!before || word.right > before->right))
                    before = &word;
            }
            const double gap = after.left - (before ? before->right : words.at(0).left);
            seen += (seen.empty() ? "" : " ") + (before ? before->text : "-") + "+" + std::to_string(std::lround(gap));
        }
        return seen;
    };
    const std::string name = std::string{"column(band=detail id=1 x=\"0\" y=\"0\" width=\"150\" height=\"16\""} + arial;
    // Without width.autosize too, AFTER keeps its 10 pixels (8 points) behind the name's text.
    EXPECT_EQ(gaps(notes("height=20", name + ")" + after)), "Al+8 Bartholomew+7 Cy+8");
    EXPECT_EQ(gaps(notes("height=20", name + " width.autosize=yes)" + after)), "Al+8 Bartholomew+7 Cy+8");
    // A hidden name is passed over: with nothing else on the line AFTER stays at x 160, 120 points from the left
    // edge; behind a number 20 pixels wide it keeps its 140 pixels (105 points) from the number's text.
    const std::string hidden = " visible=\"1~tif(n = 2, 0, 1)\")";
    const std::string number =
        std::string{"column(band=detail id=3 x=\"0\" y=\"0\" width=\"20\" height=\"16\""} + arial + ")";
    EXPECT_EQ(gaps(notes("height=20", name + hidden + after)), "Al+8 -+120 Cy+8");
    EXPECT_EQ(gaps(notes("height=20", number + "column(band=detail id=1 x=\"30\" y=\"0\" width=\"120\" height=\"16\"" +
                                          arial + hidden + after)),
              "Al+8 2+105 Cy+8");

    // The window shows the same: a red AFTER behind "Al" starts well left of its designed x of 160.
    const Report shown{notes("height=20", name + ")" + after.substr(0, after.size() - 1) + " color=\"255\")")};
    UpdateWindow(shown);
    const RECT red = Canvas{static_cast<HWND>(shown)}.extent(RGB(255, 0, 0));
    EXPECT_GT(red.right, red.left);
    EXPECT_LT(red.left, 40);
}

}  // namespace

/*
 * Drives a trace record from `sh_dbg_init` to `sh_dbg_term`, and the conversion parser on its own.
 * The record combines an output, a set of ids and an on/off state; `_sh_dbg_out` is given only an
 * id and finds the record itself.
 */
#include <zentable/trace.h>

#include <gtest/gtest.h>

#include "fixtures/files.h"
#include "fixtures/heap.h"

using namespace fixtures;

namespace {

TEST(Trace, WritesIndentedLinesForTheSelectedIds) {
    Heap heap;
    TempFolder folder;
    const std::string log = folder / "trace.log";
    writeFile(log, "stale");
    ShDbg* trace = sh_dbg_init(heap);
    sh_dbg_outfile(trace, log.c_str());
    sh_dbg_set(trace, 3);
    sh_dbg_on(trace);

    int untouched = 5;
    sh_dbg_enter(trace, 3, "Retrieve");
    EXPECT_EQ(_sh_dbg_out(5, "unselected\n"), 1);
    // `%n` uses up its pointer but stores nothing, `%*d` takes the width 3 and then the 7, and
    // `%I` indents "more" to the column where "2.5" began.
    _sh_dbg_out(3, "%.1f%n %*d%% %s\n%Imore\n", 2.5, &untouched, 3, 7, "rows");
    sh_dbg_leave(sh_dbg_header(trace, 0), 3, "Retrieve");
    sh_dbg_term(trace);

    EXPECT_EQ(readFile(log),
              "(3)         Entering Retrieve\r\n"
              "(3)           2.5   7 rows\r\n"
              "              more\r\n"
              "Leaving Retrieve\r\n");
    EXPECT_EQ(untouched, 5);
    // An unselected id returned 1 as well, so 1 does not mean that anything was written.
    EXPECT_EQ(_sh_dbg_out(3, "no record"), 1);
    EXPECT_EQ(heap.live(), 0u);
}

TEST(Trace, IsActiveWhileSwitchedOnWithIds) {
    Heap heap;
    TempFolder folder;
    writeFile(folder / "control", "stderr" + std::string(34, ' '));
    ShDbg* trace = sh_dbg_init(heap);
    EXPECT_EQ(sh_dbg_read_input(trace, (folder / "control").c_str()), 1);
    EXPECT_FALSE(sh_dbg_query(trace, 0));
    for (int id = 1; id <= 11; ++id) EXPECT_EQ(sh_dbg_set(trace, id), id <= 10);
    // No `sh_dbg_on` came before: adding ids is what turned this from false to true.
    EXPECT_TRUE(sh_dbg_query(trace, 0));
    EXPECT_EQ(sh_dbg_del(trace, 4), 1);
    EXPECT_FALSE(sh_dbg_query(trace, 4));
    // Id 10 is still selected, so the switch alone makes this false.
    EXPECT_FALSE(sh_dbg_query(sh_dbg_off(trace), 10));
    sh_dbg_term(trace);
}

TEST(Trace, ParsesAConversion) {
    uint32_t flags;
    char pad, size, letter;
    int32_t width, precision;
    EXPECT_STREQ(sh_parse_pct("% +012.3ld!", &flags, &pad, &size, &width, &precision, &letter), "!");
    EXPECT_EQ(std::tuple(flags, pad, size, width, precision, letter), std::tuple(0x10101u, '0', 'l', 12, 3, 'd'));
    EXPECT_STREQ(sh_parse_pct("%-*", &flags, &pad, &size, &width, &precision, &letter), "");
    EXPECT_EQ(flags, 0x20002u);
}

}  // namespace

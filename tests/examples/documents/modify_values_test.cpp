// What the reference says about quoted values in a Modify, driven as a host drives it.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A backslash is plain as it stands; a tilde makes the next character plain. Describe writes the name as a
// definition quotes it, with a tilde before each backslash, tilde and double quote.
TEST(ModifyValues, ABackslashIsPlainAndATildeMakesTheNextCharacterPlain) {
    const struct {
        const char* value;
        const char* described;
    } cases[] = {
        {R"('Z:\dir\file.ps')", R"(Z:~\dir~\file.ps)"},
        {R"('Z:~\dir~\file.ps')", R"(Z:~\dir~\file.ps)"},
        {R"('Z:\PROGRA~~1\a.ps')", R"(Z:~\PROGRA~~1~\a.ps)"},
        {R"('Z:\it~'s.ps')", R"(Z:~\it's.ps)"},
        {R"('Z:\a"b.ps')", R"(Z:~\a~"b.ps)"},
    };
    Report report{"detail(height=20) table(column=(type=long name=n dbname=\"n\"))", hidden};
    for (const auto& [value, described] : cases) {
        EXPECT_EQ(report.modify(std::string{"zentable.print.filename="} + value), "") << value;
        EXPECT_EQ(report.describe("zentable.print.filename"), described) << value;
    }
}

}  // namespace

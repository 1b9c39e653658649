#include "generated.h"

using namespace generate_test;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

const std::vector<Entry> staff = {
    {.name = "name", .type = 1, .length = 20},
    {.name = "dept", .type = 1, .length = 8},
    {.name = "salary", .type = 2, .length = 8},
};

TEST(FromDescription, EveryStyleCompiles) {
    for (const char* type :
         {"tabular", "grid", "form", "label", "graph", "ole", "group", "crosstab", "nested", "query", "spreadsheet"}) {
        Description description{staff};
        const std::string style = std::string{"style(type="} + type + ") group(2)";
        const Generated generated = fromDesc(description, style.c_str(), "select name, dept, salary from staff");
        ASSERT_TRUE(generated.made) << type << ": " << generated.error;
        EXPECT_EQ(generated.error, "") << type;
        EXPECT_TRUE(compiles(generated.text)) << type;
    }
}

}  // namespace

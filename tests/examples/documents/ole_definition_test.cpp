// What ole.md says of a tableblob statement: the page's definition compiles, and `clientname` must be given, an
// empty text when no column names the object.
#include <gtest/gtest.h>

#include <string>

#include <zentable/definition.h>

namespace {

const std::string table =
    "release 5; zentable(units=1) detail(height=50)"
    " table(column=(type=long name=id dbname='id' key=yes update=yes)"
    " column=(type=char(10) name=name dbname='name' update=yes) column=(type=blob name=pic dbname='pic')"
    " retrieve='select id, name from doc order by id' update='doc' updatewhere=0)"
    " tableblob(band=detail id=3 x='100' y='5' width='80' height='40' table='doc' oleclass='Zentable.TestObject' ";

TEST(OleDefinition, ATableblobCompilesOnlyWithItsClientName) {
    const struct {
        const char* rest;
        bool compiles;
    } cases[] = {
        {"clientname='name' keyclause=\"id = :id\")", true},  // the page's own
        {"clientname='' keyclause=\"id = :id\")", true},
        {"keyclause=\"id = :id\")", false},
    };
    for (const auto& [rest, compiles] : cases) {
        SCOPED_TRACE(rest);
        char error[ZT_ERROR_TEXT_SIZE] = "";
        ZtInstance* instance = ztCompile((table + rest).c_str(), error, nullptr, nullptr);
        EXPECT_EQ(instance != nullptr, compiles) << error;
        if (!compiles) {
            EXPECT_NE(std::string{error}.find("incorrect syntax"), std::string::npos) << error;
        }
        if (instance) ztFree(instance);
    }
}

}  // namespace

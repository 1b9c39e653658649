// DBPARM texts: comma-separated Name=value settings for a DBMS interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// An item has a text only when its value is quoted, and a number only when it is nothing but digits.
struct DbParmItem {
    std::string name;
    std::string text;
    int32_t number = 0;
};

std::vector<DbParmItem> parseDbParm(std::string_view dbParm);

}  // namespace db

// The initialisation path: the directory of the product's profile, remembered in the registry or in win.ini.
#pragma once

#include <string>

namespace support {

// Ends with a backslash or a colon, unless it is empty.
std::string initPath();
std::string profilePath();
// When the profile is not where the initialisation path says, that path is forgotten and the program's directory used.
std::string profilePathForWriting();

// Remembers a directory that holds the profile; a blank text forgets the path. Trailing blanks are removed in place.
bool OS_UtilSetInitPath(char* path);

}  // namespace support

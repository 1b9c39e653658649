// A look at a compound file before the platform opens it. The platform follows the file's sector chains and the links
// of its directory as it finds them, and a damaged file can send it round a cycle for ever; a file is outside input.
#pragma once

namespace zentable {

// Whether the file's header, its allocation tables, the chains of its directory and of every element the directory
// reaches, and the directory's links all stay within the file and end. False too when the file cannot be read.
bool isSoundCompoundFile(const wchar_t* path);

}  // namespace zentable

// A compiled regular expression that owns its program.
#pragma once

#include <zentable/patterns.h>

#include <string>
#include <string_view>

namespace support {

class Pattern {
public:
    explicit Pattern(std::string_view source);

    // An SH_PATTERN_ code. A pattern that did not compile matches nothing.
    int error() const { return error_; }
    int count(std::string_view text) const;
    bool matches(std::string_view text) const { return count(text) > 0; }
    // The bytes that shregExprCmpl gives, without their terminator.
    const std::string& program() const { return program_; }

private:
    std::string program_;
    int error_;
};

}  // namespace support

// The engine's numbered message texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace zentable {

using MessageArgument = std::variant<int64_t, std::string_view>;

// Fills the %d (low 16 bits, signed), %ld and %s of a text from the arguments, in order. Anything else after a
// percent sign, and a placeholder that has no argument left, stays as written.
std::string expandMessage(std::string_view text, std::initializer_list<MessageArgument> arguments);

// A string of the string table as it stands; a missing one gives a text that names its number.
std::string messageText(int id);

// The string with its placeholders filled. "Out of Memory!" gives the empty text: making it could itself fail.
std::string formatMessage(int id, std::initializer_list<MessageArgument> arguments);

template <class... Args>
std::string ztMessage(int id, const Args&... arguments) {
    const auto argument = []<class T>(const T& value) -> MessageArgument {
        if constexpr (std::is_integral_v<T>) {
            return static_cast<int64_t>(value);
        } else {
            return std::string_view{value};
        }
    };
    static_cast<void>(argument);
    return formatMessage(id, {argument(arguments)...});
}

}  // namespace zentable

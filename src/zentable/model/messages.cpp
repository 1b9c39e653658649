/*
 * Turns a message number into finished text: the string table's entry is scanned once from left to
 * right, so a percent sign inside an argument's text is not expanded again.
 */
#include "zentable/model/messages.h"

#include "resources/definition_ids.h"
#include "support/os/module.h"

namespace zentable {
namespace {

std::string_view placeholderAt(std::string_view text) {
    for (const std::string_view placeholder : {"%d", "%ld", "%s"}) {
        if (text.starts_with(placeholder)) return placeholder;
    }
    return {};
}

// A string argument goes in as it is, whatever the placeholder; a number under %s is written as
// under %ld.
std::string argumentText(std::string_view placeholder, const MessageArgument& argument) {
    if (const auto* text = std::get_if<std::string_view>(&argument)) return std::string{*text};
    const int64_t number = std::get<int64_t>(argument);
    // 65535 gives "-1" for %d and "65535" for %ld.
    return std::to_string(placeholder == "%d" ? static_cast<int16_t>(number) : static_cast<int32_t>(number));
}

}  // namespace

std::string expandMessage(std::string_view text, std::initializer_list<MessageArgument> arguments) {
    std::string message;
    const MessageArgument* next = arguments.begin();
    while (!text.empty()) {
        const std::string_view placeholder = placeholderAt(text);
        if (!placeholder.empty() && next != arguments.end()) {
            message += argumentText(placeholder, *next++);
            text.remove_prefix(placeholder.size());
        } else {
            // A percent sign takes the next character along, so "%%d" comes out unchanged instead
            // of having its "%d" filled. For a lone one at the end, substr gives just that
            // character.
            const std::string_view plain = text.substr(0, text[0] == '%' ? 2 : 1);
            message += plain;
            text.remove_prefix(plain.size());
        }
    }
    return message;
}

std::string messageText(int id) {
    std::string text = support::loadString(id);
    return text.empty() ? "Message " + std::to_string(id) + " not in resource file." : text;
}

std::string formatMessage(int id, std::initializer_list<MessageArgument> arguments) {
    return id == IDS_ENGINE_OUT_OF_MEMORY ? std::string{} : expandMessage(messageText(id), arguments);
}

}  // namespace zentable

// The masked edit control fed mutated masks, values and keys: it may not crash, hang or trap. A control takes a mask
// and a value when it is made and when the library gives it new ones; making six windows an input would cost more
// than reading the input does, so one control of each kind is given every input as the library would give it.
#include <gtest/gtest.h>
#include <zentable/edit_mask.h>

#include <array>
#include <utility>

#include "campaign.h"
#include "editmask/control.h"
#include "fixtures/dialogs.h"

namespace {

using editmask::Kind;

// One control for each kind of value, with spin buttons, made again every so many inputs so that what one input
// leaves behind in a control reaches only a few others.
class Controls {
public:
    explicit Controls(int inputs) : inputs{inputs} {}
    ~Controls() { destroy(); }
    Controls(const Controls&) = delete;

    // Empty when a control could not be made: every input would go nowhere.
    const std::array<std::pair<Kind, HWND>, 6>* next() {
        if (used++ % inputs == 0) {
            destroy();
            for (auto& [kind, edit] : controls) {
                EmCreateParams params{nullptr, 0,      0, "",      static_cast<uint32_t>(kind),
                                      nullptr, "0~99", 1, nullptr, EM_OPTION_SPIN};
                edit = CreateWindowA(EM_CLASS_NAME, "", style, 0, 0, 160, 20, parent, nullptr, nullptr, &params);
                if (!edit) return nullptr;
            }
        }
        return &controls;
    }

private:
    // As a report makes its masked editors. Wine's edit control without ES_AUTOHSCROLL fails on a keystroke into a
    // text wider than itself, as any host's edit would.
    static constexpr DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL;

    void destroy() {
        for (auto& control : controls) {
            if (control.second) DestroyWindow(std::exchange(control.second, nullptr));
        }
    }

    const int inputs;
    int used = 0;
    const HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr, nullptr, nullptr);
    std::array<std::pair<Kind, HWND>, 6> controls{{{Kind::String, nullptr},
                                                   {Kind::Number, nullptr},
                                                   {Kind::Date, nullptr},
                                                   {Kind::Time, nullptr},
                                                   {Kind::DateTime, nullptr},
                                                   {Kind::Decimal, nullptr}}};
};

// An edit mask, the value it starts with and the keys typed, one to a line. Each control takes them as a control
// made with them does.
TEST(Mutation, EditMasks) {
    const fixtures::DialogsOnActivation watch;
    const fixtures::MessageBoxes boxes{IDOK};
    Controls round{64};
    mutation::run(
        {"edit_mask",
         {"###,###.00\n1234.5\n98\b.7", "yyyy-mm-dd\n1998-07-04\n2000\b1231", "hh:mm:ss\n12:30:00:000000\n235",
          "(###) ###-####\n\n5551234567", "!!!-aaa\nabc\nxyz", "mm/dd/yy hh:mm\n1998-07-04 12:30:00:000000\n1"},
         {"#", "0", "!", "a", "x", "^", ".", ",", "yyyy", "mm", "dd", "hh", "ss", "ffffff", "\n", "\b", "-"},
         [&](const std::string& input) {
             const size_t first = input.find('\n');
             const size_t second = first == input.npos ? input.npos : input.find('\n', first + 1);
             const std::string mask = input.substr(0, first);
             const std::string value = first == input.npos ? "" : input.substr(first + 1, second - first - 1);
             const std::string keys = second == input.npos ? "" : input.substr(second + 1);
             const auto* controls = round.next();
             if (!controls) return ADD_FAILURE() << "the edit controls were not made";
             for (const auto& [kind, edit] : *controls) {
                 editmask::emSetMask(edit, mask, kind);
                 editmask::emSetValue(edit, value);
                 for (const char key : keys) SendMessageA(edit, WM_CHAR, static_cast<uint8_t>(key), 0);
                 SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
             }
         }});
}

}  // namespace

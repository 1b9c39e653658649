// The masked edit control fed mutated masks, values and keys: it may not crash, hang or trap. A control takes a mask
// and a value when it is made and when the library gives it new ones; making a window an input would cost more than
// reading the input does, so a control of each kind is kept and given its inputs as the library would give them.
#include <gtest/gtest.h>
#include <zentable/edit_mask.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "campaign.h"
#include "editmask/control.h"
#include "fixtures/dialogs.h"

namespace {

using editmask::Kind;

constexpr std::array kinds{Kind::String, Kind::Number, Kind::Date, Kind::Time, Kind::DateTime, Kind::Decimal};

// One control for each kind of value, with spin buttons, each made again after so many inputs, so that what one input
// leaves behind in a control reaches only a few others.
class Controls {
public:
    explicit Controls(int inputs) : inputs{inputs} {}
    ~Controls() {
        for (auto& control : controls) destroy(control);
    }
    Controls(const Controls&) = delete;

    // Null when the control could not be made: the input would go nowhere.
    HWND next(size_t kind) {
        Control& control = controls[kind];
        if (control.used++ % inputs == 0) {
            destroy(control);
            EmCreateParams params{nullptr, 0,      0, "",      static_cast<uint32_t>(kinds[kind]),
                                  nullptr, "0~99", 1, nullptr, EM_OPTION_SPIN};
            control.edit = CreateWindowA(EM_CLASS_NAME, "", style, 0, 0, 160, 20, parent, nullptr, nullptr, &params);
        }
        return control.edit;
    }

private:
    struct Control {
        HWND edit = nullptr;
        int used = 0;
    };

    // As a report makes its masked editors. Wine's edit control without ES_AUTOHSCROLL fails on a keystroke into a
    // text wider than itself, as any host's edit would.
    static constexpr DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL;

    static void destroy(Control& control) {
        if (control.edit) DestroyWindow(std::exchange(control.edit, nullptr));
    }

    const int inputs;
    const HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr, nullptr, nullptr);
    std::array<Control, kinds.size()> controls;
};

// The first byte of an input chooses the kind of value ('1' a string, '2' a number, and so on round the six kinds, for
// any byte); the rest is an edit mask, the value it starts with and the keys typed, one to a line. Each input is read
// once, by the control of its kind, as a control made with them reads them.
TEST(Mutation, EditMasks) {
    const fixtures::DialogsOnActivation watch;
    const fixtures::MessageBoxes boxes{IDOK};
    Controls round{64};
    std::vector<std::string> seeds;
    for (const std::string_view text :
         {"###,###.00\n1234.5\n98\b.7", "yyyy-mm-dd\n1998-07-04\n2000\b1231", "hh:mm:ss\n12:30:00:000000\n235",
          "(###) ###-####\n\n5551234567", "!!!-aaa\nabc\nxyz", "mm/dd/yy hh:mm\n1998-07-04 12:30:00:000000\n1"}) {
        for (char kind = '1'; kind <= '6'; ++kind) seeds.push_back(kind + std::string{text});
    }
    mutation::run({"edit_mask",
                   seeds,
                   {"#", "0", "!", "a", "x", "^", ".", ",", "yyyy", "mm", "dd", "hh", "ss", "ffffff", "\n", "\b", "-"},
                   [&](const std::string& input) {
                       const size_t kind = input.empty() ? 0 : (static_cast<uint8_t>(input.front()) + 5) % kinds.size();
                       const std::string rest = input.substr(input.empty() ? 0 : 1);
                       const size_t first = rest.find('\n');
                       const size_t second = first == rest.npos ? rest.npos : rest.find('\n', first + 1);
                       const std::string mask = rest.substr(0, first);
                       const std::string value = first == rest.npos ? "" : rest.substr(first + 1, second - first - 1);
                       const std::string keys = second == rest.npos ? "" : rest.substr(second + 1);
                       const HWND edit = round.next(kind);
                       if (!edit) return ADD_FAILURE() << "the edit control was not made";
                       editmask::emSetMask(edit, mask, kinds[kind]);
                       editmask::emSetValue(edit, value);
                       for (const char key : keys) SendMessageA(edit, WM_CHAR, static_cast<uint8_t>(key), 0);
                       SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
                   }});
}

}  // namespace

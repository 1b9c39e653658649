// Keys pressed as the user presses them, through the system's input queue, and the wait while the report takes them.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "fixtures/dialogs.h"

namespace documents_test {

// Presses each key and lets it go, in turn, with the held keys down before the first and let go, in the same order,
// after the last. Keys are virtual keys. Answers how many of the records the system took (two a key, two a held key).
inline UINT sendKeys(std::initializer_list<WORD> keys, std::initializer_list<WORD> held = {}) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (const WORD each : held) add(each, false);
    for (const WORD key : keys) add(key, false), add(key, true);
    for (const WORD each : held) add(each, true);
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Dispatches the thread's messages every 10 ms, so many times, or fewer once `done` answers true.
inline void waitForInput(int times, const std::function<bool()>& done = {}) {
    for (int wait = 0; wait < times && !(done && done()); ++wait) {
        Sleep(10);
        fixtures::pumpMessages();
    }
}

}  // namespace documents_test

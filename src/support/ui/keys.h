// The keyboard: its state, and the case of the letters that it types, by the user's code page.
#pragma once

#include <windows.h>

namespace support {

// As of the message being handled.
inline bool isKeyDown(int key) { return GetKeyState(key) < 0; }

inline char upperLetter(char letter) {
    CharUpperBuffA(&letter, 1);
    return letter;
}

inline char lowerLetter(char letter) {
    CharLowerBuffA(&letter, 1);
    return letter;
}

}  // namespace support

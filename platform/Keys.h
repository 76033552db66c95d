// Keys as a player means them: the letter keys whatever the keyboard layout, and a press taken
// once, never from a key held down or pressed while another window had the keys.
#pragma once

#include <map>
#include <set>

namespace platform {

// The Latin letter key ('A' to 'Z') that a letter of the Russian layout (ЙЦУКЕН) lies on, in
// either case: U+0420 'Р' and U+0440 'р' give 'H'; 0 for any other character.
unsigned LatinKeyOfCyrillic(char32_t letter);

// The Latin letter key of an X key code of the usual PC keyboard (evdev: 43 is H), the key
// itself whatever it prints in the layout in use; 0 for any other key code.
unsigned LatinKeyOfKeyCode(unsigned keyCode);

// Decides which key presses reach a window's dialog. Keys that act (a ball, an answer, a hint,
// a button of the window) are taken when pressed, never from the repeats of a key held down:
// a key held on "OK" of a dialog that closes would otherwise play on the board below it. The
// keys that move (arrows, Home, End, PageUp, PageDown) repeat as the player holds them.
class CKeyGate {
public:
    // A press of the virtual key vk at the given time of the window system (0: unknown); true
    // when the dialog is to have it. A release and a press at the same time are a repeat, even
    // when the toolkit, reading them apart on a busy machine, did not say so.
    bool Press(unsigned vk, bool bAutoRepeat, unsigned long time = 0);
    void Release(unsigned vk, unsigned long time = 0);
    // The window lost the keys: what is held now was pressed elsewhere.
    void FocusLost() { m_down.clear(); }

    static bool Repeats(unsigned vk);

private:
    std::set<unsigned> m_down;  // pressed here and not released yet
    struct CReleased {
        unsigned long time;
        bool bWasDown;
    };
    std::map<unsigned, CReleased> m_released;  // the last release of each key
};

}  // namespace platform

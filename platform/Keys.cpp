#include "platform/Keys.h"

#include "platform/Window.h"

namespace platform {

unsigned LatinKeyOfCyrillic(char32_t letter) {
    // The capitals А to Я in code order, each with the Latin key it lies on; 0 for the letters
    // that lie on keys of punctuation (Х Ъ Ж Э Б Ю) or on none.
    static constexpr char kKeys[32] = {'F', ',', 'D', 'U', 'L', 'T', ';', 'P', 'B', 'Q', 'R', 'K', 'V', 'Y',  'J', 'G',
                                       'H', 'C', 'N', 'E', 'A', '[', 'W', 'X', 'I', 'O', ']', 'S', 'M', '\'', '.', 'Z'};
    char32_t upper = letter;
    if (upper >= U'\u0430' && upper <= U'\u044F') upper -= 0x20;
    if (upper < U'\u0410' || upper > U'\u042F') return 0;
    const char key = kKeys[upper - U'\u0410'];
    return key >= 'A' && key <= 'Z' ? static_cast<unsigned>(key) : 0;
}

unsigned LatinKeyOfKeyCode(unsigned keyCode) {
    // The three rows of letters of a PC keyboard as X numbers its keys.
    struct Row {
        unsigned first;
        const char* letters;
    };
    static constexpr Row kRows[3] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const Row& row : kRows) {
        unsigned code = row.first;
        for (const char* p = row.letters; *p != '\0'; ++p, ++code)
            if (code == keyCode) return static_cast<unsigned>(*p);
    }
    return 0;
}

bool CKeyGate::Repeats(unsigned vk) {
    switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT: return true;
        default: return false;
    }
}

bool CKeyGate::Press(unsigned vk, bool bAutoRepeat, unsigned long time) {
    const auto released = m_released.find(vk);
    if (!bAutoRepeat && time != 0 && released != m_released.end() && released->second.time == time) {
        bAutoRepeat = true;
        if (released->second.bWasDown) m_down.insert(vk);
    }
    const bool seen = m_down.count(vk) != 0;
    if (!bAutoRepeat) {
        m_down.insert(vk);
        return true;
    }
    // A repeat of a key whose press this window never had moves nothing either: the cursor
    // stays where the player left it.
    return seen && Repeats(vk);
}

void CKeyGate::Release(unsigned vk, unsigned long time) {
    m_released[vk] = CReleased{time, m_down.count(vk) != 0};
    m_down.erase(vk);
}

}  // namespace platform

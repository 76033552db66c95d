#include "platform/FitText.h"

#include <algorithm>

namespace platform {

namespace {

CFontSpec Scaled(const CFontSpec& font, int height) {
    CFontSpec out = font;
    out.nHeight = height;
    if (font.nWidth > 0 && font.nHeight > 0) out.nWidth = std::max(1, font.nWidth * height / font.nHeight);
    return out;
}

bool Fits(CDC& dc, const std::string& text, int width, int height) {
    const CSize e = dc.GetTextExtent(text);
    return e.cx <= width && e.cy <= height;
}

// The text less its last UTF-8 character.
void DropLastChar(std::string& s) {
    while (!s.empty()) {
        const auto b = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((b & 0xC0) != 0x80) break;
    }
}

}  // namespace

void DrawFittedText(CDC& dc, const std::string& text, const CRect& rc, unsigned format, const CFontSpec& font,
                    int gap) {
    const int width = std::max(0, rc.Width() - gap), height = rc.Height();
    if (text.empty() || font.nHeight <= 0 || Fits(dc, text, width, height)) {
        dc.DrawText(text, rc, format);
        return;
    }
    const int smallest = std::min(kMinTextHeight, font.nHeight);
    int h = font.nHeight - 1;
    for (; h > smallest; --h) {
        dc.SelectFont(Scaled(font, h));
        if (Fits(dc, text, width, height)) break;
    }
    h = std::max(h, smallest);
    dc.SelectFont(Scaled(font, h));
    std::string shown = text;
    if (dc.GetTextExtent(shown).cx > width) {
        // Shortened only across: a rectangle lower than the smallest font clips it as before.
        const std::string ellipsis = "…";
        while (!shown.empty() && dc.GetTextExtent(shown + ellipsis).cx > width) DropLastChar(shown);
        // Trailing blanks before the ellipsis say nothing.
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        shown += ellipsis;
    }
    dc.DrawText(shown, rc, format);
    dc.SelectFont(font);
}

}  // namespace platform

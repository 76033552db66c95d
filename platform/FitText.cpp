#include "platform/FitText.h"

#include <algorithm>

namespace platform {

namespace {

// The width a text may take in its box: less the gap, and less the inset when shrunk.
int Room(const CFitBox& b, int height, bool inset) {
    int room = b.rc.Width() - b.gap;
    if (inset) room -= (b.centred ? 2 : 1) * FitInset(height);
    return std::max(0, room);
}

bool GroupFits(CDC& dc, const CFontSpec& font, const std::vector<CFitBox>& boxes, int height, bool inset) {
    dc.SelectFont(FontOfHeight(font, height));
    for (const CFitBox& b : boxes) {
        if (b.text.empty()) continue;
        const CSize e = dc.GetTextExtent(b.text);
        if (e.cx > Room(b, height, inset) || e.cy > b.rc.Height()) return false;
    }
    return true;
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

CFontSpec FontOfHeight(const CFontSpec& font, int height) {
    CFontSpec out = font;
    out.nHeight = height;
    if (font.nWidth > 0 && font.nHeight > 0) out.nWidth = std::max(1, font.nWidth * height / font.nHeight);
    return out;
}

bool AllFit(CDC& dc, const CFontSpec& font, const std::vector<CFitBox>& boxes) {
    const bool fits = GroupFits(dc, font, boxes, font.nHeight, false);
    dc.SelectFont(font);
    return fits;
}

int FittedHeight(CDC& dc, const CFontSpec& font, const std::vector<CFitBox>& boxes) {
    if (font.nHeight <= 0 || AllFit(dc, font, boxes)) return font.nHeight;
    const int smallest = std::min(kMinTextHeight, font.nHeight);
    // Widths grow with the height: the largest height that fits lies where the search ends.
    int lo = smallest, hi = font.nHeight - 1;
    if (!GroupFits(dc, font, boxes, lo, true)) {
        dc.SelectFont(font);
        return smallest;
    }
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (GroupFits(dc, font, boxes, mid, true))
            lo = mid;
        else
            hi = mid - 1;
    }
    dc.SelectFont(font);
    return lo;
}

void DrawTextAtHeight(CDC& dc, const std::string& text, const CRect& rc, unsigned format, const CFontSpec& font,
                      int height, int gap) {
    if (text.empty() || font.nHeight <= 0) {
        dc.DrawText(text, rc, format);
        return;
    }
    const bool shrunk = height != font.nHeight;
    if (shrunk) dc.SelectFont(FontOfHeight(font, height));
    const int width = Room(CFitBox{text, rc, gap, (format & DT_CENTER) != 0}, height, shrunk);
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
    if (shrunk) dc.SelectFont(font);
}

void DrawFittedText(CDC& dc, const std::string& text, const CRect& rc, unsigned format, const CFontSpec& font,
                    int gap) {
    const int h = FittedHeight(dc, font, {CFitBox{text, rc, gap, (format & DT_CENTER) != 0}});
    DrawTextAtHeight(dc, text, rc, format, font, h, gap);
}

}  // namespace platform

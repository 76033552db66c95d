#include "platform/FitText.h"

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// The width a text may take in its box: less the gap, and less the inset when shrunk.
int Room(const CFitBox& b, int height, bool inset) {
    int room = b.rc.Width() - b.gap;
    if (inset) room -= (b.centred ? 2 : 1) * FitInset(height);
    return std::max(0, room);
}

// A text of up to this many bytes is measured whole at once. A longer one is measured by
// prefixes that double in length: once one is too wide, so is the whole, and a name of a
// megabyte costs a few measurements of the part that can be shown, not of all of it.
constexpr size_t kMeasuredWhole = 256;

// The start of the UTF-8 character that holds byte `at`, so a prefix never splits one.
size_t CharStart(const std::string& s, size_t at) {
    while (at > 0 && at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    return at;
}

// Whether the text is at most `room` wide and `height` high; with the text too wide, the
// length in bytes of a prefix already too wide comes back in tooWide (the text's own when
// only the whole was too wide).
bool Fits(CDC& dc, const std::string& text, int room, int height, size_t* tooWide = nullptr) {
    for (size_t n = kMeasuredWhole; n < text.size(); n *= 2) {
        const size_t cut = CharStart(text, n);
        const CSize e = dc.GetTextExtent(text.substr(0, cut));
        if (e.cx > room || e.cy > height) {
            if (tooWide != nullptr) *tooWide = cut;
            return false;
        }
    }
    const CSize e = dc.GetTextExtent(text);
    if (tooWide != nullptr) *tooWide = text.size();
    return e.cx <= room && e.cy <= height;
}

bool GroupFits(CDC& dc, const CFontSpec& font, const std::vector<CFitBox>& boxes, int height, bool inset) {
    dc.SelectFont(FontOfHeight(font, height));
    for (const CFitBox& b : boxes) {
        if (b.text.empty()) continue;
        if (!Fits(dc, b.text, Room(b, height, inset), b.rc.Height())) return false;
    }
    return true;
}

// The longest prefix of the text, cut between characters, that fits `width` with the ellipsis
// after it. Widths grow with the prefix, so the cut is found by halving: the starts of the
// characters below a prefix already too wide are the candidates.
std::string LongestFittingPrefix(CDC& dc, const std::string& text, size_t tooWide, const std::string& ellipsis,
                                 int width) {
    std::vector<size_t> cuts;  // cuts[k]: the bytes of the first k characters
    for (size_t i = 0; i < tooWide; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    cuts.push_back(tooWide);
    // cuts[lo] fits (the empty prefix counts as fitting: the ellipsis alone is drawn), cuts[hi + 1..] do not.
    size_t lo = 0, hi = cuts.size() - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (dc.GetTextExtent(text.substr(0, cuts[mid]) + ellipsis).cx > width)
            hi = mid - 1;
        else
            lo = mid;
    }
    return text.substr(0, cuts[lo]);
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
    size_t tooWide = 0;
    // Shortened only across: a rectangle lower than the smallest font clips it as before.
    if (!Fits(dc, text, width, INT_MAX, &tooWide)) {
        const std::string ellipsis = "…";
        shown = LongestFittingPrefix(dc, text, tooWide, ellipsis, width);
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

// Text that keeps to its rectangle: drawn at the selected font where it fits, otherwise at the
// largest smaller height that does with an inset at either side, and below the smallest legible
// height shortened with "…". Texts the eye reads together (a table, a row of buttons) are
// fitted as one group, at one height.
#pragma once

#include <string>
#include <vector>

#include "platform/Dc.h"

namespace platform {

// The smallest height a text is shrunk to before it is shortened instead.
constexpr int kMinTextHeight = 8;

// The room a shrunk text keeps from its box's edges across: what a fitting text shows at the
// usual window sizes, so a smaller text never touches its box or its neighbour.
constexpr int FitInset(int height) { return height / 4 > 2 ? height / 4 : 2; }

// One text of a group: its rectangle, the pixels kept free at the right, and whether it is
// centred (an inset at both sides) or left-aligned (its own leading blank is the left inset).
struct CFitBox {
    std::string text;
    CRect rc;
    int gap = 0;
    bool centred = true;
};

// `font` scaled to another height, its width kept in proportion.
CFontSpec FontOfHeight(const CFontSpec& font, int height);

// Whether every text fits its rectangle at `font` as it is (no inset asked).
bool AllFit(CDC& dc, const CFontSpec& font, const std::vector<CFitBox>& boxes);

// The height the group is drawn at: `font`'s own where every text fits, otherwise the largest
// smaller one at which every text fits with its inset, never below the smallest.
int FittedHeight(CDC& dc, const CFontSpec& font, const std::vector<CFitBox>& boxes);

// Draws one line as DrawText does, at `height` (the font's own or less), shortened with "…"
// where it is still too wide. `font` (already selected) is selected again afterwards.
void DrawTextAtHeight(CDC& dc, const std::string& text, const CRect& rc, unsigned format, const CFontSpec& font,
                      int height, int gap = 0);

// One text fitted on its own: FittedHeight of a group of one, then DrawTextAtHeight.
void DrawFittedText(CDC& dc, const std::string& text, const CRect& rc, unsigned format, const CFontSpec& font,
                    int gap = 0);

}  // namespace platform

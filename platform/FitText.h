// Text that keeps to its rectangle: drawn at the selected font where it fits, otherwise at the
// largest smaller height that does, and below the smallest legible height shortened with "…".
#pragma once

#include <string>

#include "platform/Dc.h"

namespace platform {

// The smallest height a text is shrunk to before it is shortened instead.
constexpr int kMinTextHeight = 8;

// Draws one line as DrawText does, with `font` (already selected) kept when the text fits in the
// rectangle less `gap` pixels at the right. A smaller font, when one is needed, is selected only
// for this text; `font` is selected again afterwards.
void DrawFittedText(CDC& dc, const std::string& text, const CRect& rc, unsigned format, const CFontSpec& font,
                    int gap = 0);

}  // namespace platform

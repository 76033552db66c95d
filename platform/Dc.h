// The drawing context the program paints with, after the original platform's device context.
// Only platform/qt knows how it is drawn; tests record the calls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Geometry.h"

using COLORREF = uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// DrawText formats.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_SINGLELINE = 0x0020;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;

// A font as the program creates it: the height is the cell height in pixels (ascent + descent);
// an empty face means the dialog's default sans face.
struct CFontSpec {
    int nHeight = 0;
    int nWidth = 0;
    int nWeight = FW_NORMAL;
    std::string strFace;
    bool operator==(const CFontSpec&) const = default;
};

class CDC {
public:
    virtual ~CDC() = default;

    virtual void FillSolidRect(const CRect& rc, COLORREF color) = 0;
    virtual void Draw3dRect(const CRect& rc, COLORREF topLeft, COLORREF bottomRight) = 0;
    // A solid brush and a one-pixel pen of the same colour.
    virtual void Ellipse(const CRect& rc, COLORREF color) = 0;
    virtual void SelectPen(int width, COLORREF color) = 0;
    virtual void MoveTo(CPoint p) = 0;
    virtual void LineTo(CPoint p) = 0;
    virtual void SelectFont(const CFontSpec& font) = 0;
    virtual void SetTextColor(COLORREF color) = 0;
    virtual void SetBkMode(int mode) = 0;
    virtual void DrawText(const std::string& text, const CRect& rc, unsigned format) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual CSize GetTextExtent(const std::string& text) = 0;
    virtual void DrawIcon(int x, int y, int iconId) = 0;
};

// A drawing context that draws nothing and records every call, for geometry tests without a
// display. Text extents are made up from the font: half the height per character.
#pragma once

#include <string>
#include <vector>

#include "platform/Dc.h"

class CRecordingDC : public CDC {
public:
    enum class Op { Fill, Frame, Ellipse, Pen, MoveTo, LineTo, Font, TextColor, BkMode, Text, TextOut, Icon };

    struct Call {
        Op op = Op::Fill;
        CRect rc;                // Fill, Frame, Ellipse, Text
        COLORREF color = 0;      // Fill, Ellipse, Pen, TextColor; Frame: top-left
        COLORREF color2 = 0;     // Frame: bottom-right
        int n = 0;               // Pen width, BkMode, Text format, Icon id
        CPoint p;                // MoveTo, LineTo, TextOut, Icon
        std::string text;        // Text, TextOut
        CFontSpec font;          // Font; Text and TextOut: the font selected then
        COLORREF textColor = 0;  // Text and TextOut: the text colour then
    };

    void FillSolidRect(const CRect& rc, COLORREF color) override;
    void Draw3dRect(const CRect& rc, COLORREF topLeft, COLORREF bottomRight) override;
    void Ellipse(const CRect& rc, COLORREF color) override;
    void SelectPen(int width, COLORREF color) override;
    void MoveTo(CPoint p) override;
    void LineTo(CPoint p) override;
    void SelectFont(const CFontSpec& font) override;
    void SetTextColor(COLORREF color) override;
    void SetBkMode(int mode) override;
    void DrawText(const std::string& text, const CRect& rc, unsigned format) override;
    void TextOut(int x, int y, const std::string& text) override;
    CSize GetTextExtent(const std::string& text) override;
    void DrawIcon(int x, int y, int iconId) override;

    std::vector<Call> m_calls;

    // The calls of one kind, in order.
    std::vector<Call> Of(Op op) const;
    // The DrawText or TextOut calls with exactly this text.
    std::vector<Call> Texts(const std::string& text) const;
    // The first DrawText call whose text starts with the prefix, or nullptr.
    const Call* FindText(const std::string& prefix) const;
    size_t Count(Op op) const { return Of(op).size(); }
    void Clear() { m_calls.clear(); }

private:
    CFontSpec m_font;
    COLORREF m_textColor = RGB(0, 0, 0);
};

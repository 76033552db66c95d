// The drawing context over QPainter, with the meanings of the original platform's calls.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include <vector>

#include "platform/Dc.h"

// A Qt font whose cell height (ascent + descent) is the given pixel height, in the face
// that stands in for the named one; a width asks for that average character width.
QFont MakeQtFont(const CFontSpec& wanted, QPaintDevice* device = nullptr);

// A resolved font with the cell the platform would report for it: the cell height asked for and
// the ascent of the face's design at that size, in whole pixels.
struct CQtFont {
    QFont font;
    int nAscent = 0;
    int nCell = 0;
};
CQtFont ResolveQtFont(const CFontSpec& wanted, QPaintDevice* device = nullptr);
QString FaceFor(const std::string& face);

class CQtDC : public CDC {
public:
    explicit CQtDC(QPainter& painter);
    ~CQtDC() override;
    CQtDC(const CQtDC&) = delete;
    CQtDC& operator=(const CQtDC&) = delete;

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

    // Draws what is still held back (the rings of a ball); the destructor does it too.
    void Flush();

private:
    struct Ring {
        CRect rc;
        COLORREF color;
    };
    void DrawRings();
    // One line of text in the selected font and colour, its baseline's left end at (x, baseline).
    void DrawString(int x, int baseline, const QString& s);

    QPainter& m_painter;
    QPen m_pen;
    QPoint m_current;
    QColor m_textColor = Qt::black;
    int m_nBkMode = OPAQUE;
    int m_nAscent = 0;
    int m_nCell = 0;
    CFontSpec m_font;      // the font selected last
    bool m_bFont = false;  // one has been selected
    // Device pixels per pixel, fixed for the painter's life, and whether edges need snapping.
    qreal m_ratio = 1;
    bool m_bFractional = false;
    // Concentric ellipses, each one pixel inside the last, are drawn at once from a cached image.
    std::vector<Ring> m_rings;
};

// The drawing context over QPainter, with the meanings of the original platform's calls.
#pragma once

#include <QFont>
#include <QPainter>

#include "platform/Dc.h"

// A Qt font whose cell height (ascent + descent) is the given pixel height, in the face
// that stands in for the named one.
QFont MakeQtFont(const CFontSpec& spec);
QString FaceFor(const std::string& face);

class CQtDC : public CDC {
public:
    explicit CQtDC(QPainter& painter);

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

private:
    QPainter& m_painter;
    QPen m_pen;
    QPoint m_current;
    QColor m_textColor = Qt::black;
    int m_nBkMode = OPAQUE;
};

#include "platform/qt/QtDc.h"

#include <QFontMetrics>
#include <QIcon>

#include <map>

namespace {
QColor ToQt(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QRect ToQt(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
QString ToQt(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

QString FaceFor(const std::string& face) {
    if (face == "Times New Roman Cyr" || face == "Times New Roman") return QStringLiteral("Liberation Serif");
    if (face == "Arial" || face == "Arial Cyr") return QStringLiteral("Liberation Sans");
    if (face.empty() || face == "MS Sans Serif" || face == "MS Shell Dlg") return QStringLiteral("Liberation Sans");
    return ToQt(face);
}

QFont MakeQtFont(const CFontSpec& spec) {
    QFont font(FaceFor(spec.strFace));
    font.setWeight(static_cast<QFont::Weight>(spec.nWeight));
    const int wanted = spec.nHeight < 0 ? -spec.nHeight : spec.nHeight;
    if (wanted <= 0) {
        font.setPixelSize(13);
        return font;
    }
    if (spec.nHeight < 0) {
        font.setPixelSize(wanted);  // a negative height is the character (em) height
    } else {
        // A positive height is the cell height: find the pixel size whose ascent + descent fits it.
        static std::map<std::pair<QString, int>, int> cache;
        const auto key = std::make_pair(font.family() + QString::number(spec.nWeight), wanted);
        auto it = cache.find(key);
        if (it == cache.end()) {
            int px = std::max(1, wanted * 87 / 100);
            for (int guard = 0; guard < 8; ++guard) {
                font.setPixelSize(px);
                const int h = QFontMetrics(font).ascent() + QFontMetrics(font).descent();
                if (h > wanted && px > 1)
                    --px;
                else if (h < wanted) {
                    font.setPixelSize(px + 1);
                    const QFontMetrics fm2(font);
                    if (fm2.ascent() + fm2.descent() > wanted) break;
                    ++px;
                } else
                    break;
            }
            it = cache.emplace(key, px).first;
        }
        font.setPixelSize(it->second);
    }
    if (spec.nWidth > 0) {
        // The average character width asked for, relative to the face's own.
        const QFontMetrics fm(font);
        const int natural = std::max(1, fm.averageCharWidth());
        font.setStretch(std::clamp(spec.nWidth * 100 / natural, 1, 4000));
    }
    return font;
}

CQtDC::CQtDC(QPainter& painter) : m_painter(painter), m_pen(Qt::black) { m_pen.setWidth(1); }

void CQtDC::FillSolidRect(const CRect& rc, COLORREF color) { m_painter.fillRect(ToQt(rc), ToQt(color)); }

void CQtDC::Draw3dRect(const CRect& rc, COLORREF topLeft, COLORREF bottomRight) {
    // One-pixel edges: top and left in the first colour, right and bottom in the second.
    const int x = rc.left, y = rc.top, w = rc.Width(), h = rc.Height();
    if (w <= 0 || h <= 0) return;
    m_painter.fillRect(QRect(x, y, w - 1, 1), ToQt(topLeft));
    m_painter.fillRect(QRect(x, y, 1, h - 1), ToQt(topLeft));
    m_painter.fillRect(QRect(x + w - 1, y, 1, h), ToQt(bottomRight));
    m_painter.fillRect(QRect(x, y + h - 1, w, 1), ToQt(bottomRight));
}

void CQtDC::Ellipse(const CRect& rc, COLORREF color) {
    if (rc.Width() <= 0 || rc.Height() <= 0) return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(QPen(ToQt(color), 1));
    m_painter.setBrush(ToQt(color));
    // The platform's ellipse fills right and bottom exclusive; Qt's pen adds one pixel.
    m_painter.drawEllipse(QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1));
    m_painter.restore();
}

void CQtDC::SelectPen(int width, COLORREF color) {
    m_pen = QPen(ToQt(color), std::max(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void CQtDC::MoveTo(CPoint p) { m_current = QPoint(p.x, p.y); }

void CQtDC::LineTo(CPoint p) {
    m_painter.save();
    m_painter.setPen(m_pen);
    m_painter.drawLine(m_current, QPoint(p.x, p.y));
    m_painter.restore();
    m_current = QPoint(p.x, p.y);
}

void CQtDC::SelectFont(const CFontSpec& font) { m_painter.setFont(MakeQtFont(font)); }

void CQtDC::SetTextColor(COLORREF color) { m_textColor = ToQt(color); }

void CQtDC::SetBkMode(int mode) { m_nBkMode = mode; }

void CQtDC::DrawText(const std::string& text, const CRect& rc, unsigned format) {
    int flags = Qt::TextSingleLine;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    m_painter.save();
    m_painter.setPen(m_textColor);
    m_painter.drawText(ToQt(rc), flags, ToQt(text));
    m_painter.restore();
}

void CQtDC::TextOut(int x, int y, const std::string& text) {
    const QFontMetrics fm(m_painter.font());
    m_painter.save();
    m_painter.setPen(m_textColor);
    m_painter.drawText(QPoint(x, y + fm.ascent()), ToQt(text));
    m_painter.restore();
}

CSize CQtDC::GetTextExtent(const std::string& text) {
    const QFontMetrics fm(m_painter.font());
    return CSize{fm.horizontalAdvance(ToQt(text)), fm.ascent() + fm.descent()};
}

void CQtDC::DrawIcon(int x, int y, int iconId) {
    const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(iconId));
    icon.paint(&m_painter, QRect(x, y, 32, 32));
}

#include "platform/qt/QtDc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {
QColor ToQt(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QRect ToQt(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
QString ToQt(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kDefaultCellHeight = 13;  // a height of 0 asks for the platform's default
constexpr COLORREF kBkColor = RGB(255, 255, 255);
constexpr int kIconSize = 32;
constexpr double kMaxCachedGlyph = 64;  // Qt's own limit for the glyphs it keeps, in device pixels

// One filled ellipse with a one-pixel outline of the same colour, covering the rectangle's
// pixels with right and bottom excluded, as the platform drew it.
void PlainEllipse(QPainter& p, const QRect& r, const QColor& color) {
    p.setPen(QPen(color, 1));
    p.setBrush(color);
    p.drawEllipse(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
}

// The same ellipse on a screen of more than one device pixel per pixel: the rectangle's area
// filled at the device's own resolution with smoothed edges, where pixel-exact steps would only
// show as blocks.
void SmoothEllipse(QPainter& p, const QRect& r, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(r));
    p.restore();
}

qreal PixelRatio(const QPainter& p) { return p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0; }

// A ratio such as 1.25 puts the program's pixel edges between device pixels, so that equal
// lines come out one and two device pixels wide in turn; there every edge is moved to the
// nearest device pixel. Whole ratios have no such edges and keep Qt's own drawing.
bool Fractional(qreal ratio) { return ratio != std::floor(ratio); }

// Fills device pixels [l, r) x [t, b), given in device pixels.
void FillDevice(QPainter& p, qreal ratio, int l, int t, int r, int b, const QColor& color) {
    if (r <= l || b <= t) return;
    p.fillRect(QRectF(l / ratio, t / ratio, (r - l) / ratio, (b - t) / ratio), color);
}

int ToDevice(int v, qreal ratio) { return static_cast<int>(std::lround(v * ratio)); }
}  // namespace

QString FaceFor(const std::string& face) {
    if (face == "Times New Roman Cyr" || face == "Times New Roman") return QStringLiteral("Liberation Serif");
    if (face == "Arial" || face == "Arial Cyr") return QStringLiteral("Liberation Sans");
    if (face.empty() || face == "MS Sans Serif" || face == "MS Shell Dlg") return QStringLiteral("Liberation Sans");
    return ToQt(face);
}

CQtFont ResolveQtFont(const CFontSpec& wanted, QPaintDevice* device) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = device != nullptr   ? device->logicalDpiY()
                    : screen != nullptr ? qRound(screen->logicalDotsPerInchY())
                                        : 96;
    using Key = std::tuple<int, int, int, std::string, int>;
    static std::map<Key, CQtFont> cache;
    const Key key{wanted.nHeight, wanted.nWidth, wanted.nWeight, wanted.strFace, dpi};
    if (const auto it = cache.find(key); it != cache.end()) return it->second;

    CQtFont out;
    QFont& font = out.font;
    font = QFont(FaceFor(wanted.strFace));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(wanted.nWeight == 0 ? FW_NORMAL : wanted.nWeight, 100, 900)));
    // The face's design ascent and descent per pixel of em.
    QFont probe(font);
    probe.setPixelSize(1000);
    const QFontMetricsF design(probe);
    const double ascent = design.ascent() / 1000.0, descent = design.descent() / 1000.0;
    const double ratio = std::max(0.5, ascent + descent);
    // A positive height is the cell height (ascent + descent), a negative one the em height.
    double em = 0;
    if (wanted.nHeight < 0) {
        em = -wanted.nHeight;
        out.nCell = static_cast<int>(std::lround(em * ratio));
    } else {
        out.nCell = wanted.nHeight == 0 ? kDefaultCellHeight : wanted.nHeight;
        em = out.nCell / ratio;
    }
    out.nAscent = static_cast<int>(std::lround(em * ascent));
    // Fractions of a pixel count, whatever the device's resolution.
    font.setPointSizeF(std::max(0.5, em) * 72.0 / dpi);
    if (wanted.nWidth > 0) {
        // The average character width asked for, relative to the face's own.
        const QFontMetricsF fm = device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
        const double natural = std::max(0.1, fm.averageCharWidth());
        font.setStretch(std::clamp(static_cast<int>(wanted.nWidth * 100 / natural + 0.5), 1, 4000));
    }
    if (cache.size() > 512) cache.clear();
    cache.emplace(key, out);
    return out;
}

QFont MakeQtFont(const CFontSpec& wanted, QPaintDevice* device) { return ResolveQtFont(wanted, device).font; }

CQtDC::CQtDC(QPainter& painter)
    : m_painter(painter), m_pen(Qt::black), m_ratio(PixelRatio(painter)), m_bFractional(Fractional(m_ratio)) {
    m_pen.setWidth(1);
    // The platform's default font until one is selected.
    SelectFont(CFontSpec{kDefaultCellHeight, 0, FW_NORMAL, ""});
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

CQtDC::~CQtDC() { Flush(); }

void CQtDC::Flush() {
    if (!m_rings.empty()) DrawRings();
}

void CQtDC::DrawRings() {
    const std::vector<Ring> rings = std::move(m_rings);
    m_rings.clear();
    const CRect& outer = rings.front().rc;
    const qreal ratio = PixelRatio(m_painter);
    const bool smooth = ratio != 1.0;
    if (rings.size() == 1) {
        (smooth ? SmoothEllipse : PlainEllipse)(m_painter, ToQt(outer), ToQt(rings.front().color));
        return;
    }
    // The same rings look the same wherever they stand: draw them once into an image, at the
    // device's pixel ratio.
    std::vector<uint32_t> key{static_cast<uint32_t>(outer.Width()), static_cast<uint32_t>(outer.Height()),
                              static_cast<uint32_t>(std::lround(ratio * 1000))};
    for (const Ring& r : rings) key.push_back(r.color);
    static std::map<std::vector<uint32_t>, QImage> sprites;
    auto it = sprites.find(key);
    if (it == sprites.end()) {
        if (sprites.size() > 256) sprites.clear();
        QImage image(static_cast<int>(std::ceil(outer.Width() * ratio)),
                     static_cast<int>(std::ceil(outer.Height() * ratio)), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const Ring& r : rings)
            (smooth ? SmoothEllipse : PlainEllipse)(
                p, QRect(r.rc.left - outer.left, r.rc.top - outer.top, r.rc.Width(), r.rc.Height()), ToQt(r.color));
        p.end();
        it = sprites.emplace(std::move(key), std::move(image)).first;
    }
    m_painter.drawImage(outer.left, outer.top, it->second);
}

void CQtDC::FillSolidRect(const CRect& rc, COLORREF color) {
    Flush();
    if (rc.IsRectEmpty()) return;
    if (m_bFractional) {
        const qreal ratio = m_ratio;
        FillDevice(m_painter, ratio, ToDevice(rc.left, ratio), ToDevice(rc.top, ratio), ToDevice(rc.right, ratio),
                   ToDevice(rc.bottom, ratio), ToQt(color));
        return;
    }
    m_painter.fillRect(ToQt(rc), ToQt(color));
}

void CQtDC::Draw3dRect(const CRect& rc, COLORREF topLeft, COLORREF bottomRight) {
    Flush();
    // One-pixel edges: top and left in the first colour, right and bottom in the second,
    // which also takes the two corners it shares with the first.
    const int x = rc.left, y = rc.top, w = rc.Width(), h = rc.Height();
    if (w <= 0 || h <= 0) return;
    const QColor tl = ToQt(topLeft), br = ToQt(bottomRight);
    if (m_bFractional) {
        const qreal ratio = m_ratio;
        // Every edge one width, the ratio rounded, on whole device pixels.
        const int l = ToDevice(x, ratio), t = ToDevice(y, ratio), r = ToDevice(x + w, ratio),
                  b = ToDevice(y + h, ratio);
        const int lw = std::max(1, static_cast<int>(std::lround(ratio)));
        FillDevice(m_painter, ratio, l, t, r - lw, t + lw, tl);
        FillDevice(m_painter, ratio, l, t, l + lw, b - lw, tl);
        FillDevice(m_painter, ratio, r - lw, t, r, b, br);
        FillDevice(m_painter, ratio, l, b - lw, r, b, br);
        return;
    }
    if (w > 1) m_painter.fillRect(QRect(x, y, w - 1, 1), tl);
    if (h > 1) m_painter.fillRect(QRect(x, y, 1, h - 1), tl);
    m_painter.fillRect(QRect(x + w - 1, y, 1, h), br);
    m_painter.fillRect(QRect(x, y + h - 1, w, 1), br);
}

void CQtDC::Ellipse(const CRect& rect, COLORREF color) {
    // The platform orders the corners: a ring deflated past its centre comes out small again.
    CRect rc = rect;
    rc.NormalizeRect();
    if (rc.Width() <= 0 || rc.Height() <= 0) return;
    if (!m_rings.empty()) {
        CRect inner = m_rings.back().rc;
        inner.DeflateRect(1);
        if (!(inner == rc)) Flush();
    }
    m_rings.push_back({rc, color});
}

void CQtDC::SelectPen(int width, COLORREF color) {
    m_pen = QPen(ToQt(color), std::max(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void CQtDC::MoveTo(CPoint p) { m_current = QPoint(p.x, p.y); }

void CQtDC::LineTo(CPoint p) {
    Flush();
    m_painter.setPen(m_pen);
    m_painter.setBrush(Qt::NoBrush);
    // Smoothed where device pixels are finer than the program's.
    m_painter.setRenderHint(QPainter::Antialiasing, PixelRatio(m_painter) != 1.0);
    m_painter.drawLine(m_current, QPoint(p.x, p.y));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_current = QPoint(p.x, p.y);
}

void CQtDC::SelectFont(const CFontSpec& font) {
    // Selecting the same font again is frequent (fitted texts put the asked one back) and cheap.
    if (m_bFont && font == m_font) return;
    m_bFont = true;
    m_font = font;
    const CQtFont f = ResolveQtFont(font, m_painter.device());
    m_painter.setFont(f.font);
    m_nAscent = f.nAscent;
    m_nCell = f.nCell;
}

void CQtDC::SetTextColor(COLORREF color) { m_textColor = ToQt(color); }

void CQtDC::SetBkMode(int mode) { m_nBkMode = mode; }

void CQtDC::DrawText(const std::string& text, const CRect& rc, unsigned format) {
    Flush();
    if (text.empty() || rc.IsRectEmpty()) return;
    const QString s = ToQt(text);
    const QFontMetrics fm(m_painter.font(), m_painter.device());
    const int tw = fm.horizontalAdvance(s), th = m_nCell;
    // Positions as the platform computed them, in whole pixels, one line, clipped to the rectangle.
    int x = rc.left;
    if (format & DT_CENTER)
        x = (rc.left + rc.right - tw) / 2;
    else if (format & DT_RIGHT)
        x = rc.right - tw;
    int y = rc.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rc.top + rc.Height() / 2 - th / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rc.bottom - th;
    m_painter.save();
    m_painter.setClipRect(ToQt(rc), Qt::IntersectClip);
    if (m_nBkMode == OPAQUE) m_painter.fillRect(QRect(x, y, tw, th), ToQt(kBkColor));
    DrawString(x, y + m_nAscent, s);
    m_painter.restore();
}

void CQtDC::TextOut(int x, int y, const std::string& text) {
    Flush();
    if (text.empty()) return;
    const QString s = ToQt(text);
    if (m_nBkMode == OPAQUE) {
        const QFontMetrics fm(m_painter.font(), m_painter.device());
        m_painter.fillRect(QRect(x, y, fm.horizontalAdvance(s), m_nCell), ToQt(kBkColor));
    }
    DrawString(x, y + m_nAscent, s);
}

void CQtDC::DrawString(int x, int baseline, const QString& s) {
    m_painter.setPen(m_textColor);
    const qreal ratio = PixelRatio(m_painter);
    QPaintDevice* device = m_painter.device();
    const QFont& font = m_painter.font();
    const int dpi = device != nullptr ? device->logicalDpiY() : 96;
    // Qt keeps no glyphs of 64 device pixels or more and fills their outlines on every paint; on
    // a screen of more device pixels than pixels that is most of a paint's time, so such texts
    // are filled once into an image. Only a whole ratio puts the image's pixels on the device's,
    // where it looks the same as the text drawn in place.
    const bool wholeRatio = ratio > 1.0 && ratio == std::floor(ratio);
    if (!wholeRatio || font.pointSizeF() * dpi / 72.0 * ratio < kMaxCachedGlyph) {
        m_painter.drawText(QPoint(x, baseline), s);
        return;
    }
    using Key = std::tuple<QString, QString, QRgb, int, int>;
    static std::map<Key, std::pair<QPoint, QImage>> texts;
    Key key{s, font.key(), m_textColor.rgba(), static_cast<int>(ratio), dpi};
    auto it = texts.find(key);
    if (it == texts.end()) {
        if (texts.size() > 512) texts.clear();
        // Room around the glyphs' boxes for their smoothed edges.
        const QRect box = QFontMetrics(font, device).boundingRect(s).adjusted(-2, -2, 2, 2);
        QImage image(static_cast<int>(std::ceil(box.width() * ratio)),
                     static_cast<int>(std::ceil(box.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(m_textColor);
        p.drawText(-box.topLeft(), s);
        p.end();
        it = texts.emplace(std::move(key), std::make_pair(box.topLeft(), std::move(image))).first;
    }
    m_painter.drawImage(QPoint(x, baseline) + it->second.first, it->second.second);
}

CSize CQtDC::GetTextExtent(const std::string& text) {
    const QFontMetrics fm(m_painter.font(), m_painter.device());
    return CSize{fm.horizontalAdvance(ToQt(text)), m_nCell};
}

void CQtDC::DrawIcon(int x, int y, int iconId) {
    Flush();
    const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(iconId));
    icon.paint(&m_painter, QRect(x, y, kIconSize, kIconSize));
}

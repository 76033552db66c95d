#include "support/RecordingDc.h"

namespace {
CRecordingDC::Call Make(CRecordingDC::Op op, const CRect& rc = CRect()) {
    CRecordingDC::Call c;
    c.op = op;
    c.rc = rc;
    return c;
}
}  // namespace

void CRecordingDC::FillSolidRect(const CRect& rc, COLORREF color) {
    Call c = Make(Op::Fill, rc);
    c.color = color;
    m_calls.push_back(c);
}

void CRecordingDC::Draw3dRect(const CRect& rc, COLORREF topLeft, COLORREF bottomRight) {
    Call c = Make(Op::Frame, rc);
    c.color = topLeft;
    c.color2 = bottomRight;
    m_calls.push_back(c);
}

void CRecordingDC::Ellipse(const CRect& rc, COLORREF color) {
    Call c = Make(Op::Ellipse, rc);
    c.color = color;
    m_calls.push_back(c);
}

void CRecordingDC::SelectPen(int width, COLORREF color) {
    Call c = Make(Op::Pen);
    c.n = width;
    c.color = color;
    m_calls.push_back(c);
}

void CRecordingDC::MoveTo(CPoint p) {
    Call c = Make(Op::MoveTo);
    c.p = p;
    m_calls.push_back(c);
}

void CRecordingDC::LineTo(CPoint p) {
    Call c = Make(Op::LineTo);
    c.p = p;
    m_calls.push_back(c);
}

void CRecordingDC::SelectFont(const CFontSpec& font) {
    m_font = font;
    Call c = Make(Op::Font);
    c.font = font;
    m_calls.push_back(c);
}

void CRecordingDC::SetTextColor(COLORREF color) {
    m_textColor = color;
    Call c = Make(Op::TextColor);
    c.color = color;
    m_calls.push_back(c);
}

void CRecordingDC::SetBkMode(int mode) {
    Call c = Make(Op::BkMode);
    c.n = mode;
    m_calls.push_back(c);
}

void CRecordingDC::DrawText(const std::string& text, const CRect& rc, unsigned format) {
    Call c = Make(Op::Text, rc);
    c.n = static_cast<int>(format);
    c.text = text;
    c.font = m_font;
    c.textColor = m_textColor;
    m_calls.push_back(c);
}

void CRecordingDC::TextOut(int x, int y, const std::string& text) {
    Call c = Make(Op::TextOut);
    c.p = CPoint(x, y);
    c.text = text;
    c.font = m_font;
    c.textColor = m_textColor;
    m_calls.push_back(c);
}

CSize CRecordingDC::GetTextExtent(const std::string& text) {
    // Half the height per character, UTF-8 continuation bytes not counted.
    int32_t chars = 0;
    for (const char ch : text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    return CSize{chars * m_font.nHeight / 2, m_font.nHeight};
}

void CRecordingDC::DrawIcon(int x, int y, int iconId) {
    Call c = Make(Op::Icon);
    c.p = CPoint(x, y);
    c.n = iconId;
    m_calls.push_back(c);
}

std::vector<CRecordingDC::Call> CRecordingDC::Of(Op op) const {
    std::vector<Call> out;
    for (const auto& c : m_calls)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<CRecordingDC::Call> CRecordingDC::Texts(const std::string& text) const {
    std::vector<Call> out;
    for (const auto& c : m_calls)
        if ((c.op == Op::Text || c.op == Op::TextOut) && c.text == text) out.push_back(c);
    return out;
}

const CRecordingDC::Call* CRecordingDC::FindText(const std::string& prefix) const {
    for (const auto& c : m_calls)
        if (c.op == Op::Text && c.text.rfind(prefix, 0) == 0) return &c;
    return nullptr;
}

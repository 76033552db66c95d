#include "platform/Archive.h"

#include <algorithm>
#include <cstring>

#include "platform/Cp1251.h"

namespace {
// The platform's text "An attempt was made to access %1 past its end." with the file for %1.
std::string PastEndText(const std::string& fileName) {
    return "An attempt was made to access " + fileName + " past its end.";
}
}  // namespace

CArchiveException::CArchiveException(const std::string& fileName)
    : std::runtime_error(PastEndText(fileName)), m_strFileName(fileName) {}

CArchive::CArchive(std::string fileName) : m_bStoring(true), m_strFileName(std::move(fileName)) {}

const std::vector<uint8_t>& CArchive::Bytes() const {
    if (m_bStoring) m_data.resize(m_pos);
    return m_data;
}

std::vector<uint8_t> CArchive::TakeBytes() {
    Bytes();
    m_pos = 0;
    return std::move(m_data);
}

void CArchive::Reserve(size_t n) {
    m_data.resize(std::max<size_t>(std::max<size_t>(m_data.size() * 2, 4096), m_pos + n));
}

CArchive::CArchive(std::vector<uint8_t> data, std::string fileName)
    : m_bStoring(false), m_data(std::move(data)), m_strFileName(std::move(fileName)) {}

void CArchive::Fail() const { throw CArchiveException(m_strFileName); }

void CArchive::WriteByte(uint8_t v) { *Grow(1) = v; }

void CArchive::WriteWord(uint16_t v) {
    uint8_t* at = Grow(2);
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void CArchive::WriteBytes(const void* p, size_t n) {
    if (n != 0) std::memcpy(Grow(n), p, n);
}

uint8_t CArchive::ReadByte() {
    Need(1);
    return m_data[m_pos++];
}

uint16_t CArchive::ReadWord() {
    Need(2);
    const uint16_t v = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

void CArchive::ReadBytes(void* p, size_t n) {
    Need(n);
    if (n != 0) std::memcpy(p, m_data.data() + m_pos, n);
    m_pos += n;
}

void CArchive::Skip(size_t n) {
    Need(n);
    m_pos += n;
}

void CArchive::WriteCount(uint32_t n) {
    if (n < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteInt(static_cast<int32_t>(n));
    }
}

uint32_t CArchive::ReadCount(size_t minBytesEach, uint32_t maxCount) {
    uint32_t n = ReadWord();
    if (n == 0xFFFF) n = static_cast<uint32_t>(ReadInt());
    if ((minBytesEach != 0 && n > Remaining() / minBytesEach) || n > maxCount) Fail();
    return n;
}

void CArchive::WriteString(const std::string& utf8) {
    const std::string bytes = platform::Utf8ToCp1251(utf8);
    const size_t len = bytes.size();
    if (len < 255) {
        WriteByte(static_cast<uint8_t>(len));
    } else if (len < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<uint16_t>(len));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteInt(static_cast<int32_t>(len));
    }
    WriteBytes(bytes.data(), len);
}

// One length prefix; 0xFFFFFFFE stands for the wide-text marker.
uint32_t CArchive::ReadLengthPrefix() {
    const uint8_t b = ReadByte();
    if (b != 0xFF) return b;
    const uint16_t w = ReadWord();
    if (w == 0xFFFE) return 0xFFFFFFFEu;
    if (w != 0xFFFF) return w;
    return static_cast<uint32_t>(ReadInt());
}

std::string CArchive::ReadString() {
    uint32_t len = ReadLengthPrefix();
    if (len == 0xFFFFFFFEu) {
        // Wide text: a second prefix counts UTF-16 code units.
        const uint32_t units = ReadLengthPrefix();
        if (units == 0xFFFFFFFEu || units > Remaining() / 2) Fail();
        std::u16string wide(units, u'\0');
        for (auto& ch : wide) ch = static_cast<char16_t>(ReadWord());
        // Held as the code page holds it: characters it lacks become '?'.
        return platform::Cp1251ToUtf8(platform::Utf8ToCp1251(platform::Utf16ToUtf8(wide)));
    }
    Need(len);
    std::string bytes(reinterpret_cast<const char*>(m_data.data() + m_pos), len);
    m_pos += len;
    return platform::Cp1251ToUtf8(bytes);
}

void CArchive::Rect(CRect& r) {
    Int(r.left);
    Int(r.top);
    Int(r.right);
    Int(r.bottom);
}

void CArchive::StringArray(std::vector<std::string>& a, uint32_t maxCount) {
    if (m_bStoring) {
        WriteCount(static_cast<uint32_t>(a.size()));
        for (const auto& s : a) WriteString(s);
    } else {
        const uint32_t n = ReadCount(1, maxCount);  // every string takes at least its prefix byte
        std::vector<std::string> loaded(n);
        for (auto& s : loaded) s = ReadString();
        a = std::move(loaded);
    }
}

void CArchive::DWordArray(std::vector<uint32_t>& a, uint32_t maxCount) {
    if (m_bStoring) {
        WriteCount(static_cast<uint32_t>(a.size()));
        for (uint32_t v : a) WriteInt(static_cast<int32_t>(v));
    } else {
        const uint32_t n = ReadCount(4, maxCount);
        std::vector<uint32_t> loaded(n);
        for (auto& v : loaded) v = static_cast<uint32_t>(ReadInt());
        a = std::move(loaded);
    }
}

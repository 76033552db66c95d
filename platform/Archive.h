// The byte encoding of the data files: a storing archive appends items to a buffer,
// a loading archive consumes them from the bytes of a file. Nothing in a file is trusted:
// every read is bounds-checked and a count or length larger than what is left fails
// before anything is allocated.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Geometry.h"

class CArchiveException : public std::runtime_error {
public:
    explicit CArchiveException(const std::string& fileName);
    const std::string& FileName() const { return m_strFileName; }

private:
    std::string m_strFileName;
};

class CArchive {
public:
    // A storing archive; the file name only names the archive in errors.
    explicit CArchive(std::string fileName = {});
    // A loading archive over the bytes of a file.
    CArchive(std::vector<uint8_t> data, std::string fileName);

    bool IsStoring() const { return m_bStoring; }
    bool IsLoading() const { return !m_bStoring; }
    // What a storing archive has written (or the whole input of a loading one).
    const std::vector<uint8_t>& Bytes() const;
    std::vector<uint8_t> TakeBytes();
    size_t Remaining() const { return m_bStoring ? 0 : m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos == m_data.size(); }
    const std::string& FileName() const { return m_strFileName; }

    // Raw items.
    void WriteByte(uint8_t v);
    void WriteWord(uint16_t v);
    void WriteInt(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        uint8_t* at = Grow(4);
        at[0] = static_cast<uint8_t>(u);
        at[1] = static_cast<uint8_t>(u >> 8);
        at[2] = static_cast<uint8_t>(u >> 16);
        at[3] = static_cast<uint8_t>(u >> 24);
    }
    void WriteBytes(const void* p, size_t n);
    uint8_t ReadByte();
    uint16_t ReadWord();
    int32_t ReadInt() {
        Need(4);
        const uint8_t* at = m_data.data() + m_pos;
        m_pos += 4;
        return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                    static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
    }
    void ReadBytes(void* p, size_t n);
    void Skip(size_t n);

    // Counts: a word below 0xFFFF, else 0xFFFF and a 32-bit value.
    void WriteCount(uint32_t n);
    // Reads a count of elements that take at least minBytesEach bytes each, refusing
    // one that the bytes left cannot hold or that is above maxCount.
    uint32_t ReadCount(size_t minBytesEach, uint32_t maxCount = UINT32_MAX);

    // Strings: UTF-8 in memory, Windows-1251 in the archive.
    void WriteString(const std::string& utf8);
    std::string ReadString();

    // Exchange helpers used by Serialize: store writes, load reads.
    void Int(int32_t& v) {
        if (m_bStoring)
            WriteInt(v);
        else
            v = ReadInt();
    }
    void Rect(CRect& r);
    void String(std::string& s) {
        if (m_bStoring)
            WriteString(s);
        else
            s = ReadString();
    }
    // A loading archive refuses more than maxCount elements before it makes room for them.
    void StringArray(std::vector<std::string>& a, uint32_t maxCount = UINT32_MAX);
    void DWordArray(std::vector<uint32_t>& a, uint32_t maxCount = UINT32_MAX);

    // Arrays of record images. T gives kImageSize, WriteImage(CArchive&) and ReadImage(CArchive&);
    // each image starts with its class's header word, which a reader skips.
    template <class T>
    void RecordArray(std::vector<T>& a, uint32_t maxCount = UINT32_MAX) {
        if (m_bStoring) {
            WriteCount(static_cast<uint32_t>(a.size()));
            for (const T& t : a) t.WriteImage(*this);
        } else {
            const uint32_t n = ReadCount(T::kImageSize, maxCount);
            std::vector<T> loaded(n);
            for (T& t : loaded) t.ReadImage(*this);
            a = std::move(loaded);
        }
    }

private:
    [[noreturn]] void Fail() const;
    void Need(size_t n) const {
        if (n > Remaining()) Fail();
    }
    uint8_t* Grow(size_t n) {
        if (m_pos + n > m_data.size()) Reserve(n);
        uint8_t* at = m_data.data() + m_pos;
        m_pos += n;
        return at;
    }
    void Reserve(size_t n);
    uint32_t ReadLengthPrefix();

    bool m_bStoring;
    // A storing archive writes at m_pos into a buffer grown ahead; Bytes() trims it.
    mutable std::vector<uint8_t> m_data;
    size_t m_pos = 0;
    std::string m_strFileName;
};

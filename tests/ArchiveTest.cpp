#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/Cp1251.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Prefix(const Bytes& all, size_t n) { return Bytes(all.begin(), all.begin() + static_cast<long>(n)); }

struct StringCase {
    const char* name;
    size_t length;
    Bytes prefix;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class StringEncoding : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringEncoding, LengthPrefixAndRoundTrip) {
    const auto& c = GetParam();
    const std::string text(c.length, 'a');
    CArchive out("t");
    out.WriteString(text);
    const Bytes& bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix);
    CArchive in(bytes, "t");
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_TRUE(in.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Archive, StringEncoding,
                         ::testing::Values(StringCase{"empty", 0, {0x00}}, StringCase{"seventeen", 17, {0x11}},
                                           StringCase{"b254", 254, {0xFE}}, StringCase{"b255", 255, {0xFF, 0xFF, 0x00}},
                                           StringCase{"b65533", 0xFFFD, {0xFF, 0xFD, 0xFF}},
                                           StringCase{"b65534", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Archive, WorkedBytes) {
    CArchive out("t");
    out.WriteString("Total results.RES");
    Bytes expected = {0x11};
    for (char ch : std::string("Total results.RES")) expected.push_back(static_cast<uint8_t>(ch));
    EXPECT_EQ(out.Bytes(), expected);

    CArchive dw("t");
    std::vector<uint32_t> one = {6830};
    dw.DWordArray(one);
    EXPECT_EQ(dw.Bytes(), (Bytes{0x01, 0x00, 0xAE, 0x1A, 0x00, 0x00}));

    for (int kind = 0; kind < 2; ++kind) {
        CArchive empty("t");
        std::vector<std::string> s;
        std::vector<uint32_t> d;
        if (kind == 0)
            empty.StringArray(s);
        else
            empty.DWordArray(d);
        EXPECT_EQ(empty.Bytes(), (Bytes{0x00, 0x00}));
    }
}

TEST(Archive, CountForms) {
    struct {
        uint32_t n;
        Bytes bytes;
    } cases[] = {{0, {0, 0}},
                 {0xFFFE, {0xFE, 0xFF}},
                 {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                 {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}}};
    for (const auto& c : cases) {
        CArchive out("t");
        out.WriteCount(c.n);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.n;
        CArchive in(c.bytes, "t");
        EXPECT_EQ(in.ReadCount(0), c.n);
    }
}

TEST(Archive, CyrillicIsOneBytePerCharacter) {
    CArchive out("t");
    out.WriteString("Ветеран");
    EXPECT_EQ(out.Bytes().size(), 8u);
    EXPECT_EQ(out.Bytes()[0], 7);
    EXPECT_EQ(out.Bytes()[1], 0xC2);  // В in Windows-1251
    CArchive in(out.Bytes(), "t");
    EXPECT_EQ(in.ReadString(), "Ветеран");
}

TEST(Archive, WideStringIsReadAsText) {
    // FF FE FF, then a prefix counting UTF-16 units, then the units.
    Bytes wide = {0xFF, 0xFE, 0xFF, 0x03, 'A', 0, 0x14, 0x04, 0x34, 0x20};  // "A", "Д", "‴" (not in the code page)
    CArchive in(wide, "t");
    EXPECT_EQ(in.ReadString(), "AД?");
    EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, EveryByteSurvivesARewrite) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = platform::Cp1251ToUtf8(all);
    EXPECT_EQ(platform::Utf8ToCp1251(text), all);
}

TEST(Archive, StringRefusesWhatTheCodePageCannotHold) {
    EXPECT_TRUE(platform::IsCp1251Text("Игрок №1"));
    EXPECT_FALSE(platform::IsCp1251Text("日本"));
    EXPECT_EQ(platform::Cp1251Length("Игрок"), 5u);
}

TEST(Archive, DamagedInputRaisesPastEnd) {
    const std::string name = "GamesFiles/ListNames.RES";
    const std::string text = "An attempt was made to access GamesFiles/ListNames.RES past its end.";
    const Bytes cases[] = {
        {},                                          // nothing at all
        {0x05, 'a', 'b'},                            // string shorter than its length
        {0xFF, 0x00, 0x10},                          // long prefix, no text
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 2 GiB string in seven bytes
        {0xFF, 0xFE, 0xFF, 0x05, 'a', 0},            // wide text cut short
    };
    for (const auto& bytes : cases) {
        CArchive in(bytes, name);
        try {
            (void)in.ReadString();
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
    // Counts beyond the bytes left fail before any allocation.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0};
    {
        CArchive in(huge, name);
        std::vector<std::string> a;
        EXPECT_THROW(in.StringArray(a), CArchiveException);
    }
    {
        CArchive in(huge, name);
        std::vector<uint32_t> a = {1, 2};
        EXPECT_THROW(in.DWordArray(a), CArchiveException);
        EXPECT_EQ(a.size(), 2u) << "a failed read leaves the array as it was";
    }
    {
        CArchive in(Bytes{1, 0, 1}, name);
        EXPECT_THROW(in.ReadInt(), CArchiveException);
    }
}

TEST(Archive, ReadingAnArrayReplacesItsContent) {
    CArchive in(Bytes{0, 0}, "t");
    std::vector<std::string> a = {"x", "y"};
    in.StringArray(a);
    EXPECT_TRUE(a.empty());
}

TEST(Archive, RectIsFourIntegers) {
    CArchive out("t");
    CRect r(-1, 2, 300, 0x01020304);
    out.Rect(r);
    EXPECT_EQ(out.Bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x2C, 1, 0, 0, 4, 3, 2, 1}));
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/File.h"
#include "platform/Geometry.h"
#include "platform/Random.h"

namespace {

TEST(Geometry, PointInRectExcludesRightAndBottom) {
    const CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect({10, 20}));
    EXPECT_TRUE(r.PtInRect({29, 39}));
    EXPECT_FALSE(r.PtInRect({30, 25}));
    EXPECT_FALSE(r.PtInRect({15, 40}));
    EXPECT_FALSE(CRect().PtInRect({0, 0}));
}

TEST(Geometry, DeflateUnionNormalise) {
    CRect r(0, 0, 10, 10);
    r.DeflateRect(4);
    EXPECT_EQ(r, CRect(4, 4, 6, 6));
    r.DeflateRect(1);
    EXPECT_EQ(r, CRect(5, 5, 5, 5));
    EXPECT_TRUE(r.IsRectEmpty());

    CRect u;
    EXPECT_TRUE(u.UnionRect(CRect(205, 5, 240, 40), CRect(764, 564, 799, 599)));
    EXPECT_EQ(u, CRect(205, 5, 799, 599));
    EXPECT_TRUE(u.UnionRect(CRect(), CRect(1, 1, 2, 2)));
    EXPECT_EQ(u, CRect(1, 1, 2, 2));
    EXPECT_FALSE(u.UnionRect(CRect(), CRect()));

    CRect n(10, 10, 0, 5);
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(0, 5, 10, 10));
}

TEST(Random, ClassicRunTimeSequence) {
    // The sequence of the classic C run time: seed 1 gives 41, 18467, 6334, 26500, 19169.
    platform::Srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int v : expected) EXPECT_EQ(platform::Rand(), v);
    platform::Srand(12345);
    const int a = platform::Rand();
    platform::Srand(12345);
    EXPECT_EQ(platform::Rand(), a);
    for (int k = 0; k < 1000; ++k) {
        const int r = platform::Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST(Random, IndexIsTruncatedScale) {
    platform::Srand(1);  // first draw 41: 41 / 32768 * 3 = 0.0037 -> 0
    EXPECT_EQ(platform::RandomIndex(3), 0);
    platform::Srand(1);
    platform::Rand();  // next draw 18467: 18467 / 32768 * 4 = 2.25 -> 2
    EXPECT_EQ(platform::RandomIndex(4), 2);
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kelmora-file-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FileTest, WriteWholeReplacesAndLeavesNoTemporary) {
    const std::string path = (dir / "a.RES").string();
    EXPECT_FALSE(platform::FileExists(path));
    ASSERT_TRUE(platform::WriteFileWhole(path, {1, 2, 3}));
    ASSERT_TRUE(platform::WriteFileWhole(path, {9}));
    EXPECT_EQ(platform::ReadFileWhole(path), (std::vector<uint8_t>{9}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_FALSE(platform::ReadFileWhole(path).has_value());
}

TEST_F(FileTest, FailedWriteKeepsTheOldFile) {
    const std::string path = (dir / "b.RES").string();
    ASSERT_TRUE(platform::WriteFileWhole(path, {7, 7}));
    // Every operation of the write fails in turn: the old file stays whole, no temporary stays.
    for (long n = 1;; ++n) {
        platform::SetFault(n, platform::FaultMode::Fail, ENOSPC);
        const bool ok = platform::WriteFileWhole(path, {1});
        platform::ClearFault();
        if (ok) break;
        EXPECT_EQ(platform::LastFileError(), ENOSPC);
        // Only a failed flush of the folder comes after the rename.
        const auto now = platform::ReadFileWhole(path);
        EXPECT_TRUE(now == (std::vector<uint8_t>{7, 7}) || now == (std::vector<uint8_t>{1})) << n;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << n;
        ASSERT_LT(n, 20);
    }
    EXPECT_EQ(platform::ReadFileWhole(path), (std::vector<uint8_t>{1}));
}

}  // namespace

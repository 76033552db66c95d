#include <gtest/gtest.h>
#include <sys/stat.h>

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

// The program's own files and folders are the user's alone, under any umask; a file that is
// replaced keeps the mode it had; a document for elsewhere is made as any file is.
class FileModes : public FileTest, public ::testing::WithParamInterface<mode_t> {
protected:
    mode_t Mode(const std::filesystem::path& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    }
};

TEST_P(FileModes, DataAreTheUsersAloneAndAReplacedFileKeepsItsMode) {
    const mode_t mask = GetParam();
    const mode_t old = ::umask(mask);
    const auto data = dir / "GamesFiles";
    const bool made = platform::CreateDirectory(data.string());
    const bool nested = platform::CreateDirectories((dir / "share" / "kelmora" / "GamesFiles").string());
    const bool written = platform::WriteFileWhole((data / "ListCodes.RES").string(), {1, 2});
    std::string tmp;
    const bool staged = platform::WriteTemporaryFile((data / "Unfinished 1").string(), {3}, tmp);
    const bool document = platform::CreateFileExclusive((dir / "game.psq").string(), {4});
    const bool documents = platform::CreateDirectories((dir / "out" / "deep").string(), platform::kDocumentFolderMode);
    ASSERT_TRUE(made && nested && written && staged && document && documents);
    EXPECT_EQ(Mode(data), 0700u);
    for (const char* d : {"share", "share/kelmora", "share/kelmora/GamesFiles"}) EXPECT_EQ(Mode(dir / d), 0700u) << d;
    EXPECT_EQ(Mode(data / "ListCodes.RES"), 0600u);
    EXPECT_EQ(Mode(tmp), 0600u);
    EXPECT_EQ(Mode(dir / "game.psq"), 0666u & ~mask);
    EXPECT_EQ(Mode(dir / "out"), 0777u & ~mask);
    EXPECT_EQ(Mode(dir / "out" / "deep"), 0777u & ~mask);
    // Modes the user gave, kept by a whole write and by a staged one renamed over the file.
    ASSERT_EQ(::chmod((data / "ListCodes.RES").c_str(), 0644), 0);
    ASSERT_TRUE(platform::WriteFileWhole((data / "ListCodes.RES").string(), {5}));
    EXPECT_EQ(Mode(data / "ListCodes.RES"), 0644u);
    ASSERT_TRUE(platform::WriteFileWhole((data / "Unfinished 1").string(), {6}));
    ASSERT_EQ(::chmod((data / "Unfinished 1").c_str(), 0640), 0);
    ASSERT_TRUE(platform::WriteTemporaryFile((data / "Unfinished 1").string(), {7}, tmp));
    ASSERT_TRUE(platform::RenameFile(tmp, (data / "Unfinished 1").string()));
    EXPECT_EQ(Mode(data / "Unfinished 1"), 0640u);
    ::umask(old);
}

INSTANTIATE_TEST_SUITE_P(Umask, FileModes, ::testing::Values(mode_t{022}, mode_t{077}, mode_t{0}),
                         [](const auto& info) {
                             return "Umask0" + std::to_string(info.param / 8) + std::to_string(info.param % 8);
                         });

// A file or folder already on the way is no folder made; a name taken in any way is no file made.
TEST_F(FileTest, CreatingRefusesWhatStandsInTheWay) {
    std::ofstream((dir / "file").string()) << "x";
    EXPECT_FALSE(platform::CreateDirectories((dir / "file" / "sub").string()));
    EXPECT_TRUE(platform::CreateDirectories((dir / "a" / "b").string()));
    EXPECT_TRUE(platform::CreateDirectories((dir / "a" / "b").string())) << "already there";
    std::filesystem::create_symlink("nowhere", dir / "link");
    EXPECT_FALSE(platform::CreateFileExclusive((dir / "link").string(), {1}));
    EXPECT_EQ(platform::LastFileError(), EEXIST);
    EXPECT_FALSE(platform::CreateFileExclusive((dir / "file").string(), {1}));
    EXPECT_EQ(platform::LastFileError(), EEXIST);
    EXPECT_FALSE(platform::FileExists((dir / "nowhere").string()));
    EXPECT_EQ(platform::ReadFileWhole((dir / "file").string()), (std::vector<uint8_t>{'x'}));
}

}  // namespace

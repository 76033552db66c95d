// A data folder prepared against the program: planted links, oversized files, duplicate
// logins, leftovers of interrupted writes, a crafted journal, and a second copy of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <functional>
#include <map>

#include "PlayersFixture.h"
#include "platform/SysError.h"
#include "players/Journal.h"
#include "players/Password.h"
#include "players/Unfinished.h"

namespace {

using namespace players_test;

void PlayOneBall(CBoardDlg& dlg, int x, int y) { dlg.m_game.PlayBall(x, y, true); }

bool Mentions(const std::vector<std::string>& texts, const std::string& what) {
    for (const auto& t : texts)
        if (t.find(what) != std::string::npos) return true;
    return false;
}

// ---- Links: whatever name a link takes, nothing outside the folder changes.

class PlantedLink : public BoardFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlantedLink, NeverLeadsAWriteOutOfTheFolder) {
    const std::string name = GetParam();
    Register("anna", "a");
    PlayOneBall(Dlg(), 3, 3);
    Dlg().SaveUnfinishedGame();
    const Bytes outside = {'k', 'e', 'e', 'p'};
    PutFile("outside", outside);
    const ino_t outsideInode = Inode("outside");

    const std::string path = "GamesFiles/" + name;
    const bool bDataFile = platform::FileExists(path);
    if (bDataFile) {
        ASSERT_TRUE(platform::RemoveFile(path));
    }
    ASSERT_EQ(::symlink("../outside", path.c_str()), 0);

    // A start, a login with its resume, a move saved, a game booked, a registration, a close.
    Start();
    LogIn("anna", "a");
    PlayOneBall(Dlg(), 4, 4);
    Dlg().SaveUnfinishedGame();
    Dlg().m_game.m_bRunning = 0;
    Dlg().RecordGameResult(true);
    Register("boris", "b");
    Dlg().OnClose();
    Start();

    EXPECT_EQ(FileBytes("outside"), outside);
    EXPECT_EQ(Inode("outside"), outsideInode);
    EXPECT_FALSE(platform::IsLink("outside"));
    // A link in place of a data file is a damaged file: reported and kept aside, never used.
    if (bDataFile) {
        EXPECT_TRUE(platform::IsLink(path + ".damaged")) << name;
    }
    for (const auto& n : FolderNames()) {
        if (n.rfind(name + ".damaged", 0) == 0 || (n == name && !bDataFile)) continue;
        EXPECT_FALSE(platform::IsLink("GamesFiles/" + n)) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Folder, PlantedLink,
                         ::testing::Values("ListResults.RES", "ListNames.RES", "ListCodes.RES", "ListPlayers.RES",
                                           "ListRatings.RES", "Unfinished 1", "Players.journal", "ListCodes.RES.tmp",
                                           "Unfinished 1.tmp", "ListRatings.RES.damaged"),
                         [](const auto& info) {
                             std::string s;
                             for (char c : info.param) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return s;
                         });

// ---- Oversized files: refused before they are read, at a small cost.

struct HugeFile {
    const char* name;
    std::string path;
    Bytes head;  // the first bytes; the rest up to 100 MB are zeros
    bool bAtLogin;
};
void PrintTo(const HugeFile& c, std::ostream* os) { *os << c.name; }

constexpr off_t kHundredMegabytes = 100 << 20;

// A 100 MB file without writing 100 MB: the zeros are a hole.
void PutHugeFile(const std::string& path, const Bytes& head) {
    std::filesystem::remove(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, kHundredMegabytes), 0);
    ::close(fd);
}

Bytes Le32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const HugeFile kHugeFiles[] = {
    // A count of all the empty strings that fill 100 MB.
    {"NamesOfEmptyStrings", players::kNamesFile, Concat({0xFF, 0xFF}, Le32(kHundredMegabytes - 6)), false},
    {"CodesOfOneHugeString", players::kCodesFile,
     Concat({0x02, 0x00, 0x00, 0xFF, 0xFF, 0xFF}, Le32(kHundredMegabytes - 12)), false},
    {"ResultsOfZeros", players::kResultsFile, {0xFF, 0xFF, 0x00, 0x40, 0x02, 0x00}, false},
    {"PlayersOfEmptyStrings", players::kPlayersFile, Concat({0xFF, 0xFF}, Le32(kHundredMegabytes - 6)), false},
    {"RatingsOfZeros", players::kRatingsFile, Concat({0xFF, 0xFF}, Le32((kHundredMegabytes - 6) / 4)), false},
    {"UnfinishedGame", "GamesFiles/Unfinished 1", {0x11, 0x00, 0x00, 0x00}, true},
};

class OversizedFile : public BoardFixture, public ::testing::WithParamInterface<HugeFile> {};

TEST_P(OversizedFile, IsKeptAsideAndCostsLittleMemory) {
    const HugeFile& c = GetParam();
    Register("anna", "a");
    EndGame();
    PutHugeFile(c.path, c.head);

    // The start (and login) run in a child whose peak memory is measured from a fresh mark.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    m_host.reset();
    m_dlg.reset();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
        const bool bReset = fd >= 0 && ::write(fd, "5", 1) == 1;
        if (fd >= 0) ::close(fd);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long baseline = usage.ru_maxrss;
        Start();
        if (c.bAtLogin) LogIn("anna", "a");
        ::getrusage(RUSAGE_SELF, &usage);
        const long grown = bReset ? usage.ru_maxrss - baseline : -1;
        const bool bReported = Mentions(BoxTexts(), c.path + " повреждён");
        const long out[2] = {grown, bReported ? 1 : 0};
        if (::write(pipeFds[1], out, sizeof out) != sizeof out) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    long got[2] = {-2, 0};
    ASSERT_EQ(::read(pipeFds[0], got, sizeof got), static_cast<ssize_t>(sizeof got));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    if (got[0] == -1) GTEST_SKIP() << "no peak-memory reset here";
    RecordProperty("peak_growth_kb", std::to_string(got[0]));
    EXPECT_LT(got[0], 100 * 1024) << "kilobytes";
    EXPECT_EQ(got[1], 1) << "the file is named as damaged";
    EXPECT_EQ(std::filesystem::file_size(c.path + ".damaged"), static_cast<uintmax_t>(kHundredMegabytes));
}

INSTANTIATE_TEST_SUITE_P(Folder, OversizedFile, ::testing::ValuesIn(kHugeFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Duplicate logins: reported once, and only the first entry of a name is ever tried.

class DuplicateLogins : public BoardFixture {};

TEST_F(DuplicateLogins, AreReportedOnceAndTheFirstEntryWins) {
    Register("anna", "a");
    EndGame();
    // Twenty more entries of "anna" whose plain-text password "b" would let anyone in, were
    // they ever tried.
    players::CPlayerRegistry reg{Dlg().m_aResults, Dlg().m_aNames, Dlg().m_aCodes, Dlg().m_aPlayers, Dlg().m_aRatings};
    for (int k = 0; k < 20; ++k) {
        reg.names.push_back("anna");
        reg.codes.push_back("b");
        reg.players.push_back("anna");
        reg.ratings.push_back(0);
        reg.results.emplace_back().m_nRatingRow = static_cast<int32_t>(reg.players.size()) - 1;
    }
    PutFile(players::kResultsFile, players::EncodeResults(reg.results));
    PutFile(players::kNamesFile, players::EncodeStrings(reg.names));
    PutFile(players::kCodesFile, players::EncodeStrings(reg.codes));
    PutFile(players::kPlayersFile, players::EncodeStrings(reg.players));
    PutFile(players::kRatingsFile, players::EncodeRatings(reg.ratings));

    Start();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"В файле GamesFiles/ListNames.RES есть повторяющиеся логины; "
                                                    "вход выполняется по первой записи."}));
    Host().ClearRecords();
    LogIn("anna", "b");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Ошибка в данных. Повторите ввод!"}));
    EXPECT_EQ(Dlg().m_nPlayer, 0);
    LogIn("anna", "a");
    EXPECT_EQ(Dlg().m_nPlayer, 1);
}

// ---- Leftovers of interrupted writes and crafted journals.

class Leftovers : public BoardFixture {};

TEST_F(Leftovers, TemporaryFilesGoAtStartAndTheDataStays) {
    Register("anna", "a");
    EndGame();
    std::vector<ino_t> inodes;
    for (const auto& n : FolderNames()) inodes.push_back(Inode("GamesFiles/" + n));
    const auto names = FolderNames();
    PutFile("GamesFiles/ListNames.RES.tmp", {1, 2});
    PutFile("GamesFiles/Unfinished 1.tmp", {3});
    PutFile("GamesFiles/ListCodes.RES.k3j4l5.tmp", {4});
    Start();
    EXPECT_EQ(FolderNames(), names);
    for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(Inode("GamesFiles/" + names[k]), inodes[k]) << names[k];
    EXPECT_TRUE(Host().m_boxes.empty());
}

TEST_F(Leftovers, AJournalThatIsNotWholeIsKeptAsideAndOneLeadingOutsideIsRefused) {
    Register("anna", "a");
    EndGame();
    const auto names = FolderNames();
    const Bytes registry = FileBytes(players::kNamesFile);
    PutFile("victim", {'v'});
    const std::vector<players::CJournalStep> outward = {{players::CJournalStep::Remove, "../victim", {}}};
    const std::vector<players::CJournalStep> inward = {{players::CJournalStep::Remove, "ListNames.RES", {}}};
    Bytes torn = players::EncodeJournal(inward, {});
    torn.pop_back();
    Bytes flipped = players::EncodeJournal(inward, {});
    flipped[8] ^= 1;
    for (const Bytes& journal : {players::EncodeJournal(outward, {}), torn, flipped, Bytes{}, Bytes(100, 0xFF)}) {
        std::vector<players::CJournalStep> steps;
        std::string note;
        EXPECT_FALSE(players::ParseJournal(journal, steps, note));
        PutFile(players::kJournalFile, journal);
        Start();
        // Never followed, never deleted: kept aside as it was, and said.
        EXPECT_EQ(FileBytes(players::kJournalFile + ".damaged"), journal);
        EXPECT_TRUE(
            Mentions(BoxTexts(), "Players.journal повреждён и сохранён как GamesFiles/Players.journal.damaged"));
        std::filesystem::remove(players::kJournalFile + ".damaged");
        EXPECT_EQ(FolderNames(), names);
        EXPECT_EQ(FileBytes(players::kNamesFile), registry);
        EXPECT_EQ(FileBytes("victim"), Bytes{'v'});
    }
    // A whole one is completed.
    std::vector<players::CJournalStep> steps;
    std::string note;
    ASSERT_TRUE(players::ParseJournal(players::EncodeJournal(inward, "x"), steps, note));
    EXPECT_EQ(steps, inward);
    EXPECT_EQ(note, "x");
}

// ---- Obstacles: whatever is not a plain file under a name a change uses goes aside, once.

enum class Obstacle { Folder, Fifo, Link, Device };
struct ObstacleCase {
    const char* name;
    Obstacle kind;
};
void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }

void Plant(Obstacle kind, const std::string& path) {
    std::filesystem::remove(path);
    switch (kind) {
        case Obstacle::Folder: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
        case Obstacle::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case Obstacle::Link: ASSERT_EQ(::symlink("nowhere", path.c_str()), 0); break;
        case Obstacle::Device: ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); break;
    }
}

// A device node needs the right to make one (root, outside most containers' limits).
bool CanMakeDevices() {
    static const bool can = [] {
        const std::string probe = TempRoot() + "/kelmora-device-probe-" + std::to_string(::getpid());
        const bool ok = ::mknod(probe.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        ::unlink(probe.c_str());
        return ok;
    }();
    return can;
}

int Count(const std::vector<std::string>& texts, const std::string& what) {
    int n = 0;
    for (const auto& t : texts) n += t.find(what) != std::string::npos;
    return n;
}

class Obstacles : public BoardFixture, public ::testing::WithParamInterface<ObstacleCase> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (GetParam().kind == Obstacle::Device && !CanMakeDevices()) GTEST_SKIP() << "no right to make a device";
    }
    // Kept aside, said once, the name free again.
    void ExpectMovedAside(const std::string& path) {
        EXPECT_EQ(Count(BoxTexts(), "сохранено как " + path + ".damaged"), 1) << path;
        EXPECT_FALSE(platform::IsRegularFile(path + ".damaged")) << path;
        EXPECT_TRUE(platform::FileExists(path + ".damaged")) << path;
    }
    void ExpectCleanStart() {
        Start();
        EXPECT_TRUE(Host().m_boxes.empty()) << (Host().m_boxes.empty() ? "" : BoxTexts()[0]);
    }
};

TEST_P(Obstacles, UnderTheJournalsNameOrAStagedNameGoAsideAndTheChangeGoesAhead) {
    Register("anna", "a");
    EndGame();
    Plant(GetParam().kind, players::kJournalFile);
    Plant(GetParam().kind, "GamesFiles/ListCodes.RES.k3j4l5.tmp");
    Start();
    ExpectMovedAside(players::kJournalFile);
    ExpectMovedAside("GamesFiles/ListCodes.RES.k3j4l5.tmp");
    EXPECT_EQ(Dlg().m_aNames.size(), 2u) << "the files are read as they are";
    Host().ClearRecords();
    Register("boris", "b");
    EXPECT_TRUE(Host().m_boxes.empty());
    EXPECT_EQ(Dlg().m_aNames.size(), 3u);
    EndGame();
    ExpectCleanStart();
    EXPECT_EQ(Dlg().m_aNames.size(), 3u);
}

TEST_P(Obstacles, UnderADataNameThatAPendingJournalNamesGoAsideAndTheJournalIsCompleted) {
    Register("anna", "a");
    EndGame();
    // boris's registration, committed, none of its renames done.
    std::map<std::string, Bytes> old, fresh;
    const std::string* const files[] = {&players::kResultsFile, &players::kNamesFile, &players::kCodesFile,
                                        &players::kPlayersFile, &players::kRatingsFile};
    for (const auto* f : files) old[*f] = FileBytes(*f);
    Register("boris", "b");
    EndGame();
    std::vector<players::CJournalStep> steps;
    for (const auto* f : files) {
        std::string tmp;
        ASSERT_TRUE(platform::WriteTemporaryFile(*f, FileBytes(*f), tmp));
        steps.push_back({players::CJournalStep::Replace, tmp.substr(tmp.rfind('/') + 1), f->substr(11)});
        PutFile(*f, old[*f]);
    }
    PutFile(players::kJournalFile, players::EncodeJournal(steps, {}));
    Plant(GetParam().kind, players::kNamesFile);
    Start();
    ExpectMovedAside(players::kNamesFile);
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{players::kTotalsName, "anna", "boris"}));
    ExpectCleanStart();
    EXPECT_EQ(Dlg().m_aNames, (std::vector<std::string>{players::kTotalsName, "anna", "boris"}));
}

TEST_P(Obstacles, UnderTheRunningGamesNameGoAsideAndTheGameIsSaved) {
    Register("anna", "a");
    PlayOneBall(Dlg(), 3, 3);
    Host().ClearRecords();
    Plant(GetParam().kind, "GamesFiles/Unfinished 1");
    Dlg().SaveUnfinishedGame();
    ExpectMovedAside("GamesFiles/Unfinished 1");
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), players::EncodeGame(Dlg().m_game));
    PlayOneBall(Dlg(), 4, 4);
    Dlg().SaveUnfinishedGame();
    EXPECT_EQ(Host().m_boxes.size(), 1u);
    EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), players::EncodeGame(Dlg().m_game));
}

INSTANTIATE_TEST_SUITE_P(Folder, Obstacles,
                         ::testing::Values(ObstacleCase{"Folder", Obstacle::Folder},
                                           ObstacleCase{"Fifo", Obstacle::Fifo}, ObstacleCase{"Link", Obstacle::Link},
                                           ObstacleCase{"Device", Obstacle::Device}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A committed journal damaged on disk: kept with its staged files, and what it held named.

TEST_F(Leftovers, ADamagedCommittedJournalIsKeptWithItsStagedFilesAndNamesItsChange) {
    Register("anna", "a");
    EndGame();
    const Bytes names = FileBytes(players::kNamesFile);
    std::string staged;
    ASSERT_TRUE(platform::WriteTemporaryFile(players::kNamesFile, {1, 2, 3}, staged));
    const std::string stagedName = staged.substr(staged.rfind('/') + 1);
    Bytes journal = players::EncodeJournal({{players::CJournalStep::Replace, stagedName, "ListNames.RES"}}, "a note");
    journal.back() ^= 1;  // the checksum no longer matches
    PutFile(players::kJournalFile, journal);
    Start();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Журнал записи GamesFiles/Players.journal повреждён и сохранён как "
                              "GamesFiles/Players.journal.damaged (с временными файлами, окончание .damaged); не "
                              "завершена запись файлов ListNames.RES."}));
    EXPECT_EQ(FileBytes(players::kJournalFile + ".damaged"), journal);
    EXPECT_EQ(FileBytes(staged + ".damaged"), (Bytes{1, 2, 3}));
    EXPECT_EQ(FileBytes(players::kNamesFile), names);
    Start();
    EXPECT_TRUE(Host().m_boxes.empty());
}

// ---- The sweep runs at every start, also one that repeats a reset's message.

TEST_F(Leftovers, AreSweptAlsoByAStartThatRepeatsAPendingResetsMessage) {
    Register("anna", "a");
    EndGame();
    Bytes names = FileBytes(players::kNamesFile);
    names.pop_back();
    PutFile(players::kNamesFile, names);
    // The reset's box is shown, but the journal is kept: a start after a kill at this point.
    m_host.reset();
    m_dlg.reset();
    players::CPlayerRegistry reg;
    const players::CRegistryLoad load = players::LoadOrCreateRegistry(reg);
    ASSERT_TRUE(load.bReset);
    ASSERT_TRUE(platform::FileExists(players::kJournalFile));
    PutFile("GamesFiles/ListNames.RES.abcdef.tmp", {1});
    Start();
    EXPECT_TRUE(Mentions(BoxTexts(), "начат заново"));
    EXPECT_FALSE(platform::FileExists("GamesFiles/ListNames.RES.abcdef.tmp"));
    EXPECT_FALSE(platform::FileExists(players::kJournalFile));
}

// ---- A removal the journal redoes never takes a newer file under the name.

TEST_F(Leftovers, ARedoneRemovalLeavesANewerGame) {
    Register("anna", "a");
    PlayOneBall(Dlg(), 3, 3);
    Dlg().SaveUnfinishedGame();
    const Bytes booked = FileBytes("GamesFiles/Unfinished 1");
    PlayOneBall(Dlg(), 4, 4);
    const Bytes newer = players::EncodeGame(Dlg().m_game);
    ASSERT_NE(booked, newer);
    for (const bool bNewer : {false, true}) {
        PutFile("GamesFiles/Unfinished 1", booked);
        const std::vector<players::CJournalStep> steps = {
            {players::CJournalStep::Remove, "Unfinished 1", players::Fingerprint(booked)}};
        PutFile(players::kJournalFile, players::EncodeJournal(steps, {}));
        if (bNewer) PutFile("GamesFiles/Unfinished 1", newer);
        Start();
        EXPECT_EQ(platform::FileExists("GamesFiles/Unfinished 1"), bNewer);
        if (bNewer) {
            EXPECT_EQ(FileBytes("GamesFiles/Unfinished 1"), newer);
        }
        EXPECT_FALSE(platform::FileExists(players::kJournalFile));
    }
}

// ---- The folder's lock is required.

struct LockRefusal {
    const char* name;
    int error;
    bool bGoesOn;  // only a file system without locks
};
void PrintTo(const LockRefusal& c, std::ostream* os) { *os << c.name; }

class FolderLock : public TempFolder, public ::testing::WithParamInterface<LockRefusal> {
protected:
    void TearDown() override {
        platform::SetLockFault(0);
        TempFolder::TearDown();
    }
};

TEST_P(FolderLock, ThatCannotBeTakenEndsTheCopyUnlessTheFileSystemHasNoLocks) {
    const LockRefusal& c = GetParam();
    platform::SetLockFault(c.error);
    CBoardDlg dlg;
    dlg.m_passwordCost = players::CheapestCost();
    CFakeHost host(&dlg);
    dlg.OnInitDialog();
    platform::SetLockFault(0);
    ASSERT_EQ(host.m_boxes.size(), 1u);
    EXPECT_EQ(host.m_bEnded, !c.bGoesOn);
    if (c.bGoesOn) {
        EXPECT_EQ(host.m_boxes[0].text,
                  "Файловая система папки данных GamesFiles не поддерживает блокировки: не "
                  "запускайте вторую копию Kelmora с этой папкой.");
        EXPECT_TRUE(platform::FileExists(players::kNamesFile));
    } else {
        EXPECT_EQ(host.m_boxes[0].text.rfind("Не удалось заблокировать папку данных GamesFiles (", 0), 0u)
            << host.m_boxes[0].text;
        dlg.OnClose();
        EXPECT_TRUE(FolderNames().empty()) << "nothing written";
    }
}

INSTANTIATE_TEST_SUITE_P(Folder, FolderLock,
                         ::testing::Values(LockRefusal{"NoPermission", EACCES, false},
                                           LockRefusal{"NotAFolder", ENOTDIR, false},
                                           LockRefusal{"InputOutput", EIO, false}, LockRefusal{"NoLocks", ENOLCK, true},
                                           LockRefusal{"LocksNotSupported", EOPNOTSUPP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file in place of the data folder: no lock, a reason in Russian, and the file untouched.
TEST_F(TempFolder, AFileInPlaceOfTheDataFolderEndsTheCopyWithoutWriting) {
    PutFile("GamesFiles", {'x'});
    CBoardDlg dlg;
    CFakeHost host(&dlg);
    dlg.OnInitDialog();
    dlg.OnClose();
    ASSERT_EQ(host.m_boxes.size(), 1u);
    EXPECT_EQ(host.m_boxes[0].text,
              "Не удалось заблокировать папку данных GamesFiles (на месте папки находится "
              "файл); Kelmora закрывается, ничего не записав.");
    EXPECT_TRUE(host.m_bEnded);
    EXPECT_EQ(FileBytes("GamesFiles"), Bytes{'x'});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

// A folder that can be written but not listed cannot be opened for its lock.
TEST(FolderLockReal, AFolderThatCannotBeListedEndsTheCopy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root opens any folder";
    char tmpl[] = "/tmp/kelmora-lock-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string folder = std::string(tmpl) + "/GamesFiles";
    ASSERT_EQ(::mkdir(folder.c_str(), 0300), 0);
    platform::CFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder), platform::CFolderLock::Result::Failed);
    EXPECT_EQ(platform::LastFileError(), EACCES);
    ::chmod(folder.c_str(), 0755);
    std::filesystem::remove_all(tmpl);
}

// The lock opens the folder for reading: a folder that can be written but not read, or one
// behind a folder that cannot be passed, is refused for what it is, never "no write permission".
// Run as an ordinary user (root reads every folder): a child that gives up root when it has it.
struct LockReason {
    const char* name;
    mode_t folderMode, parentMode;
    const char* reason;
};
void PrintTo(const LockReason& c, std::ostream* os) { *os << c.name; }

class FolderLockReason : public ::testing::TestWithParam<LockReason> {};

TEST_P(FolderLockReason, NamesWhatTheFolderRefuses) {
    const LockReason& c = GetParam();
    char tmpl[] = "/tmp/kelmora-lock-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    ASSERT_EQ(::chmod(tmpl, 0777), 0);
    const std::string parent = std::string(tmpl) + "/data", folder = parent + "/GamesFiles";
    ASSERT_EQ(::mkdir(parent.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            if (::chown(parent.c_str(), 65534, 65534) != 0 || ::chown(folder.c_str(), 65534, 65534) != 0 ||
                ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        }
        ::chmod(folder.c_str(), c.folderMode);
        ::chmod(parent.c_str(), c.parentMode);
        platform::CFolderLock lock;
        const bool refused = lock.Acquire(folder) == platform::CFolderLock::Result::Failed;
        const std::string why = platform::FolderLockReason(platform::LastFileError(), folder);
        ::chmod(parent.c_str(), 0700);
        ::chmod(folder.c_str(), 0700);
        ::_exit(refused && why == c.reason ? 0 : (refused ? 2 : 1));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        std::filesystem::remove_all(tmpl);
        GTEST_SKIP() << "no ordinary user to become";
    }
    EXPECT_NE(WEXITSTATUS(status), 1) << "the lock was taken";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another reason than: " << c.reason;
    std::filesystem::remove_all(tmpl);
}

INSTANTIATE_TEST_SUITE_P(Folder, FolderLockReason,
                         ::testing::Values(LockReason{"WrittenButNotRead", 0300, 0700, "нет прав на чтение папки"},
                                           LockReason{"NeitherReadNorWritten", 0100, 0700, "нет прав на чтение папки"},
                                           LockReason{"BehindAFolderThatCannotBePassed", 0700, 0600,
                                                      "нет доступа к папке, в которой она лежит"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The refusal as the player reads it, through the fault seam.
TEST_F(TempFolder, ALockRefusedForReadingSaysSo) {
    ASSERT_TRUE(platform::CreateDirectory("GamesFiles"));
    platform::SetLockFault(EACCES);
    CBoardDlg dlg;
    CFakeHost host(&dlg);
    dlg.OnInitDialog();
    platform::SetLockFault(0);
    ASSERT_EQ(host.m_boxes.size(), 1u);
    EXPECT_EQ(host.m_boxes[0].text.find("нет прав на запись"), std::string::npos) << host.m_boxes[0].text;
    EXPECT_EQ(host.m_boxes[0].text,
              "Не удалось заблокировать папку данных GamesFiles (нет доступа к папке); Kelmora закрывается, "
              "ничего не записав.");
}

// ---- Two copies on one folder.

class TwoCopies : public BoardFixture {};

TEST_F(TwoCopies, TheSecondSaysSoEndsAndWritesNothing) {
    Register("anna", "a");
    PlayOneBall(Dlg(), 3, 3);
    Dlg().SaveUnfinishedGame();
    std::map<std::string, std::pair<ino_t, Bytes>> before;
    for (const auto& n : FolderNames()) before[n] = {Inode("GamesFiles/" + n), FileBytes("GamesFiles/" + n)};

    // The second copy is another process, as it would be.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CBoardDlg second;
        CFakeHost host(&second);
        second.OnInitDialog();
        second.OnClose();
        const bool ok =
            host.m_bEnded && host.m_boxes.size() == 1 &&
            host.m_boxes[0].text == "Kelmora уже запущена с этой папкой данных; вторая копия закрывается." &&
            host.m_boxes[0].caption == "Kelmora" && host.m_boxes[0].type == (MB_OK | MB_ICONWARNING);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::map<std::string, std::pair<ino_t, Bytes>> after;
    for (const auto& n : FolderNames()) after[n] = {Inode("GamesFiles/" + n), FileBytes("GamesFiles/" + n)};
    EXPECT_EQ(after, before);

    // The first copy goes on; once it has ended, the next one starts as usual.
    PlayOneBall(Dlg(), 4, 4);
    Dlg().SaveUnfinishedGame();
    EXPECT_TRUE(Host().m_boxes.empty());
    Start();
    EXPECT_FALSE(Host().m_bEnded);
    EXPECT_EQ(Dlg().m_aNames.size(), 2u);
}

}  // namespace

// Shared by the player tests: a fresh temporary working folder per test, a main window on a
// fake host, and scripted registration and login dialogs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScriptedDialog.h"
#include "app/BoardDlg.h"
#include "platform/File.h"
#include "players/Password.h"
#include "players/PlayerDialogs.h"
#include "players/Registry.h"
#include "support/FakeHost.h"

namespace players_test {

using Bytes = std::vector<uint8_t>;

inline Bytes FileBytes(const std::string& path) {
    auto b = platform::ReadFileWhole(path);
    return b ? *b : Bytes();
}

inline void PutFile(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(platform::WriteFileWhole(path, bytes)); }

// Identity of a file's last write: files are replaced by rename, so a rewrite changes the inode.
inline ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The names in the data folder, sorted.
inline std::vector<std::string> FolderNames() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("GamesFiles", ec)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// Clocks that stand still, so a kept game's times and date are the same on every run.
inline void FixClocks(CBoardDlg& dlg, int64_t nDate = 1766000000) {
    dlg.m_clockMs = [] { return int64_t{0}; };
    dlg.m_clockDate = [nDate] { return nDate; };
}

// The folder for temporary files: $TMPDIR, else /tmp.
inline std::string TempRoot() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// Each test runs in a folder of its own; the program keeps its data below the working folder.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = TempRoot() + "/kelmora-players-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
    }
    void TearDown() override {
        std::filesystem::current_path(m_old);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::filesystem::path m_dir, m_old;
};

// A main window started in the temporary folder.
class BoardFixture : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        Start();
    }
    // Starts (or restarts) the program: a new window object, OnInitDialog run.
    void Start() {
        m_host.reset();
        m_dlg = std::make_unique<CBoardDlg>();
        // Argon2id at its least cost: the tests hash hundreds of passwords.
        m_dlg->m_passwordCost = players::CheapestCost();
        FixClocks(*m_dlg);
        m_host = std::make_unique<CFakeHost>(m_dlg.get());
        m_dlg->OnInitDialog();
    }
    CBoardDlg& Dlg() { return *m_dlg; }
    CFakeHost& Host() { return *m_host; }

    // The next modal dialog gets this login and password typed and OK pressed; a dialog that
    // stays open after OK is cancelled.
    void ScriptDialog(const std::string& login, const std::string& password) {
        ScriptLoginDialog(*m_host, login, password);
    }
    void Register(const std::string& login, const std::string& password) {
        ScriptDialog(login, password);
        m_dlg->OnNewbie();
    }
    void LogIn(const std::string& login, const std::string& password) {
        ScriptDialog(login, password);
        m_dlg->OnVeteran();
    }
    // A game that ended, so that the player may register or log in again.
    void EndGame() { m_dlg->m_game.m_bRunning = 0; }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : m_host->m_boxes) out.push_back(b.text);
        return out;
    }

    std::unique_ptr<CBoardDlg> m_dlg;
    std::unique_ptr<CFakeHost> m_host;
};

}  // namespace players_test

// Linked into every test program: before any test runs, the process gets a home, settings,
// data and cache folders of its own in a fresh temporary folder, removed at the exit, so that
// no test reads the developer's settings (a language chosen in the game, a window place) or
// writes into them, whether it runs under ctest or by hand.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class OwnHome {
public:
    OwnHome() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelmora-home-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kelmora tests: no temporary home");
            std::_Exit(1);
        }
        m_root = pattern;
        m_owner = ::getpid();
        ::setenv("HOME", m_root.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root / ".local/share").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_root / ".cache").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (m_root / ".local/state").c_str(), 1);
    }
    ~OwnHome() {
        if (::getpid() != m_owner) return;  // a forked child that ended by exit() leaves it
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

private:
    std::filesystem::path m_root;
    pid_t m_owner = 0;
};

const OwnHome kOwnHome;

}  // namespace

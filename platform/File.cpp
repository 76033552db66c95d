#include "platform/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform {
namespace {

thread_local int t_lastError = 0;

struct Fault {
    long nAt = 0;  // 0: none
    FaultMode mode = FaultMode::Fail;
    int error = EIO;
    long nCount = 0;
    long nTimes = 1;
};
Fault g_fault;
int g_lockFault = 0;
bool g_unnamedRefused = false;

bool Failed(int error) {
    t_lastError = error;
    errno = error;
    return false;
}

bool FailedWithErrno() { return Failed(errno); }

// Called before every operation that changes the disk; false when the seam fails it.
bool Step() {
    ++g_fault.nCount;
    if (g_fault.nAt == 0 || g_fault.nCount < g_fault.nAt || g_fault.nCount >= g_fault.nAt + g_fault.nTimes) return true;
    if (g_fault.mode == FaultMode::Kill) {
        ::raise(SIGKILL);
        ::_exit(137);  // not reached
    }
    return Failed(g_fault.error);
}

bool Lstat(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

std::string UniqueSuffix() {
    uint8_t raw[6] = {};
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        static unsigned counter = 0;
        const unsigned v = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
        std::memcpy(raw, &v, sizeof v);
    }
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (uint8_t b : raw) s += kDigits[b % 36];
    return s;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return Lstat(path, st);
}

bool IsLink(const std::string& path) {
    struct stat st {};
    return Lstat(path, st) && S_ISLNK(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return Lstat(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectory(const std::string& path, unsigned mode) {
    if (!Step()) return false;
    return ::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0 || FailedWithErrno();
}

bool CreateDirectories(const std::string& path, unsigned mode) {
    if (path.empty()) return Failed(ENOENT);
    if (DirectoryExists(path)) return true;
    // From the top down, every folder that is missing; one made meanwhile by another is as good.
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (!part.empty() && part.back() != '/' && !DirectoryExists(part)) {
            if (!CreateDirectory(part, mode) && !(LastFileError() == EEXIST && DirectoryExists(part))) return false;
        }
        if (at == std::string::npos) break;
    }
    return DirectoryExists(path) || Failed(ENOTDIR);
}

bool RemoveFile(const std::string& path) {
    if (!Step()) return false;
    return ::unlink(path.c_str()) == 0 || FailedWithErrno();
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (!Step()) return false;
    return ::rename(from.c_str(), to.c_str()) == 0 || FailedWithErrno();
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FailedWithErrno();
    bool ok = Step();
    // Some file systems cannot flush a folder; that is no failure of the write.
    if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) ok = FailedWithErrno();
    ::close(fd);
    return ok;
}

int LastFileError() { return t_lastError; }

std::string SystemErrorText(int error) {
    char buf[256] = {};
    // The GNU form returns the text, which may or may not be buf.
    return ::strerror_r(error, buf, sizeof buf);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsTemporaryName(const std::string& fileName) {
    return fileName.size() > kTemporarySuffix.size() &&
           fileName.compare(fileName.size() - kTemporarySuffix.size(), kTemporarySuffix.size(), kTemporarySuffix) == 0;
}

// Writes every byte and flushes them to disk; 0 or the first error.
static int WriteAndSync(int fd, const std::vector<uint8_t>& bytes) {
    int error = 0;
    size_t done = 0;
    while (done < bytes.size() && error == 0) {
        if (!Step()) {
            error = LastFileError();
            break;
        }
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        done += static_cast<size_t>(n);
    }
    if (error == 0 && !Step()) error = LastFileError();
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    return error;
}

// The same, and closes `fd`.
static int WriteSyncAndClose(int fd, const std::vector<uint8_t>& bytes) {
    int error = WriteAndSync(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

bool WriteTemporaryFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& tmpPath) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmpPath = path + "." + UniqueSuffix() + kTemporarySuffix;
        if (!Step()) return false;
        // A fresh file or nothing: never an existing one, never through a link.
        fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
        if (fd < 0 && errno != EEXIST) return FailedWithErrno();
    }
    if (fd < 0) return Failed(EEXIST);
    // The file it replaces keeps its mode (not counted: a change of our own fresh file only).
    struct stat old {};
    if (Lstat(path, old) && S_ISREG(old.st_mode) && (old.st_mode & 07777) != kPrivateFileMode)
        ::fchmod(fd, old.st_mode & 07777);
    const int error = WriteSyncAndClose(fd, bytes);
    if (error != 0) {
        ::unlink(tmpPath.c_str());  // cleanup of our own file, not a change of the data
        return Failed(error);
    }
    return true;
}

bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string tmp;
    if (!WriteTemporaryFile(path, bytes, tmp)) return false;
    if (!RenameFile(tmp, path)) {
        const int error = LastFileError();
        ::unlink(tmp.c_str());
        return Failed(error);
    }
    return SyncFolder(FolderOf(path));
}

bool CreateFileExclusive(const std::string& path, const std::vector<uint8_t>& bytes, unsigned mode) {
    if (FileExists(path)) return Failed(EEXIST);
    const std::string folder = FolderOf(path);
    if (!Step()) return false;
    int fd =
        g_unnamedRefused ? -1 : ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    if (g_unnamedRefused) errno = EOPNOTSUPP;
    if (fd >= 0) {
        int error = WriteAndSync(fd, bytes);
        if (error == 0 && !Step()) error = LastFileError();
        // Named only now, whole; link() never replaces an entry and never follows one.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        bool bNoProc = false;
        if (error == 0 && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            error = errno;
            // No /proc to name the file by (the folder is there, as the open showed).
            bNoProc = error == ENOENT && !FileExists(self);
        }
        ::close(fd);
        if (error == 0) return SyncFolder(folder);
        if (!bNoProc) return Failed(error);
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return FailedWithErrno();
    }
    // No files without a name here: a hidden temporary, linked to the name once flushed.
    const size_t slash = path.rfind('/');
    const std::string hidden =
        slash == std::string::npos ? "." + path : path.substr(0, slash + 1) + "." + path.substr(slash + 1);
    std::string tmp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = hidden + "." + UniqueSuffix() + kTemporarySuffix;
        if (!Step()) return false;
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST) break;
    }
    if (fd < 0) return FailedWithErrno();
    int error = WriteSyncAndClose(fd, bytes);
    if (error == 0 && !Step()) error = LastFileError();
    if (error == 0 && ::link(tmp.c_str(), path.c_str()) != 0) error = errno;
    ::unlink(tmp.c_str());  // our own temporary, named or not
    if (error != 0) return Failed(error);
    return SyncFolder(folder);
}

bool AppendToFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!Step()) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FailedWithErrno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failed(EINVAL);
    }
    const int error = WriteSyncAndClose(fd, bytes);
    return error == 0 || Failed(error);
}

bool AppendToFileAt(const std::string& path, const std::vector<uint8_t>& bytes, uint64_t nExpectedSize) {
    if (!Step()) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FailedWithErrno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        static_cast<uint64_t>(st.st_size) != nExpectedSize) {
        ::close(fd);
        return Failed(ESTALE);
    }
    const int error = WriteSyncAndClose(fd, bytes);
    return error == 0 || Failed(error);
}

std::optional<CFileInfo> FileInfo(const std::string& path) {
    struct stat st {};
    if (!Lstat(path, st)) return std::nullopt;
    CFileInfo info;
    info.nDevice = static_cast<uint64_t>(st.st_dev);
    info.nInode = static_cast<uint64_t>(st.st_ino);
    info.nSize = static_cast<uint64_t>(st.st_size);
    info.nLinks = static_cast<uint64_t>(st.st_nlink);
    info.nModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    info.nChangedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    info.bRegular = S_ISREG(st.st_mode);
    return info;
}

std::optional<std::vector<uint8_t>> ReadFileWhole(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        FailedWithErrno();
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
        Failed(S_ISREG(st.st_mode) ? EFBIG : EINVAL);
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            FailedWithErrno();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            Failed(EFBIG);
            ::close(fd);
            return std::nullopt;
        }
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

CFolderLock::~CFolderLock() { Release(); }

CFolderLock::Result CFolderLock::Acquire(const std::string& folder) {
    Release();
    if (g_lockFault != 0) {
        Failed(g_lockFault);
        return g_lockFault == EWOULDBLOCK ? Result::Busy : Result::Failed;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        FailedWithErrno();
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        Failed(error);
        return error == EWOULDBLOCK ? Result::Busy : Result::Failed;
    }
    m_fd = fd;
    return Result::Locked;
}

void CFolderLock::Release() {
    if (m_fd < 0) return;
    ::close(m_fd);  // closing the last descriptor drops the lock
    m_fd = -1;
}

void SetFault(long nAt, FaultMode mode, int error, long nTimes) {
    g_fault.nAt = nAt;
    g_fault.nTimes = nTimes;
    g_fault.mode = mode;
    g_fault.error = error != 0 ? error : EIO;
    g_fault.nCount = 0;
}

void ClearFault() { g_fault.nAt = 0; }

long FaultCount() { return g_fault.nCount; }

void ResetFaultCount() { g_fault.nCount = 0; }

void SetLockFault(int error) { g_lockFault = error; }

void SetUnnamedFilesRefused(bool refused) { g_unnamedRefused = refused; }

bool IsHiddenTemporaryOf(const std::string& fileName, const std::string& suffix) {
    // "." + name + "." + six letters or digits + kTemporarySuffix
    const size_t tail = 1 + 6 + kTemporarySuffix.size();
    if (fileName.size() < 1 + suffix.size() + tail || fileName[0] != '.' || !IsTemporaryName(fileName)) return false;
    const size_t dot = fileName.size() - tail;
    if (fileName[dot] != '.' || fileName.compare(dot - suffix.size(), suffix.size(), suffix) != 0) return false;
    for (size_t i = dot + 1; i < dot + 7; ++i)
        if (!std::isdigit(static_cast<unsigned char>(fileName[i])) &&
            !std::islower(static_cast<unsigned char>(fileName[i])))
            return false;
    return true;
}

}  // namespace platform

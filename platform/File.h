// Whole-file access for the data folder. A file is written to a fresh temporary file in the same
// folder (exclusive create, links refused, a unique name), flushed to disk, renamed over the old
// file, and the folder is flushed, so a crash never leaves half a file and no write ever follows
// a link. Every operation that changes the disk goes through one counter, the fault seam, which
// tests use to fail or kill the N-th of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Exists as any kind of entry; a link counts, whether or not it leads anywhere.
bool FileExists(const std::string& path);
bool IsLink(const std::string& path);
// A plain file itself, not a link, folder, FIFO or device.
bool IsRegularFile(const std::string& path);
bool DirectoryExists(const std::string& path);
// The modes the program's own folders and files are made with, the umask applied after: the
// data (password hashes among them) for the user alone; a file that is replaced keeps the mode
// it had. Records written for the user to take elsewhere are made as any document is.
constexpr unsigned kPrivateFolderMode = 0700;
constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kDocumentFolderMode = 0777;
constexpr unsigned kDocumentFileMode = 0666;
bool CreateDirectory(const std::string& path, unsigned mode = kPrivateFolderMode);
// The folder and every missing folder above it; true when it is (or already was) a folder.
bool CreateDirectories(const std::string& path, unsigned mode = kPrivateFolderMode);
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Flushes a folder's entries (creations, renames, removals) to disk.
bool SyncFolder(const std::string& folder);

// The system's error number of the last failed operation of this layer on this thread, and
// the system's own text for one.
int LastFileError();
std::string SystemErrorText(int error);

// Writes a new temporary file next to path and flushes it; its name comes back in tmpPath.
// The name ends in kTemporarySuffix, so a start can remove what an interruption left. It has
// the mode of the plain file at path, or kPrivateFileMode when there is none.
bool WriteTemporaryFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& tmpPath);
inline const std::string kTemporarySuffix = ".tmp";
bool IsTemporaryName(const std::string& fileName);
// Temporary file, rename over path, flushed folder.
bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes);
// Creates path with the bytes, whole and flushed, only where no entry of that name exists (a
// link, a FIFO, anything: false with EEXIST, and it is left as it was). The bytes are written
// into a file without a name that is named only once complete, so an interruption leaves
// nothing behind (where the file system cannot, a hidden temporary, ".<name>.<random>.tmp",
// which an interruption may leave; IsHiddenTemporaryOf tells it).
bool CreateFileExclusive(const std::string& path, const std::vector<uint8_t>& bytes, unsigned mode = kDocumentFileMode);
// Whether fileName is a hidden temporary CreateFileExclusive made for a name ending in suffix.
bool IsHiddenTemporaryOf(const std::string& fileName, const std::string& suffix);
// Reads a regular file whole; a link, a folder or a file of more than maxBytes fails (the last
// with EFBIG) before anything is read.
std::optional<std::vector<uint8_t>> ReadFileWhole(const std::string& path, size_t maxBytes = SIZE_MAX);
// Appends bytes to an existing regular file in one write and flushes it; never creates the
// file and never follows a link. A kill midway leaves a torn end, which readers must ignore.
bool AppendToFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Appends only if the file still has the size expected (the one its reader saw) and no other
// link: otherwise fails with ESTALE, and nothing is written.
bool AppendToFileAt(const std::string& path, const std::vector<uint8_t>& bytes, uint64_t nExpectedSize);
// What lstat says of an entry, for telling whether a file changed since it was read.
struct CFileInfo {
    uint64_t nDevice = 0, nInode = 0, nSize = 0, nLinks = 0;
    int64_t nModifiedNs = 0, nChangedNs = 0;
    bool bRegular = false;
    bool operator==(const CFileInfo&) const = default;
};
std::optional<CFileInfo> FileInfo(const std::string& path);
// The folder part of a path ("." when it has none).
std::string FolderOf(const std::string& path);

// One running copy per data folder: an advisory lock on the folder itself, held while the
// object lives. Adds nothing to the folder.
class CFolderLock {
public:
    enum class Result { Locked, Busy, Failed };
    CFolderLock() = default;
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;
    ~CFolderLock();
    Result Acquire(const std::string& folder);
    void Release();

private:
    int m_fd = -1;
};

// The fault seam. Operations that change the disk (create, write, flush, rename, remove,
// folder creation and flush) are counted; with a fault set, the N-th from now fails with the
// given error or kills the process (SIGKILL) before it happens; with nTimes, that many in a
// row fail (a disk that stays broken).
enum class FaultMode { Fail, Kill };
void SetFault(long nAt, FaultMode mode, int error = 0, long nTimes = 1);
void ClearFault();
// Operations counted since the last SetFault or ResetFaultCount.
long FaultCount();
void ResetFaultCount();
// Makes the next lock attempts fail with the given error (0: as the system says), for tests
// of file systems and folders that refuse a lock.
void SetLockFault(int error);
// Makes files without a name refused, as by a file system that has none (FAT, some network
// file systems), for tests of the hidden temporary CreateFileExclusive falls back on.
void SetUnnamedFilesRefused(bool refused);

}  // namespace platform

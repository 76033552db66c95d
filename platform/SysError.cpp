#include "platform/SysError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/File.h"
#include "platform/Tr.h"

namespace platform {

std::string SystemErrorReason(int error) {
    switch (error) {
        case ENOSPC: return Tr("на диске нет места");
        case EDQUOT: return Tr("исчерпана дисковая квота");
        case EROFS: return Tr("диск доступен только для чтения");
        case EACCES:
        case EPERM: return Tr("нет прав на запись");
        case EIO: return Tr("ошибка ввода-вывода на диске");
        case ENOTDIR: return Tr("на месте папки находится файл");
        case EISDIR: return Tr("на месте файла находится папка");
        case ENOENT: return Tr("нет такой папки или файла");
        case 0: return Tr("неизвестная ошибка");
        default:
            return Tr("ошибка системы") + std::string(" ") + std::to_string(error) + " (" + SystemErrorText(error) +
                   ")";
    }
}

std::string FolderLockReason(int error, const std::string& folder) {
    if (error != EACCES && error != EPERM) return SystemErrorReason(error);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 && (errno == EACCES || errno == EPERM))
        return Tr("нет доступа к папке, в которой она лежит");
    if (::access(folder.c_str(), R_OK) != 0) return Tr("нет прав на чтение папки");
    return Tr("нет доступа к папке");
}

}  // namespace platform

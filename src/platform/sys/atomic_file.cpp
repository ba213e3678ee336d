#include "platform/sys/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {
namespace fs = std::filesystem;

bool FileSink::write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (ok_ && size > 0) {
        ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ok_ = false;
            break;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return ok_;
}

namespace {

// Creates a fresh temporary beside the target; the umask applies as for any new file.
int createTemporary(const fs::path& target, fs::path& temporary) {
    const std::string stem = "." + target.filename().string() + "." + std::to_string(getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (stem + "." + std::to_string(attempt) + ".tmp");
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void keepPermissions(const fs::path& target, int fd) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
}

// Makes the rename itself survive a crash; a folder that refuses is no error.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFile(const fs::path& target, const ContentWriter& writer) {
    if (target.filename().empty()) return false;
    fs::path temporary;
    int fd = createTemporary(target, temporary);
    if (fd < 0) return false;
    keepPermissions(target, fd);

    FileSink sink(fd);
    bool written = writer(sink) && sink.ok() && ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

bool replaceFile(const fs::path& target, std::string_view contents) {
    return replaceFile(target, [contents](FileSink& sink) { return sink.write(contents); });
}

}  // namespace platform

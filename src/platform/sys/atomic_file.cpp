// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

namespace platform {
namespace fs = std::filesystem;

bool FileSink::write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (ok_ && size > 0) {
        ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that takes nothing has met the end of the disk.
            errorNumber_ = written < 0 ? errno : ENOSPC;
            ok_ = false;
            break;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return ok_;
}

namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";

// Creates a fresh temporary beside the target, named ".NAME.PID.N.tmp"; the umask
// applies as for any new file.
int createTemporary(const fs::path& target, fs::path& temporary) {
    const std::string stem = "." + target.filename().string() + "." + std::to_string(getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (stem + "." + std::to_string(attempt) + ".tmp");
        // O_EXCL makes an existing name fail with EEXIST instead of being reused, and only that
        // error moves on to the next number.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void keepPermissions(const fs::path& target, int fd) {
    struct stat existing {};
    // The mask keeps the permission, set-id and sticky bits and drops the file type. With no
    // existing target, the mode from creation stands.
    if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
}

// Makes the rename itself survive a crash; a folder that refuses is no error.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The process that wrote a temporary of ours, or nothing when the name is not one.
std::optional<pid_t> writerOf(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kTemporaryEnd)) return std::nullopt;
    name.remove_suffix(kTemporaryEnd.size());
    // Parsing runs from the right because the target's own name may hold dots:
    // ".save.dat.812.0.tmp" gives attempt 0, then process 812.
    const std::size_t attemptDot = name.rfind('.');
    if (attemptDot == std::string_view::npos || !allDigits(name.substr(attemptDot + 1)))
        return std::nullopt;
    name = name.substr(0, attemptDot);
    const std::size_t pidDot = name.rfind('.');
    // A dot at position 0 is the leading one, so no target name stands before the process id, as
    // in ".812.0.tmp".
    if (pidDot == std::string_view::npos || pidDot == 0) return std::nullopt;
    const std::string_view pid = name.substr(pidDot + 1);
    // Nine digits, at most 999999999, fit a 32-bit pid_t and keep stol from throwing.
    if (!allDigits(pid) || pid.size() > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool isRunning(pid_t pid) {
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists under
    // another user. Zero and negative ids would address process groups.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

int removeStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Process ids are reused, so a file bearing our own id can come from an earlier process.
        // Once this process is writing, the same test would match its live temporaries.
        const std::optional<pid_t> writer = writerOf(it->path().filename().string());
        // A name is removed, never followed: a planted link loses only itself.
        if (writer && (*writer == getpid() || !isRunning(*writer)) &&
            ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

WriteResult replaceFile(const fs::path& target, const ContentWriter& writer) {
    if (target.filename().empty()) {
        errno = EISDIR;
        return WriteResult::failed("create", EISDIR);
    }
    fs::path temporary;
    int fd = createTemporary(target, temporary);
    if (fd < 0) return WriteResult::failed("create", errno);
    keepPermissions(target, fd);

    FileSink sink(fd);
    std::optional<WriteResult> failure;
    if (!writer(sink) || !sink.ok())
        failure = WriteResult::failed("write", sink.ok() ? errno : sink.errorNumber());
    else if (::fsync(fd) != 0)
        failure = WriteResult::failed("flush", errno);
    // Some file systems report a full disk only when the file is closed.
    if (::close(fd) != 0 && !failure) failure = WriteResult::failed("flush", errno);
    if (!failure && ::rename(temporary.c_str(), target.c_str()) != 0)
        failure = WriteResult::failed("rename", errno);
    if (failure) {
        ::unlink(temporary.c_str());
        errno = failure->errorNumber();
        return *failure;
    }
    syncFolder(target.parent_path());
    return WriteResult::done();
}

WriteResult replaceFile(const fs::path& target, std::string_view contents) {
    return replaceFile(target, [contents](FileSink& sink) { return sink.write(contents); });
}

}  // namespace platform

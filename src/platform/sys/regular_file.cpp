// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

// Reads files through a descriptor that one object owns and closes. Opening checks the type on the
// descriptor itself and records the size; reading takes an explicit position, so calls share no
// file offset. readRegularFile joins the two and turns a failure into a message with its errno.
std::optional<RegularFile> RegularFile::open(const std::filesystem::path& path, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<RegularFile> {
        // Assigning the message may disturb errno, which callers read after a refusal.
        const int saved = errno;
        if (why) *why = std::move(reason);
        errno = saved;
        return std::nullopt;
    };
    // Without O_NONBLOCK the open of a FIFO waits for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        // Set after close, which may itself change errno.
        errno = 0;
        return refuse("not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return RegularFile(fd, static_cast<std::uint64_t>(status.st_size));
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak if not closed here; the source's -1 then keeps its
        // destructor off the one taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> RegularFile::readAt(void* bytes, std::size_t count,
                                               std::uint64_t position) const {
    auto* into = static_cast<unsigned char*>(bytes);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd_, into + done, count - done, static_cast<off_t>(position + done));
        // pread may deliver less than asked, so only zero means the end of the file.
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

FileBytes readRegularFile(const std::filesystem::path& path, std::uint64_t limit) {
    FileBytes result;
    std::optional<RegularFile> file = RegularFile::open(path, &result.error);
    if (!file) {
        result.errorNumber = errno;
        return result;
    }
    if (file->size() > limit) {
        result.error = "larger than " + std::to_string(limit) + " bytes";
        result.errorNumber = EFBIG;
        return result;
    }
    // One byte more than the limit tells a file that grew past it.
    std::string bytes(static_cast<std::size_t>(file->size()) + 1, '\0');
    const std::optional<std::size_t> got = file->readAt(bytes.data(), bytes.size(), 0);
    if (!got) {
        result.errorNumber = errno;
        result.error = std::strerror(errno);
        return result;
    }
    // The extra byte was filled, so the file grew: for a size of 10, 11 bytes are requested and 11
    // arrive. A file that shrank is accepted at its shorter length.
    if (*got > file->size()) {
        result.error = "changed while it was read";
        result.errorNumber = EAGAIN;
        return result;
    }
    bytes.resize(*got);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace platform

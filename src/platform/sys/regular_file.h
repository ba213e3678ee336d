// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The most any reader of a file from outside the program (the data set, the
// player's folders) takes into memory at once.
inline constexpr std::uint64_t kLargestFileRead = 64 * 1024 * 1024;

// A regular file open for reading. Opening never waits: a FIFO, a device, a socket or
// a folder planted where a file belongs is refused at once, by what the opened file
// is rather than by what its name said a moment before.
class RegularFile {
  public:
    // The file, or nothing with the reason in why (when given) and in errno: the
    // system's, or 0 for a file that is there but is not a regular file.
    static std::optional<RegularFile> open(const std::filesystem::path& path,
                                           std::string* why = nullptr);

    RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) {
        other.fd_ = -1;
    }
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size when the file was opened.
    std::uint64_t size() const { return size_; }
    // Reads up to count bytes at position: fewer at the end of the file, nothing on an
    // error.
    std::optional<std::size_t> readAt(void* bytes, std::size_t count, std::uint64_t position) const;

  private:
    RegularFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};

// A whole file's bytes, or why there are none.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string error;
    // The errno of the failure: 0 for a file that is not a regular file, EFBIG for one
    // over the limit, EAGAIN for one that changed while it was read.
    int errorNumber = 0;

    bool missing() const { return !bytes && (errorNumber == ENOENT || errorNumber == ENOTDIR); }
};

// Reads a regular file whole, refusing one larger than limit before anything is
// allocated (a file that grows while it is read is cut at limit and refused too).
FileBytes readRegularFile(const std::filesystem::path& path,
                          std::uint64_t limit = kLargestFileRead);

}  // namespace platform

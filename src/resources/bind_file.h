// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sys/regular_file.h"
#include "resources/text_utils.h"

class MessageReporter;

// Reader of one bind archive: a header of 8 bytes (header size, nibble flag), an index
// of 24-byte entries (16-byte NUL-terminated name, offset into the data area, length),
// then the entries' data back to back. Open reads the index once and keeps the file
// open for the reader's lifetime, so each read is one positioned read of its bytes.
//
// A file whose header does not fit inside it, an index of more entries than any
// archive of the game needs, or anything but a regular file is refused like a missing
// one, which
// leaves the reader empty: every lookup answers -1 and every read 0. An entry whose
// data runs past the end of the file does not spoil the others: it holds the bytes
// that are there, and the first read that comes short of its indexed length reports
// the archive damaged (once for the reader).
class CBindFile {
  public:
    // reporter receives the failure messages; it may be null (silent) and must outlive
    // the reader.
    explicit CBindFile(MessageReporter* reporter = nullptr) : reporter_(reporter) {}
    ~CBindFile();
    CBindFile(const CBindFile&) = delete;
    CBindFile& operator=(const CBindFile&) = delete;

    // Loads the index of the archive at path. A missing or corrupt file is reported and
    // answers false.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return file_.has_value(); }
    const std::filesystem::path& ArchivePath() const { return archivePath_; }

    // Names match without regard to ASCII letter case (double-byte characters exactly);
    // the first matching index entry wins.
    // Absolute file position of the entry's data, or -1.
    std::int32_t FindOffset(std::string_view name) const;
    // The entry's length in bytes (what the file holds of it), or -1.
    std::int32_t FindLength(std::string_view name) const;

    // Copies at most capacity bytes of the entry into buffer and answers the number of
    // bytes read; 0 when the entry is missing (silently) or the read fails (reported).
    // Reading 1 byte into a one-byte buffer is the usual existence test.
    std::size_t ReadEntry(std::string_view name, void* buffer, std::size_t capacity) const;

  private:
    struct Entry {
        std::uint64_t position;       // absolute, in the file
        std::uint32_t length;         // cut to the bytes the file holds
        std::uint32_t indexedLength;  // as the index gives it
    };
    const Entry* Find(std::string_view name) const;
    const Entry* FindAddressable(std::string_view name) const;
    void Close();

    MessageReporter* reporter_;
    std::filesystem::path archivePath_;
    std::optional<platform::RegularFile> file_;
    std::int32_t swapNibbles_ = 0;
    // Reading an entry cut short says the archive is damaged, once.
    mutable bool damageReported_ = false;
    // Keyed by the upper-cased name and looked up by any case; the first index entry of
    // a name is the one kept.
    std::unordered_map<std::string, Entry, Cp932NoCaseHash, Cp932NoCaseEqual> index_;
};

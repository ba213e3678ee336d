// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/sys/write_result.h"

namespace platform {

// The open temporary file a content writer fills.
class FileSink {
  public:
    explicit FileSink(int fd) : fd_(fd) {}
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // False once any write has failed; later writes are then skipped.
    bool write(const void* data, std::size_t size);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    bool ok() const { return ok_; }
    // The errno of the failed write; 0 while every write succeeded.
    int errorNumber() const { return errorNumber_; }

  private:
    int fd_;
    bool ok_ = true;
    int errorNumber_ = 0;
};

// Writes a file so that readers only ever see the old contents or the new ones:
// the writer fills a temporary file in the target's folder, which is flushed to
// disk and renamed over the target. If the writer answers false, or any write,
// flush or rename fails, the target is left as it was and the temporary is
// removed. An existing target keeps its permission bits. A failure answers the step
// and its reason, which errno holds as well; a writer that answers false without a
// failed write reports the errno it left.
using ContentWriter = std::function<bool(FileSink&)>;
WriteResult replaceFile(const std::filesystem::path& target, const ContentWriter& writer);
WriteResult replaceFile(const std::filesystem::path& target, std::string_view contents);

// Removes the temporaries that writes in folder left behind when their process was
// killed: those of processes no longer running, and this process's own (called at
// start-up, before it writes anything). Answers how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace platform

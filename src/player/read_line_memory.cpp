// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/read_line_memory.h"

#include <optional>
#include <string>

#include "platform/sys/atomic_file.h"
#include "platform/sys/regular_file.h"

namespace {

// Remembers lines as digests held twice: a set answers lookups, and a queue keeps their order for
// eviction and for the file. Both marking and loading grow the two through Add, which keeps them
// in step. Load discards what was marked before it, and its outcome decides whether a later Save
// writes at all.
constexpr std::string_view kMagic = "KVRL";
constexpr std::size_t kDigestBytes = 8;
constexpr std::size_t kCountBytes = 4;

// Starts at the last, most significant byte: 01 02 gives 2, then 2 * 256 + 1 = 513.
std::uint64_t ReadLittleEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void AppendLittleEndian(std::string& out, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::uint64_t ReadLineMemory::Digest(std::string_view line) {
    // FNV-1a: stable across runs and builds, which a library hash need not be.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : line) {
        // Without the cast, a byte from 0x80 up would sign-extend where char is signed and change
        // the digest.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool ReadLineMemory::IsRead(std::string_view line) const {
    return known_.contains(Digest(line));
}

void ReadLineMemory::MarkRead(std::string_view line) {
    const std::uint64_t digest = Digest(line);
    // A line read again keeps its place in the queue, so rereading does not delay its eviction.
    if (known_.contains(digest)) return;
    Add(digest);
    changed_ = true;
}

void ReadLineMemory::Add(std::uint64_t digest) {
    if (!known_.insert(digest).second) return;
    order_.push_back(digest);
    // Each call adds at most one digest, so dropping one restores the limit.
    if (order_.size() > kCapacity) {
        known_.erase(order_.front());
        order_.pop_front();
    }
}

void ReadLineMemory::Load(const std::filesystem::path& file) {
    order_.clear();
    known_.clear();
    changed_ = false;
    unreadable_.reset();
    // Never more than a full file's bytes, and never a wait on a FIFO in its place.
    const platform::FileBytes read =
        platform::readRegularFile(file, kMagic.size() + kCountBytes + kCapacity * kDigestBytes);
    const std::optional<std::string>& bytes = read.bytes;
    if (!bytes) {
        // A missing file leaves unreadable_ empty, so Save may create it.
        if (!read.missing()) unreadable_ = read.errorNumber;
        return;
    }
    const std::string_view all = *bytes;
    if (all.size() < kMagic.size() + kCountBytes || !all.starts_with(kMagic)) return;
    const std::uint64_t count = ReadLittleEndian(all.substr(kMagic.size(), kCountBytes));
    const std::string_view digests = all.substr(kMagic.size() + kCountBytes);
    // The size must match exactly: a count of 2 needs 16 bytes of digests.
    if (count > kCapacity || digests.size() != count * kDigestBytes) return;
    // Add leaves changed_ false, as MarkRead would not.
    for (std::size_t at = 0; at < digests.size(); at += kDigestBytes)
        Add(ReadLittleEndian(digests.substr(at, kDigestBytes)));
}

bool ReadLineMemory::Save(const std::filesystem::path& file) {
    if (unreadable_) return true;
    std::string bytes(kMagic);
    AppendLittleEndian(bytes, order_.size(), kCountBytes);
    for (const std::uint64_t digest : order_) AppendLittleEndian(bytes, digest, kDigestBytes);
    // After a failed write changed_ stays as it was, so unsaved lines still show in Changed().
    if (!platform::replaceFile(file, bytes)) return false;
    changed_ = false;
    return true;
}

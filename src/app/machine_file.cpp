// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/machine_file.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "platform/sys/atomic_file.h"
#include "platform/sys/regular_file.h"

namespace {

constexpr std::string_view kSignature = "VELNOR";
constexpr std::string_view kNewUser = "NEW_USER";
constexpr std::string_view kLineEnd = "\r\n";

constexpr std::size_t kFlagBytes = kCharacterCount * (kFirstSeriesCount + kSecondSeriesCount);
// Four short lines and 340 bytes; anything far larger is not a machine file.
constexpr std::uint64_t kLargestFile = 64 * 1024;
constexpr std::int32_t kDefaultBgmMode = 2;
constexpr std::int32_t kLargestBgmMode = 2;

// Takes the text line at the head of rest, without its CR LF. A line must end in CR LF
// and hold no other CR or LF: the writer could not give such a line back.
bool TakeLine(std::string_view& rest, std::string_view& line) {
    const std::size_t end = rest.find(kLineEnd);
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    rest.remove_prefix(end + kLineEnd.size());
    return true;
}

bool IsPictureFlag(std::uint8_t flag) {
    return flag == kPictureSeen || flag == kPictureNotSeen;
}

std::string Layout(const MachineRecord& record, std::string_view lastFileLine) {
    std::string bytes;
    for (std::string_view line : {kSignature, lastFileLine, std::string_view(record.surname),
                                  std::string_view(record.givenName)}) {
        bytes += line;
        bytes += kLineEnd;
    }
    const auto mode = static_cast<std::uint32_t>(record.bgmMode);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(mode >> shift);
    for (const FirstSeriesFlags& flags : record.seenFirstSeriesFlags)
        bytes.append(flags.begin(), flags.end());
    for (const SecondSeriesFlags& flags : record.seenSecondSeriesFlags)
        bytes.append(flags.begin(), flags.end());
    return bytes;
}

bool Parse(std::string_view rest, MachineRecord& record) {
    std::string_view signature, lastFile, surname, givenName;
    for (std::string_view* line : {&signature, &lastFile, &surname, &givenName}) {
        if (!TakeLine(rest, *line)) return false;
    }
    if (signature != kSignature) return false;

    constexpr std::size_t kModeBytes = 4;
    if (rest.size() < kModeBytes + kFlagBytes) return false;
    const auto* mode = reinterpret_cast<const unsigned char*>(rest.data());
    const auto* flags = mode + kModeBytes;
    if (!std::all_of(flags, flags + kFlagBytes, IsPictureFlag)) return false;

    if (record.lastFile.empty()) record.lastFile = lastFile;
    record.surname = surname;
    record.givenName = givenName;
    const auto bgmMode = static_cast<std::int32_t>(mode[0] | mode[1] << 8 | mode[2] << 16 |
                                                   static_cast<std::uint32_t>(mode[3]) << 24);
    record.bgmMode = bgmMode >= 0 && bgmMode <= kLargestBgmMode ? bgmMode : kDefaultBgmMode;
    const std::uint8_t* next = flags;
    for (FirstSeriesFlags& slot : record.seenFirstSeriesFlags) {
        std::copy_n(next, slot.size(), slot.begin());
        next += slot.size();
    }
    for (SecondSeriesFlags& slot : record.seenSecondSeriesFlags) {
        std::copy_n(next, slot.size(), slot.begin());
        next += slot.size();
    }
    return true;
}

// Only a file that reads back as written is stored: a line break inside a name or a
// path would split its line, and the next start would take the file for damaged and
// lose the names and every flag with it.
bool ReadsBack(const std::string& bytes, const MachineRecord& record,
               std::string_view lastFileLine) {
    MachineRecord read;
    return Parse(bytes, read) && read.lastFile == lastFileLine && read.surname == record.surname &&
           read.givenName == record.givenName && read.bgmMode == record.bgmMode &&
           read.seenFirstSeriesFlags == record.seenFirstSeriesFlags &&
           read.seenSecondSeriesFlags == record.seenSecondSeriesFlags;
}

platform::WriteResult Write(const std::filesystem::path& path, const MachineRecord& record,
                            std::string_view lastFileLine) {
    const std::string bytes = Layout(record, lastFileLine);
    if (!ReadsBack(bytes, record, lastFileLine)) {
        errno = EINVAL;
        return platform::WriteResult::failed("check", EINVAL);
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return platform::replaceFile(path, bytes);
}

}  // namespace

bool ReadMachineFile(const std::filesystem::path& path, MachineRecord& record,
                     MachineFileFailure* failure) {
    using Kind = MachineFileFailure::Kind;
    const platform::FileBytes file = platform::readRegularFile(path, kLargestFile);
    MachineFileFailure found;
    if (!file.bytes) {
        // A file far too large is damaged, not unreadable: its place is free for a new one.
        found = {file.missing()              ? Kind::Missing
                 : file.errorNumber == EFBIG ? Kind::Damaged
                                             : Kind::Unreadable,
                 file.errorNumber};
    } else if (Parse(*file.bytes, record)) {
        return true;
    } else {
        found = {Kind::Damaged, 0};
    }
    if (failure) *failure = found;
    return false;
}

platform::WriteResult WriteMachineFile(const std::filesystem::path& path,
                                       const MachineRecord& record) {
    return Write(path, record, record.lastFile);
}

void MarkNothingSeen(MachineRecord& record) {
    for (FirstSeriesFlags& slot : record.seenFirstSeriesFlags) slot.fill(kPictureNotSeen);
    for (SecondSeriesFlags& slot : record.seenSecondSeriesFlags) slot.fill(kPictureNotSeen);
}

platform::WriteResult CreateMachineFile(const std::filesystem::path& path, MachineRecord& record) {
    MarkNothingSeen(record);
    return Write(path, record, kNewUser);
}

#include "app/machine_file.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/sys/atomic_file.h"

namespace {

constexpr std::string_view kSignature = "VELNOR";
constexpr std::string_view kNewUser = "NEW_USER";
constexpr std::string_view kLineEnd = "\r\n";

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

constexpr std::size_t kModeBytes = 4;
constexpr std::size_t kFlagBytes = kCharacterCount * (kFirstSeriesCount + kSecondSeriesCount);
// Far more than four lines of names and a path take; anything after the flags is unused.
constexpr std::size_t kMostBytesRead = 64 * 1024;

// Takes the text line at the head of rest, without its CR LF. A line must end in CR LF
// and hold no other CR or LF: the writer could not give such a line back.
bool TakeLine(std::string_view& rest, std::string_view& line) {
    const std::size_t end = rest.find(kLineEnd);
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    if (HasLineBreak(line)) return false;
    rest.remove_prefix(end + kLineEnd.size());
    return true;
}

bool IsPictureFlag(std::uint8_t flag) {
    return flag == kPictureSeen || flag == kPictureNotSeen;
}

bool Write(const std::filesystem::path& path, const MachineRecord& record,
           std::string_view lastFileLine) {
    std::string bytes;
    for (std::string_view line : {kSignature, lastFileLine, std::string_view(record.surname),
                                  std::string_view(record.givenName)}) {
        // A line break inside a field would make the file unreadable and lose every
        // picture seen; such a field (a saved game's path may hold one) is left empty.
        if (!HasLineBreak(line)) bytes += line;
        bytes += kLineEnd;
    }
    const auto mode = static_cast<std::uint32_t>(record.bgmMode);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(mode >> shift);
    for (const FirstSeriesFlags& flags : record.seenFirstSeriesFlags)
        bytes.append(flags.begin(), flags.end());
    for (const SecondSeriesFlags& flags : record.seenSecondSeriesFlags)
        bytes.append(flags.begin(), flags.end());

    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return platform::replaceFile(path, bytes);
}

}  // namespace

bool ReadMachineFile(const std::filesystem::path& path, MachineRecord& record) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string bytes(kMostBytesRead, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    std::string_view rest = bytes;
    std::string_view signature, lastFile, surname, givenName;
    for (std::string_view* line : {&signature, &lastFile, &surname, &givenName}) {
        if (!TakeLine(rest, *line)) return false;
    }
    if (signature != kSignature) return false;
    if (rest.size() < kModeBytes + kFlagBytes) return false;
    const std::string_view flags = rest.substr(kModeBytes, kFlagBytes);
    for (char flag : flags) {
        if (!IsPictureFlag(static_cast<std::uint8_t>(flag))) return false;
    }

    if (record.lastFile.empty()) record.lastFile = lastFile;
    record.surname = surname;
    record.givenName = givenName;
    std::uint32_t mode = 0;
    for (std::size_t i = kModeBytes; i-- > 0;)
        mode = mode << 8 | static_cast<std::uint8_t>(rest[i]);
    record.bgmMode = static_cast<std::int32_t>(mode);
    const char* next = flags.data();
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

bool WriteMachineFile(const std::filesystem::path& path, const MachineRecord& record) {
    return Write(path, record, record.lastFile);
}

bool CreateMachineFile(const std::filesystem::path& path, MachineRecord& record) {
    for (FirstSeriesFlags& slot : record.seenFirstSeriesFlags) slot.fill(kPictureNotSeen);
    for (SecondSeriesFlags& slot : record.seenSecondSeriesFlags) slot.fill(kPictureNotSeen);
    return Write(path, record, kNewUser);
}

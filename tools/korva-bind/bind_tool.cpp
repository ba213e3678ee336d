#include "bind_tool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "platform/gfx/cp932.h"
#include "platform/sys/atomic_file.h"
#include "resources/bind_writer.h"
#include "resources/text_utils.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFixedHeaderSize = 8;
constexpr std::size_t kIndexEntrySize = 24;
constexpr std::size_t kNameFieldSize = 16;
constexpr std::size_t kLongestName = 15;

constexpr const char* kUsage =
    "usage: korva-bind pack DIR OUT.bid [--swap-nibbles]\n"
    "       korva-bind list ARCHIVE\n"
    "       korva-bind extract ARCHIVE DIR\n"
    "       korva-bind verify ARCHIVE\n";

using Bytes = std::vector<std::uint8_t>;

struct IndexEntry {
    std::string name;  // CP932 bytes up to the NUL, or all 16 when there is none
    bool terminated = true;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

struct Archive {
    Bytes bytes;
    std::uint32_t headerSize = 0;
    bool swapNibbles = false;
    std::vector<IndexEntry> entries;
    std::vector<std::string> faults;    // the game refuses the archive
    std::vector<std::string> warnings;  // the game reads it, but not all as meant
};

std::uint32_t Word(const Bytes& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;  // the archives are little-endian, like every machine this runs on
}

std::optional<Bytes> ReadWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), {});
    if (file.bad()) return std::nullopt;
    return bytes;
}

std::string Shown(std::string_view cp932) {
    return platform::cp932ToUtf8(cp932);
}

// Reads the index and notes everything that would make the game refuse the archive or
// read the wrong thing.
Archive ParseArchive(Bytes bytes) {
    Archive archive;
    archive.bytes = std::move(bytes);
    const std::uint64_t fileSize = archive.bytes.size();
    if (fileSize < kFixedHeaderSize) {
        archive.faults.push_back("file of " + std::to_string(fileSize) +
                                 " bytes is shorter than the 8-byte header");
        return archive;
    }
    archive.headerSize = Word(archive.bytes, 0);
    archive.swapNibbles = static_cast<std::int32_t>(Word(archive.bytes, 4)) > 0;
    if (archive.headerSize < kFixedHeaderSize ||
        (archive.headerSize - kFixedHeaderSize) % kIndexEntrySize != 0) {
        archive.faults.push_back("header size " + std::to_string(archive.headerSize) +
                                 " is not 8 + 24 x entries");
        return archive;
    }
    if (archive.headerSize > fileSize) {
        archive.faults.push_back("header size " + std::to_string(archive.headerSize) +
                                 " runs past the end of the file (" + std::to_string(fileSize) +
                                 " bytes)");
        return archive;
    }

    std::map<std::string, std::string> firstByFoldedName;
    for (std::size_t at = kFixedHeaderSize; at < archive.headerSize; at += kIndexEntrySize) {
        IndexEntry entry;
        const char* raw = reinterpret_cast<const char*>(archive.bytes.data() + at);
        const std::size_t length = strnlen(raw, kNameFieldSize);
        entry.name.assign(raw, length);
        entry.terminated = length < kNameFieldSize;
        entry.offset = Word(archive.bytes, at + kNameFieldSize);
        entry.length = Word(archive.bytes, at + kNameFieldSize + 4);
        const std::string label =
            "entry " + std::to_string(archive.entries.size()) + " \"" + Shown(entry.name) + "\"";
        if (!entry.terminated) archive.warnings.push_back(label + ": name has no NUL in 16 bytes");
        const std::uint64_t end = std::uint64_t{archive.headerSize} + entry.offset + entry.length;
        if (end > fileSize) {
            archive.faults.push_back(label + ": data ends at " + std::to_string(end) +
                                     ", past the end of the file (" + std::to_string(fileSize) +
                                     " bytes)");
        }
        const auto [first, inserted] = firstByFoldedName.emplace(UpperCaseCp932(entry.name), label);
        if (!inserted) {
            archive.warnings.push_back(label + ": duplicate of " + first->second +
                                       ", which the game finds first");
        }
        archive.entries.push_back(std::move(entry));
    }
    return archive;
}

std::optional<Archive> LoadArchive(const std::string& path, std::ostream& err) {
    std::optional<Bytes> bytes = ReadWholeFile(path);
    if (!bytes) {
        err << "korva-bind: cannot read " << path << "\n";
        return std::nullopt;
    }
    return ParseArchive(std::move(*bytes));
}

// Prints every problem; answers whether the archive can be read at all.
bool ReportProblems(const std::string& path, const Archive& archive, std::ostream& err) {
    for (const std::string& fault : archive.faults) err << path << ": " << fault << "\n";
    for (const std::string& warning : archive.warnings) err << path << ": " << warning << "\n";
    return archive.faults.empty();
}

Bytes EntryData(const Archive& archive, const IndexEntry& entry) {
    const auto begin = archive.bytes.begin() + archive.headerSize + entry.offset;
    Bytes data(begin, begin + entry.length);
    if (archive.swapNibbles) {
        for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(byte << 4 | byte >> 4);
    }
    return data;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A file name as stored in an archive: ASCII as it is, anything else in CP932.
std::optional<std::string> ArchiveName(const std::string& fileName) {
    if (IsAscii(fileName)) return fileName;
    std::string cp932 = platform::utf8ToCp932(fileName);
    if (platform::cp932ToUtf8(cp932) != fileName) return std::nullopt;  // no CP932 form
    return cp932;
}

int Pack(const std::string& folder, const std::string& output, bool swapNibbles, std::ostream& out,
         std::ostream& err) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            err << "korva-bind: " << it->path().string()
                << " is not a plain file; archives hold no folders\n";
            return 1;
        }
        files.push_back(it->path());
    }
    if (ec) {
        err << "korva-bind: cannot read the folder " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });

    std::vector<BindWriterEntry> entries;
    std::map<std::string, std::string> packedByFoldedName;
    for (const fs::path& file : files) {
        const std::string fileName = file.filename().string();
        std::optional<std::string> name = ArchiveName(fileName);
        if (!name) {
            err << "korva-bind: " << fileName << ": the name has no CP932 form\n";
            return 1;
        }
        if (name->size() > kLongestName) {
            err << "korva-bind: " << fileName << ": the name is " << name->size()
                << " bytes long; at most 15 fit an archive\n";
            return 1;
        }
        if (!packedByFoldedName.emplace(UpperCaseCp932(*name), fileName).second) {
            err << "korva-bind: " << fileName << " and "
                << packedByFoldedName[UpperCaseCp932(*name)]
                << " differ only in letter case; the game could reach only one\n";
            return 1;
        }
        std::optional<Bytes> data = ReadWholeFile(file);
        if (!data) {
            err << "korva-bind: cannot read " << file.string() << "\n";
            return 1;
        }
        entries.push_back({std::move(*name), std::move(*data)});
    }
    if (!WriteBindArchive(output, entries, swapNibbles)) {
        err << "korva-bind: cannot write " << output << "\n";
        return 1;
    }
    out << "packed " << entries.size() << " entries into " << output << "\n";
    return 0;
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
    std::optional<Archive> archive = LoadArchive(path, err);
    if (!archive) return 1;
    if (!ReportProblems(path, *archive, err)) return 1;
    for (const IndexEntry& entry : archive->entries) {
        out << Shown(entry.name) << "\t" << entry.offset << "\t" << entry.length << "\n";
    }
    return 0;
}

// Names are joined to the output folder, so they must stay single plain components.
bool IsSafeFileName(std::string_view name) {
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

int Extract(const std::string& path, const std::string& folder, std::ostream& out,
            std::ostream& err) {
    std::optional<Archive> archive = LoadArchive(path, err);
    if (!archive) return 1;
    if (!ReportProblems(path, *archive, err)) return 1;
    for (const IndexEntry& entry : archive->entries) {
        // The converted name is the one joined to the folder (a CP932 trail byte 0x5C is
        // no backslash once converted).
        const std::string fileName = Shown(entry.name);
        if (!IsSafeFileName(fileName)) {
            err << "korva-bind: " << path << ": entry \"" << fileName
                << "\" would leave the output folder; nothing extracted\n";
            return 1;
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::set<std::string> written;  // folded names: later duplicates are unreachable
    std::size_t count = 0;
    for (const IndexEntry& entry : archive->entries) {
        if (!written.insert(UpperCaseCp932(entry.name)).second) continue;
        ++count;
        const Bytes data = EntryData(*archive, entry);
        const fs::path target = fs::path(folder) / Shown(entry.name);
        if (!platform::replaceFile(
                target,
                std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))) {
            err << "korva-bind: cannot write " << target.string() << "\n";
            return 1;
        }
    }
    out << "extracted " << count << " entries into " << folder << "\n";
    return 0;
}

int Verify(const std::string& path, std::ostream& out, std::ostream& err) {
    std::optional<Archive> archive = LoadArchive(path, err);
    if (!archive) return 1;
    if (!ReportProblems(path, *archive, err) || !archive->warnings.empty()) return 1;
    out << path << ": " << archive->entries.size() << " entries, "
        << (archive->swapNibbles ? "nibbles exchanged" : "stored as is") << "\n";
    return 0;
}

int Usage(std::ostream& err) {
    err << kUsage;
    return 2;
}

}  // namespace

int RunBindTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err);
    const std::string& command = args[0];
    if (command == "pack" &&
        (args.size() == 3 || (args.size() == 4 && args[3] == "--swap-nibbles")))
        return Pack(args[1], args[2], args.size() == 4, out, err);
    if (command == "list" && args.size() == 2) return List(args[1], out, err);
    if (command == "extract" && args.size() == 3) return Extract(args[1], args[2], out, err);
    if (command == "verify" && args.size() == 2) return Verify(args[1], out, err);
    return Usage(err);
}

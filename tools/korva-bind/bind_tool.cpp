// SPDX-License-Identifier: GPL-3.0-or-later
#include "bind_tool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

#include "archive_image.h"
#include "platform/sys/atomic_file.h"
#include "platform/text/cp932.h"
#include "resources/bind_writer.h"
#include "resources/text_utils.h"
#include "tool_options.h"

namespace fs = std::filesystem;

namespace {

// At most this many name bytes leave room for the NUL in an index entry's 16.
constexpr std::size_t kLongestName = 15;

constexpr const char* kUsage =
    "usage: korva-bind pack DIR OUT.bid [--swap-nibbles]\n"
    "       korva-bind list ARCHIVE\n"
    "       korva-bind extract ARCHIVE DIR\n"
    "       korva-bind verify ARCHIVE\n"
    "  pack      the files of DIR, sorted by name, into one archive; --swap-nibbles\n"
    "            stores every byte with its two nibbles exchanged\n"
    "  list      the name, data offset and length of every entry, one line each\n"
    "  extract   every entry into a file of DIR\n"
    "  verify    checks the header, the index and the names, and lists each problem\n"
    "  --help    show this text\n"
    "  --version show the version\n";

// The option name stands here, in kUsage and in the pack test of RunBindTool, so the three have to
// change together.
const ToolOptions kTool{"korva-bind", kUsage, {"--swap-nibbles"}, {}};

// An empty file answers an empty string, not nullopt; callers take nullopt alone as a failed read.
// Binary mode keeps line ends and other bytes as they are on disk.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    if (file.bad()) return std::nullopt;
    return bytes;
}

std::string Shown(std::string_view cp932) {
    return platform::cp932ToUtf8(cp932);
}

// Answers nothing only for a file that cannot be read. A damaged archive still comes back, with
// its faults inside, so each caller has to pass it through ReportProblems before using its
// entries.
std::optional<ArchiveImage> LoadArchive(const std::string& path, std::ostream& err) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        err << "korva-bind: cannot read " << path << "\n";
        return std::nullopt;
    }
    return ArchiveImage(std::move(*bytes));
}

// Prints every problem; answers whether the archive can be read at all.
bool ReportProblems(const std::string& path, const ArchiveImage& archive, std::ostream& err) {
    for (const std::string& fault : archive.Faults()) err << path << ": " << fault << "\n";
    for (const std::string& warning : archive.Warnings()) err << path << ": " << warning << "\n";
    return archive.Usable();
}

bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: a byte such as 0x83 would be negative there and pass
    // for ASCII.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A file name as stored in an archive: ASCII as it is, anything else in CP932.
std::optional<std::string> ArchiveName(const std::string& fileName) {
    if (IsAscii(fileName)) return fileName;
    // Converting there and back shows whether the name survives: if a character has no CP932 form,
    // the text that returns differs from the original.
    std::string cp932 = platform::utf8ToCp932(fileName);
    if (platform::cp932ToUtf8(cp932) != fileName) return std::nullopt;  // no CP932 form
    return cp932;
}

// Gathers and checks all the files before it writes anything, so a bad name or an unreadable file
// ends the run with the output untouched. The file contents are all held in memory until then.
int Pack(const std::string& folder, const std::string& output, bool swapNibbles, std::ostream& out,
         std::ostream& err) {
    std::error_code ec;
    std::vector<fs::path> files;
    // Both the constructor and increment report through ec instead of throwing. Either failure
    // ends the loop, and the test after it tells an error from the normal end.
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
    // Directory order is unspecified, so sorting makes the same folder give the same entry order
    // each time. The comparison is by character code: "B.TXT" comes before "a.txt".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });

    std::vector<BindWriterEntry> entries;
    // Maps the upper-cased archive name to the file name it came from, so that a clash can be
    // reported with both files.
    std::map<std::string, std::string> packedByFoldedName;
    for (const fs::path& file : files) {
        const std::string fileName = file.filename().string();
        std::optional<std::string> name = ArchiveName(fileName);
        if (!name) {
            err << "korva-bind: " << fileName << ": the name has no CP932 form\n";
            return 1;
        }
        // Counted after conversion, in stored bytes and not characters: eight two-byte kanji
        // already take 16 and are refused.
        if (name->size() > kLongestName) {
            err << "korva-bind: " << fileName << ": the name is " << name->size()
                << " bytes long; at most 15 fit an archive\n";
            return 1;
        }
        // emplace leaves an existing element alone, so on a clash the lookup below still finds the
        // earlier file. With "FACE.BMP" and "face.bmp" the second one fails here, and the message
        // names both.
        if (!packedByFoldedName.emplace(UpperCaseCp932(*name), fileName).second) {
            err << "korva-bind: " << fileName << " and "
                << packedByFoldedName[UpperCaseCp932(*name)]
                << " differ only in letter case; the game could reach only one\n";
            return 1;
        }
        std::optional<std::string> data = ReadWholeFile(file);
        if (!data) {
            err << "korva-bind: cannot read " << file.string() << "\n";
            return 1;
        }
        // The name is moved away here, so nothing later in the loop body may use it.
        entries.push_back({std::move(*name), {data->begin(), data->end()}});
    }
    if (!WriteBindArchive(output, entries, swapNibbles)) {
        err << "korva-bind: cannot write " << output << "\n";
        return 1;
    }
    out << "packed " << entries.size() << " entries into " << output << "\n";
    return 0;
}

// Faults end the listing with status 1, but warnings are just printed: an archive with duplicate
// names is still listed, later duplicates included, with status 0.
int List(const std::string& path, std::ostream& out, std::ostream& err) {
    std::optional<ArchiveImage> archive = LoadArchive(path, err);
    if (!archive) return 1;
    if (!ReportProblems(path, *archive, err)) return 1;
    for (const ArchiveImage::Entry& entry : archive->Entries()) {
        // The offset counts from the start of the data area, not of the file; the header size has
        // to be added to get a file position.
        out << Shown(entry.name) << "\t" << entry.offset << "\t" << entry.length << "\n";
    }
    return 0;
}

// Names are joined to the output folder, so they must stay single plain components.
bool IsSafeFileName(std::string_view name) {
    // ".." is refused anywhere in the name, not just as the whole of it, so "A..B.TXT" is turned
    // down too.
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// Goes over the entries twice: the first pass checks all names, the second writes. One refused
// name therefore leaves the folder untouched, whereas a write that fails midway leaves the files
// already written in place.
int Extract(const std::string& path, const std::string& folder, std::ostream& out,
            std::ostream& err) {
    std::optional<ArchiveImage> archive = LoadArchive(path, err);
    if (!archive) return 1;
    if (!ReportProblems(path, *archive, err)) return 1;
    for (const ArchiveImage::Entry& entry : archive->Entries()) {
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
    // A folder that already exists is no error, so extracting into it again works.
    fs::create_directories(folder, ec);
    std::size_t count = 0;
    for (const ArchiveImage::Entry& entry : archive->Entries()) {
        // A later duplicate would land on the same target, or on one differing in letter case, and
        // could replace the entry the game does read. Skipped entries are not counted either:
        // "A.TXT" and "a.txt" give a count of 1.
        if (!archive->Reachable(entry)) continue;  // the game never reads a later duplicate
        ++count;
        const fs::path target = fs::path(folder) / Shown(entry.name);
        if (!platform::replaceFile(target, archive->Data(entry))) {
            err << "korva-bind: cannot write " << target.string() << "\n";
            return 1;
        }
    }
    out << "extracted " << count << " entries into " << folder << "\n";
    return 0;
}

int Verify(const std::string& path, std::ostream& out, std::ostream& err) {
    std::optional<ArchiveImage> archive = LoadArchive(path, err);
    if (!archive) return 1;
    // Stricter than list and extract: a warning alone also gives status 1. ReportProblems stands
    // first because it prints faults and warnings alike, so they are all shown whichever test
    // fails.
    if (!ReportProblems(path, *archive, err) || !archive->Warnings().empty()) return 1;
    out << path << ": " << archive->Entries().size() << " entries, "
        << (archive->SwapsNibbles() ? "nibbles exchanged" : "stored as is") << "\n";
    return 0;
}

// Status 2 marks a command line that was not understood; the commands themselves answer 1 on
// failure.
int Usage(std::ostream& err) {
    err << kUsage;
    return 2;
}

}  // namespace

int RunBindTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Comes before the commands are looked at; a status from here ends the run, and no value means
    // there is a command to carry out.
    if (const std::optional<int> answered = AnswerCommonOptions(kTool, args, out, err))
        return *answered;
    if (args.empty()) return Usage(err);
    const std::string& command = args[0];
    // The fourth argument must be exactly the option, so the count alone then tells Pack whether
    // to swap. The option is not accepted before the folder or the output name.
    if (command == "pack" &&
        (args.size() == 3 || (args.size() == 4 && args[3] == "--swap-nibbles")))
        return Pack(args[1], args[2], args.size() == 4, out, err);
    if (command == "list" && args.size() == 2) return List(args[1], out, err);
    if (command == "extract" && args.size() == 3) return Extract(args[1], args[2], out, err);
    if (command == "verify" && args.size() == 2) return Verify(args[1], out, err);
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return Usage(err);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/bind_writer.h"
#include "support/scratch_folder.h"

namespace fuzz {

// Turns a fuzz input into the forms the readers take: a text view over the same bytes, valid only
// while they live, or a file or one-entry archive for readers that open a path. Both writers go
// through ScratchPath(), whose first call makes the folder that later calls share. A folder or
// archive that cannot be made ends the run in Fail().
std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

namespace {

// In memory where the system has a memory file system: the readers' writes end with an
// fsync, which on a disk would cost more than the rest of a run.
class ScratchSpace {
  public:
    ScratchSpace() {
        const std::filesystem::path shared = "/dev/shm";
        // With ec, an error in the check reads as "no directory" and selects the temporary folder
        // instead of throwing.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory(shared, ec)
                                               ? shared
                                               : std::filesystem::temp_directory_path();
        // mkdtemp overwrites the six X in place, so path_ is taken from pattern only afterwards.
        std::string pattern = (base / "korva-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("no scratch folder can be made");
        path_ = pattern;
    }
    ~ScratchSpace() {
        std::error_code ec;
        // The ec overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchPath() {
    static const ScratchSpace folder;
    return folder.path();
}

std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes) {
    const std::filesystem::path file = ScratchPath() / name;
    writeBytes(file, bytes);
    return file;
}

std::filesystem::path WriteOneEntryArchive(std::string_view fileName, std::string_view entryName,
                                           std::string_view bytes) {
    const std::filesystem::path file = ScratchPath() / fileName;
    const std::vector<BindWriterEntry> entries = {
        {std::string(entryName), std::vector<std::uint8_t>(bytes.begin(), bytes.end())}};
    if (!WriteBindArchive(file, entries, false)) Fail("the scratch archive cannot be written");
    return file;
}

void Fail(std::string_view what) {
    // A string_view need not end in a null, so the precision bounds what is printed.
    std::fprintf(stderr, "fuzz target: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz

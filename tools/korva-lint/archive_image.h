#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One bind archive held in memory, read the way the game reads it, with every reason
// the game would refuse it or read the wrong entry. Unlike the game's reader it keeps
// the whole index, so every entry can be inspected.
class ArchiveImage {
  public:
    struct Entry {
        std::string name;  // CP932 bytes up to the NUL
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    // Nothing when the file cannot be read at all.
    static std::optional<ArchiveImage> Load(const std::filesystem::path& path);

    // Faults make the game refuse the whole archive; warnings are entries it reads
    // other than meant. Both are UTF-8 texts.
    const std::vector<std::string>& Faults() const { return faults_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    bool Usable() const { return faults_.empty(); }

    const std::vector<Entry>& Entries() const { return entries_; }
    // The entry the game finds for name (ASCII letters without regard to case, the
    // first match wins), or null.
    const Entry* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The entry's bytes as the game reads them, nibbles put back when the archive says so.
    std::string Data(const Entry& entry) const;

  private:
    explicit ArchiveImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    void ParseIndex();

    std::vector<std::uint8_t> bytes_;
    std::uint32_t headerSize_ = 0;
    bool swapNibbles_ = false;
    std::vector<Entry> entries_;
    std::vector<std::string> foldedNames_;  // upper-cased once, in index order
    std::vector<std::string> faults_;
    std::vector<std::string> warnings_;
};

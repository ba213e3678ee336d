// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// The names the scenario refers to, as CP932 bytes: 0..11 the characters with records
// (their first characters designate them in condition lines, so they differ pairwise),
// 12 and 14 supporting speakers, 13 the protagonist's default given name. The default
// surname stands for the player's surname in game text; the fixed surname is the one
// the script command "□ＫＷＩ" puts in place of it.
//
// A data folder may bring its own table in NAMES.TXT (CP932, CR LF lines): the fifteen
// names in index order, then the default surname, then the fixed surname. The table
// keeps its names when such a file is refused.
class NameTable {
  public:
    static constexpr int kNameCount = 15;
    static constexpr int kProtagonist = 13;
    using Names = std::array<std::string, kNameCount>;

    NameTable();  // the built-in names

    const Names& CharacterNames() const { return names_; }
    // The name of index 0..14; empty for any other index.
    const std::string& Name(int index) const;
    const std::string& DefaultGivenName() const { return names_[kProtagonist]; }
    const std::string& DefaultSurname() const { return defaultSurname_; }
    const std::string& FixedSurname() const { return fixedSurname_; }

    // Replaces the table with the contents of a NAMES.TXT. On a refusal the table is
    // unchanged and problem holds a CP932 message for the player.
    bool LoadFromText(std::string_view cp932Text, std::string& problem);
    bool LoadFromFile(const std::filesystem::path& path, std::string& problem);

  private:
    Names names_;
    std::string defaultSurname_;
    std::string fixedSurname_;
};

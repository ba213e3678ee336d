// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder's NAMES.TXT from any bytes. A file that is taken leaves a table that
// keeps the rules the scenario relies on; a refused one leaves the built-in names and
// a message for the player.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_names.h"
#include "platform/text/cp932.h"
#include "resources/message_reporter.h"
#include "resources/name_table.h"
#include "support/fuzz_support.h"

namespace {

constexpr int kCharacters = 12;  // the names with records come first

class CountingReporter final : public MessageReporter {
  public:
    void Report(std::string_view cp932Text) override {
        if (cp932Text.empty()) fuzz::Fail("an empty message is shown");
        ++reports;
    }
    int reports = 0;
};

// The first character of a name: the name designates its character by it.
std::string FirstCharacter(const std::string& name) {
    return name.substr(0, platform::isCp932LeadByte(name[0]) ? 2 : 1);
}

// Two bytes per character, each a double-byte character.
bool FullWidthOfLength(const std::string& text, std::size_t characters) {
    if (text.size() != 2 * characters) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (!platform::isCp932LeadByte(text[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteScratchFile("NAMES.TXT", fuzz::AsText(data, size));
    NameTable names;
    const NameTable builtIn;
    CountingReporter reporter;
    if (!LoadDataFolderNames(fuzz::ScratchPath(), names, reporter)) {
        if (reporter.reports != 1) fuzz::Fail("a refused file is not reported once");
        if (names.CharacterNames() != builtIn.CharacterNames() ||
            names.DefaultSurname() != builtIn.DefaultSurname() ||
            names.FixedSurname() != builtIn.FixedSurname()) {
            fuzz::Fail("a refused file changed the names");
        }
        return 0;
    }
    if (reporter.reports != 0) fuzz::Fail("a file that was taken is reported");
    for (const std::string& name : names.CharacterNames()) {
        if (name.empty()) fuzz::Fail("a name is empty");
    }
    if (!FullWidthOfLength(names.DefaultGivenName(), 3) ||
        !FullWidthOfLength(names.DefaultSurname(), 3) ||
        !FullWidthOfLength(names.FixedSurname(), 2)) {
        fuzz::Fail("a default or fixed name has the wrong length");
    }
    for (int a = 0; a < kCharacters; ++a) {
        for (int b = a + 1; b < kCharacters; ++b) {
            if (FirstCharacter(names.Name(a)) == FirstCharacter(names.Name(b)))
                fuzz::Fail("two characters share their first character");
        }
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The check that every picture the program itself reads by a fixed name is there.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "data_set.h"
#include "lint_checks.h"
#include "platform/gfx/picture_decoder.h"
#include "problem_sink.h"
#include "resources/name_table.h"
#include "resources/text_utils.h"
#include "state/character_record.h"

namespace {

// The codes that complete a name the program builds from a fixed stem.
enum class Codes {
    kNone,
    kSpeaker,          // "00" .. "14": an entry of the name table
    kCharacter,        // "00" .. "11"
    kCharacterOutfit,  // "00" .. "11", then "00" .. "02": winter, summer, swim wear
    kEndingPartner,    // "00" .. "11", or "12" for an ending without a partner
    kMonologue,        // "00" .. "11", or "13" for the special announcement
};

// Not an archive: the picture is a file of the data folder.
constexpr int kDataFolder = -1;

struct ProgramPicture {
    int slot;
    std::string_view name;
    Codes codes;
};

constexpr int kBack = DataSet::kBackSlot;
constexpr int kParts = DataSet::kPartsSlot;

constexpr std::array kProgramPictures = {
    // Start-up: the name entry and the frame's wallpaper tile.
    ProgramPicture{kParts, "PART_PRS", Codes::kNone},
    ProgramPicture{kDataFolder, "BACK.BMP", Codes::kNone},
    // The title screen and its animation.
    ProgramPicture{kBack, "Title", Codes::kNone},
    ProgramPicture{kParts, "PRO_ALLD", Codes::kNone},
    // Scene backgrounds of the day flow, the time-of-day dissolves and the announcements.
    ProgramPicture{kBack, "BGRND000", Codes::kNone},  // monologue, pager, night
    ProgramPicture{kBack, "BGRND001", Codes::kNone},  // end of day
    ProgramPicture{kBack, "BGRND002", Codes::kNone},  // midnight
    ProgramPicture{kBack, "BGRND005", Codes::kNone},  // later scenes
    ProgramPicture{kBack, "BGRND006", Codes::kNone},  // morning scenes
    ProgramPicture{kBack, "BGRND007", Codes::kNone},  // an evening alone or an invitation
    ProgramPicture{kBack, "BGRND008", Codes::kNone},  // choice scene
    ProgramPicture{kBack, "BGRND009", Codes::kNone},  // two-shots of the three time slots
    ProgramPicture{kBack, "BGRND010", Codes::kNone},
    ProgramPicture{kBack, "BGRND011", Codes::kNone},
    ProgramPicture{kBack, "BGRND012", Codes::kNone},  // quiet morning
    ProgramPicture{kBack, "BGRND015", Codes::kNone},  // evening
    ProgramPicture{kBack, "BGRND016", Codes::kNone},  // afternoon
    ProgramPicture{kBack, "BGRND017", Codes::kNone},  // a same-day invitation
    // The endings.
    ProgramPicture{kBack, "END_BACK", Codes::kNone},
    ProgramPicture{kParts, "END_GA", Codes::kEndingPartner},
    ProgramPicture{kParts, "END_GB", Codes::kEndingPartner},
    ProgramPicture{kParts, "END_GC", Codes::kCharacter},  // complete collection: a partner
    ProgramPicture{kParts, "END_GD", Codes::kCharacter},
    // The message window and its face strips.
    ProgramPicture{kParts, "PART_MSG", Codes::kNone},
    ProgramPicture{kParts, "MSG_FC", Codes::kSpeaker},
    // The panels' skins and the pictures they show.
    ProgramPicture{kParts, "PART_MAP", Codes::kNone},
    ProgramPicture{kParts, "VASK_MAP", Codes::kNone},
    ProgramPicture{kParts, "PART_SLC", Codes::kNone},
    ProgramPicture{kParts, "part_com", Codes::kNone},
    ProgramPicture{kParts, "PART_DTE", Codes::kNone},
    ProgramPicture{kParts, "PART_NEG", Codes::kNone},
    ProgramPicture{kParts, "DTE_SPCL", Codes::kNone},
    ProgramPicture{kParts, "PART_ANC", Codes::kNone},
    ProgramPicture{kParts, "ANC_ROUD", Codes::kNone},
    ProgramPicture{kParts, "ANC_EVEG", Codes::kNone},
    ProgramPicture{kParts, "ANC_DNIT", Codes::kNone},
    ProgramPicture{kParts, "ANC_STOK", Codes::kNone},
    ProgramPicture{kParts, "ANC_LNLY", Codes::kNone},
    ProgramPicture{kParts, "ANC_MIDN", Codes::kNone},
    ProgramPicture{kParts, "ANC_AFTR", Codes::kNone},
    ProgramPicture{kParts, "ANC_MN", Codes::kMonologue},
    ProgramPicture{kParts, "Part_top", Codes::kNone},
    ProgramPicture{kParts, "PART_PBL", Codes::kNone},
    ProgramPicture{kParts, "Part_Dia", Codes::kNone},
    ProgramPicture{kParts, "PART_OBJ", Codes::kNone},
    ProgramPicture{kParts, "part_pct", Codes::kNone},
    ProgramPicture{kParts, "PCT_", Codes::kCharacterOutfit},
    ProgramPicture{kParts, "PART_ALB", Codes::kNone},
    ProgramPicture{kParts, "ALB_AL", Codes::kCharacter},
    ProgramPicture{kParts, "Part_PRF", Codes::kNone},
    ProgramPicture{kParts, "prf_tl", Codes::kCharacter},
    ProgramPicture{kParts, "Part_Ans", Codes::kNone},
    ProgramPicture{kParts, "Part_Tiu", Codes::kNone},
};

constexpr int kOutfits = 3;
constexpr int kNoPartnerEnding = 12;
constexpr int kSpecialMonologue = 13;

std::string Code(int index) {
    return std::string(TwoDigitCodes[static_cast<std::size_t>(index)]);
}

std::vector<std::string> CharacterNames(std::string_view stem) {
    std::vector<std::string> names;
    for (int character = 0; character < kCharacterCount; ++character) {
        names.push_back(std::string(stem) + Code(character));
    }
    return names;
}

// Every name the program reads for the picture.
std::vector<std::string> Names(const ProgramPicture& picture) {
    const std::string stem(picture.name);
    std::vector<std::string> names;
    switch (picture.codes) {
        case Codes::kNone:
            return {stem};
        case Codes::kSpeaker:
            for (int entry = 0; entry < NameTable::kNameCount; ++entry) {
                names.push_back(stem + Code(entry));
            }
            return names;
        case Codes::kCharacter:
            return CharacterNames(stem);
        case Codes::kCharacterOutfit:
            for (const std::string& character : CharacterNames(stem)) {
                for (int outfit = 0; outfit < kOutfits; ++outfit) {
                    names.push_back(character + Code(outfit));
                }
            }
            return names;
        case Codes::kEndingPartner:
            names = CharacterNames(stem);
            names.push_back(stem + Code(kNoPartnerEnding));
            return names;
        case Codes::kMonologue:
            names = CharacterNames(stem);
            names.push_back(stem + Code(kSpecialMonologue));
            return names;
    }
    return names;
}

// The program reads these as files of their own and checks their signature.
void CheckDataFolderPicture(const DataSet& data, const std::string& name, ProblemSink& problems) {
    if (!data.HasFile(name)) {
        problems.Report(name, "picture " + name + " of the program is missing");
        return;
    }
    const platform::FileBytes file = data.FileBytes(name);
    if (!file.bytes) {
        problems.Report(name, "picture " + name + " of the program cannot be read: " + file.error);
        return;
    }
    const platform::DecodedPicture decoded = platform::decodePicture(
        std::span(reinterpret_cast<const std::uint8_t*>(file.bytes->data()), file.bytes->size()));
    if (!decoded) {
        problems.Report(name,
                        "picture " + name + " of the program does not decode: " + decoded.error);
    }
}

}  // namespace

void CheckProgramPictures(const DataSet& data, ProblemSink& problems) {
    for (const ProgramPicture& picture : kProgramPictures) {
        for (const std::string& name : Names(picture)) {
            if (picture.slot == kDataFolder) {
                CheckDataFolderPicture(data, name, problems);
                continue;
            }
            const ArchiveImage* archive = data.Archive(picture.slot);
            if (archive && !archive->Has(name + std::string(DataSet::kPictureSuffix))) {
                problems.Report(data.ArchiveName(picture.slot),
                                "picture " + name + " of the program is missing");
            }
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that the pictures, objects, map places, music and voices the game asks for
// are there.
#include <algorithm>
#include <array>
#include <optional>

#include "lint_checks.h"
#include "problem_sink.h"
#include "resources/text_utils.h"
#include "script/script_arguments.h"
#include "script/script_words.h"
#include "script_walk.h"
#include "state/character_record.h"

namespace {

namespace words = script_words;

// Event pictures live in the archive of the character their name gives; the number
// indexes that character's seen-flags.
struct EventSeries {
    std::string_view prefix;
    int pictures;
};
constexpr std::array kEventSeries = {EventSeries{"YTCG", 20}, EventSeries{"WXCG", 8}};

bool AllDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The character whose archive holds the event picture, or none when the name is not
// the series prefix + two-digit character + two-digit picture number within range.
std::optional<int> EventPictureCharacter(std::string_view name, const EventSeries& series) {
    if (name.size() != 8 || !name.starts_with(series.prefix) || !AllDigits(name.substr(4))) {
        return std::nullopt;
    }
    const int character = DecimalValue(name.substr(4, 2));
    const int number = DecimalValue(name.substr(6, 2));
    if (character >= kCharacterCount || number >= series.pictures) return std::nullopt;
    return character;
}

// The object the choice scene shows in the town guide.
constexpr std::string_view kChoiceSceneObject = "OBJCG000";

// The music the program itself plays (the title, the day flow's scenes, the panels and
// the voice command's song).
constexpr std::array<std::string_view, 14> kProgramMusic = {
    "Title",  "bgm_01", "bgm_02", "bgm_03", "bgm_04", "bgm_05", "bgm_06",
    "bgm_07", "bgm_08", "bgm_09", "bgm_11", "bgm_12", "bgm_13", "bgm_15"};

// The clip whose presence tells the game that voices are installed.
constexpr std::string_view kVoiceProbe = "voice/YTVC0013.wav";

struct SoundFolder {
    std::string_view folder;
    std::string_view extension;
    std::string_view signature;  // the file's first bytes
    std::size_t signatureAt;     // where the signature stands
};
constexpr SoundFolder kMidiFolder{"midi/", ".mid", "MThd", 0};
constexpr SoundFolder kWaveFolder{"wave/", ".wav", "WAVE", 8};
constexpr SoundFolder kVoiceFolder{"voice/", ".wav", "WAVE", 8};

std::string FullWidthDigits(int value) {
    std::string text;
    for (char digit : std::to_string(value)) {
        text += '\x82';
        text += static_cast<char>(0x4F + (digit - '0'));  // ０ is 82 4F
    }
    return text;
}

bool IsMapColumn(std::string_view text) {
    // Ａ .. Ｋ are 82 60 .. 82 6A.
    return text.size() == 2 && text[0] == '\x82' && text[1] >= '\x60' && text[1] <= '\x6A';
}

bool IsMapRow(std::string_view text) {
    for (int row = 0; row <= 14; ++row) {
        if (text == FullWidthDigits(row)) return true;
    }
    return false;
}

std::string SoundPath(const SoundFolder& kind, std::string_view name) {
    return std::string(kind.folder) + std::string(name) + std::string(kind.extension);
}

// Empty when the sound file is there and looks like one; else what is wrong with it.
std::string SoundFault(const DataSet& data, const SoundFolder& kind, std::string_view name) {
    const std::optional<std::string> bytes = data.FileBytes(SoundPath(kind, name)).bytes;
    if (!bytes) return "is missing";
    if (bytes->size() < kind.signatureAt + kind.signature.size() ||
        bytes->compare(kind.signatureAt, kind.signature.size(), kind.signature) != 0) {
        return "is not a " + std::string(kind.extension.substr(1)) + " file";
    }
    return {};
}

}  // namespace

void CheckEventPictures(const DataSet& data, ProblemSink& problems) {
    ForEachCommand(
        data, words::kEventPicture,
        [&](const DayScript& script, const ScriptLine& line, const ScriptArguments& args) {
            const std::string& name = args[0];
            const std::string location = data.ScriptLocation(script);
            int slot = DataSet::kBackSlot;
            for (const EventSeries& series : kEventSeries) {
                if (!ContainsWord(name, series.prefix)) continue;
                const std::optional<int> character = EventPictureCharacter(name, series);
                if (!character) {
                    problems.Report(location, line.number,
                                    "event picture " + Shown(name) + " is not " +
                                        std::string(series.prefix) +
                                        " + character 00..11 + number 00.." +
                                        std::to_string(series.pictures - 1));
                    return;
                }
                slot = *character;
            }
            const ArchiveImage* archive = data.Archive(slot);
            if (archive && !archive->Has(name + std::string(DataSet::kPictureSuffix))) {
                problems.Report(
                    location, line.number,
                    "picture " + Shown(name) + " not found in " + data.ArchiveName(slot));
            }
        });
}

void CheckObjects(const DataSet& data, ProblemSink& problems) {
    const ArchiveImage* pictures = data.Archive(DataSet::kObjectPictureSlot);
    const ArchiveImage* texts = data.Archive(DataSet::kObjectTextSlot);
    // Empty when the object has its picture and its text.
    const auto objectProblem = [&](std::string_view name) -> std::string {
        if (pictures && !pictures->Has(std::string(name) + std::string(DataSet::kPictureSuffix))) {
            return "object " + Shown(name) + " has no picture in " +
                   data.ArchiveName(DataSet::kObjectPictureSlot);
        }
        const std::string textName =
            "OBJTX" + std::string(name.substr(name.size() >= 3 ? name.size() - 3 : 0)) + ".sin";
        if (texts && !texts->Has(textName)) {
            return "object " + Shown(name) + " has no text " + Shown(textName) + " in " +
                   data.ArchiveName(DataSet::kObjectTextSlot);
        }
        return {};
    };

    if (const std::string problem = objectProblem(kChoiceSceneObject); !problem.empty()) {
        problems.Report(data.ArchiveName(DataSet::kObjectPictureSlot),
                        problem + " (shown in every choice scene)");
    }
    ForEachCommand(
        data, words::kShowObject,
        [&](const DayScript& script, const ScriptLine& line, const ScriptArguments& args) {
            if (const std::string problem = objectProblem(args[0]); !problem.empty()) {
                problems.Report(data.ScriptLocation(script), line.number, problem);
            }
        });
}

void CheckMapPositions(const DataSet& data, ProblemSink& problems) {
    ForEachCommand(
        data, words::kMapPosition,
        [&](const DayScript& script, const ScriptLine& line, const ScriptArguments& args) {
            if (!IsMapColumn(args[0]) || !IsMapRow(args[1])) {
                problems.Report(data.ScriptLocation(script), line.number,
                                "map reference " + Shown(args[0]) + " " + Shown(args[1]) +
                                    " is not a column Ａ..Ｋ and a row ０..１４");
            }
        });
}

void CheckMusic(const DataSet& data, ProblemSink& problems) {
    for (std::string_view name : kProgramMusic) {
        for (const SoundFolder* kind : {&kMidiFolder, &kWaveFolder}) {
            const std::string fault = SoundFault(data, *kind, name);
            if (!fault.empty()) problems.Report(SoundPath(*kind, name), "music " + fault);
        }
    }
}

void CheckVoices(const DataSet& data, ProblemSink& problems) {
    // Without the probe clip the voice command does nothing at all.
    if (!data.HasFile(kVoiceProbe)) return;
    ForEachCommand(
        data, words::kVoice,
        [&](const DayScript& script, const ScriptLine& line, const ScriptArguments& args) {
            // "1".."3" (or "１".."３") speak clips 13..15 of the current character.
            static constexpr std::array<std::string_view, 3> kHalfWidth = {"1", "2", "3"};
            static constexpr std::array<std::string_view, 3> kFullWidth = {"\x82\x50", "\x82\x51",
                                                                           "\x82\x52"};
            for (std::size_t clip = 0; clip < kHalfWidth.size(); ++clip) {
                if (args[0] != kHalfWidth[clip] && args[0] != kFullWidth[clip]) continue;
                std::string code;
                TwoDigitCode(script.Character(), code);
                const std::string name = "YTVC" + code + std::to_string(13 + clip);
                if (const std::string fault = SoundFault(data, kVoiceFolder, name);
                    !fault.empty()) {
                    problems.Report(data.ScriptLocation(script), line.number,
                                    "voice " + SoundPath(kVoiceFolder, name) + " " + fault);
                }
            }
        });
}

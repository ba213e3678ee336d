// SPDX-License-Identifier: GPL-3.0-or-later
// Music and voices of the demo: every piece the program plays, from the recipes
// in music/, as a MIDI file and as the same piece rendered to a wave file, and
// the voice clips the scripts ask for.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "demo_output.h"
#include "sound_midi.h"
#include "sound_recipe.h"
#include "sound_synth.h"
#include "sound_voice.h"
#include "sound_wav.h"

namespace demo {

namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 22050;

// The pieces the program asks for by name; a missing recipe fails the build.
constexpr const char* kRequiredTracks[] = {
    "Title",  "bgm_01", "bgm_02", "bgm_03", "bgm_04", "bgm_05", "bgm_06",
    "bgm_07", "bgm_08", "bgm_09", "bgm_11", "bgm_12", "bgm_13", "bgm_15",
};

// The voice command plays clips 13 and 14 as music and waits for 15, for the
// current character; clip 13 of character 00 is the probe for installed voices.
constexpr int kCharacterCount = 12;
constexpr int kVoiceCommandClips[] = {13, 14, 15};

bool fail(const std::string& message) {
    std::fprintf(stderr, "demo sound: %s\n", message.c_str());
    return false;
}

bool readText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

std::string twoDigits(int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

bool validVoiceName(const std::string& name) {
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '_';
    });
}

// content/demo/voices.txt, when there is one: one clip name a line, '#' comments.
bool listedVoices(const fs::path& contentDir, std::set<std::string>& names) {
    fs::path list = contentDir / "voices.txt";
    std::error_code ec;
    if (!fs::exists(list, ec)) return true;
    std::string text;
    if (!readText(list, text)) return fail("cannot read " + list.string());
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        line = line.substr(0, line.find('#'));
        line.erase(std::remove_if(line.begin(), line.end(),
                                  [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                   line.end());
        if (line.empty()) continue;
        if (!validVoiceName(line))
            return fail(list.string() + ":" + std::to_string(lineNumber) + ": \"" + line +
                        "\" is not a clip name (letters, digits and _ only)");
        names.insert(line);
    }
    return true;
}

bool addMusic(DemoOutput& out, const fs::path& musicDir) {
    std::vector<fs::path> recipes;
    std::error_code ec;
    for (fs::directory_iterator it(musicDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") recipes.push_back(it->path());
    if (ec) return fail("cannot list " + musicDir.string());
    std::sort(recipes.begin(), recipes.end());

    for (const char* name : kRequiredTracks)
        if (!std::any_of(recipes.begin(), recipes.end(),
                         [&](const fs::path& p) { return p.stem() == name; }))
            return fail("no recipe " + (musicDir / (std::string(name) + ".txt")).string());

    for (const fs::path& recipe : recipes) {
        std::string text, error;
        Score score;
        if (!readText(recipe, text)) return fail("cannot read " + recipe.string());
        if (!parseRecipe(text, score, error)) return fail(recipe.string() + ": " + error);
        const std::string name = recipe.stem().string();
        out.addFile("midi/" + name + ".mid", encodeMidi(score));
        out.addFile("wave/" + name + ".wav",
                    encodeWav(renderScore(score, kSampleRate), kSampleRate));
    }
    return true;
}

}  // namespace

bool addSounds(DemoOutput& out, const std::filesystem::path& contentDir) {
    if (!addMusic(out, contentDir / "music")) return false;

    std::set<std::string> voices;
    for (int character = 0; character < kCharacterCount; ++character)
        for (int clip : kVoiceCommandClips)
            voices.insert("YTVC" + twoDigits(character) + twoDigits(clip));
    if (!listedVoices(contentDir, voices)) return false;
    for (const std::string& name : voices)
        out.addFile("voice/" + name + ".wav",
                    encodeWav(renderVoice(name, kSampleRate), kSampleRate));
    return true;
}

}  // namespace demo

// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario stage: day scripts, the availability table and the town guide texts.
//
// The sources are UTF-8 and readable by a scenario author (content/demo/scenario/
// README.md); what the game reads is CP932 with CR LF line ends. Besides converting,
// the stage checks every rule that the game would otherwise break on silently: line
// and text limits, section layout, segment and label references, and the names of
// pictures, objects and voices, which must be listed for the picture and sound stages.

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "demo_output.h"
#include "scenario_check.h"
#include "script/script_text.h"
#include "script/script_words.h"

namespace demo {

namespace {

namespace fs = std::filesystem;
using scenario::Diagnostics;
using scenario::Line;
using scenario::Lines;

bool readUtf8Lines(const fs::path& path, Lines& out, Diagnostics& diag) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        diag.error(path.string(), "cannot be read");
        return false;
    }
    std::string text;
    for (int number = 1; std::getline(file, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        out.push_back({scenario::toCp932(text, where, diag), where});
    }
    return true;
}

// Names listed one a line, the first field before a tab; '#' starts a comment line.
std::set<std::string> readNameList(const fs::path& path, Diagnostics& diag) {
    Lines lines;
    std::set<std::string> names;
    if (!readUtf8Lines(path, lines, diag)) return names;
    for (const Line& line : lines) {
        if (line.text.empty() || line.text[0] == '#') continue;
        if (!names.insert(line.text.substr(0, line.text.find('\t'))).second)
            diag.error(line.where, "listed twice");
    }
    return names;
}

// A character file holds the day entries, each opened by "@@ MMDD"; the block opened
// by "@@ sections" is the day part of every entry that writes none of its own, and the
// block opened by "@@ common" (shared segments) is appended to every entry.
struct CharacterSource {
    std::map<std::string, Lines> days;
    Lines sections;
    Lines common;
};

Lines assembleEntry(const Lines& day, const CharacterSource& source) {
    Lines entry = day;
    const bool ownDayPart = std::any_of(day.begin(), day.end(), [](const Line& line) {
        return ContainsWord(line.text, script_words::kDayPartMarker);
    });
    if (!ownDayPart) entry.insert(entry.end(), source.sections.begin(), source.sections.end());
    entry.insert(entry.end(), source.common.begin(), source.common.end());
    return entry;
}

CharacterSource splitCharacterFile(const Lines& lines, Diagnostics& diag) {
    CharacterSource source;
    Lines* block = nullptr;
    for (const Line& line : lines) {
        if (line.text.starts_with("#")) continue;
        if (line.text.starts_with("@@ ")) {
            const std::string key = line.text.substr(3);
            if (key == "common") {
                block = &source.common;
            } else if (key == "sections") {
                block = &source.sections;
            } else if (scenario::dayIndex(key) < 0) {
                diag.error(line.where, "\"" + key + "\" is not a day of the calendar");
                block = nullptr;
            } else if (source.days.contains(key)) {
                diag.error(line.where, "day " + key + " is written twice");
                block = nullptr;
            } else {
                block = &source.days[key];
            }
            continue;
        }
        if (block)
            block->push_back(line);
        else if (!line.text.empty())
            diag.error(line.where, "text outside a day entry");
    }
    return source;
}

}  // namespace

bool addScenario(DemoOutput& out, const std::filesystem::path& contentDir) {
    Diagnostics diag;
    const fs::path scenarioDir = contentDir / "scenario";
    scenario::Catalog catalog;
    catalog.events = readNameList(contentDir / "events.txt", diag);
    catalog.objects = readNameList(contentDir / "objects.txt", diag);
    catalog.voices = readNameList(contentDir / "voices.txt", diag);

    std::array<std::set<std::string>, scenario::kCharacters> daysWritten;
    std::array<std::set<std::string>, scenario::kCharacters> daysWithMeeting;
    scenario::Usage usage;
    for (int c = 0; c < scenario::kCharacters; ++c) {
        const std::string code = scenario::twoDigits(c);
        const fs::path path = scenarioDir / ("SC" + code + ".txt");
        Lines lines;
        if (!fs::exists(path) || !readUtf8Lines(path, lines, diag)) continue;
        const CharacterSource source = splitCharacterFile(lines, diag);
        for (const auto& [day, dayLines] : source.days) {
            const Lines entry = assembleEntry(dayLines, source);
            const scenario::EntryFacts facts =
                scenario::checkDayEntry(entry, c, catalog, usage, diag);
            daysWritten[c].insert(day);
            if (facts.hasMeeting) daysWithMeeting[c].insert(day);
            for (const int booked : facts.bookedDays)
                usage.bookings.push_back({c, booked, entry.front().where});
            out.addEntry("Seen.bid", "SC" + code + day + ".sin", scenario::encode(entry, diag));
        }
    }
    scenario::checkBookings(usage, daysWritten, diag);

    Lines outIn;
    if (readUtf8Lines(scenarioDir / "OutIn.txt", outIn, diag)) {
        scenario::checkAvailability(outIn, daysWithMeeting, diag);
        out.addEntry("Seen.bid", "OutIn.sin", scenario::encode(outIn, diag));
    }

    for (const std::string& object : catalog.objects) {
        const fs::path path = contentDir / "objects" / (object + ".txt");
        Lines text;
        if (!readUtf8Lines(path, text, diag)) continue;
        scenario::checkObjectText(text, path.filename().string(), diag);
        out.addEntry("ObjTxt.bid", "OBJTX" + object.substr(object.size() - 3) + ".sin",
                     scenario::encode(text, diag));
    }
    scenario::checkCatalogUse(catalog, usage, diag);
    return diag.ok();
}

}  // namespace demo

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "script/script_arguments.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "town_map.h"

namespace {

namespace words = script_words;
namespace fs = std::filesystem;
using platform::Rect;

fs::path contentDir() {
    const char* source = std::getenv("KORVA_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content" / "demo";
}

// What the map panel shows for a grid reference (CP932): column Ａ..Ｋ and row ０..１４
// select the 192 x 120 cut at (96 column, 60 row).
std::optional<Rect> cutOf(std::string_view column, std::string_view row) {
    if (column.size() != 2 || column[0] != '\x82' || column[1] < '\x60' || column[1] > '\x6A')
        return std::nullopt;
    if (row.empty() || row.size() > 4 || row.size() % 2 != 0) return std::nullopt;
    int number = 0;
    for (std::size_t at = 0; at < row.size(); at += 2) {
        if (row[at] != '\x82' || row[at + 1] < '\x4F' || row[at + 1] > '\x58') return std::nullopt;
        number = 10 * number + (row[at + 1] - '\x4F');
    }
    if (number > 14 || (row.size() == 4 && number < 10)) return std::nullopt;
    return Rect{96 * (column[1] - '\x60'), 60 * number, 192, 120};
}

// A place the map is moved to, and the object the town guide shows with it (if any).
struct MapReference {
    std::string where;
    std::optional<Rect> cut;
    std::string object;
};

// Every □ＭＡＰ line of the character files, with the □ＣＧＳ object of the line after it.
std::vector<MapReference> scenarioReferences() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(contentDir() / "scenario"))
        if (entry.path().filename().string().starts_with("SC") &&
            entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::ranges::sort(files);

    std::vector<MapReference> references;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(platform::utf8ToCp932(line));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (KeywordOf(lines[i]) != std::string_view(words::kMapPosition)) continue;
            ScriptArguments place, shown;
            SplitArguments(lines[i], place);
            MapReference reference{file.filename().string() + ":" + std::to_string(i + 1),
                                   cutOf(place[0], place[1]),
                                   {}};
            if (i + 1 < lines.size() &&
                KeywordOf(lines[i + 1]) == std::string_view(words::kShowObject)) {
                SplitArguments(lines[i + 1], shown);
                reference.object = shown[0];
            }
            references.push_back(reference);
        }
    }
    return references;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.intersected(outer) == inner;
}

std::vector<demo::TownLabel> demoLabels() {
    std::vector<demo::TownObject> objects;
    std::vector<demo::TownLabel> labels;
    EXPECT_TRUE(demo::readTownObjects(contentDir(), objects));
    EXPECT_TRUE(demo::townLabels(objects, labels));
    return labels;
}

// The map panel shows the scene's place by name: a plate lies whole inside the cut of
// every reference, and the plate of the object the guide shows with it is among them.
TEST(DemoTownMap, EveryReferenceOfTheScenarioShowsItsPlaceByName) {
    const std::vector<demo::TownLabel> labels = demoLabels();
    std::vector<MapReference> references = scenarioReferences();
    ASSERT_FALSE(references.empty()) << "no map line was read from the scenario";
    // The choice scene shows the home cell Ｃ３ with the town itself in the guide.
    references.push_back({"the home cell", cutOf("\x82\x62", "\x82\x52"), "OBJCG000"});

    for (const MapReference& reference : references) {
        SCOPED_TRACE(reference.where);
        ASSERT_TRUE(reference.cut);
        std::vector<std::string> named;
        for (const demo::TownLabel& label : labels)
            if (inside(label.plate, *reference.cut)) named.push_back(label.object);
        EXPECT_FALSE(named.empty()) << "no place is named in this cut";
        if (!reference.object.empty()) {
            EXPECT_TRUE(std::ranges::find(named, reference.object) != named.end())
                << reference.object << " is not named in this cut";
        }
    }
}

TEST(DemoTownMap, PlatesCarryTheGuideTitlesOnTheTownApart) {
    std::vector<demo::TownObject> objects;
    ASSERT_TRUE(demo::readTownObjects(contentDir(), objects));
    const std::vector<demo::TownLabel> labels = demoLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const demo::TownLabel& label = labels[i];
        SCOPED_TRACE(label.object);
        const auto object = std::ranges::find(objects, label.object, &demo::TownObject::name);
        ASSERT_NE(object, objects.end());
        EXPECT_EQ(label.title, platform::utf8ToCp932(object->title));
        EXPECT_TRUE(inside(label.plate, {0, 0, 1152, 960}));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_TRUE(label.plate.intersected(labels[j].plate).empty())
                << "overlaps the plate of " << labels[j].object;
    }
}

// A data set that lists only the town itself keeps the map's scenery without names.
TEST(DemoTownMap, AMapPlaceMissingFromTheObjectListHasNoPlate) {
    std::vector<demo::TownLabel> labels;
    ASSERT_TRUE(demo::townLabels({{"OBJCG000", "町"}, {"OBJCG012", "土手"}}, labels));
    std::vector<std::string> named;
    for (const demo::TownLabel& label : labels) named.push_back(label.object);
    EXPECT_EQ(named, (std::vector<std::string>{"OBJCG000", "OBJCG012"}));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "../../tools/demo-builder/demo_output.h"
#include "state/calendar.h"

namespace fs = std::filesystem;

namespace {

// Splits at each LF and leaves the CR on the line, so callers count it in a line's size. Bytes
// after the last LF are not returned; they only turn allCrLf false, as empty data does.
std::vector<std::string> splitCrLf(const demo::Bytes& data, bool& allCrLf) {
    std::vector<std::string> lines;
    std::string line;
    allCrLf = !data.empty() && data.back() == '\n';
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] != '\n') {
            line += static_cast<char>(data[i]);
            continue;
        }
        // A bare LF still ends a line, so "a\nb\r\n" gives "a" and "b\r" with allCrLf false.
        if (line.empty() || line.back() != '\r') allCrLf = false;
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

TEST(ScenarioStage, BuildsEveryDayOfTheDemoWithinTheGameLimits) {
    const char* root = std::getenv("KORVA_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    demo::DemoOutput out;
    ASSERT_TRUE(demo::addScenario(out, fs::path(root) / "content" / "demo"));

    std::set<std::string> days;
    const demo::Bytes* outIn = nullptr;
    for (const auto& archive : {"Seen.bid", "ObjTxt.bid"}) {
        ASSERT_TRUE(out.archives().contains(archive)) << archive;
        for (const auto& entry : out.archives().at(archive)) {
            bool allCrLf = false;
            // The 256 bytes include the CR, which leaves 255 for text.
            for (const std::string& line : splitCrLf(entry.data, allCrLf))
                EXPECT_LE(line.size(), 256u) << entry.name << ": " << line.size() << " bytes";
            EXPECT_TRUE(allCrLf) << entry.name;
            if (entry.name == "OutIn.sin") outIn = &entry.data;
            // In a name such as SC000519.sin the four characters from offset 4 are the day, 0519.
            // The set merges characters, so one script by anybody covers a day.
            if (entry.name.starts_with("SC") && entry.name.size() == 12)
                days.insert(entry.name.substr(4, 4));
        }
    }
    for (const std::string_view day : CalendarDays)
        EXPECT_TRUE(days.contains(std::string(day))) << "no script on " << day;

    ASSERT_NE(outIn, nullptr);
    bool allCrLf = false;
    const std::vector<std::string> lines = splitCrLf(*outIn, allCrLf);
    ASSERT_EQ(lines.size(), 13u);  // a heading, then one line per character
    const std::set<std::string> marks = {"\x81\x9B", "\x81\x9C", "\x81\x7C"};  // ○ ● －
    for (std::size_t c = 1; c < lines.size(); ++c) {
        // 28 two-byte marks and the CR make 57 bytes. The assertion stops the test before substr
        // could start past the end of a short line.
        ASSERT_EQ(lines[c].size(), 2 * 28 + 1) << "character " << c - 1;
        for (std::size_t d = 0; d < 28; ++d) EXPECT_TRUE(marks.contains(lines[c].substr(2 * d, 2)));
    }
}

}  // namespace

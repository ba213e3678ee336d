// SPDX-License-Identifier: GPL-3.0-or-later
// Route coverage on the demo: the segments a few fixed seeds reach stay reachable, and
// `korva --coverage` prints its table and writes its page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "app/drive/coverage_report.h"
#include "app/drive/route_coverage.h"
#include "app/drive/route_map.h"
#include "korva_program.h"
#include "platform/text/cp932.h"

namespace {

namespace fs = std::filesystem;

// The seeds of the ending tests: between them they take every kind of ending.
const std::vector<std::uint32_t> kSeeds = {1, 2, 73, 94};

fs::path ReachableList() {
    const char* source = std::getenv("KORVA_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests" / "app" / "drive" / "demo_reachable.txt";
}

// "SC000519.sin 再会" for every segment the plays reached.
std::set<std::string> ReachedSegments(const drive::RouteMap& map,
                                      const drive::RoutesReached& reached) {
    std::set<std::string> names;
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int d = 0; d < kDayCount; ++d) {
            const drive::RouteMap::Entry& entry = map.At(c, d);
            for (const drive::RouteMap::Segment& segment : entry.segments) {
                if (reached.SegmentReached(c, d, segment))
                    names.insert(entry.name + " " + platform::cp932ToUtf8(segment.name));
            }
        }
    }
    return names;
}

// A change to the demo that makes one of these segments unreachable fails here. When a
// change moves the seeds' paths on purpose, KORVA_WRITE_REACHABLE=1 writes the list anew.
TEST(DemoRoutes, SegmentsTheSeedsReachedStayReachable) {
    if (!fs::is_directory(DemoFolder())) GTEST_SKIP() << "the demo data set has not been built";
    GameSession::Options game;
    game.dataFolder = DemoFolder();
    drive::CoverageOptions options;
    options.seeds = kSeeds;
    drive::RoutesReached reached;
    ASSERT_TRUE(drive::PlayRoutes(game, options, {1024, 768}, reached));
    EXPECT_TRUE(reached.faults.empty()) << reached.faults.front();
    EXPECT_EQ(reached.plays, static_cast<int>(kSeeds.size()));
    drive::RouteMap map;
    ASSERT_TRUE(map.Load(DemoFolder()));
    const std::set<std::string> now = ReachedSegments(map, reached);

    if (std::getenv("KORVA_WRITE_REACHABLE")) {
        std::ofstream list(ReachableList());
        list << "# Segments of the demo that the seeds 1, 2, 73 and 94 reach (DemoRoutes test).\n";
        for (const std::string& segment : now) list << segment << '\n';
    }
    std::ifstream list(ReachableList());
    ASSERT_TRUE(list) << ReachableList();
    std::string segment;
    int listed = 0;
    while (std::getline(list, segment)) {
        if (segment.empty() || segment.starts_with("#")) continue;
        ++listed;
        EXPECT_TRUE(now.contains(segment)) << segment << " is no longer reached";
    }
    EXPECT_GT(listed, 100);
}

// The table and the page of two short plays: totals, a line per character and day, the
// never reached with their script lines, and a grid of every day that links to them.
TEST(DemoRoutes, CoverageOptionPrintsTheTableAndWritesThePage) {
    if (!fs::is_directory(DemoFolder())) GTEST_SKIP() << "the demo data set has not been built";
    ScratchFolder folder;
    const ProgramRun run =
        RunKorva(folder.path(), "--headless --coverage 2 --days 2 --html page.html");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.output.starts_with("coverage of 2 plays, 0 to an ending, 0 with a fault\n"))
        << run.output;
    EXPECT_NE(run.output.find("\n0519 0 春菜: segments "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\n0520 "), std::string::npos);
    EXPECT_EQ(run.output.find("\n0521 "), std::string::npos) << "a day not played is listed";
    // The fourth meeting cannot come on the first day.
    EXPECT_NE(run.output.find("BINDDATA/Seen.bid:SC070519.sin:133: segment 四度目 (◆本編)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("endings never reached: no partner;"), std::string::npos);

    const std::string page = readBytes(folder / "page.html");
    EXPECT_NE(page.find("<th>0615</th>"), std::string::npos);
    EXPECT_NE(page.find("<th>綾音</th>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"#e7-0-133\">line 133</a>: segment 四度目"), std::string::npos);
    EXPECT_NE(page.find("<span id=\"e7-0-133\">133  ［スクリプト：四度目］</span>"),
              std::string::npos);

    EXPECT_EQ(RunKorva(folder.path(), "--headless --coverage 2 --autoplay 1").status, 2);
    EXPECT_EQ(RunKorva(folder.path(), "--headless --autoplay 1 --html page.html").status, 2);
}

}  // namespace

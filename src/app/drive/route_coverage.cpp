// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/route_coverage.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/drive/autoplayer.h"
#include "app/drive/coverage_report.h"
#include "app/drive/route_map.h"
#include "app/drive/routes_reached.h"
#include "app/drive/temporary_folder.h"
#include "platform/gfx/text_renderer.h"
#include "platform/host/headless_host.h"
#include "resources/picture_cache.h"

namespace drive {
namespace {

// A stream that drops what it is given: the plays' day lines are not wanted here.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
};

// The cores this process may run on (a container or taskset may allow fewer than the
// machine has).
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Plays the seeds numbered first, first + step, ..., each on a host of its own.
RoutesReached PlaySeeds(const GameSession::Options& game, const CoverageOptions& options,
                        platform::Size desktopSize, std::size_t first, std::size_t step) {
    RoutesReached reached;
    // An author waits for these plays, and no player's memory is at stake. The plays
    // draw with one renderer, which keeps the glyphs it has drawn.
    GameSession::Options withPictures = game;
    withPictures.pictureCacheBytes = PictureCache::kFortyPictures;
    platform::TextRenderer text;
    withPictures.text = &text;
    withPictures.savesAnywhere = false;
    NullBuffer nothing;
    std::ostream dropped(&nothing);
    for (std::size_t i = first; i < options.seeds.size(); i += step) {
        const std::uint32_t seed = options.seeds[i];
        platform::HeadlessHost host(desktopSize);
        host.desktop().setPaintingWaits(true);
        RouteRecorder recorder(reached);
        Autoplayer::Options play;
        play.seed = seed;
        play.days = options.days;
        play.watcher = &recorder;
        std::ostringstream errors;
        const int status = RunAutoplay(host, withPictures, play, dropped, errors);
        if (status != 0) {
            reached.faults.push_back(errors.str().empty()
                                         ? "seed " + std::to_string(seed) + ": exit status " +
                                               std::to_string(status)
                                         : FirstLine(errors.str()));
        }
    }
    return reached;
}

}  // namespace

// Each play process takes every workers-th seed and writes what it reached to its file.
bool PlayRoutes(const GameSession::Options& game, const CoverageOptions& options,
                platform::Size desktopSize, RoutesReached& reached) {
    const std::size_t workers =
        std::min(options.seeds.size(), static_cast<std::size_t>(UsableCores()));
    // A folder of the run's own for what the play processes hand back.
    const TemporaryFolder scratch("korva-coverage");
    if (scratch.path().empty()) {
        std::cerr << "korva: cannot make a temporary folder for the plays\n";
        return false;
    }
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (std::size_t w = 0; w < workers; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            const RoutesReached mine = PlaySeeds(game, options, desktopSize, w, workers);
            std::ofstream file(scratch.path() / std::to_string(w));
            file << mine.Serialize();
            file.close();
            _exit(file ? 0 : 1);
        }
        if (child < 0) {
            // Fewer processes than cores: this one plays the seeds of the rest.
            reached.Merge(PlaySeeds(game, options, desktopSize, w, workers));
            continue;
        }
        children.push_back(child);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        waitpid(children[i], &status, 0);
        std::ifstream file(scratch.path() / std::to_string(i));
        std::stringstream text;
        text << file.rdbuf();
        RoutesReached theirs;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !theirs.Parse(text.str())) {
            reached.faults.push_back(
                "the play process of seed " + std::to_string(options.seeds[i]) +
                " and others ended early (" +
                (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                     : "status " + std::to_string(WEXITSTATUS(status))) +
                ")");
        }
        reached.Merge(theirs);
    }
    return true;
}

int RunCoverage(GameSession::Options game, const CoverageOptions& options,
                platform::Size desktopSize) {
    RoutesReached reached;
    if (!PlayRoutes(game, options, desktopSize, reached)) return 1;
    RouteMap map;
    if (reached.dataFolder.empty() || !map.Load(reached.dataFolder)) {
        for (const std::string& fault : reached.faults) std::cerr << fault << '\n';
        std::cerr << "korva: no play started, so there is no scenario to cover\n";
        return 1;
    }
    const CoverageReport report(map, reached, options.days);
    report.WriteText(std::cout);
    if (options.htmlFile) {
        std::ofstream page(*options.htmlFile, std::ios::binary | std::ios::trunc);
        report.WriteHtml(page);
        page.close();
        if (!page) {
            std::cerr << "korva: cannot write the page " << options.htmlFile->string() << '\n';
            return 2;
        }
    }
    return reached.faults.empty() ? 0 : Autoplayer::kFaultStatus;
}

}  // namespace drive

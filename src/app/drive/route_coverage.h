// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/drive/routes_reached.h"
#include "app/game_session.h"
#include "platform/core/geometry.h"

namespace drive {

struct CoverageOptions {
    std::vector<std::uint32_t> seeds;
    int days = 28;
    std::optional<std::filesystem::path> htmlFile;
};

// Plays the seeds, one process per core, and gathers what they reached (a play that
// found a fault is among the faults); false when the processes could not be set up.
bool PlayRoutes(const GameSession::Options& game, const CoverageOptions& options,
                platform::Size desktopSize, RoutesReached& reached);

// `korva --headless --coverage N`: plays the autoplayer with the seeds (1 to N), spread over
// one process per core (each play boots its own game, so nothing is shared), and prints
// what of the scenario the plays reached and never reached, per character and day;
// with an HTML file, the same as one page. 0 when every play ran without a fault, the
// autoplayer's fault status when one did, 1 when no play could start or the scenario
// cannot be read, 2 when the page cannot be written.
int RunCoverage(GameSession::Options game, const CoverageOptions& options,
                platform::Size desktopSize);

}  // namespace drive

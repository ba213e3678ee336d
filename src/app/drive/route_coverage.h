#pragma once

#include <filesystem>
#include <optional>

#include "app/game_session.h"
#include "platform/core/geometry.h"

namespace drive {

struct CoverageOptions {
    int plays = 1;  // seeds 1 to plays
    int days = 28;
    std::optional<std::filesystem::path> htmlFile;
};

// `korva --headless --coverage N`: plays the autoplayer with seeds 1 to N, spread over
// one process per core (each play boots its own game, so nothing is shared), and prints
// what of the scenario the plays reached and never reached, per character and day;
// with an HTML file, the same as one page. 0 when every play ran without a fault, the
// autoplayer's fault status when one did, 1 when no play could start or the scenario
// cannot be read, 2 when the page cannot be written.
int RunCoverage(GameSession::Options game, const CoverageOptions& options,
                platform::Size desktopSize);

}  // namespace drive

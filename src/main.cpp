// SPDX-License-Identifier: GPL-3.0-or-later
// The game program: boots the game on the SDL desktop, or with --headless on a
// desktop without a display (for checks and scripted runs).

#include <fcntl.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/drive/autoplayer.h"
#include "app/drive/drive_program.h"
#include "app/drive/drive_script.h"
#include "app/drive/route_coverage.h"
#include "app/game_session.h"
#include "builtin/licence.h"
#include "platform/gfx/text_renderer.h"
#include "platform/host/headless_host.h"
#include "platform/host/sdl_host.h"
#include "platform/sys/settings.h"
#include "platform/sys/user_paths.h"
#include "platform/text/cp932.h"
#include "platform/ui/widgets/message_box.h"
#include "player/player_options.h"

namespace {

// The largest 32-bit unsigned value, so a seed within this limit survives the cast to
// std::uint32_t unchanged.
constexpr long long kLargestSeed = 4294967295;
constexpr long long kMostNoise = 1000000000;

// The ranges in this text are written out by hand, here and in the error messages; changing a
// limit in ParseArguments means changing them too. The commands of a drive file are not listed
// here, as main prints them after this text.
constexpr const char* kUsage =
    "usage: korva [options] [SAVED-GAME.kva]\n"
    "  --data DIR      play the data set in DIR\n"
    "  --scale N       show every desktop pixel N times as large\n"
    "  --size WxH      use a desktop of W x H pixels (without --scale and --size\n"
    "                  the window fills the screen)\n"
    "  --fullscreen    fill the display (Alt+Enter switches)\n"
    "  --headless      run without a display\n"
    "  --drive FILE    with --headless: run the commands in FILE (- reads them from\n"
    "                  standard input), then exit\n"
    "  --autoplay SEED with --headless: play the game with random choices from SEED\n"
    "                  (0 to 4294967295), one line per day, then one about the ending\n"
    "  --days N        with --autoplay: stop after N days (1 to 28, all by default)\n"
    "  --shots DIR     with --autoplay: save a picture of each new scene in DIR\n"
    "  --noise N       with --autoplay: mix N random clicks, drags and keys anywhere on\n"
    "                  the desktop in between the choices\n"
    "  --save-trials N with --autoplay: quick-save at N random moments, play on, quick-load\n"
    "                  and check that the moment saved came back\n"
    "  --rollback-trials N with --autoplay: at N random choices, choose, go back (Ctrl+Z)\n"
    "                  and check the choice came back and another leads where it leads\n"
    "  --coverage N    with --headless: play seeds 1 to N as --autoplay does, one process\n"
    "                  per core, and report what of the scenario they reached (--days\n"
    "                  as with --autoplay)\n"
    "  --html FILE     with --coverage: also write the report as one page\n"
    "  --first-run     with --drive: start as a player's game does, with the start-up\n"
    "                  logo and, in a home without a machine file, the first run's\n"
    "                  notice and name entry (else straight to the title, a new home\n"
    "                  registered under the default names)\n"
    "  --ready-fd FD   write a line to the open file descriptor FD once the title is\n"
    "                  on the screen (for start-up benchmarks)\n"
    "  --help          show this text\n"
    "  --version       show the version\n";

// What ParseArguments collects and main acts on. The optional members double as switches: having a
// value means the option was given, so driveFile, coverage and readyFd need no flag beside them.
struct CommandLine {
    platform::SdlHostOptions host;
    GameSession::Options game;
    bool headless = false;
    std::optional<std::string> driveFile;
    bool autoplayAsked = false;
    // The trial options set this too. It records that an option was given, whatever its value, so
    // --noise 0 without --autoplay is still refused.
    bool autoplayDetails = false;  // --days, --shots or --noise given
    drive::Autoplayer::Options autoplay;
    std::optional<drive::CoverageOptions> coverage;
    std::optional<std::filesystem::path> htmlFile;
    bool firstRun = false;
    std::optional<int> readyFd;
    bool help = false;
    bool version = false;
};

// Takes the game's own options out of args; what is left are operands.
bool ParseArguments(std::vector<std::string> args, CommandLine& line, std::string& error) {
    // The host goes first and removes its own options, such as --scale and --size. The loop below
    // has no branch for them and would report any left behind as unknown. args is a copy, so the
    // caller's list keeps them.
    if (!line.host.takeArguments(args, error)) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--data") {
            // An option that ends the command line has no value. Otherwise the next word is taken
            // as it stands, even if it begins with two dashes, and ++i keeps the loop from reading
            // it again as an option.
            if (i + 1 == args.size()) {
                error = "--data needs a folder";
                return false;
            }
            line.game.dataFolder = args[++i];
        } else if (arg == "--drive") {
            if (i + 1 == args.size()) {
                error = "--drive needs a file";
                return false;
            }
            line.driveFile = args[++i];
        } else if (arg == "--autoplay") {
            // A missing value and an unusable one both end as an empty optional, so one message
            // serves both. The numeric options below follow the same pattern.
            const auto seed = i + 1 == args.size()
                                  ? std::nullopt
                                  : WholeNumberArgument(args[++i], 0, kLargestSeed);
            if (!seed) {
                error = "--autoplay needs a seed from 0 to 4294967295";
                return false;
            }
            line.autoplay.seed = static_cast<std::uint32_t>(*seed);
            line.autoplayAsked = true;
        } else if (arg == "--coverage") {
            const auto plays =
                i + 1 == args.size() ? std::nullopt : WholeNumberArgument(args[++i], 1, 100000);
            if (!plays) {
                error = "--coverage needs a number of plays from 1 to 100000";
                return false;
            }
            // emplace starts a new, empty list, so if --coverage is repeated the last one counts
            // instead of adding to the first. A value of 3 gives the seeds 1, 2 and 3.
            line.coverage.emplace();
            for (long long seed = 1; seed <= *plays; ++seed)
                line.coverage->seeds.push_back(static_cast<std::uint32_t>(seed));
        } else if (arg == "--html") {
            if (i + 1 == args.size()) {
                error = "--html needs a file";
                return false;
            }
            line.htmlFile = args[++i];
        } else if (arg == "--days") {
            const auto days =
                i + 1 == args.size() ? std::nullopt : WholeNumberArgument(args[++i], 1, 28);
            if (!days) {
                error = "--days needs a number of days from 1 to 28";
                return false;
            }
            line.autoplay.days = static_cast<int>(*days);
            line.autoplayDetails = true;
        } else if (arg == "--shots") {
            if (i + 1 == args.size()) {
                error = "--shots needs a folder";
                return false;
            }
            line.autoplay.shotFolder = args[++i];
            line.autoplayDetails = true;
        } else if (arg == "--noise") {
            const auto noise =
                i + 1 == args.size() ? std::nullopt : WholeNumberArgument(args[++i], 0, kMostNoise);
            if (!noise) {
                error = "--noise needs a number of events from 0 to 1000000000";
                return false;
            }
            line.autoplay.noise = *noise;
            line.autoplayDetails = true;
        } else if (arg == "--save-trials" || arg == "--rollback-trials") {
            // The two options differ just in the member they set. arg stays bound to the option's
            // own word after ++i has moved on to the value, so the message and the choice below
            // can still use it.
            const auto trials =
                i + 1 == args.size() ? std::nullopt : WholeNumberArgument(args[++i], 0, 1000);
            if (!trials) {
                error = arg + " needs a number of trials from 0 to 1000";
                return false;
            }
            (arg == "--save-trials" ? line.autoplay.saveTrials : line.autoplay.rollbackTrials) =
                static_cast<int>(*trials);
            line.autoplayDetails = true;
        } else if (arg == "--ready-fd") {
            const auto fd =
                i + 1 == args.size() ? std::nullopt : WholeNumberArgument(args[++i], 0, INT_MAX);
            // F_GETFD changes nothing and fails with -1 if the descriptor is not open, so a wrong
            // number is refused here and not when the title appears. The upper limit of INT_MAX
            // keeps the cast from losing digits.
            if (!fd || fcntl(static_cast<int>(*fd), F_GETFD) == -1) {
                error = "--ready-fd needs an open file descriptor";
                return false;
            }
            line.readyFd = static_cast<int>(*fd);
        } else if (arg == "--first-run") {
            line.firstRun = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg.starts_with("--")) {
            // Only words with two dashes are refused; a word with a single dash becomes an
            // operand.
            error = "unknown option \"" + arg + "\"";
            return false;
        } else {
            line.game.operands.push_back(arg);
        }
    }
    // Rules about combinations wait until all words are read, so the order of the options on the
    // command line does not matter.
    if (line.driveFile && !line.headless) {
        error = "--drive needs --headless";
        return false;
    }
    if (line.autoplayAsked && !line.headless) {
        error = "--autoplay needs --headless";
        return false;
    }
    if (line.autoplayAsked && line.driveFile) {
        error = "--autoplay and --drive cannot be used together";
        return false;
    }
    if (line.coverage) {
        if (!line.headless || line.autoplayAsked || line.driveFile) {
            error = "--coverage needs --headless, without --autoplay or --drive";
            return false;
        }
        // These test values, not whether the option was given, so --noise 0 passes with --coverage
        // because it asks for nothing.
        if (line.autoplay.shotFolder || line.autoplay.noise > 0 || line.autoplay.saveTrials > 0 ||
            line.autoplay.rollbackTrials > 0) {
            error = "--coverage takes --days, not --shots, --noise or trials";
            return false;
        }
        // Copied here and not in the --coverage branch, because --days and --html may come after
        // it.
        line.coverage->days = line.autoplay.days;
        line.coverage->htmlFile = line.htmlFile;
    } else if (line.htmlFile) {
        error = "--html needs --coverage";
        return false;
    }
    // --coverage is accepted as well because it uses --days; the details it cannot use were
    // refused above.
    if (line.autoplayDetails && !line.autoplayAsked && !line.coverage) {
        error = "--days, --shots, --noise and the trials need --autoplay";
        return false;
    }
    // A drive file without --headless was refused above, so --first-run implies both.
    if (line.firstRun && !line.driveFile) {
        error = "--first-run needs --drive";
        return false;
    }
    if (line.readyFd && line.headless) {
        error = "--ready-fd needs a display, not --headless";
        return false;
    }
    return true;
}

// In UTF-8, as the host takes it for the window title; the message box works in CP932, so RunGame
// converts it.
constexpr std::string_view kTitle = "コルヴァ館";

// onScreen: a player started the game on a display, perhaps from a menu where
// nobody reads the terminal, so a failure to start is also shown in a box.
// `started` runs once the game is up, before its first frame.
int RunGame(platform::Host& host, GameSession::Options options, bool onScreen,
            const std::function<void()>& started = {}) {
    GameSession::BootFailure failure;
    std::unique_ptr<GameSession> session = GameSession::Boot(host, std::move(options), failure);
    if (!session) {
        std::fprintf(stderr, "korva: %s\n", failure.message.c_str());
        // If another copy is running, the message goes to the terminal alone and no box is shown.
        if (onScreen && !failure.anotherCopyRuns) {
            platform::TextRenderer text;  // the game's own went with it
            host.desktop().setTextRenderer(&text);
            platform::MessageBox::ask(host.desktop(), platform::utf8ToCp932(kTitle),
                                      failure.playerMessage, platform::MessageBoxButtons::Ok);
            // The desktop holds a pointer to the local renderer, so it must be cleared before text
            // goes out of scope.
            host.desktop().setTextRenderer(nullptr);
        }
        return 1;
    }
    // An empty function tests false; the headless call passes none.
    if (started) started();
    // session is still held while the loop runs and is destroyed after it returns. The loop's
    // result becomes the exit status of the program.
    return host.run();
}

// The window's scale, full screen and sharp pixels as the player chose them in the
// settings, where the command line says nothing of them. A stored scale of 0 fits the
// window to the screen, as no option does.
void TakeStoredDisplayOptions(const std::vector<std::string>& args,
                              platform::SdlHostOptions& host) {
    // Looks for the exact word anywhere in the list, since host has no record of whether a value
    // came from an option or is a default.
    const auto given = [&](std::string_view flag) {
        return std::ranges::find(args, flag) != args.end();
    };
    const bool scaleGiven = given("--scale");
    const bool fullScreenGiven = given("--fullscreen");
    const PlayerOptions options = PlayerOptions::Load(platform::Settings::open(
        platform::findUserPaths(platform::processEnvironment()).settingsFile));
    // Taken without a test, as the usage text offers no option for it.
    host.sharpPixels = options.sharpPixels;
    if (!scaleGiven) host.scale = options.scale;
    if (!fullScreenGiven) host.fullScreen = options.fullScreen;
}

}  // namespace

// Picks one mode in a fixed order: help, version, coverage, headless (drive file, autoplay or
// plain game), then the display. A command line that cannot be used exits with 2, a failure to
// open the display or boot the game with 1.
int main(int argc, char** argv) {
    CommandLine line;
    line.host.title = std::string(kTitle);
    std::string error;
    // Parsing comes before the help test, so a faulty command line is reported even if it contains
    // --help.
    if (!ParseArguments({argv + 1, argv + argc}, line, error)) {
        std::fprintf(stderr, "korva: %s\nTry 'korva --help' for more.\n", error.c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(kUsage, stdout);
        std::printf("\ncommands of a drive file:\n%s", drive::driveHelp().c_str());
        return 0;
    }
    if (line.version) {
        std::fputs("korva " KORVA_VERSION "\n", stdout);
        std::fputs(kLicenceNotice, stdout);
        return 0;
    }
    // Tested before the headless branch, because --coverage requires --headless and would
    // otherwise never be reached. No host is created here; the plays get the desktop size instead.
    if (line.coverage)
        return drive::RunCoverage(std::move(line.game), *line.coverage,
                                  line.host.desktopSizeOrDefault());
    if (line.headless) {
        platform::HeadlessHost host(line.host.desktopSizeOrDefault());
        host.desktop().setPaintingWaits(true);
        // ParseArguments refuses --drive together with --autoplay, so the order of these two tests
        // decides nothing.
        if (line.driveFile) {
            // A drive file starts at the title from any home, unless it plays the
            // start itself.
            if (!line.firstRun) {
                // With the names registered by default and no logo, a script finds the same
                // starting point whether or not the home is new.
                line.game.firstRun = FirstRun::DefaultNames;
                line.game.startupLogo = false;
            }
            return drive::RunDriveFile(host, std::move(line.game), *line.driveFile);
        }
        if (line.autoplayAsked)
            return drive::RunAutoplay(host, std::move(line.game), std::move(line.autoplay));
        return RunGame(host, std::move(line.game), false);
    }
    // Done after the headless modes have returned, so the player's display settings do not affect
    // scripted runs. It reads argv again because ParseArguments worked on its own copy, and it
    // must come before the host is opened with these options.
    TakeStoredDisplayOptions({argv + 1, argv + argc}, line.host);
    std::unique_ptr<platform::SdlHost> host = platform::SdlHost::open(line.host, error);
    if (!host) {
        std::fprintf(stderr, "korva: %s\n", error.c_str());
        return 1;
    }
    // Set on this path alone, so the headless modes keep the default of the options.
    line.game.sound = GameSession::Sound::Speakers;
    // Start-up is over once the loop runs: its first frame shows the title, taking
    // clicks, with the start-up logo over its middle.
    const auto started = [&] {
        // Runs from RunGame after a successful boot and before the loop, so a failed start reports
        // nothing. SIGPIPE is left as it was unless --ready-fd was given; by default, writing to a
        // pipe without a reader would end the process.
        if (!line.readyFd) return;
        // A reader that has gone away must not end the game.
        std::signal(SIGPIPE, SIG_IGN);
        host->reportNextFrame(*line.readyFd);
    };
    // The lambda refers to host and line, which both live until main returns. Moving line.game
    // away leaves line.readyFd intact for it.
    return RunGame(*host, std::move(line.game), true, started);
}

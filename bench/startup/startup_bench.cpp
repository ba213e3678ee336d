// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the real program to an interactive title under a private Xvfb, beside
// its floor and its peer, measured in the same run:
// - the floor, a bare SDL program that opens the same window with the same hints and
//   presents one frame (bare_window);
// - the peer, the visual-novel engine ONScripter (Debian's onscripter, installed by
//   `scripts/install-deps --bench`) playing a tiny game of our own, one picture and
//   one line of text waiting for a click (peer_game.h); left out when not installed.
// The game and the floor are timed from just before the program is started to the
// moment it reports, on the pipe given with --ready-fd, that its first frame has
// reached the display server. For the game that is the first frame once start-up is
// over: the title, taking clicks, with the start-up logo over its middle for the
// logo's fixed 750 ms. The peer cannot report: it is timed to the moment its window
// on the screen holds the picture it settles on, taken from one start left to settle
// (screen_watch.h). The resident memory of each is read a moment after its frame.
//
// Every game start gets a fresh home, registered beforehand by a headless run, so that
// it comes up at the title and not at the first run's name entry; it plays the title's
// MIDI music into SDL's disk audio driver (written to /dev/null at the real rate).
// The programs start in turn, in an order that changes every round; one round first
// warms the file caches and is not counted.
//
// startup_bench [N]: N timed starts of each program (10 by default). Run it under
// `taskset -c 0,1` to see the figures of a two-core machine.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "peer_game.h"
#include "screen_watch.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Environment = std::vector<std::pair<std::string, std::string>>;

// The descriptor a started program writes its line to.
constexpr int kReadyFd = 3;
constexpr auto kReadyTimeout = std::chrono::seconds(30);
// How long after its first frame a program's memory is read: long enough for what it
// starts beside the frame (the game's soundfont and music) to have begun.
constexpr auto kMemorySettle = std::chrono::milliseconds(1000);
constexpr char kPeerProgram[] = "/usr/games/onscripter";
constexpr char kPeerFont[] = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Starts `argv` with `environment` added and its output thrown away. With `readyEnd`,
// the program's kReadyFd is the write end of a new pipe whose read end is answered.
pid_t start(const std::vector<std::string>& argv, const Environment& environment, int* readyEnd) {
    int ends[2] = {-1, -1};
    if (readyEnd && pipe2(ends, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (readyEnd) dup2(ends[1], kReadyFd);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    if (readyEnd) {
        close(ends[1]);
        *readyEnd = ends[0];
    }
    return pid;
}

// The first line written to `fd`, or nothing when it closes or times out first.
std::optional<std::string> readLine(int fd) {
    std::string line;
    const auto deadline = Clock::now() + kReadyTimeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd waiting{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char c = 0;
        if (read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

// Asks the program to quit as a window manager's close would, then insists.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 1000; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A private X server for the run, the size of the game's desktop.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        int readyEnd = -1;
        pid_ = start({"Xvfb", "-displayfd", std::to_string(kReadyFd), "-screen", "0", "1024x768x24",
                      "-br", "-nolisten", "tcp"},
                     {}, &readyEnd);
        if (pid_ < 0) return;
        if (const std::optional<std::string> number = readLine(readyEnd);
            number && !number->empty())
            name_ = ":" + *number;
        close(readyEnd);
    }
    ~PrivateDisplay() {
        if (pid_ > 0) stop(pid_);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Empty when the server did not come up.
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

struct StartFigures {
    double ms = 0;
    double rssMegabytes = 0;
};

// One start of a program: the milliseconds to its first frame and its memory a moment
// later; nothing when the frame never came.
class Program {
  public:
    // Whether the frame came; `pid` is the started program.
    using FrameWait = std::function<bool(pid_t pid, int readyEnd)>;

    Program(std::string name, std::vector<std::string> argv, Environment environment, bool reports,
            FrameWait waitForFrame)
        : name_(std::move(name)),
          argv_(std::move(argv)),
          environment_(std::move(environment)),
          reports_(reports),
          waitForFrame_(std::move(waitForFrame)) {}

    const std::string& name() const { return name_; }

    std::optional<StartFigures> startOnce() const {
        int readyEnd = -1;
        const auto begin = Clock::now();
        const pid_t pid = start(argv_, environment_, reports_ ? &readyEnd : nullptr);
        if (pid < 0) return std::nullopt;
        const bool shown = waitForFrame_(pid, readyEnd);
        const auto end = Clock::now();
        if (readyEnd >= 0) close(readyEnd);
        StartFigures figures;
        if (shown) {
            std::this_thread::sleep_for(kMemorySettle);
            figures.rssMegabytes = residentMegabytes(pid);
            figures.ms = std::chrono::duration<double, std::milli>(end - begin).count();
        }
        stop(pid);
        if (!shown) return std::nullopt;
        return figures;
    }

  private:
    std::string name_;
    std::vector<std::string> argv_;
    Environment environment_;
    bool reports_;
    FrameWait waitForFrame_;
};

bool readyLineCame(pid_t, int readyEnd) {
    return readLine(readyEnd).has_value();
}

// A home whose machine file holds the default names: the game then starts at its title.
bool registerHome(const fs::path& home) {
    fs::remove_all(home);
    fs::create_directories(home);
    const pid_t pid =
        start({KORVA_PROGRAM, "--headless", "--data", KORVA_DEMO_DIR, "--drive", "/dev/null"},
              {{"KORVA_HOME", home.string()}}, nullptr);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

struct Times {
    std::vector<double> ms;
    std::vector<double> rss;

    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    double medianMs() const { return median(ms); }
    double least() const { return *std::min_element(ms.begin(), ms.end()); }
    double most() const { return *std::max_element(ms.begin(), ms.end()); }
    double medianRss() const { return median(rss); }
};

void printRatio(const char* what, double ratio, double goal) {
    std::printf("%-40s %6.2f  goal <= %.1f: %s\n", what, ratio, goal,
                ratio <= goal ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    const int starts = argc > 1 ? std::atoi(argv[1]) : 10;
    if (starts < 1) {
        std::fprintf(stderr, "usage: startup_bench [N]\n");
        return 2;
    }
    const PrivateDisplay display;
    if (display.name().empty()) {
        std::fprintf(stderr, "startup_bench: Xvfb did not start\n");
        return 1;
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("korva-startup-bench-" + std::to_string(getpid()));
    const fs::path home = scratch / "home";
    const fs::path peerGame = scratch / "peer";
    const std::string readyFd = std::to_string(kReadyFd);
    const Environment shown = {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}};
    Environment gameEnvironment = shown;
    gameEnvironment.insert(gameEnvironment.end(), {{"SDL_AUDIODRIVER", "disk"},
                                                   {"SDL_DISKAUDIOFILE", "/dev/null"},
                                                   {"KORVA_HOME", home.string()}});
    Environment peerEnvironment = shown;
    peerEnvironment.push_back({"SDL_AUDIODRIVER", "dummy"});

    std::vector<Program> programs = {
        {"korva to its interactive title",
         {KORVA_PROGRAM, "--data", KORVA_DEMO_DIR, "--ready-fd", readyFd},
         gameEnvironment,
         true,
         readyLineCame},
        {"bare SDL window, same hints (floor)",
         {BARE_WINDOW_PROGRAM, "--ready-fd", readyFd},
         shown,
         true,
         readyLineCame},
    };
    ScreenWatch watch(display.name());
    const std::vector<std::string> peerArgv = {kPeerProgram, "--root", peerGame.string(), "--font",
                                               kPeerFont};
    const bool withPeer = access(kPeerProgram, X_OK) == 0 && access(kPeerFont, R_OK) == 0;
    if (!withPeer) {
        std::printf("ONScripter left out: not installed (scripts/install-deps --bench)\n");
    } else if (!watch.connected() || !writePeerGame(peerGame)) {
        std::fprintf(stderr, "startup_bench: cannot set up the peer's game\n");
        return 1;
    } else {
        // The picture the peer settles on, from one start left to settle.
        const pid_t pid = start(peerArgv, peerEnvironment, nullptr);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const bool remembered = watch.remember();
        stop(pid);
        if (!remembered) {
            std::fprintf(stderr, "startup_bench: ONScripter showed no window\n");
            return 1;
        }
        programs.push_back(
            {"ONScripter, one picture and a line (peer)", peerArgv, peerEnvironment, false,
             [&watch](pid_t, int) {
                 return watch.waitFor(
                     std::chrono::duration_cast<std::chrono::milliseconds>(kReadyTimeout));
             }});
    }

    std::vector<Times> times(programs.size());
    for (int round = 0; round <= starts; ++round) {
        if (!registerHome(home)) {
            std::fprintf(stderr, "startup_bench: korva could not register a player\n");
            return 1;
        }
        // Turning the order every round evens out whatever the previous start leaves.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = (turn + static_cast<std::size_t>(round)) % programs.size();
            const std::optional<StartFigures> figures = programs[which].startOnce();
            if (!figures) {
                std::fprintf(stderr, "startup_bench: %s: no first frame\n",
                             programs[which].name().c_str());
                fs::remove_all(scratch);
                return 1;
            }
            if (round == 0) continue;  // the warm-up
            times[which].ms.push_back(figures->ms);
            times[which].rss.push_back(figures->rssMegabytes);
        }
    }
    fs::remove_all(scratch);

    std::printf("start-up to the first frame on the screen, %d starts each under Xvfb\n", starts);
    std::printf("%-44s %10s %10s %10s %10s\n", "", "median ms", "min ms", "max ms", "RSS MB");
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("%-44s %10.1f %10.1f %10.1f %10.1f\n", programs[i].name().c_str(),
                    times[i].medianMs(), times[i].least(), times[i].most(), times[i].medianRss());
    }
    const double game = times[0].medianMs();
    printRatio("ratio korva / bare window:", game / times[1].medianMs(), 2.0);
    if (times.size() > 2) printRatio("ratio korva / ONScripter:", game / times[2].medianMs(), 1.0);
    return 0;
}

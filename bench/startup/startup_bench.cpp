// Start-up of the real program to an interactive title under a private Xvfb, beside a
// bare SDL program that opens the same window and presents one frame (bare_window),
// measured in the same run. Each start is timed from just before the program is
// started to the moment it reports, on the pipe given with --ready-fd, that its first
// frame has reached the display server. For the game that is the first frame once
// start-up is over: the title, taking clicks, with the start-up logo over its middle
// for the logo's fixed 750 ms.
//
// Every game start gets a fresh home, registered beforehand by a headless run, so that
// it comes up at the title and not at the first run's name entry. Starts of the two
// programs alternate; one of each first warms the file caches and is not counted.
//
// startup_bench [N]: N timed starts of each program (10 by default).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Environment = std::vector<std::pair<std::string, std::string>>;

// The descriptor a started program writes its line to.
constexpr int kReadyFd = 3;
constexpr auto kReadyTimeout = std::chrono::seconds(30);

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

// Milliseconds from starting the program to its line on the ready pipe; nothing when
// it never wrote one.
std::optional<double> timeStart(const std::vector<std::string>& argv,
                                const Environment& environment) {
    int readyEnd = -1;
    const auto begin = Clock::now();
    const pid_t pid = start(argv, environment, &readyEnd);
    if (pid < 0) return std::nullopt;
    const std::optional<std::string> line = readLine(readyEnd);
    const auto end = Clock::now();
    close(readyEnd);
    stop(pid);
    if (!line) return std::nullopt;
    return std::chrono::duration<double, std::milli>(end - begin).count();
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
    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double least() const { return *std::min_element(ms.begin(), ms.end()); }
    double most() const { return *std::max_element(ms.begin(), ms.end()); }
};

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
    const fs::path home =
        fs::temp_directory_path() / ("korva-startup-bench-" + std::to_string(getpid()));
    const std::vector<std::string> bare = {BARE_WINDOW_PROGRAM, "--ready-fd",
                                           std::to_string(kReadyFd)};
    const std::vector<std::string> game = {KORVA_PROGRAM, "--data", KORVA_DEMO_DIR, "--ready-fd",
                                           std::to_string(kReadyFd)};
    const Environment bareEnvironment = {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}};
    Environment gameEnvironment = bareEnvironment;
    gameEnvironment.push_back({"SDL_AUDIODRIVER", "dummy"});
    gameEnvironment.push_back({"KORVA_HOME", home.string()});

    Times bareTimes, gameTimes;
    for (int round = 0; round <= starts; ++round) {
        if (!registerHome(home)) {
            std::fprintf(stderr, "startup_bench: korva could not register a player\n");
            return 1;
        }
        // Alternating which goes first evens out whatever the previous start leaves.
        const bool gameFirst = round % 2 == 1;
        std::optional<double> bareMs, gameMs;
        if (gameFirst) gameMs = timeStart(game, gameEnvironment);
        bareMs = timeStart(bare, bareEnvironment);
        if (!gameFirst) gameMs = timeStart(game, gameEnvironment);
        if (!bareMs || !gameMs) {
            std::fprintf(stderr, "startup_bench: %s never reported its first frame\n",
                         bareMs ? "korva" : "bare_window");
            fs::remove_all(home);
            return 1;
        }
        if (round == 0) continue;  // the warm-up
        bareTimes.ms.push_back(*bareMs);
        gameTimes.ms.push_back(*gameMs);
    }
    fs::remove_all(home);

    std::printf("start-up to the first frame on the screen, %d starts each under Xvfb\n", starts);
    std::printf("%-40s %10s %10s %10s\n", "", "median ms", "min ms", "max ms");
    std::printf("%-40s %10.1f %10.1f %10.1f\n", "korva to its interactive title",
                gameTimes.median(), gameTimes.least(), gameTimes.most());
    std::printf("%-40s %10.1f %10.1f %10.1f\n", "bare SDL window, one frame (peer)",
                bareTimes.median(), bareTimes.least(), bareTimes.most());
    const double ratio = gameTimes.median() / bareTimes.median();
    std::printf("ratio korva / bare window: %.2f\n", ratio);
    std::printf("goal: ratio <= 1.5: %s\n", ratio <= 1.5 ? "met" : "NOT met");
    return 0;
}

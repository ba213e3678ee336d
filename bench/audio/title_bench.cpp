// The real program idling on its title screen: resident memory and CPU, with MIDI
// music playing and, as its peer in the same run, with music switched off. Runs the
// game on SDL's dummy video and audio drivers, so no display or sound card is needed
// (the dummy audio driver still asks for sound at the real rate).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/machine_file.h"

namespace {

struct Figures {
    double rssMegabytes = 0;
    double cpuPercent = 0;
};

double readRssMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// User plus system time in clock ticks.
long readCpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::size_t at = text.rfind(')');
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; at != std::string::npos && index <= 15; ++index) {
        const std::size_t next = text.find(' ', at + 2);
        field = text.substr(at + 2, next - at - 2);
        if (index == 14) utime = std::stol(field);
        if (index == 15) stime = std::stol(field);
        at = next - 1;
    }
    return utime + stime;
}

Figures runTitle(int bgmMode, std::chrono::seconds settle, std::chrono::seconds idle) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("korva-title-bench-" + std::to_string(bgmMode));
    std::filesystem::remove_all(home);
    MachineRecord record;
    record.surname = "A";
    record.givenName = "B";
    record.bgmMode = bgmMode;
    CreateMachineFile(home / "Korva.dat", record);
    record.lastFile.clear();
    WriteMachineFile(home / "Korva.dat", record);

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("KORVA_HOME", home.c_str(), 1);
        std::freopen("/dev/null", "w", stderr);
        execl(KORVA_PROGRAM, KORVA_PROGRAM, "--data", KORVA_DEMO_DIR, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(settle);
    Figures figures;
    figures.rssMegabytes = readRssMegabytes(pid);
    const long before = readCpuTicks(pid);
    std::this_thread::sleep_for(idle);
    const long ticks = readCpuTicks(pid) - before;
    figures.cpuPercent = 100.0 * static_cast<double>(ticks) /
                         static_cast<double>(sysconf(_SC_CLK_TCK)) /
                         static_cast<double>(idle.count());
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(home);
    return figures;
}

}  // namespace

int main() {
    constexpr auto settle = std::chrono::seconds(6);
    constexpr auto idle = std::chrono::seconds(20);
    const Figures music = runTitle(2, settle, idle);
    const Figures quiet = runTitle(0, settle, idle);
    std::printf("title screen, %lld s after start, then %lld s idle\n",
                static_cast<long long>(settle.count()), static_cast<long long>(idle.count()));
    std::printf("%-24s %10s %16s\n", "", "RSS MB", "CPU % of a core");
    std::printf("%-24s %10.1f %16.2f\n", "MIDI music playing", music.rssMegabytes,
                music.cpuPercent);
    std::printf("%-24s %10.1f %16.2f\n", "music off (peer)", quiet.rssMegabytes, quiet.cpuPercent);
    std::printf("ratio music / off: RSS %.2f, CPU %.2f\n", music.rssMegabytes / quiet.rssMegabytes,
                music.cpuPercent / quiet.cpuPercent);
    std::printf("goals: RSS <= 150 MB: %s; CPU <= 3 %%: %s\n",
                music.rssMegabytes <= 150 ? "met" : "NOT met",
                music.cpuPercent <= 3 ? "met" : "NOT met");
    return 0;
}

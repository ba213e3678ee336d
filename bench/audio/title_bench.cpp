// SPDX-License-Identifier: GPL-3.0-or-later
// The real program idling on its title screen: resident memory and CPU, with MIDI
// music playing and, as its peer in the same run, with music switched off; and how long
// after the start the title music is first heard. Runs the game on SDL's dummy video
// driver and its disk audio driver, which asks for sound at the real rate and writes it
// to a file, so no display or sound card is needed: the first sound is the moment the
// first sample that is not silence arrives in that file.
//
// title_bench [SOUNDFONT...]: one music run with each soundfont given (through
// SDL_SOUNDFONTS), or with the one the game finds by itself.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/machine_file.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double rssMegabytes = 0;
    double cpuPercent = 0;
    std::optional<double> firstSoundSeconds;  // none: nothing was heard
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

// Whether the sound written to `file` so far holds anything but silence; `checked`
// is how many bytes earlier calls have looked at.
bool soundHeard(const std::filesystem::path& file, std::uintmax_t& checked) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(checked));
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        checked += got;
        // Signed 16-bit samples: silence is all zero bytes.
        if (std::any_of(block, block + got, [](char b) { return b != 0; })) return true;
    }
    return false;
}

// With `soundFont` empty, the game finds its own. The figures are read `settle` after
// the start or, when music is heard later than that, once it is.
Figures runTitle(int bgmMode, const std::string& soundFont, std::chrono::seconds settle,
                 std::chrono::seconds idle) {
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

    const std::filesystem::path sound = home / "sound.raw";
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
        setenv("KORVA_HOME", home.c_str(), 1);
        if (!soundFont.empty()) setenv("SDL_SOUNDFONTS", soundFont.c_str(), 1);
        std::freopen("/dev/null", "w", stderr);
        execl(KORVA_PROGRAM, KORVA_PROGRAM, "--data", KORVA_DEMO_DIR, static_cast<char*>(nullptr));
        _exit(127);
    }
    Figures figures;
    std::uintmax_t checked = 0;
    const bool music = bgmMode != 0;
    for (auto now = Clock::now(); now - start < std::chrono::seconds(60); now = Clock::now()) {
        if (!figures.firstSoundSeconds && soundHeard(sound, checked))
            figures.firstSoundSeconds = std::chrono::duration<double>(now - start).count();
        if (now - start >= settle && (figures.firstSoundSeconds || !music)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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

void printRow(const std::string& name, const Figures& figures, const Figures* peer) {
    std::printf("%-34s %8.1f %8.2f", name.c_str(), figures.rssMegabytes, figures.cpuPercent);
    if (figures.firstSoundSeconds)
        std::printf(" %13.2f", *figures.firstSoundSeconds);
    else
        std::printf(" %13s", "none");
    if (peer) {
        std::printf(" %6.2f %6.2f %9s %9s", figures.rssMegabytes / peer->rssMegabytes,
                    figures.cpuPercent / peer->cpuPercent,
                    figures.rssMegabytes <= 60 ? "met" : "NOT met",
                    figures.cpuPercent <= 3 ? "met" : "NOT met");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    constexpr auto settle = std::chrono::seconds(6);
    constexpr auto idle = std::chrono::seconds(20);
    std::vector<std::string> soundFonts(argv + 1, argv + argc);
    if (soundFonts.empty()) soundFonts.push_back("");
    std::vector<Figures> music;
    for (const std::string& soundFont : soundFonts)
        music.push_back(runTitle(2, soundFont, settle, idle));
    const Figures quiet = runTitle(0, "", settle, idle);

    std::printf("title screen, %lld s after start (or once music is heard), then %lld s idle\n",
                static_cast<long long>(settle.count()), static_cast<long long>(idle.count()));
    std::printf("%-34s %8s %8s %13s %6s %6s %9s %9s\n", "MIDI music with", "RSS MB", "CPU %",
                "first sound s", "RSS/x", "CPU/x", "<=60 MB", "CPU <=3%");
    for (std::size_t i = 0; i < soundFonts.size(); ++i) {
        const std::string name = soundFonts[i].empty()
                                     ? "the game's soundfont"
                                     : std::filesystem::path(soundFonts[i]).filename().string();
        printRow(name, music[i], &quiet);
    }
    printRow("x: music off (peer)", quiet, nullptr);
    return 0;
}

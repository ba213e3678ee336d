// SPDX-License-Identifier: GPL-3.0-or-later
// A MIDI track change while music plays, as the game's thread pays for it: through the
// device's one synthesizer, and through SDL_mixer's own MIDI player, which builds a
// synthesizer and loads the soundfont for every file. Also the whole process's CPU
// time per change, which shows whether a soundfont was loaded again.
//
// Run with SDL_AUDIODRIVER=dummy where there is no sound card.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/mixer_media_device.h"
#include "platform/audio/sound_font_finder.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/message_target.h"

namespace {

using Seconds = std::chrono::duration<double>;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Figures {
    std::vector<double> gameThread;  // seconds per change
    double cpuPerChange = 0;
    double median() {
        std::sort(gameThread.begin(), gameThread.end());
        return gameThread[gameThread.size() / 2];
    }
    double worst() const { return *std::max_element(gameThread.begin(), gameThread.end()); }
};

class Listener final : public platform::MessageTarget {
  public:
    using MessageTarget::MessageTarget;
};

// Changes track `changes` times, letting each piece play `playFor` before the next.
template <typename Change>
Figures measure(int changes, std::chrono::milliseconds playFor, platform::EventLoop& loop,
                Change change) {
    Figures figures;
    const double cpuBefore = processCpuSeconds();
    for (int i = 0; i < changes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        change(i);
        figures.gameThread.push_back(Seconds(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(playFor);
        loop.runUntilIdle();
    }
    figures.cpuPerChange = (processCpuSeconds() - cpuBefore) / changes;
    return figures;
}

}  // namespace

int main() {
    std::vector<std::string> pieces;
    for (const auto& entry : std::filesystem::directory_iterator(KORVA_DEMO_DIR "/midi"))
        pieces.push_back(entry.path().string());
    std::sort(pieces.begin(), pieces.end());
    const std::optional<std::string> font = platform::findSoundFont();
    if (pieces.empty() || !font) {
        std::fprintf(stderr, "needs the demo's MIDI files and a General MIDI soundfont\n");
        return 1;
    }

    platform::RealClock clock;
    platform::EventLoop loop(clock);
    Listener window(loop);
    platform::MixerMediaDevice device(loop);
    if (device.midiOutputs() == 0) {
        std::fprintf(stderr, "no audio device (try SDL_AUDIODRIVER=dummy)\n");
        return 1;
    }

    // The first music: it opens at once and sounds when the soundfont is ready.
    const auto start = std::chrono::steady_clock::now();
    device.open(pieces[0]);
    device.play(&window, platform::PlayRepeat::Once);
    const double firstOpen = Seconds(std::chrono::steady_clock::now() - start).count();
    while (device.position() <= 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double firstSound = Seconds(std::chrono::steady_clock::now() - start).count();

    // Every piece once, so that each change below goes to a piece already prepared
    // and the CPU figure is the change's own.
    for (const std::string& piece : pieces) {
        device.open(piece);
        device.play(&window, platform::PlayRepeat::Once);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const int changes = 3 * static_cast<int>(pieces.size());
    Figures shared = measure(changes, std::chrono::milliseconds(200), loop, [&](int i) {
        device.open(pieces[static_cast<std::size_t>(i) % pieces.size()]);
        device.play(&window, platform::PlayRepeat::Once);
    });
    device.close();

    // SDL_mixer's own MIDI music on the same open audio device.
    Mix_SetSoundFonts(font->c_str());
    Mix_Init(MIX_INIT_MID);
    Mix_Music* music = nullptr;
    Figures perFile = measure(5, std::chrono::milliseconds(200), loop, [&](int i) {
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        music = Mix_LoadMUS(pieces[static_cast<std::size_t>(i) % pieces.size()].c_str());
        if (music) Mix_PlayMusic(music, 0);
    });
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);

    std::printf("soundfont: %s\n", font->c_str());
    std::printf("first music: open %.2f ms on the game's thread, sounding after %.2f s\n",
                firstOpen * 1e3, firstSound);
    std::printf("%-34s %12s %12s %14s\n", "MIDI track change while playing", "median ms",
                "worst ms", "CPU s/change");
    std::printf("%-34s %12.3f %12.3f %14.4f\n", "one synthesizer for the run",
                shared.median() * 1e3, shared.worst() * 1e3, shared.cpuPerChange);
    std::printf("%-34s %12.3f %12.3f %14.4f\n", "a synthesizer per file (SDL_mixer)",
                perFile.median() * 1e3, perFile.worst() * 1e3, perFile.cpuPerChange);
    std::printf("ratio per file / one synthesizer: game's thread %.0fx (worst %.0fx), CPU %.0fx\n",
                perFile.median() / shared.median(), perFile.worst() / shared.worst(),
                perFile.cpuPerChange / shared.cpuPerChange);
    std::printf("goal: <= 5 ms on the game's thread: %s\n",
                shared.worst() <= 0.005 ? "met" : "NOT met");
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pict_app.h"

namespace platform {
class Host;
class MediaDevice;
class PlayJournal;
}  // namespace platform

// The whole game booted on a host, for the program and for tests alike: the data
// folder and the user's folders are found from the options and the environment, the
// application is started, and the session lives until the game is closed. It owns the
// sound device the game plays on.
class GameSession {
  public:
    enum class Sound {
        // Plays on the host loop's clock and is heard nowhere: runs without a display
        // and tests stay deterministic.
        Virtual,
        // The sound card; silence when there is none.
        Speakers,
    };

    struct Options {
        std::optional<std::filesystem::path> dataFolder;  // --data; else the usual search
        std::vector<std::string> operands;                // a saved game to open
        MessageReporter* reporter = nullptr;              // null: message boxes
        Sound sound = Sound::Virtual;
        FirstRun firstRun = FirstRun::AskThePlayer;
        bool startupLogo = true;
        std::size_t pictureCacheBytes = 0;       // as in StartOptions
        platform::TextRenderer* text = nullptr;  // as in StartOptions
        // Saves made at any moment: the journal of the play and the autosave. Plays
        // that never save (the route coverage) do without them and their cost.
        bool savesAnywhere = true;
    };

    // Why the game did not start.
    struct BootFailure {
        std::string message;
        // The same for a box on the screen, in the player's language (CP932).
        std::string playerMessage;
        // Another copy runs: the player has its window already, so nothing more is
        // shown; any other failure is worth a message box.
        bool anotherCopyRuns = false;
    };

    // Null, with the failure, when the game cannot start: no data folder, or another
    // copy runs.
    static std::unique_ptr<GameSession> Boot(platform::Host& host, Options options,
                                             BootFailure& failure);
    ~GameSession();

    CPictApp& App() { return *app_; }
    CPictView& View() { return *app_->View(); }
    platform::MediaDevice& SoundDevice() { return *sound_; }

  private:
    GameSession(std::unique_ptr<platform::PlayJournal> journal,
                std::unique_ptr<platform::MediaDevice> sound, std::unique_ptr<CPictApp> app);

    // Declared first: the game's player holds on to the device, and the game and the
    // device to the journal, until the game is gone.
    std::unique_ptr<platform::PlayJournal> journal_;
    std::unique_ptr<platform::MediaDevice> sound_;
    std::unique_ptr<CPictApp> app_;
};

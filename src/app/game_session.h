#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pict_app.h"

namespace platform {
class Host;
}

// The whole game booted on a host, for the program and for tests alike: the data
// folder and the user's folders are found from the options and the environment, the
// application is started, and the session lives until the game is closed.
class GameSession {
  public:
    struct Options {
        std::optional<std::filesystem::path> dataFolder;  // --data; else the usual search
        std::vector<std::string> operands;                // a saved game to open
        MessageReporter* reporter = nullptr;              // null: message boxes
        MusicFactory music;                               // null: silence
    };

    // Null with a message in error when the game cannot start: no data folder, or
    // another copy runs.
    static std::unique_ptr<GameSession> Boot(platform::Host& host, Options options,
                                             std::string& error);
    ~GameSession();

    CPictApp& App() { return *app_; }
    CPictView& View() { return *app_->View(); }

  private:
    explicit GameSession(std::unique_ptr<CPictApp> app) : app_(std::move(app)) {}
    std::unique_ptr<CPictApp> app_;
};

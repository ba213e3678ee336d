// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/drive/game_drive_target.h"
#include "platform/gfx/bitmap.h"
#include "platform/host/headless_host.h"

class CPictApp;
class CPictView;
class CPictDoc;

namespace platform {
class FakeMediaDevice;
}

namespace harness {

// The demo data set the build made, from KORVA_BINARY_DIR.
std::filesystem::path DemoDataFolder();

// The whole game booted on a headless host with a private temporary home (its own
// settings, machine file and saves), virtual time and the virtual sound device: a test
// plays it by windows and client coordinates, as a player would, and reads the game
// state, the windows and the desktop's pixels.
class GameHarness {
  public:
    struct Options {
        std::optional<std::filesystem::path> dataFolder;  // default: the demo data set
        std::vector<std::string> operands;                // a saved game to open
        // Files to put into the home before the game starts (settings, machine file),
        // relative path and contents.
        std::vector<std::pair<std::string, std::string>> homeFiles;
        platform::Size desktopSize = platform::Desktop::kDefaultSize;
        // A home without a machine file plays the first run's notice and name entry;
        // by default it is registered under the default names, straight to the title.
        bool firstRun = false;
        // The start-up logo over the frame for its first 750 ms; off by default, so
        // that the title takes clicks at once.
        bool startupLogo = false;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // False when the game did not start; startError() then says why.
    bool started() const { return started_; }
    std::string startError() const { return errors_.str(); }

    void advance(platform::Millis ms);
    // Client coordinates of the window with that settings section (VIEW for the game's
    // picture area); false when there is no such window.
    bool click(const std::string& section, platform::Point client);
    bool press(const std::string& section, platform::Point client);
    bool release(const std::string& section, platform::Point client);
    void clickDesktop(platform::Point desktop);
    // A key as a drive file writes it: "Enter", "Ctrl+O". False for a name it does not know.
    bool key(const std::string& chord);
    void type(const std::string& utf8);
    // For the next message box or file dialog that waits; unused ones are dropped.
    void answerNextMessageBox(platform::MessageBoxAnswer answer);
    void chooseNextFile(const std::filesystem::path& path);

    drive::DriveSnapshot state();
    // The window's state, or nullopt when there is no window with that section.
    std::optional<drive::WindowFields> window(const std::string& section);
    const platform::Bitmap& picture() { return host_.picture(); }
    // A pixel of the desktop picture at client coordinates of a window.
    platform::Color pixel(const std::string& section, platform::Point client);

    // Starts the segment of today's script of a character (its header line's name,
    // CP932) as the day flow does, and runs its first step. False when the title still
    // shows or the day's script or the segment is missing.
    bool startSegment(int character, std::string_view segment);

    // Ends the game as the close box would, writing what it writes on exit; app(),
    // view() and document() are gone afterwards.
    void quit();

    const std::filesystem::path& home() const { return home_; }
    platform::HeadlessHost& host() { return host_; }
    CPictApp& app();
    CPictView& view();
    CPictDoc& document();
    // The virtual sound device the game plays on.
    platform::FakeMediaDevice& soundDevice();

  private:
    std::filesystem::path home_;
    std::optional<std::string> previousHome_;
    platform::HeadlessHost host_;
    std::ostringstream errors_;
    std::unique_ptr<drive::GameDriveTarget> target_;
    bool started_ = false;
};

}  // namespace harness

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <memory>
#include <ostream>
#include <string>

#include "app/drive/drive_target.h"
#include "app/game_session.h"

namespace platform {
class HeadlessHost;
class Window;
}  // namespace platform

namespace drive {

// The whole game on a headless host, as a drive target. Modal boxes and file dialogs
// that wait get, in turn, an answer given ahead of them, or else the drive's next
// commands; with neither they give up as Esc would.
class GameDriveTarget final : public DriveTarget {
  public:
    static constexpr const char* kViewSection = "VIEW";

    // Start-up failures are written to errors, which must outlive the target.
    GameDriveTarget(platform::HeadlessHost& host, GameSession::Options options,
                    std::ostream& errors);
    ~GameDriveTarget() override;

    bool start(std::function<bool()> whileWaiting) override;
    bool running() const override;
    void advance(platform::Millis ms) override;
    bool pointer(PointerAction action, const std::optional<std::string>& window,
                 platform::Point point) override;
    void key(const KeyChord& chord) override;
    void type(const std::string& utf8) override;
    void answerMessageBox(platform::MessageBoxAnswer answer) override;
    void chooseFile(const std::string& path) override;
    bool saveShot(const std::string& path) override;
    bool playSegment(int character, int day, const std::string& name, std::string& why) override;
    DriveSnapshot snapshot() override;
    int finish() override;

    // The window with that settings section (VIEW: the game's picture area), or null.
    const platform::Window* windowFor(const std::string& section) const;
    GameSession* session() const { return session_.get(); }
    platform::HeadlessHost& host() const { return host_; }

  private:
    void armWaiting();
    void serveWaiting();
    bool answerWaitingWindow();

    platform::HeadlessHost& host_;
    GameSession::Options options_;
    std::ostream& errors_;
    std::unique_ptr<GameSession> session_;
    std::function<bool()> whileWaiting_;
    bool booting_ = false;
    bool armed_ = false;
    bool driveExhausted_ = false;
    std::deque<platform::MessageBoxAnswer> answers_;
    std::deque<std::string> files_;
    std::string lastMessageBox_;  // UTF-8
};

}  // namespace drive

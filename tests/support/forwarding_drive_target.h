// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/drive/game_drive_target.h"

// A drive target that hands every command on to the game's own, for a test that
// watches or adds to some of them.
class ForwardingDriveTarget : public drive::DriveTarget {
  public:
    // `game` may be made after this base (a member of the test's target): it is only
    // used once the drive runs.
    explicit ForwardingDriveTarget(drive::GameDriveTarget& game) : game_(game) {}

    bool start(std::function<bool()> whileWaiting) override {
        return game_.start(std::move(whileWaiting));
    }
    bool running() const override { return game_.running(); }
    void advance(platform::Millis ms) override { game_.advance(ms); }
    bool pointer(drive::PointerAction action, const std::optional<std::string>& window,
                 platform::Point point) override {
        return game_.pointer(action, window, point);
    }
    void key(const drive::KeyChord& chord) override { game_.key(chord); }
    void type(const std::string& utf8) override { game_.type(utf8); }
    void answerMessageBox(platform::MessageBoxAnswer answer) override {
        game_.answerMessageBox(answer);
    }
    void chooseFile(const std::string& path) override { game_.chooseFile(path); }
    bool saveShot(const std::string& path) override { return game_.saveShot(path); }
    bool playSegment(int character, int day, const std::string& name, std::string& why) override {
        return game_.playSegment(character, day, name, why);
    }
    drive::DriveSnapshot snapshot() override { return game_.snapshot(); }
    int finish() override { return game_.finish(); }

  protected:
    drive::GameDriveTarget& game_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
class Settings;
}

// How fast the message window draws a line: at its own pace of one character a tick,
// several characters a tick, or the whole line at once.
enum class TextSpeed { AsWritten = 0, Fast = 1, Instant = 2 };

// The comforts a player may switch on, kept in the settings' OPTIONS section. Every
// default leaves the game as it always played: text at its own pace, no skipping, no
// advancing by itself, full volumes, the window fitted to the screen (or as the command
// line made it), smooth enlarging between whole scales, Escape closing nothing.
struct PlayerOptions {
    static constexpr int kMinAutoDelay = 500;
    static constexpr int kMaxAutoDelay = 10'000;
    static constexpr int kMaxVolume = 100;
    static constexpr int kFitScale = 0;  // the window fills the screen
    static constexpr int kMinScale = kFitScale;
    static constexpr int kMaxScale = 4;

    TextSpeed textSpeed = TextSpeed::AsWritten;
    // Lines read in an earlier play may be skipped: held Ctrl, or the skip toggle.
    bool skipRead = false;
    bool autoAdvance = false;
    int autoDelay = 2'000;  // ms a finished line stands before it advances by itself
    int musicVolume = kMaxVolume;
    int voiceVolume = kMaxVolume;
    bool fullScreen = false;
    int scale = kFitScale;
    // Play by keyboard: Escape closes a panel that has a close box, as the box does.
    bool keyboardPlay = false;
    // Enlarged by repeating pixels at every scale, not only at whole ones.
    bool sharpPixels = false;

    bool operator==(const PlayerOptions&) const = default;

    // A missing entry, or one holding what no option can be, gives that option's default.
    static PlayerOptions Load(const platform::Settings& settings);
    // False when an entry could not be stored; the file is written with the settings.
    bool Store(platform::Settings& settings) const;
};

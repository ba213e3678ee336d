// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_options.h"

#include <string_view>

#include "platform/sys/settings.h"

namespace {

// Carries the player's options to and from one section of the settings store. Loading builds a
// default PlayerOptions as the source of fallbacks and passes each entry through a range check, so
// one damaged entry does not affect the others. Storing writes the same entry names but checks no
// ranges, so an out-of-range member comes back as its default at the next load.
constexpr std::string_view kSection = "OPTIONS";

// A value outside [low, high] is damaged: it gives the fallback.
int Ranged(const platform::Settings& settings, std::string_view entry, int low, int high,
           int fallback) {
    const int value = settings.integer(kSection, entry, fallback);
    return value >= low && value <= high ? value : fallback;
}

// A stored 2 is damage and gives the fallback; it does not count as true.
bool Flag(const platform::Settings& settings, std::string_view entry, bool fallback) {
    return Ranged(settings, entry, 0, 1, fallback ? 1 : 0) == 1;
}

}  // namespace

PlayerOptions PlayerOptions::Load(const platform::Settings& settings) {
    const PlayerOptions d;
    PlayerOptions o;
    // The check comes before the cast, and its bounds rely on the enumerators being contiguous: 0
    // to 2 pass, 3 gives AsWritten.
    o.textSpeed = static_cast<TextSpeed>(
        Ranged(settings, "TextSpeed", static_cast<int>(TextSpeed::AsWritten),
               static_cast<int>(TextSpeed::Instant), static_cast<int>(d.textSpeed)));
    o.skipRead = Flag(settings, "SkipRead", d.skipRead);
    o.autoAdvance = Flag(settings, "AutoAdvance", d.autoAdvance);
    // Nothing is clamped to the nearest bound: 499 gives 2000, not 500.
    o.autoDelay = Ranged(settings, "AutoDelay", kMinAutoDelay, kMaxAutoDelay, d.autoDelay);
    o.musicVolume = Ranged(settings, "MusicVolume", 0, kMaxVolume, d.musicVolume);
    o.voiceVolume = Ranged(settings, "VoiceVolume", 0, kMaxVolume, d.voiceVolume);
    o.fullScreen = Flag(settings, "FullScreen", d.fullScreen);
    o.scale = Ranged(settings, "Scale", kMinScale, kMaxScale, d.scale);
    o.keyboardPlay = Flag(settings, "KeyboardPlay", d.keyboardPlay);
    o.sharpPixels = Flag(settings, "SharpPixels", d.sharpPixels);
    return o;
}

bool PlayerOptions::Store(platform::Settings& settings) const {
    bool stored = settings.setInteger(kSection, "TextSpeed", static_cast<int>(textSpeed));
    // The call stands left of && so that it still runs after an earlier entry failed.
    stored = settings.setInteger(kSection, "SkipRead", skipRead ? 1 : 0) && stored;
    stored = settings.setInteger(kSection, "AutoAdvance", autoAdvance ? 1 : 0) && stored;
    stored = settings.setInteger(kSection, "AutoDelay", autoDelay) && stored;
    stored = settings.setInteger(kSection, "MusicVolume", musicVolume) && stored;
    stored = settings.setInteger(kSection, "VoiceVolume", voiceVolume) && stored;
    stored = settings.setInteger(kSection, "FullScreen", fullScreen ? 1 : 0) && stored;
    stored = settings.setInteger(kSection, "Scale", scale) && stored;
    stored = settings.setInteger(kSection, "KeyboardPlay", keyboardPlay ? 1 : 0) && stored;
    stored = settings.setInteger(kSection, "SharpPixels", sharpPixels ? 1 : 0) && stored;
    return stored;
}

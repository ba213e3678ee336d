// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/fake_media_device.h"

#include <algorithm>

#include "platform/core/event_loop.h"

namespace platform {

namespace {

// Imitates a sound device without making sound: opening a file fixes its play length, playing
// starts a timer of that length, and the timer either restarts a repeating play or ends it. Ends
// of a play go through endPlay, which posts the result to the target given to play.
constexpr TimerId kEndOfPlayTimer = 1;

}  // namespace

FakeMediaDevice::FakeMediaDevice(EventLoop& loop, int waveOutputs, int midiOutputs)
    : MessageTarget(loop), waveOutputs_(waveOutputs), midiOutputs_(midiOutputs) {}

bool FakeMediaDevice::open(const std::string& path) {
    // Runs before the new file is examined, so a failed open also aborts the old play and leaves
    // nothing open.
    closeFile();
    const MediaKind kind = mediaKindOfFile(path);
    std::optional<Millis> playLength;
    if (kind == MediaKind::Wave && waveOutputs_ > 0) playLength = waveLengthOfFile(path);
    if (kind == MediaKind::Midi && midiOutputs_ > 0) playLength = kNominalMidiLength;
    if (!playLength) {
        calls_.push_back("open-failed " + path);
        return false;
    }
    calls_.push_back("open " + path);
    path_ = path;
    kind_ = kind;
    playLength_ = *playLength;
    return true;
}

void FakeMediaDevice::play(MessageTarget* notify, PlayRepeat repeat) {
    calls_.push_back(repeat == PlayRepeat::Forever ? "play repeating" : "play");
    if (!isOpen()) return;
    // Must precede the new notifyTarget_, so that Aborted goes to the target of the play being
    // replaced.
    if (playing_) endPlay(PlayEnd::Aborted);
    notifyTarget_ = notify ? notify->targetId() : 0;
    playing_ = true;
    repeating_ = repeat == PlayRepeat::Forever && playLength_ > 0;
    startedAt_ = loop().now();
    if (playLength_ > 0) {
        setTimer(kEndOfPlayTimer, playLength_);
    } else {
        // With no length there is nothing to time, so even a repeating play completes at once.
        endPlay(PlayEnd::Completed);
    }
}

void FakeMediaDevice::stop() {
    calls_.push_back("stop");
    if (playing_) endPlay(PlayEnd::Aborted);
}

void FakeMediaDevice::close() {
    calls_.push_back("close");
    closeFile();
}

Millis FakeMediaDevice::position() const {
    if (kind_ != MediaKind::Wave) return -1;
    // The clock may pass the end before the timer is handled: 1200 ms into a 1000 ms file reads as
    // 1000.
    return playing_ ? std::min(loop().now() - startedAt_, playLength_) : restingPosition_;
}

Millis FakeMediaDevice::length() const {
    return kind_ == MediaKind::Wave ? playLength_ : -1;
}

void FakeMediaDevice::onTimer(TimerId id) {
    if (id != kEndOfPlayTimer || !playing_) return;
    if (repeating_) {
        startedAt_ = loop().now();  // straight back to the start; the timer runs on
        return;
    }
    endPlay(PlayEnd::Completed);
}

void FakeMediaDevice::endPlay(PlayEnd end) {
    killTimer(kEndOfPlayTimer);
    // Read while playing_ is still true; afterwards position() would only return the old resting
    // position.
    restingPosition_ = position();
    playing_ = false;
    if (notifyTarget_ != 0) {
        // Addressed by id: the window that asked may be gone by the time this runs.
        loop().postFromAnyThread(notifyTarget_,
                                 {kMediaPlayEndedMessage, static_cast<std::intptr_t>(end), 0});
    }
    notifyTarget_ = 0;
}

void FakeMediaDevice::closeFile() {
    // Ends the play before the fields below are reset, since endPlay reads the kind and length
    // through position().
    if (playing_) endPlay(PlayEnd::Aborted);
    path_.clear();
    kind_ = MediaKind::Unknown;
    playLength_ = 0;
    restingPosition_ = 0;
}

void FakeMediaDevice::setVolume(int percent) {
    volume_ = std::clamp(percent, 0, kFullVolume);
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/journaled_media_device.h"

#include <utility>

namespace platform {

// Wraps a device it owns and holds back volume changes while quiet.
JournaledMediaDevice::JournaledMediaDevice(std::unique_ptr<MediaDevice> device,
                                           std::function<Millis(Millis)> answer)
    : device_(std::move(device)), answer_(std::move(answer)) {}

void JournaledMediaDevice::setQuiet(bool quiet) {
    quiet_ = quiet;
    device_->setVolume(quiet_ ? 0 : volume_);
}

void JournaledMediaDevice::setVolume(int percent) {
    // Stored even while quiet: 40 set then reaches the device when setQuiet(false) is called.
    volume_ = percent;
    if (!quiet_) device_->setVolume(percent);
}

}  // namespace platform

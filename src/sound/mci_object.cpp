// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mci_object.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/audio/media_device.h"
#include "platform/sys/name_lookup.h"

namespace {

platform::Millis ZeroWhenUnknown(platform::Millis value) {
    return value < 0 ? 0 : value;
}

}  // namespace

CMCIObject::CMCIObject(platform::MediaDevice& device, std::filesystem::path dataFolder,
                       platform::MessageTarget* notifyWindow)
    : device_(device),
      dataFolder_(std::move(dataFolder)),
      notifyWindow_(notifyWindow),
      waveDevices_(device.waveOutputs()),
      midiDevices_(device.midiOutputs()) {}

CMCIObject::~CMCIObject() {
    Close();
}

int CMCIObject::Open(const std::string& relativePath) {
    // The device check goes by the name as asked, case and all, before any lookup.
    const std::string_view ending =
        std::string_view(relativePath)
            .substr(relativePath.size() < 3 ? 0 : relativePath.size() - 3);
    if (ending == "wav" && waveDevices_ == 0) return 0;
    if (ending == "mid" && midiDevices_ == 0) return 0;
    const std::optional<std::filesystem::path> file =
        platform::findNoCase(dataFolder_, relativePath);
    // The file that is open stays open (the device only stops its play): reopening it
    // would make the device read and decode it again.
    if (!file || file->string() != openFile_) Close();
    open_ = file && device_.open(file->string());
    openFile_ = open_ ? file->string() : std::string();
    return open_ ? 1 : 0;
}

void CMCIObject::Play(platform::PlayRepeat repeat) {
    if (open_) device_.play(notifyWindow_, repeat);
}

void CMCIObject::Stop() {
    if (open_) device_.stop();
}

void CMCIObject::Close() {
    if (!open_) return;
    device_.stop();
    device_.close();
    open_ = false;
    openFile_.clear();
}

platform::Millis CMCIObject::GetPosition() const {
    return open_ ? ZeroWhenUnknown(device_.position()) : 0;
}

platform::Millis CMCIObject::GetLength() const {
    return open_ ? ZeroWhenUnknown(device_.length()) : 0;
}

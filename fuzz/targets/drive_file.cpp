// SPDX-License-Identifier: GPL-3.0-or-later
// A drive file from any bytes, run line by line against a program that takes every
// command, so the parser and the runner see each line; `state` prints the words the
// file typed, chose and named, so the JSON writer gets them too.

#include <cstdint>
#include <sstream>
#include <string>

#include "app/drive/drive_runner.h"
#include "app/drive/drive_script.h"
#include "support/fuzz_support.h"

namespace {

class AcceptingTarget final : public drive::DriveTarget {
  public:
    bool start(std::function<bool()> whileWaiting) override {
        whileWaiting_ = std::move(whileWaiting);
        return true;
    }
    bool running() const override { return true; }
    void advance(platform::Millis) override {}
    // A click on "BOX" waits in a modal loop, as one that opens a message box does.
    bool pointer(drive::PointerAction, const std::optional<std::string>& window,
                 platform::Point) override {
        if (window == "BOX" && !waiting_) {
            waiting_ = true;
            while (whileWaiting_()) {
            }
            waiting_ = false;
        }
        return !window || *window == "VIEW" || *window == "BOX";
    }
    void key(const drive::KeyChord&) override {}
    void type(const std::string& utf8) override { snapshot_.messageText = utf8; }
    void answerMessageBox(platform::MessageBoxAnswer) override {}
    void chooseFile(const std::string& path) override { snapshot_.lastMessageBox = path; }
    bool saveShot(const std::string& path) override { return !path.empty(); }
    bool playSegment(int character, int day, const std::string& name, std::string& why) override {
        if (character < 0 || character > 11 || day < 0 || day > 27)
            fuzz::Fail("a segment outside the calendar reached the program");
        snapshot_.view.bgmTrack = name;
        why = "no segment '" + name + "'";
        return !name.empty();
    }
    drive::DriveSnapshot snapshot() override { return snapshot_; }
    int finish() override { return 0; }

  private:
    std::function<bool()> whileWaiting_;
    bool waiting_ = false;
    drive::DriveSnapshot snapshot_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input{std::string(fuzz::AsText(data, size))};
    std::ostringstream output;
    std::ostringstream errors;
    AcceptingTarget target;
    const int status = drive::DriveRunner(input, target, output, errors).run();
    if (status != 0 && status != drive::DriveRunner::kRefusedStatus)
        fuzz::Fail("the runner answered a status of its own");
    if ((status == drive::DriveRunner::kRefusedStatus) != !errors.str().empty())
        fuzz::Fail("a refusal and its message do not go together");
    if (!errors.str().empty() && !errors.str().starts_with("line "))
        fuzz::Fail("a refusal does not name its line");
    return 0;
}

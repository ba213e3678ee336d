// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/drive_runner.h"

#include <string>

#include "app/drive/drive_script.h"

namespace drive {
namespace {

// Turns a stream of drive lines into calls on the target, one command per step(). run() gives
// step() to the target's start as a callback and then loops over it itself, so both callers share
// the input, the line count and the refused flag. The first refusal sets that flag for good: no
// later line is read, and it decides the exit status.
PointerAction pointerActionOf(const DriveCommand& command) {
    switch (command.verb) {
        case Verb::Press:
            return PointerAction::Press;
        case Verb::Move:
            return PointerAction::Move;
        case Verb::Release:
            return PointerAction::Release;
        case Verb::Wheel:
            return command.wheelUp ? PointerAction::WheelUp : PointerAction::WheelDown;
        default:
            return PointerAction::Click;
    }
}

// The separator goes in only once a name is there, so two windows A and B read "A, B" and none
// gives an empty string.
std::string windowList(const DriveSnapshot& snapshot) {
    std::string names;
    for (const auto& w : snapshot.windows) names += (names.empty() ? "" : ", ") + w.section;
    return names;
}

}  // namespace

DriveRunner::DriveRunner(std::istream& input, DriveTarget& target, std::ostream& output,
                         std::ostream& errors)
    : input_(input), target_(target), output_(output), errors_(errors) {}

// A start that answers false skips the loop, yet finish() still runs and supplies the status
// unless a line was refused.
int DriveRunner::run() {
    if (target_.start([this] { return step(); })) {
        while (step()) {
        }
    }
    const int status = target_.finish();
    return refused_ ? kRefusedStatus : status;
}

bool DriveRunner::step() {
    std::string line;
    // The flag and the target are asked before getline, so no line is consumed once the run is
    // over. Blank lines and comments go round again: a comment followed by `advance 10` is one
    // call that ends with lineNumber_ at 2.
    while (!refused_ && target_.running() && std::getline(input_, line)) {
        ++lineNumber_;
        const auto parsed = parseDriveLine(line, lineNumber_);
        if (const auto* error = std::get_if<DriveError>(&parsed)) {
            errors_ << error->message << '\n';
            refused_ = true;
        } else if (const auto* command = std::get_if<DriveCommand>(&parsed)) {
            execute(*command);
            // The command itself may have been refused while running, even though its line parsed.
            return !refused_;
        }
    }
    return false;
}

void DriveRunner::execute(const DriveCommand& command) {
    switch (command.verb) {
        case Verb::Advance:
            target_.advance(command.ms);
            break;
        case Verb::Click:
        case Verb::Press:
        case Verb::Move:
        case Verb::Release:
        case Verb::Wheel:
            if (!target_.pointer(pointerActionOf(command), command.window, command.point))
                refuse(command, "no window '" + command.window.value_or("") +
                                    "' (there are: " + windowList(target_.snapshot()) + ")");
            break;
        case Verb::Key:
            target_.key(command.chord);
            break;
        case Verb::Text:
            target_.type(command.text);
            break;
        case Verb::Answer:
            target_.answerMessageBox(command.answer);
            break;
        case Verb::File:
            target_.chooseFile(command.text);
            break;
        case Verb::Shot:
            if (!target_.saveShot(command.text))
                refuse(command, "cannot write the picture to '" + command.text + "'");
            break;
        case Verb::State:
            // endl flushes, so whoever feeds commands through a pipe can read the state before
            // sending the next one.
            output_ << snapshotJson(target_.snapshot()) << std::endl;
            break;
        case Verb::Segment: {
            std::string why;
            if (!target_.playSegment(command.character, command.day, command.text, why))
                refuse(command, why);
            break;
        }
    }
}

// Takes the number stored in the command, which stays right even if step() has read further lines
// meanwhile.
void DriveRunner::refuse(const DriveCommand& command, const std::string& why) {
    errors_ << lineMessage(command.line, why) << '\n';
    refused_ = true;
}

}  // namespace drive

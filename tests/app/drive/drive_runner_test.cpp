// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/drive_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace drive {
namespace {

// Writes down what the runner asks, one string per call. A click on the window
// "BOXED" opens a modal box that waits, as the real program does, until answered.
class RecordingTarget final : public DriveTarget {
  public:
    // The tests compare this list as a whole, so it pins the order of the calls as well as the
    // calls themselves. Its length also decides when running() turns false.
    std::vector<std::string> calls;
    bool startSucceeds = true;
    bool shotSucceeds = true;
    int exitStatus = 0;
    int quitAfterCalls = -1;  // the program ends by itself after this many calls

    // Keeps the callback for pointer(), which calls it while a box is open. The call is written
    // down even when the start is set to fail.
    bool start(std::function<bool()> whileWaiting) override {
        whileWaiting_ = std::move(whileWaiting);
        calls.push_back("start");
        return startSucceeds;
    }
    // A negative limit means that the program does not end by itself. The count includes "start",
    // so a limit of 2 ends the program after one logged command.
    bool running() const override {
        return quitAfterCalls < 0 || static_cast<int>(calls.size()) < quitAfterCalls;
    }
    void advance(platform::Millis ms) override { calls.push_back("advance " + std::to_string(ms)); }
    // An unknown window is refused before anything is written down, so a refused click leaves no
    // trace in the calls. Without a window the point is logged as one on the desktop.
    bool pointer(PointerAction action, const std::optional<std::string>& window,
                 platform::Point p) override {
        if (window && *window != "VIEW" && *window != "BOXED") return false;
        // Indexed by the numeric value of the action, so the order here must follow the order of
        // PointerAction.
        static constexpr const char* kNames[] = {"click",   "press",    "move",
                                                 "release", "wheel up", "wheel down"};
        calls.push_back(std::string(kNames[static_cast<int>(action)]) + " " +
                        window.value_or("desktop") + " " + std::to_string(p.x) + "," +
                        std::to_string(p.y));
        if (window == "BOXED") {
            answered_ = false;
            // Each call of the callback lets the runner carry on with the script while this click
            // has not returned yet. An answer line comes back into this same object through
            // answerMessageBox and sets answered_, which ends the loop. A false result ends it
            // too, when no further line can be run.
            while (!answered_ && whileWaiting_()) {
            }
            calls.push_back(answered_ ? "box answered" : "box gave up");
        }
        return true;
    }
    // Logs plain numbers: Ctrl+O becomes "key 79 16", where 79 is the character code of a capital
    // O and 16 the Ctrl modifier.
    void key(const KeyChord& chord) override {
        calls.push_back("key " + std::to_string(static_cast<unsigned>(chord.key)) + " " +
                        std::to_string(chord.modifiers));
    }
    void type(const std::string& utf8) override { calls.push_back("type " + utf8); }
    // Setting the flag is what releases the loop in pointer(). The answer is logged as its number,
    // 1 for yes and 2 for no.
    void answerMessageBox(platform::MessageBoxAnswer a) override {
        answered_ = true;
        calls.push_back("answer " + std::to_string(static_cast<int>(a)));
    }
    void chooseFile(const std::string& path) override { calls.push_back("file " + path); }
    bool saveShot(const std::string& path) override {
        calls.push_back("shot " + path);
        return shotSucceeds;
    }
    // The reason is filled in on success too, so the runner may report it only when the result is
    // false.
    bool playSegment(int character, int day, const std::string& name, std::string& why) override {
        calls.push_back("segment " + std::to_string(character) + " " + std::to_string(day) + " " +
                        name);
        why = "no segment '" + name + "'";
        return name != "missing";
    }
    // The window names are the ones pointer() accepts, and the runner lists them when it refuses
    // an unknown window. Day index 4 is a value the test of the state output can recognise.
    DriveSnapshot snapshot() override {
        DriveSnapshot s;
        s.game.dayIndex = 4;
        s.windows = {{"VIEW", {}, true, true}, {"BOXED", {}, false, false}};
        return s;
    }
    int finish() override {
        calls.push_back("finish");
        return exitStatus;
    }

  private:
    std::function<bool()> whileWaiting_;
    bool answered_ = false;
};

struct Run {
    int status;
    std::string output;
    std::string errors;
};

// Runs a whole script from memory. The status is stored first, so both streams are read only after
// the runner has finished writing.
Run drive(RecordingTarget& target, const std::string& script) {
    std::istringstream input(script);
    std::ostringstream output, errors;
    const int status = DriveRunner(input, target, output, errors).run();
    return {status, output.str(), errors.str()};
}

using Calls = std::vector<std::string>;

// The comment and the blank line must leave no call behind. The values arrive already translated:
// the date 0520 becomes day 1, counted from 0519 as day 0, and "answer no" becomes 2.
TEST(DriveRunner, RunsEachCommandInOrderAndFinishes) {
    RecordingTarget target;
    target.exitStatus = 0;
    const auto run = drive(target,
                           "# title screen\n"
                           "advance 13000\n"
                           "\n"
                           "click VIEW 320 240\n"
                           "press 5 6\nmove 7 8\nrelease 9 10\n"
                           "wheel VIEW 11 12 up\nwheel 13 14 down\n"
                           "key Ctrl+O\n"
                           "text 春菜\n"
                           "file /tmp/a.kva\n"
                           "answer no\n"
                           "shot a.png\n"
                           "segment 3 0520 一度目\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(target.calls,
              (Calls{"start", "advance 13000", "click VIEW 320,240", "press desktop 5,6",
                     "move desktop 7,8", "release desktop 9,10", "wheel up VIEW 11,12",
                     "wheel down desktop 13,14", "key 79 16", "type 春菜", "file /tmp/a.kva",
                     "answer 2", "shot a.png", "segment 3 1 一度目", "finish"}));
}

TEST(DriveRunner, StatePrintsOneJsonLine) {
    RecordingTarget target;
    const auto run = drive(target, "state\nstate\n");
    ASSERT_EQ(run.output.find("{\"game\":{\"dayIndex\":4,"), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2);
}

// The second advance must not run, but finish must, so the target is closed down after a refusal
// as well.
TEST(DriveRunner, StopsAtABadLineNamingIt) {
    RecordingTarget target;
    const auto run = drive(target, "advance 10\n\nclikc 1 2\nadvance 20\n");
    EXPECT_EQ(run.status, DriveRunner::kRefusedStatus);
    EXPECT_EQ(run.errors, "line 3: unknown command 'clikc'\n");
    EXPECT_EQ(target.calls, (Calls{"start", "advance 10", "finish"}));
}

// These lines are well formed, so the parser lets them through and the refusal comes from the
// target's false result. The runner has to turn that into a message with the right line number.
TEST(DriveRunner, RefusesWhatTheProgramCannotDo) {
    struct Case {
        const char* script;
        bool shotSucceeds;
        const char* errors;
    };
    const Case cases[] = {
        {"advance 1\nclick NOPE 1 2\nadvance 2\n", true,
         "line 2: no window 'NOPE' (there are: VIEW, BOXED)\n"},
        {"wheel NOPE 1 2 up\nadvance 2\n", true,
         "line 1: no window 'NOPE' (there are: VIEW, BOXED)\n"},
        {"shot /nowhere/x.png\nadvance 2\n", false,
         "line 1: cannot write the picture to '/nowhere/x.png'\n"},
        {"segment 0 0519 missing\nadvance 2\n", true, "line 1: no segment 'missing'\n"},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        target.shotSucceeds = c.shotSucceeds;
        const auto run = drive(target, c.script);
        EXPECT_EQ(run.status, DriveRunner::kRefusedStatus) << c.script;
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(target.calls.back(), "finish");
        // Every script has this command after its bad line, so finding it would mean that the
        // runner read on.
        EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "advance 2"), 0);
    }
}

// The order shows the nesting: the answer is logged before the click returns with "box answered",
// and "advance 5" comes after that. The callback therefore must not read past the answer.
TEST(DriveRunner, RunsTheNextLinesWhileAModalBoxWaits) {
    RecordingTarget target;
    const auto run = drive(target, "click BOXED 1 1\nstate\nanswer yes\nadvance 5\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(target.calls, (Calls{"start", "click BOXED 1,1", "answer 1", "box answered",
                                   "advance 5", "finish"}));
    // state makes no entry in the calls, so only the output shows that it ran while the box was
    // open.
    EXPECT_FALSE(run.output.empty());
}

// With no line left the callback must return false. If it returned true, the loop in pointer()
// would never end.
TEST(DriveRunner, ABoxWaitingAtTheEndOfTheFileGivesUp) {
    RecordingTarget target;
    drive(target, "click BOXED 1 1\n");
    EXPECT_EQ(target.calls, (Calls{"start", "click BOXED 1,1", "box gave up", "finish"}));
}

TEST(DriveRunner, ABadLineWhileABoxWaitsStopsEverything) {
    RecordingTarget target;
    const auto run = drive(target, "click BOXED 1 1\nanswer perhaps\nadvance 5\n");
    EXPECT_EQ(run.status, DriveRunner::kRefusedStatus);
    EXPECT_EQ(run.errors, "line 2: expected 'answer ok|yes|no|cancel', got 'answer perhaps'\n");
    EXPECT_EQ(target.calls, (Calls{"start", "click BOXED 1,1", "box gave up", "finish"}));
}

// The status 1 is the one finish returns, not the runner's refusal status. finish is called
// although the start failed.
TEST(DriveRunner, NothingRunsWhenTheProgramDoesNotStart) {
    RecordingTarget target;
    target.startSucceeds = false;
    target.exitStatus = 1;
    const auto run = drive(target, "advance 10\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(target.calls, (Calls{"start", "finish"}));
}

TEST(DriveRunner, StopsReadingOnceTheProgramHasEnded) {
    RecordingTarget target;
    // "start" and the key make two calls, so running() is false before the next line. The rest of
    // the script is dropped without an error, and the status is the program's own.
    target.quitAfterCalls = 2;
    const auto run = drive(target, "key Alt+F4\nadvance 10\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        target.calls,
        (Calls{"start", "key " + std::to_string(static_cast<unsigned>(platform::Key::F4)) + " 32",
               "finish"}));
}

}  // namespace
}  // namespace drive

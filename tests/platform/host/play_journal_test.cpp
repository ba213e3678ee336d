// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/play_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/ui/test_window.h"

namespace platform {
namespace {

using testing::DesktopFixture;

constexpr MessageId kStartMessage = kFirstProgramMessage;
constexpr MessageId kSoundEnded = kFirstProgramMessage + 1;
constexpr MessageId kEcho = kFirstProgramMessage + 2;

// A small game of timers and input: it writes down every handler with the time it read,
// relative to its start. Key M runs a modal loop until key X; a click restarts timer 2
// at the time it ran, so that a replay at the wrong time shows in every later tick.
class FakeGame : public Window {
  public:
    FakeGame(Desktop& desktop, PlayJournal& journal)
        : Window(desktop, DesktopFixture::setup({0, 0}, {100, 100})), journal_(journal) {}
    std::vector<std::string> log;
    Millis start = 0;
    std::int64_t outside = 0;

  protected:
    void onMessage(const Message& m) override {
        if (m.id == kStartMessage) {
            journal_.markOrigin();
            start = loop().now();
            setTimer(1, 70);
            setTimer(2, 130);
        }
        note("message " + std::to_string(m.id - kFirstProgramMessage) + ":" +
             std::to_string(m.param1));
    }
    void onTimer(TimerId id) override {
        note("timer " + std::to_string(id));
        if (id == 2) post(kEcho, 7);
        // A sound card's progress, another in every life: the journal's answer counts.
        if (id == 1) note("heard " + std::to_string(journal_.answer(outside++)));
    }
    void onMouse(const MouseEvent& e) override {
        if (e.action != MouseAction::Press) return;
        note("press " + std::to_string(e.point.x) + "," + std::to_string(e.point.y));
        setTimer(2, 130);
    }
    void onKey(const KeyEvent& e) override {
        if (!e.pressed) return;
        note("key " + std::string(1, static_cast<char>(e.key)));
        if (e.key == Key{'M'}) {
            modal_ = true;
            note(loop().runModal([this] { return !modal_; }) ? "modal done" : "modal gave up");
        } else if (e.key == Key{'X'}) {
            modal_ = false;
        }
    }

  private:
    void note(const std::string& what) {
        log.push_back(what + " @" + std::to_string(loop().now() - start));
    }
    PlayJournal& journal_;
    bool modal_ = false;
};

// One life of the program: the host, the journal and the game, started at a time of
// its own (a replay runs on another time line than the recording).
struct Life {
    explicit Life(Millis startAt) {
        host.advance(startAt);
        game.show();
    }
    void start() { game.post(kStartMessage); }
    HeadlessHost host{{200, 150}};
    PlayJournal journal{host};
    FakeGame game{host.desktop(), journal};
};

void handOverFromAnotherThread(Life& life, std::intptr_t what) {
    std::thread sound([&] {
        life.host.loop().postFromAnyThread(life.game.targetId(), Message{kSoundEnded, what, 0});
    });
    sound.join();
}

// Plays the recorded life: time, clicks, keys, a modal loop the player answers, and a
// sound that ends on another thread between two wakes.
void play(Life& life) {
    HeadlessHost& host = life.host;
    life.start();
    host.runUntilIdle();
    host.advance(90);
    host.click({10, 20});
    host.advance(45);
    handOverFromAnotherThread(life, 3);
    host.advance(200);
    host.whenWaiting([](HeadlessHost& h) { h.advance(75); });
    host.whenWaiting([](HeadlessHost& h) { h.click({30, 40}); });
    host.whenWaiting([](HeadlessHost& h) { h.pressKey(Key{'X'}); });
    host.pressKey(Key{'M'});
    host.advance(333);
}

TEST(PlayJournal, RecordedThenReplayedGivesTheSameHandlersAtTheSameTimes) {
    Life recorded(1000);
    play(recorded);
    const JournalRecord record = recorded.journal.recordTo(recorded.journal.length());
    ASSERT_FALSE(record.wakes.empty());
    // The modal loop ran and the hand-over came in: the play is the one meant.
    const std::vector<std::string>& log = recorded.game.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "message 1:3 @135"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "modal done @410"), log.end());

    Life replayed(5555);
    replayed.game.outside = 1000;
    replayed.host.pressKey(Key{'Q'});  // before the origin: not part of the play
    replayed.game.log.clear();
    replayed.start();
    // Input the host queued meanwhile waits until the replay ends.
    replayed.host.desktop().queueKey(Key{'Z'}, true);
    ASSERT_TRUE(replayed.journal.replay(record));
    EXPECT_EQ(replayed.game.log, log);
    replayed.host.runUntilIdle();
    EXPECT_EQ(replayed.game.log.back(), "key Z @" + std::to_string(record.wakes.back().time));

    // Recording goes on from the replayed end, the outside answering as it would in
    // the first life: a longer play replays whole again.
    replayed.game.outside = recorded.game.outside;
    replayed.host.advance(140);
    recorded.host.desktop().queueKey(Key{'Z'}, true);
    recorded.host.advance(140);
    const JournalRecord longer = replayed.journal.recordTo(replayed.journal.length());
    EXPECT_EQ(longer, recorded.journal.recordTo(recorded.journal.length()));
    Life third(42);
    third.game.outside = -50;
    third.start();
    ASSERT_TRUE(third.journal.replay(longer));
    EXPECT_EQ(third.game.log, recorded.game.log);
}

TEST(PlayJournal, AReplayDropsTheHostsOwnHandOversAndBringsTheRecordedOnes) {
    Life recorded(0);
    play(recorded);
    const JournalRecord record = recorded.journal.recordTo(recorded.journal.length());

    Life replayed(0);
    replayed.start();
    // A sound of this life ends while the replay runs: the journal's ending counts.
    handOverFromAnotherThread(replayed, 9);
    ASSERT_TRUE(replayed.journal.replay(record));
    EXPECT_EQ(replayed.game.log, recorded.game.log);
}

TEST(PlayJournal, WithoutAnOriginNothingReplays) {
    Life recorded(0);
    play(recorded);
    Life other(0);
    EXPECT_FALSE(other.journal.replay(recorded.journal.recordTo(recorded.journal.length())));
    EXPECT_TRUE(other.game.log.empty());
    EXPECT_FALSE(other.journal.replaying());
}

TEST(PlayJournal, RestsAndChoicesAreNotedAtTheTopLevelOnly) {
    Life life(0);
    int choice = 0;
    bool resting = true;
    life.journal.setRestTest([&] {
        return RestState{resting, choice ? std::optional<std::int64_t>(choice) : std::nullopt};
    });
    life.start();
    life.host.runUntilIdle();
    life.host.advance(100);
    choice = 5;
    life.host.advance(10);
    life.host.advance(10);  // the same choice still: noted once, where it was left
    const std::size_t offered = life.journal.length();
    EXPECT_TRUE(life.journal.choices().empty());
    resting = false;  // a window of the save system is open
    life.host.pressKey(Key{'A'});
    EXPECT_EQ(life.journal.restLength(), offered);
    choice = 0;
    // A modal loop's idle moments are no rests.
    life.host.whenWaiting([&](HeadlessHost& h) {
        resting = true;
        h.advance(5);
    });
    life.host.whenWaiting([](HeadlessHost& h) { h.pressKey(Key{'X'}); });
    life.host.pressKey(Key{'M'});
    EXPECT_EQ(life.journal.restLength(), life.journal.length());
    ASSERT_EQ(life.journal.choices().size(), 1u);
    EXPECT_EQ(life.journal.choices()[0].length, offered);
    EXPECT_EQ(life.journal.choices()[0].key, 5);
}

TEST(JournalCodec, RoundTripsEveryKindOfInputAndRefusesDamage) {
    JournalRecord record;
    JournalWake wake;
    wake.time = 12;
    wake.inputs = {queued::MouseMove{{-3, 700}},
                   queued::MouseButtonChange{MouseButton::Right, true, {5, 6}},
                   queued::MouseWheel{false, {1, 2}},
                   queued::KeyChange{Key::F9, false, true},
                   TextEvent{"\xE3\x81\x82", true, 1},
                   queued::FileDrop{{9, 9}, {"/tmp/a.kva", ""}},
                   queued::QuitRequest{}};
    wake.handOvers = {{77, Message{0x301, -1, 1LL << 40}}};
    wake.answers = {-1, 0, 123456};
    record.originAnswers = {5};
    record.wakes = {JournalWake{}, wake, JournalWake{}};
    record.wakes[2].time = 1LL << 33;
    record.choices = {{1, -4}, {3, 1LL << 50}};
    const std::string bytes = EncodeJournal(record);
    EXPECT_EQ(DecodeJournal(bytes), record);
    // Every cut and every flipped byte is refused or decodes to something well formed.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeJournal(bytes.substr(0, cut))) << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
        if (const std::optional<JournalRecord> decoded = DecodeJournal(damaged)) {
            EXPECT_EQ(DecodeJournal(EncodeJournal(*decoded)), decoded);
        }
    }
    // A count larger than the bytes left is never believed.
    EXPECT_FALSE(DecodeJournal(std::string("\xFF\xFF\xFF\xFF\x0F", 5)));
}

}  // namespace
}  // namespace platform

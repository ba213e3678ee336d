// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/loop_hooks.h"
#include "platform/core/message.h"
#include "platform/ui/queued_input.h"

namespace platform {

class Desktop;
class EventLoop;
class Host;

// One wake of the loop: the time it woke at (counted from the journal's origin), the
// input the host queued then and the hand-overs from other threads taken then.
struct JournalWake {
    struct HandOver {
        std::uint64_t targetId = 0;
        Message message;
        friend bool operator==(const HandOver&, const HandOver&) = default;
    };
    Millis time = 0;
    std::vector<QueuedInput> inputs;
    std::vector<HandOver> handOvers;
    // What the outside answered the handlers of the burst that followed (a sound
    // device's position), in the order asked.
    std::vector<std::int64_t> answers;
    friend bool operator==(const JournalWake&, const JournalWake&) = default;
};

// A choice the play offered and the player left: the journal's length at the last
// rest it was offered at, and what the game calls it (the same key at the next rest
// is the same choice still).
struct JournalChoice {
    std::size_t length = 0;
    std::int64_t key = 0;
    friend bool operator==(const JournalChoice&, const JournalChoice&) = default;
};

// A play from its origin: its wakes, and where it offered its choices.
struct JournalRecord {
    std::vector<std::int64_t> originAnswers;  // those of the burst the origin is in
    std::vector<JournalWake> wakes;
    std::vector<JournalChoice> choices;  // rising lengths, none past the wakes
    friend bool operator==(const JournalRecord&, const JournalRecord&) = default;
};

// Compact bytes (small integers, times as differences); decoding checks every count
// against the bytes left and answers nothing for anything malformed.
std::string EncodeJournal(const JournalRecord& record);
std::optional<JournalRecord> DecodeJournal(std::string_view bytes);

// What the game is doing when the loop has nothing left to do at its top level.
struct RestState {
    bool resting = false;                // waits for the player, with nothing of its own open
    std::optional<std::int64_t> choice;  // the choice it offers, if any
};

// The journal of the loop's wakes from an origin the game marks (between two wakes
// the game is deterministic, so the origin's state and the wakes bring the play back
// to any later wake). It watches the loop's steps, the input the host queues while
// the loop waits and the hand-overs taken at wakes; input a handler queues is the
// game's own and is left out.
//
// A replay stands in for the host's waiter: each time the loop runs dry it holds the
// clock at the next wake's time and queues that wake's input and hand-overs, so modal
// loops inside the replay replay too. Nothing waits and nothing is presented then;
// hand-overs from other threads are dropped, as the journal brings them (those a
// handler hands over on the loop's own thread come again by themselves).
class PlayJournal final : private LoopTap, private LoopWaiter {
  public:
    explicit PlayJournal(Host& host);
    ~PlayJournal() override;
    PlayJournal(const PlayJournal&) = delete;
    PlayJournal& operator=(const PlayJournal&) = delete;

    // Said by the game at each rest: whether it waits for the player, and its choice.
    void setRestTest(std::function<RestState()> test) { restTest_ = std::move(test); }

    // The origin is now: the journal starts again, empty, timed from here. A replay
    // waiting for its origin starts instead.
    void markOrigin();
    // Nothing is recorded until the next origin (the title screen, the ending).
    void stop();
    bool recording() const { return mode_ == Mode::Recording; }
    bool replaying() const { return mode_ == Mode::AwaitingOrigin || mode_ == Mode::Replaying; }

    // The loop's time since the origin.
    Millis sinceOrigin() const;
    // Wakes recorded, and their number at the last rest.
    std::size_t length() const { return record_.wakes.size(); }
    std::size_t restLength() const { return restLength_; }
    // The play up to `length` wakes (at most the whole of it), with the choices left
    // before it.
    JournalRecord recordTo(std::size_t length) const;
    const std::vector<JournalChoice>& choices() const { return record_.choices; }
    // Whether the player did anything in the first `length` wakes: pressed a key or a
    // button, turned the wheel, typed or dropped a file (moves, releases and modifier
    // keys held do nothing).
    bool anyActionBefore(std::size_t length) const;

    // What the outside answers now (`live`), kept in a play and given back in the
    // same order in its replay; a replay that asks more than its play did hears live.
    std::int64_t answer(std::int64_t live);
    // Told true as a replay begins and false as it ends (a sound device goes quiet).
    void setReplayHook(std::function<void(bool)> hook) { replayHook_ = std::move(hook); }
    // Told at each origin, recorded or replayed (a sound device numbers its plays afresh,
    // so that the ends its journal brings back name the replay's plays).
    void setOriginHook(std::function<void()> hook) { originHook_ = std::move(hook); }

    // Runs the loop through `record` from the origin its first steps reach (a day
    // start the caller has just set going), with the host's queued input held back
    // until it ends (and then recorded as the next wake's). True when the whole record replayed;
    // false when no origin came or the loop quit. Recording goes on from its end either way it
    // replayed.
    bool replay(JournalRecord record);

  private:
    enum class Mode { Stopped, Recording, AwaitingOrigin, Replaying };

    void beforeStep(int depth) override;
    void afterStep(int depth, bool worked) override;
    bool admitHandOver(std::uint64_t targetId, const Message& message) override;
    bool waitForWork(std::optional<Millis> deadline) override;
    void takeInput(const QueuedInput& event);
    JournalWake& currentWake();
    void noteRest();

    Host& host_;
    EventLoop& loop_;
    Desktop& desktop_;
    std::function<RestState()> restTest_;
    std::function<void(bool)> replayHook_;
    std::function<void()> originHook_;
    std::size_t answerCursor_ = 0;  // the next answer of the wake replayed last
    Mode mode_ = Mode::Stopped;
    JournalRecord record_;
    std::size_t restLength_ = 0;
    std::size_t cursor_ = 0;  // the next wake to replay
    Millis origin_ = 0;
    Millis lastTime_ = 0;
    bool idle_ = false;         // the last step found nothing to do
    bool atWake_ = false;       // this step is the first after the loop ran dry
    bool wakeOpened_ = false;   // the burst since the last wake has a wake recorded
    bool originBurst_ = false;  // the burst the origin is in runs yet
    std::vector<QueuedInput> pendingInput_;
    std::optional<JournalChoice> offered_;  // the choice offered at the last rest
};

}  // namespace platform

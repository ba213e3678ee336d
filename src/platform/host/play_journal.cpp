// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/play_journal.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/core/event_loop.h"
#include "platform/host/host.h"
#include "platform/ui/desktop.h"

namespace platform {

PlayJournal::PlayJournal(Host& host) : host_(host), loop_(host.loop()), desktop_(host.desktop()) {
    loop_.setTap(this);
    desktop_.setInputTap([this](const QueuedInput& event) { takeInput(event); });
}

PlayJournal::~PlayJournal() {
    desktop_.setInputTap(nullptr);
    loop_.setTap(nullptr);
}

Millis PlayJournal::sinceOrigin() const {
    return loop_.now() - origin_;
}

void PlayJournal::markOrigin() {
    // A journal ends before the next origin: a replay that reaches one has gone
    // another way than the play it brings back, and goes on to its end regardless.
    if (mode_ == Mode::Replaying) return;
    if (originHook_) originHook_();
    origin_ = loop_.now();
    lastTime_ = 0;
    cursor_ = 0;
    answerCursor_ = 0;
    idle_ = atWake_ = wakeOpened_ = false;
    originBurst_ = true;
    pendingInput_.clear();
    if (mode_ == Mode::AwaitingOrigin) {
        mode_ = Mode::Replaying;
        return;
    }

    record_ = {};
    restLength_ = 0;
    offered_.reset();
    mode_ = Mode::Recording;
}

void PlayJournal::stop() {
    if (!replaying()) mode_ = Mode::Stopped;
}

JournalRecord PlayJournal::recordTo(std::size_t length) const {
    length = std::min(length, record_.wakes.size());
    JournalRecord cut;
    cut.wakes.assign(record_.wakes.begin(),
                     record_.wakes.begin() + static_cast<std::ptrdiff_t>(length));
    for (const JournalChoice& choice : record_.choices) {
        // One left at the very end is offered again there, to be noted when left.
        if (choice.length < length) cut.choices.push_back(choice);
    }
    return cut;
}

bool PlayJournal::anyActionBefore(std::size_t length) const {
    const auto action = [](const QueuedInput& input) {
        if (const auto* button = std::get_if<queued::MouseButtonChange>(&input))
            return button->pressed;
        if (const auto* key = std::get_if<queued::KeyChange>(&input))
            return key->pressed && key->key != Key::Ctrl && key->key != Key::Shift &&
                   key->key != Key::Alt;
        return !std::holds_alternative<queued::MouseMove>(input);
    };
    length = std::min(length, record_.wakes.size());
    for (std::size_t i = 0; i < length; ++i)
        if (std::ranges::any_of(record_.wakes[i].inputs, action)) return true;
    return false;
}

void PlayJournal::takeInput(const QueuedInput& event) {
    // Input queued by a handler at work is the game's own and comes again by itself.
    if (mode_ == Mode::Recording && idle_) pendingInput_.push_back(event);
}

JournalWake& PlayJournal::currentWake() {
    if (!wakeOpened_) {
        JournalWake wake;
        wake.time = lastTime_;
        record_.wakes.push_back(std::move(wake));
        wakeOpened_ = true;
    }
    return record_.wakes.back();
}

void PlayJournal::beforeStep(int) {
    atWake_ = std::exchange(idle_, false);
    if (mode_ != Mode::Recording || !atWake_) return;
    originBurst_ = wakeOpened_ = false;
    const Millis time = sinceOrigin();
    // A wake in the same millisecond with no input is kept only if its burst brings
    // something (a hand-over, an answer): that belongs after the burst before, which had
    // run dry, and a replay must bring it there, not at that burst's start.
    if (time == lastTime_ && pendingInput_.empty()) return;
    lastTime_ = time;
    currentWake().inputs = std::exchange(pendingInput_, {});
}

void PlayJournal::afterStep(int depth, bool worked) {
    if (worked) return;
    idle_ = true;
    if (mode_ == Mode::Recording && depth == 0) noteRest();
}

void PlayJournal::noteRest() {
    const RestState rest = restTest_ ? restTest_() : RestState{};
    if (!rest.resting) return;
    restLength_ = record_.wakes.size();
    // A choice is noted once the player has left it, at the last rest it was offered
    // at: going back to it comes back to the moment before it was taken.
    if (offered_ && (!rest.choice || *rest.choice != offered_->key))
        record_.choices.push_back(*offered_);
    offered_.reset();
    if (rest.choice) offered_ = JournalChoice{restLength_, *rest.choice};
}

bool PlayJournal::admitHandOver(std::uint64_t targetId, const Message& message) {
    if (replaying()) return false;
    // A host that takes hand-overs only at wakes has them all in the wake they came at.
    if (mode_ == Mode::Recording) currentWake().handOvers.push_back({targetId, message});
    return true;
}

std::int64_t PlayJournal::answer(std::int64_t live) {
    if (mode_ == Mode::Recording) {
        (originBurst_ ? record_.originAnswers : currentWake().answers).push_back(live);
    } else if (mode_ == Mode::Replaying) {
        const std::vector<std::int64_t>& answers =
            cursor_ == 0 ? record_.originAnswers : record_.wakes[cursor_ - 1].answers;
        if (answerCursor_ < answers.size()) return answers[answerCursor_++];
    }
    return live;
}

bool PlayJournal::replay(JournalRecord record) {
    record_ = std::move(record);
    restLength_ = record_.wakes.size();
    offered_.reset();
    mode_ = Mode::AwaitingOrigin;
    if (replayHook_) replayHook_(true);
    std::deque<QueuedInput> held = desktop_.takeQueuedInput();
    LoopWaiter* hostWaiter = loop_.waiter();
    loop_.setWaiter(this);
    const bool ran = loop_.runModal([this] { return !replaying(); });
    loop_.setWaiter(hostWaiter);
    // Queued again as the host's input of the next wake, so the journal holds it.
    for (QueuedInput& event : held) desktop_.queueInput(std::move(event));
    const bool whole = ran && mode_ == Mode::Recording && cursor_ == record_.wakes.size();
    if (mode_ == Mode::Recording && !whole) {
        // Stopped short (the program quits): what did replay is the journal now.
        record_ = recordTo(cursor_);
        restLength_ = record_.wakes.size();
    }
    if (replaying()) mode_ = Mode::Stopped;
    if (replayHook_) replayHook_(false);
    // The choice offered at the moment reached waits to be left, as it did then.
    if (const std::optional<std::int64_t> choice = restTest_ ? restTest_().choice : std::nullopt)
        offered_ = JournalChoice{record_.wakes.size(), *choice};
    return whole;
}

bool PlayJournal::waitForWork(std::optional<Millis>) {
    if (mode_ == Mode::AwaitingOrigin) {
        // The day start never came: there is nothing to replay from.
        mode_ = Mode::Stopped;
        return false;
    }
    if (mode_ != Mode::Replaying) return false;
    if (cursor_ == record_.wakes.size()) {
        lastTime_ = cursor_ ? record_.wakes.back().time : 0;
        mode_ = Mode::Recording;
        return true;
    }
    const JournalWake& wake = record_.wakes[cursor_++];
    answerCursor_ = 0;
    host_.holdClockAt(origin_ + wake.time);
    for (const QueuedInput& event : wake.inputs) desktop_.queueInput(event);
    for (const JournalWake::HandOver& handOver : wake.handOvers)
        loop_.postHandedOver(handOver.targetId, handOver.message);
    return true;
}

}  // namespace platform

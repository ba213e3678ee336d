// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/loop_hooks.h"
#include "platform/core/message.h"

namespace platform {

class MessageTarget;
class VirtualClock;

// The one event loop of the program's thread. Work runs in this order, one item per
// step: every posted message (FIFO) first, then input events, then paints, then
// timer ticks, which come only when nothing else is pending. A due timer yields one
// tick and is re-armed from the time it ran, so a late loop never sees a backlog.
//
// Everything except postFromAnyThread must be called on the loop's thread.
class EventLoop {
  public:
    explicit EventLoop(const Clock& clock);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    const Clock& clock() const { return clock_; }
    Millis now() const { return clock_.now(); }

    // The desktop's input and paint work, and the host's way of sleeping. Either may
    // be absent (a loop of posts and timers only), but a loop without a waiter cannot
    // wait: run() and runModal() then stop as soon as nothing is due.
    void setWork(LoopWork* work) { work_ = work; }
    void setWaiter(LoopWaiter* waiter) { waiter_ = waiter; }
    LoopWaiter* waiter() const { return waiter_; }
    // A journal watching the loop's steps and hand-overs; null for none.
    void setTap(LoopTap* tap) { tap_ = tap; }
    // Hand-overs are taken only on the first step after the waiter returns, never in
    // the middle of a burst of work, so that a journal of wakes holds them all (a host
    // whose hand-overs come from other threads).
    void takeHandOversOnlyAtWakes(bool onlyAtWakes) { handOversAtWakes_ = onlyAtWakes; }

    void post(MessageTarget& target, const Message& message);
    void setTimer(MessageTarget& target, TimerId id, Millis period);
    void killTimer(MessageTarget& target, TimerId id);
    bool hasTimer(const MessageTarget& target, TimerId id) const;

    // Thread-safe: queues a message for the target with this id and wakes the waiter.
    // The message becomes an ordinary posted message on the loop's thread; it is
    // dropped if the target is gone by then.
    void postFromAnyThread(std::uint64_t targetId, const Message& message);
    // On the loop's thread: a hand-over as if it had just been taken (a replay).
    void postHandedOver(std::uint64_t targetId, const Message& message);

    // Runs one item of work; false when nothing is due.
    bool runOne();
    // Runs until nothing is due at the current time.
    void runUntilIdle();
    // Earliest timer deadline, if any timer runs; the host sleeps until then.
    std::optional<Millis> nextDeadline() const;

    // Runs `ms` of virtual time: everything that falls due runs, in deadline order,
    // with the clock set to each deadline as it is reached, then at the end time.
    void advance(VirtualClock& clock, Millis ms);

    // Runs, sleeping through the waiter between bursts of work, until quit().
    void run();
    // A nested loop over the same work, for modal windows. Returns true when
    // `finished` became true, false when quit() was called or the waiter ran dry.
    bool runModal(const std::function<bool()>& finished);
    // Posted messages that reached a target which did not handle them: a message
    // nobody acts on is a step of the game that silently did not happen.
    int unhandledMessages() const { return unhandledMessages_; }

    void quit() { quitRequested_ = true; }
    // Thread-safe: the loop and every modal loop in it stop as soon as the loop's
    // thread takes it (a stop signal comes in on a thread of its own).
    void quitFromAnyThread();
    bool quitRequested() const { return quitRequested_; }

  private:
    friend class MessageTarget;
    struct TimerKey {
        std::uint64_t target;
        TimerId id;
        auto operator<=>(const TimerKey&) const = default;
    };
    struct Timer {
        Millis period = 0;
        Millis deadline = 0;
        std::uint64_t order = 0;  // breaks ties between equal deadlines: earlier set first
    };
    struct Posted {
        std::uint64_t target;
        Message message;
        bool fromOtherThread = false;
    };

    std::uint64_t attach(MessageTarget& target);
    void detach(MessageTarget& target);
    void takeHandOvers();
    void noteUnhandledMessage() { unhandledNow_ = true; }
    bool runDueTimer();
    bool step();
    // One step of a waiting loop: work if any, else sleep; false when it cannot go on.
    bool workOrWait();

    const Clock& clock_;
    const std::thread::id thread_ = std::this_thread::get_id();
    LoopWork* work_ = nullptr;
    LoopWaiter* waiter_ = nullptr;
    LoopTap* tap_ = nullptr;
    bool handOversAtWakes_ = false;
    bool woken_ = true;  // the waiter returned since the last step
    int depth_ = 0;      // steps running now, one inside the other
    std::uint64_t nextTargetId_ = 1;
    std::uint64_t nextTimerOrder_ = 0;
    std::map<std::uint64_t, MessageTarget*> targets_;
    std::deque<Posted> posted_;
    std::map<TimerKey, Timer> timers_;
    bool quitRequested_ = false;
    bool unhandledNow_ = false;  // set while a message is delivered, by the target's base
    int unhandledMessages_ = 0;

    std::mutex handOverMutex_;
    std::vector<Posted> handOvers_;
    bool quitHandedOver_ = false;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/event_loop.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/core/message_target.h"

namespace platform {

// Delivers messages, input, paints and timer ticks, one item per runOne(). Targets are known by
// ids that are never given out twice, so work left for a detached one finds no entry and is
// dropped. Hand-overs wait in a queue of their own under the mutex until step() has them moved
// into posted_. run() and runModal() repeat workOrWait(), which sleeps when a step found nothing
// to do, while advance() moves a virtual clock from deadline to deadline instead.
EventLoop::EventLoop(const Clock& clock) : clock_(clock) {}

EventLoop::~EventLoop() = default;

std::uint64_t EventLoop::attach(MessageTarget& target) {
    const std::uint64_t id = nextTargetId_++;
    targets_[id] = &target;
    return id;
}

void EventLoop::detach(MessageTarget& target) {
    const std::uint64_t id = target.targetId();
    targets_.erase(id);
    std::erase_if(posted_, [id](const Posted& p) { return p.target == id; });
    std::erase_if(timers_, [id](const auto& entry) { return entry.first.target == id; });
    // Hand-overs still queued for a dead target are dropped when they are taken.
}

void EventLoop::post(MessageTarget& target, const Message& message) {
    posted_.push_back({target.targetId(), message});
}

void EventLoop::setTimer(MessageTarget& target, TimerId id, Millis period) {
    if (period < 1) period = 1;  // a zero period would tick forever at one instant
    // Setting an id that is already running replaces its timer, and the full period counts from
    // now again.
    timers_[TimerKey{target.targetId(), id}] = Timer{period, now() + period, nextTimerOrder_++};
}

void EventLoop::killTimer(MessageTarget& target, TimerId id) {
    timers_.erase(TimerKey{target.targetId(), id});
}

bool EventLoop::hasTimer(const MessageTarget& target, TimerId id) const {
    return timers_.contains(TimerKey{target.targetId(), id});
}

void EventLoop::postFromAnyThread(std::uint64_t targetId, const Message& message) {
    {
        std::lock_guard lock(handOverMutex_);
        // The thread is compared here because the queue is emptied on the loop's thread, where the
        // origin can no longer be told.
        handOvers_.push_back({targetId, message, std::this_thread::get_id() != thread_});
    }
    if (waiter_) waiter_->wake();
}

void EventLoop::postHandedOver(std::uint64_t targetId, const Message& message) {
    if (targets_.contains(targetId)) posted_.push_back({targetId, message});
}

void EventLoop::quitFromAnyThread() {
    {
        std::lock_guard lock(handOverMutex_);
        quitHandedOver_ = true;
    }
    if (waiter_) waiter_->wake();
}

void EventLoop::takeHandOvers() {
    std::vector<Posted> taken;
    {
        std::lock_guard lock(handOverMutex_);
        // Swapped out under the lock and gone through after it, so that the tap is not called with
        // the mutex held.
        taken.swap(handOvers_);
        if (quitHandedOver_) quitRequested_ = true;
    }
    for (const Posted& p : taken) {
        if (p.fromOtherThread && tap_ && !tap_->admitHandOver(p.target, p.message)) continue;
        if (targets_.contains(p.target)) posted_.push_back(p);
    }
}

bool EventLoop::runDueTimer() {
    const Millis time = now();
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.deadline > time) continue;
        if (due == timers_.end() || it->second.deadline < due->second.deadline ||
            (it->second.deadline == due->second.deadline && it->second.order < due->second.order)) {
            due = it;
        }
    }
    if (due == timers_.end()) return false;
    const TimerKey key = due->first;
    // Re-armed before the tick, so that onTimer() can kill the timer or set another period and
    // have that stand. A tick due at 100 with period 100 that runs at 250 is next due at 350.
    due->second.deadline = time + due->second.period;
    // A new order number puts the timer behind those already holding the same deadline.
    due->second.order = nextTimerOrder_++;
    if (auto target = targets_.find(key.target); target != targets_.end()) {
        target->second->onTimer(key.id);
    }
    return true;
}

bool EventLoop::runOne() {
    if (tap_) tap_->beforeStep(depth_);
    // A handler that runs a modal loop comes back into runOne() before this step ends: the tap
    // sees depth 0 for the outer step and 1 for the nested one.
    ++depth_;
    const bool worked = step();
    --depth_;
    if (tap_) tap_->afterStep(depth_, worked);
    return worked;
}

bool EventLoop::step() {
    if (!handOversAtWakes_ || std::exchange(woken_, false)) takeHandOvers();
    if (!posted_.empty()) {
        // Copied and removed before delivery, since the handler may post, detach targets or run a
        // nested loop, all of which can change posted_.
        const Posted p = posted_.front();
        posted_.pop_front();
        if (auto target = targets_.find(p.target); target != targets_.end()) {
            // A handler may run a modal loop that delivers other messages meanwhile.
            const bool outer = std::exchange(unhandledNow_, false);
            target->second->onMessage(p.message);
            if (unhandledNow_) ++unhandledMessages_;
            unhandledNow_ = outer;
        }
        // Counts as work even if the target was gone, so that the caller goes on to the next item.
        return true;
    }
    if (work_ && work_->dispatchInput()) return true;
    if (work_ && work_->dispatchPaint()) return true;
    return runDueTimer();
}

void EventLoop::runUntilIdle() {
    while (!quitRequested_ && runOne()) {
    }
}

std::optional<Millis> EventLoop::nextDeadline() const {
    std::optional<Millis> earliest;
    for (const auto& [key, timer] : timers_) {
        if (!earliest || timer.deadline < *earliest) earliest = timer.deadline;
    }
    return earliest;
}

void EventLoop::advance(VirtualClock& clock, Millis ms) {
    const Millis end = clock.now() + std::max<Millis>(ms, 0);
    runUntilIdle();
    while (!quitRequested_) {
        const std::optional<Millis> deadline = nextDeadline();
        if (!deadline || *deadline > end) break;
        // Stopping at each deadline gives a 10 ms timer set at 0 three ticks in advance(30); a
        // jump straight to 30 would give one, as re-arming counts from the time of the tick.
        clock.setNow(*deadline);
        runUntilIdle();
    }
    // The clock reaches the end time even after a quit or when no timer is left.
    clock.setNow(end);
    runUntilIdle();
}

bool EventLoop::workOrWait() {
    if (runOne()) return true;
    // A quit handed over from another thread is taken by runOne: no waiting then.
    if (quitRequested_ || !waiter_) return false;
    woken_ = true;
    return waiter_->waitForWork(nextDeadline());
}

void EventLoop::run() {
    while (!quitRequested_ && workOrWait()) {
    }
}

bool EventLoop::runModal(const std::function<bool()>& finished) {
    while (!finished()) {
        // finished() is asked before this, so a loop that is already finished returns true without
        // doing any work, even when a quit is pending.
        if (quitRequested_ || !workOrWait()) return false;
    }
    return true;
}

}  // namespace platform

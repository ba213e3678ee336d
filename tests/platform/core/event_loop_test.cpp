// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/event_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/message_target.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Records what reaches it as "name:msg<id>" and "name:tick<id>@<time>".
class Recorder : public MessageTarget {
  public:
    // The loop goes to the base class, which later hands it back through loop(). The log is held
    // by reference, so several recorders can write to one list.
    Recorder(EventLoop& loop, Log& log, std::string name)
        : MessageTarget(loop), log_(log), name_(std::move(name)) {}
    // The entry is written before the hook runs, so whatever the hook causes is logged after the
    // message that caused it.
    void onMessage(const Message& m) override {
        log_.push_back(name_ + ":msg" + std::to_string(m.id));
        if (onMessageHook) onMessageHook(m);
    }
    // The time logged is the loop's time when the tick runs, not the deadline, so a late tick
    // shows how late it was.
    void onTimer(TimerId id) override {
        log_.push_back(name_ + ":tick" + std::to_string(id) + "@" + std::to_string(loop().now()));
        if (onTimerHook) onTimerHook(id);
    }
    std::function<void(const Message&)> onMessageHook;
    std::function<void(TimerId)> onTimerHook;

  private:
    // Shared with the other recorders and the fake work, which puts all their entries in one
    // order. The log has to outlive the recorder.
    Log& log_;
    std::string name_;
};

// Input and paint work that log themselves when the loop takes them.
class FakeWork : public LoopWork {
  public:
    explicit FakeWork(Log& log) : log_(log) {}
    bool dispatchInput() override { return take(inputs, "input"); }
    bool dispatchPaint() override { return take(paints, "paint"); }
    int inputs = 0;
    int paints = 0;

  private:
    // Takes one unit of work per call and says whether there was one. The loop can therefore look
    // for new posts between two units, and a count of zero logs nothing.
    bool take(int& count, const char* what) {
        if (count == 0) return false;
        --count;
        log_.push_back(what);
        return true;
    }
    Log& log_;
};

// The order of the members matters. Each is built from those above it, and destruction runs the
// other way, so the recorders are gone before the loop, the log and the clock they refer to.
struct LoopFixture : ::testing::Test {
    VirtualClock clock;
    EventLoop loop{clock};
    Log log;
    FakeWork work{log};
    Recorder a{loop, log, "a"};
    Recorder b{loop, log, "b"};
    void SetUp() override { loop.setWork(&work); }
};

TEST_F(LoopFixture, PostsComeFirstThenInputThenPaintsThenTicks) {
    a.setTimer(1, 10);
    clock.setNow(10);
    work.inputs = 2;
    work.paints = 1;
    a.post(1);
    b.post(2);
    // A post made while handling a message still comes before the pending input.
    a.onMessageHook = [&](const Message& m) {
        if (m.id == 1) b.post(3);
    };
    loop.runUntilIdle();
    // Message 3 joins the queue behind message 2, so it is third. The tick was due before the loop
    // even started, yet it comes last.
    EXPECT_EQ(log, (Log{"a:msg1", "b:msg2", "b:msg3", "input", "input", "paint", "a:tick1@10"}));
}

// The flag is up only while b.post(2) is executing. A loop that delivered the message at once
// would run b's hook with the flag still set. The log then proves that message 2 did arrive, so
// the check in the hook was really made.
TEST_F(LoopFixture, PostingNeverRunsInsideThePoster) {
    bool inside = false;
    a.onMessageHook = [&](const Message& m) {
        if (m.id != 1) return;
        inside = true;
        b.post(2);
        inside = false;
    };
    b.onMessageHook = [&](const Message&) { EXPECT_FALSE(inside); };
    a.post(1);
    loop.runUntilIdle();
    EXPECT_EQ(log, (Log{"a:msg1", "b:msg2"}));
}

// A negative parameter and one too large for 16 bits would both show up a narrowing or unsigned
// conversion on the way.
TEST_F(LoopFixture, MessageParametersArriveUnchanged) {
    Message seen;
    a.onMessageHook = [&](const Message& m) { seen = m; };
    a.post(kFirstProgramMessage + 2, -7, 1234567);
    loop.runUntilIdle();
    EXPECT_EQ(seen, (Message{kFirstProgramMessage + 2, -7, 1234567}));
}

TEST_F(LoopFixture, TicksWaitUntilNothingElseIsPending) {
    a.setTimer(1, 10);
    clock.setNow(15);
    // A message handler keeps posting for three rounds; the tick comes after them.
    int rounds = 0;
    b.onMessageHook = [&](const Message&) {
        // Deliveries one and two post again and the third does not, which makes three messages in
        // all. The tick is then logged at 15, when it ran, though it was due at 10.
        if (++rounds < 3) b.post(9);
    };
    b.post(9);
    loop.runUntilIdle();
    EXPECT_EQ(log, (Log{"b:msg9", "b:msg9", "b:msg9", "a:tick1@15"}));
}

TEST_F(LoopFixture, ALateLoopGetsOneTickNotABacklog) {
    a.setTimer(1, 10);
    clock.setNow(95);  // nine periods overdue
    loop.runUntilIdle();
    // The deadlines from 10 to 90 collapse into a single tick. The next one is 95 + 10 = 105, not
    // 100, so a late timer does not return to multiples of its period.
    EXPECT_EQ(log, (Log{"a:tick1@95"}));
    // The timer is re-armed from the time it ran.
    EXPECT_EQ(loop.nextDeadline(), 105);
}

TEST_F(LoopFixture, SettingARunningTimerRestartsItWithTheNewPeriod) {
    a.setTimer(1, 100);
    loop.advance(clock, 60);
    a.setTimer(1, 30);  // now due at 90, not 100
    // The second argument is a length of time, not a target: this runs from 60 to 160. Ticks fall
    // at 90, 120 and 150, and the next, at 180, is out of reach.
    loop.advance(clock, 100);
    EXPECT_EQ(log, (Log{"a:tick1@90", "a:tick1@120", "a:tick1@150"}));
}

TEST_F(LoopFixture, KillingDropsThePendingTickAndUnknownTimersAreHarmless) {
    a.setTimer(1, 10);
    a.setTimer(2, 10);
    clock.setNow(20);  // both due
    // Both timers have the same deadline and timer 1 was set first, so it ticks first. Its hook
    // then removes timer 2 at a moment when that timer's tick is already due.
    a.onTimerHook = [&](TimerId id) {
        if (id == 1) a.killTimer(2);
    };
    a.killTimer(77);
    b.killTimer(1);  // same id on another target: not a's timer
    loop.runUntilIdle();
    EXPECT_EQ(log, (Log{"a:tick1@20"}));
    // The killed timer is gone, while timer 1 is still there after its tick, since a timer repeats
    // until it is killed.
    EXPECT_FALSE(loop.hasTimer(a, 2));
    EXPECT_TRUE(loop.hasTimer(a, 1));
}

TEST_F(LoopFixture, AdvanceRunsEverythingDueInDeadlineOrder) {
    a.setTimer(1, 30);
    b.setTimer(2, 50);
    // A message posted by a tick runs before the next tick, at the tick's time.
    b.onTimerHook = [&](TimerId) { a.post(5); };
    loop.advance(clock, 100);
    // The end of the span is included: the tick at 100 runs, and so does the message it posts,
    // before advance returns.
    EXPECT_EQ(log, (Log{"a:tick1@30", "b:tick2@50", "a:msg5", "a:tick1@60", "a:tick1@90",
                        "b:tick2@100", "a:msg5"}));
    EXPECT_EQ(clock.now(), 100);
}

// b's timer is set first and ticks first, although the fixture builds a before b. Timer ids play
// no part either, as 2 comes before 1.
TEST_F(LoopFixture, EqualDeadlinesTickInTheOrderTheTimersWereSet) {
    b.setTimer(2, 40);
    a.setTimer(1, 40);
    loop.advance(clock, 40);
    EXPECT_EQ(log, (Log{"b:tick2@40", "a:tick1@40"}));
}

TEST_F(LoopFixture, ADestroyedTargetGetsNothingMore) {
    auto doomed = std::make_unique<Recorder>(loop, log, "doomed");
    doomed->post(1);
    doomed->setTimer(1, 10);
    // The id is kept as a plain number because the object will be gone when it is used. A
    // hand-over to an id that no longer names a target is dropped.
    const std::uint64_t id = doomed->targetId();
    a.onMessageHook = [&](const Message&) { doomed.reset(); };
    a.post(2);
    loop.runUntilIdle();
    loop.postFromAnyThread(id, Message{3});
    // Passes the doomed timer's deadline at 10 and gives the handed-over message its chance to
    // run. Neither may add to the log.
    loop.advance(clock, 100);
    EXPECT_EQ(log, (Log{"doomed:msg1", "a:msg2"}));
    EXPECT_FALSE(loop.nextDeadline().has_value());
}

TEST_F(LoopFixture, ATargetDestroyedByAnEarlierMessageMissesItsQueuedOnes) {
    auto doomed = std::make_unique<Recorder>(loop, log, "doomed");
    // Message 2 is already queued behind message 1 when this hook destroys its target, so the loop
    // has to look the target up at delivery, not at posting.
    a.onMessageHook = [&](const Message&) { doomed.reset(); };
    a.post(1);
    doomed->post(2);
    loop.runUntilIdle();
    EXPECT_EQ(log, (Log{"a:msg1"}));
}

// A waiter that blocks on a condition variable, as a real host blocks on its events.
class BlockingWaiter : public LoopWaiter {
  public:
    // Ignores the deadline and returns only after a wake. The flag remembers a wake that came
    // before the wait, since a notification with nobody waiting is lost, and it also filters out
    // spurious wake-ups. Several wakes before one wait count as one.
    bool waitForWork(std::optional<Millis>) override {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return woken_; });
        woken_ = false;
        return true;
    }
    // The flag changes under the mutex, so a wake cannot slip in between the waiter's check of the
    // flag and its going to sleep.
    void wake() override {
        std::lock_guard lock(mutex_);
        woken_ = true;
        cv_.notify_one();
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool woken_ = false;
};

// Handles message 1 only and passes the others on, as a window's handler does.
class OneMessageHandler : public MessageTarget {
  public:
    using MessageTarget::MessageTarget;
    void onMessage(const Message& m) override {
        if (m.id == 1) {
            if (inside) inside();
            return;
        }
        // Reaching the base handler is what makes a message count as unhandled.
        MessageTarget::onMessage(m);
    }
    std::function<void()> inside;
};

TEST_F(LoopFixture, MessagesThatNoTargetHandlesAreCounted) {
    // Has no handler of its own, so its messages go straight to the base one.
    struct Ignoring : MessageTarget {
        using MessageTarget::MessageTarget;
    } ignoring(loop);
    OneMessageHandler handler(loop);
    ignoring.post(1);
    handler.post(1);
    handler.post(2);
    loop.runUntilIdle();
    // The two are message 1 to ignoring and message 2 to handler. Message 1 to handler returns
    // before the base handler and is not counted.
    EXPECT_EQ(loop.unhandledMessages(), 2);

    // A modal loop inside a handled message does not make it count, nor lose what
    // goes unhandled inside it.
    handler.inside = [&] {
        handler.post(2);
        loop.runUntilIdle();
    };
    handler.post(1);
    loop.runUntilIdle();
    // Only the inner message 2 is added. The outer message 1 was still being handled while the
    // nested loop ran, and remains handled afterwards.
    EXPECT_EQ(loop.unhandledMessages(), 3);
}

TEST_F(LoopFixture, AHandOverFromAnotherThreadBecomesAnOrdinaryPost) {
    BlockingWaiter waiter;
    loop.setWaiter(&waiter);
    a.onMessageHook = [&](const Message& m) {
        if (m.id == 42) loop.quit();
    };
    // The id is copied into the thread, which then never touches the target itself. The test holds
    // whether the posts come before or after the loop starts to wait, because the waiter remembers
    // an early wake.
    std::thread audio([&, id = a.targetId()] {
        loop.postFromAnyThread(id, Message{41, 1, 2});
        loop.postFromAnyThread(id, Message{42});
    });
    // Blocks this thread until message 42 makes the loop quit, so message 41 must have been
    // delivered by then.
    loop.run();
    audio.join();
    EXPECT_EQ(log, (Log{"a:msg41", "a:msg42"}));
}

// A waiter for a modal loop: each wait lets virtual time run to the next deadline,
// as if the player did nothing, until it has no patience left.
class PatientWaiter : public LoopWaiter {
  public:
    PatientWaiter(VirtualClock& clock, int waits) : clock_(clock), waits_(waits) {}
    bool waitForWork(std::optional<Millis> deadline) override {
        // With waits at 2, two calls succeed and the third finds 0 and refuses. Without a deadline
        // it refuses as well, since no passing of time would bring work. A refusal is what lets a
        // modal loop give up.
        if (waits_-- == 0 || !deadline) return false;
        clock_.setNow(*deadline);
        return true;
    }

  private:
    VirtualClock& clock_;
    int waits_;
};

TEST_F(LoopFixture, AModalLoopKeepsPostsAndTimersRunning) {
    PatientWaiter waiter(clock, 10);
    loop.setWaiter(&waiter);
    int ticks = 0;
    bool done = false;
    a.onTimerHook = [&](TimerId) {
        if (++ticks == 3) b.post(7);
    };
    b.onMessageHook = [&](const Message&) { done = true; };
    a.setTimer(1, 50);
    a.post(1);
    // The first three waits move time to 50, 100 and 150. The third tick posts message 7, whose
    // handler meets the condition, so the loop ends with waits to spare and returns true.
    EXPECT_TRUE(loop.runModal([&] { return done; }));
    EXPECT_EQ(log, (Log{"a:msg1", "a:tick1@50", "a:tick1@100", "a:tick1@150", "b:msg7"}));
}

TEST_F(LoopFixture, AModalLoopGivesUpWhenNoWorkCanCome) {
    PatientWaiter waiter(clock, 2);
    loop.setWaiter(&waiter);
    a.setTimer(1, 50);
    // The condition never holds. Two waits bring the ticks at 50 and 100, the third is refused,
    // and false tells the caller that the loop ended without its condition.
    EXPECT_FALSE(loop.runModal([] { return false; }));
    EXPECT_EQ(log, (Log{"a:tick1@50", "a:tick1@100"}));
}

TEST(Clocks, VirtualTimeNeverRunsBackAndRealTimeMoves) {
    VirtualClock virtualClock;
    virtualClock.setNow(50);
    virtualClock.setNow(20);
    // Setting an earlier time is ignored, so the clock stays at 50.
    EXPECT_EQ(virtualClock.now(), 50);

    RealClock real;
    const Millis start = real.now();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A sleep may last longer than asked but not shorter, so only the lower bound can be tested.
    EXPECT_GE(real.now(), start + 5);
}

}  // namespace
}  // namespace platform

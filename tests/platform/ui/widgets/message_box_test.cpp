// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/message_box.h"

#include <gtest/gtest.h>

#include "widget_test_desktop.h"

namespace {

using platform::Key;
using platform::MessageBox;
using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

// The fixture adds no state of its own; it gives each test a new desktop and loop, so leftover
// input cannot pass from one test to another.
class MessageBoxTest : public ::testing::Test, protected widget_test::TestDesktop {};

TEST_F(MessageBoxTest, KeyboardAnswersAsUsersExpect) {
    const struct {
        MessageBoxButtons buttons;
        std::vector<Key> keys;
        MessageBoxAnswer expected;
    } cases[] = {
        {MessageBoxButtons::Ok, {Key::Enter}, MessageBoxAnswer::Ok},
        {MessageBoxButtons::Ok, {Key::Escape}, MessageBoxAnswer::Ok},
        {MessageBoxButtons::YesNo, {Key::Enter}, MessageBoxAnswer::Yes},
        {MessageBoxButtons::YesNo, {Key::Escape}, MessageBoxAnswer::No},
        {MessageBoxButtons::YesNo, {Key::Right, Key::Enter}, MessageBoxAnswer::No},
        {MessageBoxButtons::YesNo, {Key{'N'}}, MessageBoxAnswer::No},
        {MessageBoxButtons::YesNoCancel, {Key::Enter}, MessageBoxAnswer::Yes},
        {MessageBoxButtons::YesNoCancel, {Key::Escape}, MessageBoxAnswer::Cancel},
        {MessageBoxButtons::YesNoCancel,
         {Key::Tab, Key::Tab, Key::Space},
         MessageBoxAnswer::Cancel},
        {MessageBoxButtons::YesNoCancel, {Key::Left, Key::Enter}, MessageBoxAnswer::Cancel},
    };
    // The keys are queued first because ask() does not return until the box is answered. The first
    // button starts out selected: with three buttons, two Tabs move from Yes over No to Cancel,
    // and a single Left wraps round from Yes to Cancel.
    for (const auto& c : cases) {
        for (Key k : c.keys) press(k);
        EXPECT_EQ(MessageBox::ask(desktop, "Korva", "line one\nline two", c.buttons), c.expected)
            << static_cast<int>(c.buttons) << " first key " << static_cast<int>(c.keys[0]);
    }
}

TEST_F(MessageBoxTest, TimersAndPostedMessagesRunWhileTheBoxWaits) {
    widget_test::KeyLog game{desktop};
    game.show();
    widget_test::Scripted ticker{loop};
    ticker.setTimer(1, 100);
    widget_test::Scripted answerer{loop};
    // After a second of ticking, a posted message types Esc then Enter: only the box
    // sees them, and Enter answers it.
    answerer.action = [&] {
        // The next stage is installed before the message is posted, so the posted message runs the
        // new action and not this one again.
        answerer.action = [&] {
            // Escape by itself answers the box with Cancel. The A queued right behind it is left
            // over for the game window.
            press(Key::Escape);
            desktop.queueKey(Key{'A'}, true);
        };
        answerer.post(1);
    };
    answerer.setTimer(1, 1000);

    MessageBox box(desktop, "Korva", "\x83\x51\x81\x5B\x83\x80", MessageBoxButtons::YesNoCancel);
    EXPECT_EQ(box.run(), MessageBoxAnswer::Cancel);
    // At 100 ms a tick, a second holds ten ticks; asking for nine leaves room for the last one to
    // fall on the same moment as the answer.
    EXPECT_GE(ticker.ticks, 9);
    // This has to be checked before the loop runs again: run() returns once the box is answered,
    // with the A still waiting in the queue.
    EXPECT_TRUE(game.keys.empty());
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(desktop.activeWindow(), &game);
    loop.runUntilIdle();
    EXPECT_EQ(game.keys, std::vector{Key{'A'}});  // after the box, keys reach the game again
}

TEST_F(MessageBoxTest, ClickOnAButtonAnswers) {
    MessageBox box(desktop, "Korva", "Save?", MessageBoxButtons::YesNo);
    widget_test::Scripted clicker{loop};
    // The position is worked out inside the action, while the box is running, so the click is
    // aimed at where the box stands at that moment.
    clicker.action = [&] {
        // The second button of two, right of the centre line.
        const platform::Rect frame = box.screenFrameRect();
        const platform::Point origin = box.clientToScreen({0, 0});
        // x is taken from the frame's centre, 40 pixels to the right, and y from the client area,
        // 20 pixels above its bottom edge, where the buttons are.
        click({frame.x + frame.width / 2 + 40, origin.y + box.clientSize().height - 20});
    };
    clicker.setTimer(1, 10);
    EXPECT_EQ(box.run(), MessageBoxAnswer::No);
}

// When nothing is left that could wake the loop, run() gives up and returns the same answer Escape
// would give.
TEST_F(MessageBoxTest, GivesTheEscapeAnswerWhenTheLoopRunsDry) {
    // No input and no timers: a headless host cannot answer, the box must not hang.
    EXPECT_EQ(MessageBox::ask(desktop, "Korva", "?", MessageBoxButtons::YesNoCancel),
              MessageBoxAnswer::Cancel);
    // Without a Cancel button the fallback is No, matching the Escape row for these buttons in the
    // keyboard test.
    EXPECT_EQ(MessageBox::ask(desktop, "Korva", "?", MessageBoxButtons::YesNo),
              MessageBoxAnswer::No);
}

}  // namespace

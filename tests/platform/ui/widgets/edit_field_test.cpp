// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/edit_field.h"

#include <gtest/gtest.h>

#include "widget_test_desktop.h"

namespace {

using platform::EditField;
using platform::Key;

// CP932 of あ, い and う.
const std::string kA = "\x82\xA0";
const std::string kI = "\x82\xA2";
const std::string kU = "\x82\xA4";

// The desktop comes from a base class, so it exists before the dialog that is built on it. The
// field is declared after the dialog it was made with and is therefore destroyed first; keep that
// order.
class EditFieldTest : public ::testing::Test, protected widget_test::TestDesktop {
  protected:
    widget_test::KeyLog dialog{desktop, {300, 100}};
    std::unique_ptr<EditField> field;

    // A second call replaces the field: the new one is fully built before the assignment destroys
    // the old one. The focus is set last, once both windows have been shown.
    void makeField(std::size_t limit) {
        field =
            std::make_unique<EditField>(desktop, dialog, platform::Rect{10, 10, 200, 22}, limit);
        field->show();
        dialog.show();
        field->setFocus();
    }
};

// Limits count CP932 bytes, not characters. With a limit of 5, three kana would need 6 bytes, so
// two are kept (4 bytes) and the fifth byte stays free; a following "a" still fits into it.
TEST_F(EditFieldTest, TypingStopsAtTheByteLimitWithoutCuttingACharacter) {
    const struct {
        std::size_t limit;
        std::vector<std::string> typed;  // UTF-8, one text event each
        std::string expected;            // CP932
    } cases[] = {
        {5, {"あいう"}, kA + kI},      {5, {"あい", "a"}, kA + kI + "a"},
        {5, {"aあい"}, "a" + kA + kI}, {5, {"abcd", "あ"}, "abcd"},
        {4, {"ab", "c", "あ"}, "abc"}, {3, {"a\tb\nc"}, "abc"},  // control characters are dropped
    };
    // A fresh field per case keeps text from carrying over. All events of a case are queued before
    // the loop runs, so the limit has to hold across events as well as within one.
    for (const auto& c : cases) {
        makeField(c.limit);
        for (const std::string& t : c.typed) type(t);
        loop.runUntilIdle();
        EXPECT_EQ(field->text(), c.expected) << c.typed[0];
        // The caret is a byte offset too: after two kana it stands at 4, not at 2.
        EXPECT_EQ(field->caret(), c.expected.size());
    }

    makeField(5);
    // Text set by the program is cut by the same rule as typed text: 6 bytes offered against a
    // limit of 5 leave 4.
    field->setText(kA + kI + kU);
    EXPECT_EQ(field->text(), kA + kI);
}

TEST_F(EditFieldTest, EditingKeysStepOverDoubleByteCharacters) {
    makeField(20);
    // The text is 1 + 2 + 1 + 2 = 6 bytes long. The first step relies on setText leaving the caret
    // at the end, so that Backspace takes the last character and the caret drops to 4.
    field->setText("a" + kA + "b" + kI);
    const struct {
        Key key;
        std::string text;
        std::size_t caret;
    } steps[] = {
        {Key::Backspace, "a" + kA + "b", 4},  // removes い whole
        {Key::Left, "a" + kA + "b", 3},
        {Key::Left, "a" + kA + "b", 1},  // over あ in one step
        {Key::Delete, "ab", 1},
        {Key::Home, "ab", 0},
        {Key::Backspace, "ab", 0},
        {Key::End, "ab", 2},
        {Key::Right, "ab", 2},
    };
    // The steps share one field, and each row starts from the text and caret the previous row
    // left, so rows cannot be reordered or removed on their own. Home and End are each followed by
    // a key that has nothing left to act on, which must change nothing.
    for (const auto& s : steps) {
        press(s.key);
        loop.runUntilIdle();
        EXPECT_EQ(field->text(), s.text) << static_cast<int>(s.key);
        EXPECT_EQ(field->caret(), s.caret) << static_cast<int>(s.key);
    }
    // The steps end with the caret at 2, so Home is needed to show that typed text goes in at the
    // caret and not at the end.
    press(Key::Home);
    type("う");
    loop.runUntilIdle();
    EXPECT_EQ(field->text(), kU + "ab");
}

TEST_F(EditFieldTest, CompositionIsShownUntilCommittedAndOtherKeysGoToTheDialog) {
    makeField(10);
    std::vector<Key> forwarded;
    field->setKeyForwarder([&](const platform::KeyEvent& e) { forwarded.push_back(e.key); });
    desktop.queueText({"かん", true, 2});
    loop.runUntilIdle();
    // The composition is compared as UTF-8, the form in which it was queued, while text() holds
    // CP932. Until the commit the composed characters must not appear in text().
    EXPECT_EQ(field->composition(), "かん");
    EXPECT_TRUE(field->text().empty());
    type("漢");
    press(Key::Enter);
    press(Key::Escape);
    loop.runUntilIdle();
    EXPECT_TRUE(field->composition().empty());
    // These two bytes are the CP932 form of the one character committed above; the composed kana
    // leave nothing behind.
    EXPECT_EQ(field->text(), "\x8A\xBF");
    EXPECT_EQ(forwarded, (std::vector{Key::Enter, Key::Escape}));
    // Keys handed to the forwarder must not reach the dialog window as well, or they would be
    // acted on twice.
    EXPECT_TRUE(dialog.keys.empty());
}

TEST_F(EditFieldTest, TheCaretBlinksWhileFocusedAndShowsAgainAtEachKey) {
    makeField(10);
    const platform::Millis period = EditField::kCaretBlinkPeriod;
    EXPECT_TRUE(field->caretShown());
    loop.advance(clock, period);
    EXPECT_FALSE(field->caretShown());
    loop.advance(clock, period);
    EXPECT_TRUE(field->caretShown());
    loop.advance(clock, period);
    ASSERT_FALSE(field->caretShown());
    // Typing brings it back at once and holds it for a whole period.
    type("a");
    loop.runUntilIdle();
    EXPECT_TRUE(field->caretShown());
    // One millisecond short of the period the caret must still be there, and the next one hides
    // it, which pins the hold to exactly one period after the key.
    loop.advance(clock, period - 1);
    EXPECT_TRUE(field->caretShown());
    loop.advance(clock, 1);
    EXPECT_FALSE(field->caretShown());
    // Without the focus there is no caret and no blinking.
    dialog.setFocus();
    // Three periods cover both phases of a blink, so a timer that was still toggling the caret
    // would show it in at least one round.
    for (int i = 0; i < 3; ++i) {
        loop.advance(clock, period);
        EXPECT_FALSE(field->caretShown());
    }
}

TEST_F(EditFieldTest, TheInputMethodRunsOnlyWhileTheFieldHasTheFocus) {
    std::vector<bool> told;
    // The hook has to be in place before makeField, because the focus set there causes the first
    // report; without one, told.back() would read from an empty vector.
    desktop.setTextInputHook([&](bool on, platform::Rect) { told.push_back(on); });
    makeField(10);
    EXPECT_EQ(told.back(), true);
    dialog.setFocus();
    EXPECT_EQ(told.back(), false);
    type("x");  // typed text without a focused field goes nowhere
    loop.runUntilIdle();
    EXPECT_TRUE(field->text().empty());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/name_entry_dlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "harness/game_harness.h"
#include "platform/gfx/text_renderer.h"
#include "platform/host/headless_host.h"
#include "platform/text/cp932.h"
#include "platform/ui/widgets/message_box.h"
#include "resources/bind_file.h"

namespace {

using platform::HeadlessHost;
using platform::Key;

// Checks the full-width rule for names, then drives the modal name dialog on a headless host. A
// test queues its input steps first and calls DoModal last, since the steps run only while that
// loop waits. Typed text is UTF-8 but the fields and results hold CP932, so expectations use byte
// constants or convert first. Accepting the dialog makes DoModal return true and fills surname and
// givenName; running out of steps while it is still open makes it return false.
const std::string kYamada = "\x8E\x52\x93\x63";  // 山田
const std::string kHanako = "\x89\xD4\x8E\x71";  // 花子
// Compared byte for byte with the box's text, so it stays in CP932. The literal is split inside a
// two-byte character (82 C4), which is harmless because adjacent literals are joined.
constexpr std::string_view kRefusal =
    "\x96\xBC\x91\x4F\x82\xCD\x91\x53\x8A\x70\x95\xB6\x8E\x9A\x82\xC5\x93\xFC\x97\xCD\x82\xB5\x82"
    "\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42";  // 名前は全角文字で入力してください。

// An empty name passes, so this check alone does not catch a missing name. The katakana case has
// two bytes, as one full-width character would, so an even byte count is not enough: the lead byte
// decides.
TEST(FullWidthName, EveryCharacterMustBeDoubleByte) {
    const struct {
        std::string name;
        bool fullWidth;
    } cases[] = {
        {"", true},          {kYamada, true},        {"\x82\x60\x82\x61", true},  // ＡＢ
        {"A", false},        {kYamada + "a", false}, {"a" + kYamada, false},
        {"\xD4\xCF", false},  // ﾔﾏ: half-width katakana are single bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFullWidthName(c.name), c.fullWidth) << platform::cp932ToUtf8(c.name);
}

// The dialog on its own, skinned from the demo's parts, with the player's steps given
// one per wait of its modal loop.
class NameEntryDlgTest : public ::testing::Test {
  protected:
    // The renderer is set before the dialog is built, so the dialog has it from the start.
    NameEntryDlgTest() {
        desktop().setTextRenderer(&text_);
        parts_.Open(harness::DemoDataFolder() / "BINDDATA" / "Parts.bid");
        dialog_ = std::make_unique<CNameEntryDlg>(desktop(), parts_, SurfaceServices{}, "Korva");
    }
    // The dialog goes while its renderer is still set. The desktop's pointer is then cleared,
    // because text_ is destroyed before host_, which owns the desktop.
    ~NameEntryDlgTest() override {
        dialog_.reset();
        desktop().setTextRenderer(nullptr);
    }

    platform::Desktop& desktop() { return host_.desktop(); }
    void Then(std::function<void(HeadlessHost&)> step) { host_.whenWaiting(std::move(step)); }
    // Turns a point relative to the OK button's corner, at (155, 320) in the dialog, into screen
    // coordinates. The default lands on the button at client (193, 336); an x of 100 or -10 misses
    // it.
    platform::Point Button(platform::Point inButton = {38, 16}) const {
        return dialog_->clientToScreen({155 + inButton.x, 320 + inButton.y});
    }
    // Null when no window is modal and also when the modal window is of another type, so a null
    // answer means no message is showing.
    platform::MessageBox* Box() {
        return dynamic_cast<platform::MessageBox*>(desktop().modalWindow());
    }

    // Members are destroyed in reverse order, so the host outlives the renderer, the parts and the
    // dialog that was built on them.
    HeadlessHost host_;
    platform::TextRenderer text_;
    CBindFile parts_;
    std::unique_ptr<CNameEntryDlg> dialog_;
};

TEST_F(NameEntryDlgTest, TakesTwoFullWidthNamesTypedIntoTheFields) {
    Then([&](HeadlessHost& h) {
        EXPECT_TRUE(dialog_->SurnameField().hasFocus());
        EXPECT_TRUE(h.textInputActive());  // the input method runs for the field
        h.type("山田");
        h.pressKey(Key::Tab);
        h.type("花子");
        h.click(Button());
    });
    EXPECT_TRUE(dialog_->DoModal());
    EXPECT_EQ(dialog_->surname, kYamada);
    EXPECT_EQ(dialog_->givenName, kHanako);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(NameEntryDlgTest, ComposedTextJoinsTheFieldWhenTheInputMethodCommitsIt) {
    // Each step's input is taken before the next step looks.
    Then([&](HeadlessHost& h) { h.desktop().queueText({"やまだ", true, 3}); });
    // Text still being composed is kept apart from the field's own text, which stays empty until a
    // commit.
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(dialog_->SurnameField().composition(), "やまだ");
        EXPECT_TRUE(dialog_->SurnameField().text().empty());
        // Committed text may come in pieces.
        h.desktop().queueText({"山", false, 0});
        h.desktop().queueText({"田", false, 0});
        h.pressKey(Key::Tab);
        h.type("花子");
        h.pressKey(Key::Enter);
    });
    EXPECT_TRUE(dialog_->DoModal());
    EXPECT_EQ(dialog_->surname, kYamada);
}

TEST_F(NameEntryDlgTest, AHalfWidthCharacterIsRefusedWithAMessageAndTheTextsStay) {
    Then([&](HeadlessHost& h) {
        h.type("山田1");
        h.pressKey(Key::Tab);
        h.type("花子");
        h.pressKey(Key::Enter);
    });
    Then([&](HeadlessHost& h) {
        // A failed ASSERT leaves only this lambda, not the test; the Enter below is then not sent
        // to a box that is not there.
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Box()->text(), kRefusal);
        h.pressKey(Key::Enter);
    });
    // Runs once the box has been dismissed and the dialog's own loop waits again.
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(Box(), nullptr);
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(dialog_->SurnameField().text(), kYamada + "1");
        EXPECT_EQ(dialog_->GivenNameField().text(), kHanako);
        // The player is back in the field the message spoke of.
        EXPECT_TRUE(dialog_->SurnameField().hasFocus());
        // Removes the "1", leaving two full-width characters, so the next Enter is accepted.
        h.pressKey(Key::Backspace);
        h.pressKey(Key::Enter);
    });
    EXPECT_TRUE(dialog_->DoModal());
    EXPECT_EQ(dialog_->surname, kYamada);
}

TEST_F(NameEntryDlgTest, AMissingNameOrEscOrACloseLeavesTheDialogOpenWithoutAWord) {
    Then([&](HeadlessHost& h) {
        h.type("山田");
        h.pressKey(Key::Enter);  // no given name
        h.pressKey(Key::Escape);
        dialog_->requestClose();
    });
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(Box(), nullptr);
        EXPECT_TRUE(dialog_->isVisible());
        // Focus is still in the surname field after the three ignored requests, so one Tab reaches
        // the given name.
        h.pressKey(Key::Tab);
        h.type("花子");
        h.pressKey(Key::Enter);
    });
    EXPECT_TRUE(dialog_->DoModal());
    EXPECT_EQ(dialog_->givenName, kHanako);
}

// The limit counts CP932 bytes, eight to a field: four full-width characters fill it and the fifth
// is dropped, while ten half-width digits are cut to eight. Half-width text is let in here and
// refused only on accepting.
TEST_F(NameEntryDlgTest, NoMoreThanFourFullWidthCharactersFitAField) {
    Then([&](HeadlessHost& h) {
        h.type("一二三四五");
        h.pressKey(Key::Tab);
        h.type("1234567890");
    });
    EXPECT_FALSE(dialog_->DoModal());  // the steps ran out: the loop gave up
    EXPECT_EQ(platform::cp932ToUtf8(dialog_->SurnameField().text()), "一二三四");
    EXPECT_EQ(dialog_->GivenNameField().text(), "12345678");
}

TEST_F(NameEntryDlgTest, RomajiComposeKanaAndF7AndF6TurnThemToKatakanaAndBack) {
    // These read the fields as they stand; the dialog's surname and givenName are filled only on
    // accepting.
    const auto surname = [&] { return platform::cp932ToUtf8(dialog_->SurnameField().text()); };
    const auto givenName = [&] {
        return platform::cp932ToUtf8(dialog_->GivenNameField().text());
    };
    // Each step's input is taken before the next step looks.
    Then([&](HeadlessHost& h) { h.type("yamada"); });
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(surname(), "やまだ");
        h.pressKey(Key::F7);
    });
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(surname(), "ヤマダ");
        h.pressKey(Key::F6);
        h.pressKey(Key::Tab);
        // "ke" becomes one kana at once, while the last "k" stays pending outside the field's
        // text.
        h.type("kek");
    });
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(surname(), "やまだ");
        // The unfinished syllable waits at the caret and goes with a Backspace.
        EXPECT_EQ(givenName(), "け");
        EXPECT_EQ(dialog_->GivenNameField().pendingRomaji(), "k");
        h.pressKey(Key::Backspace);
        // A lone "n" may still begin a syllable such as "na", so it stays pending until something
        // settles it.
        h.type("n");
    });
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(givenName(), "け");
        EXPECT_EQ(dialog_->GivenNameField().pendingRomaji(), "n");
        h.click(Button());  // OK settles the last n
    });
    EXPECT_TRUE(dialog_->DoModal());
    EXPECT_EQ(platform::cp932ToUtf8(dialog_->surname), "やまだ");
    EXPECT_EQ(platform::cp932ToUtf8(dialog_->givenName), "けん");
}

TEST_F(NameEntryDlgTest, AReleaseOffTheButtonRestoresItWithoutEndingTheDialog) {
    const auto buttonPixel = [&] { return host_.picture().pixel(Button().x, Button().y); };
    // Declared outside the steps because one step stores the unpressed colour and later ones
    // compare with it.
    platform::Color normal = 0;
    Then([&](HeadlessHost& h) {
        h.type("山田");
        h.pressKey(Key::Tab);
        h.type("花子");
    });
    Then([&](HeadlessHost& h) {
        normal = buttonPixel();
        h.press(Button());
    });
    Then([&](HeadlessHost& h) {
        // pressed is 1 while the button is held and -1 when none is.
        EXPECT_EQ(dialog_->pressed, 1);
        EXPECT_NE(buttonPixel(), normal);  // the pressed look
        h.release(Button({100, 16}));
    });
    Then([&](HeadlessHost& h) {
        EXPECT_EQ(dialog_->pressed, -1);
        EXPECT_EQ(buttonPixel(), normal);
        // A press beside the button does not arm it, nor does its release on it act.
        h.press(Button({-10, 16}));
        h.release(Button());
    });
    EXPECT_FALSE(dialog_->DoModal());  // the steps ran out with the dialog still open
    EXPECT_EQ(dialog_->pressed, -1);
    // Both fields were filled in, yet the result stays empty because the dialog was not accepted.
    EXPECT_TRUE(dialog_->surname.empty());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Smoke tests on the demo data set: the main view joined to its music and its message
// window, in the whole game booted on the headless host. The view's own rules are
// tested on a data set of their own in pict_view_picture_test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/machine_file.h"
#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "panels/message_dlg.h"
#include "platform/audio/fake_media_device.h"
#include "platform/text/cp932.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace {

// The first character's meeting on the first day: a line from the mother, then a voice
// clip the script waits for, then the character's own line.
constexpr std::string_view kReunionSegment = "\x8D\xC4\x89\xEF";  // 再会
constexpr int kReunionCharacter = 0;
constexpr platform::Point kInsideText{200, 60};

// The pixels of the message window's text area as the player sees them.
std::vector<platform::Color> TextAreaPixels(const platform::Window& message) {
    std::vector<platform::Color> pixels;
    for (int y = 13; y < 13 + 80; ++y)
        for (int x = 116; x < 116 + 300; ++x) pixels.push_back(message.clientBitmap().pixel(x, y));
    return pixels;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class PictViewGameTest : public ::testing::Test {
  protected:
    PictViewGameTest() {
        EXPECT_TRUE(game.started()) << game.startError();
        if (game.started()) device = &game.soundDevice();
    }

    CPictView& View() { return game.view(); }
    CMessageDlg& Message() { return View().Panels().Message(); }
    CPictDoc& Doc() { return game.document(); }

    void ClickView() { game.click("VIEW", {320, 240}); }
    void ClickMessage() { game.click("MESSAGE", kInsideText); }
    void StartSegment(int character, std::string_view segment) {
        ASSERT_TRUE(game.startSegment(character, segment));
    }

    // The text line the interpreter stopped at.
    const std::string& CurrentLine() {
        const ScriptInterpreter& interpreter = Message().Interpreter();
        return (*interpreter.ScriptList())[interpreter.ScriptPos()];
    }

    // Lets the line draw to its end at one character per 50 ms.
    void DrawWholeLine() {
        game.advance(CMessageDlg::kTextPeriod *
                     static_cast<platform::Millis>(CurrentLine().size() / 2));
    }

    bool FirstPictureSeen() {
        return Doc().characters[kReunionCharacter].firstSeriesFlags[0] == kPictureSeen;
    }

    harness::GameHarness game;
    platform::HeadlessHost& host = game.host();
    platform::FakeMediaDevice* device = nullptr;
};

TEST_F(PictViewGameTest, TitleMusicIsOpenedOnceAndLoopsFromItsStart) {
    ASSERT_TRUE(device);
    EXPECT_EQ(View().BgmTrack(), "Title");
    EXPECT_EQ(View().BgmFile(), "midi\\Title.mid");
    ASSERT_EQ(device->calls().size(), 2u);
    EXPECT_TRUE(EndsWith(device->calls()[0], "midi/Title.mid")) << device->calls()[0];
    EXPECT_EQ(device->calls()[0].rfind("open ", 0), 0u);
    EXPECT_EQ(device->calls()[1], "play repeating");

    // Round it goes on the device, asked nothing more.
    device->clearCalls();
    game.advance(platform::FakeMediaDevice::kNominalMidiLength + 1);
    EXPECT_TRUE(device->calls().empty());
    EXPECT_TRUE(device->isPlaying());
    EXPECT_EQ(View().BgmFile(), "midi\\Title.mid");
}

TEST_F(PictViewGameTest, WaveMusicModePlaysTheTitleFromItsWaveFile) {
    ASSERT_TRUE(device);
    View().Sound()->ChooseMusicMode(CSoundPlayer::kWaveMusic);
    EXPECT_EQ(View().BgmMode(), CSoundPlayer::kWaveMusic);
    EXPECT_EQ(View().BgmFile(), "wave\\Title.wav");
    EXPECT_TRUE(EndsWith(device->openPath(), "wave/Title.wav")) << device->openPath();
    EXPECT_TRUE(device->isPlaying());
}

TEST_F(PictViewGameTest, TheMusicModeChosenInPlayIsKeptInTheMachineFileOnExit) {
    ASSERT_TRUE(device);
    View().Sound()->ChooseMusicMode(CSoundPlayer::kWaveMusic);
    ASSERT_EQ(View().BgmMode(), CSoundPlayer::kWaveMusic);
    // A piece that cannot be opened turns music off for this run, not for the next.
    EXPECT_EQ(View().Sound()->PlayMusic("NoSuchPiece", CSoundPlayer::kLoop), 0);
    ASSERT_EQ(View().BgmMode(), CSoundPlayer::kMusicOff);
    game.quit();
    MachineRecord stored;
    ASSERT_TRUE(ReadMachineFile(game.home() / "Korva.dat", stored));
    EXPECT_EQ(stored.bgmMode, CSoundPlayer::kWaveMusic);
}

TEST_F(PictViewGameTest, MusicNameThatReachesAnotherFolderIsRefused) {
    ASSERT_TRUE(device);
    device->clearCalls();
    // A name as a scenario line would give it.
    EXPECT_EQ(View().PlayMusic("..\\wave\\Title", CSoundPlayer::kLoop), 0);
    for (const std::string& call : device->calls()) EXPECT_NE(call.rfind("open ", 0), 0u) << call;
    EXPECT_FALSE(device->isPlaying());
    EXPECT_EQ(View().BgmDevice(), 0);
}

TEST_F(PictViewGameTest, DemoSegmentRunsInTheMessageWindowAndAClickGoesOn) {
    ClickView();  // leaves the title: a fresh game on the first day
    ASSERT_FALSE(View().TitleShown());
    StartSegment(kReunionCharacter, kReunionSegment);

    CMessageDlg& message = Message();
    ASSERT_TRUE(message.isVisible());
    const std::string line = CurrentLine();
    const int characters = static_cast<int>(line.size() / 2);
    ASSERT_GT(characters, 1);
    const std::vector<platform::Color> blank = TextAreaPixels(message);

    game.advance(CMessageDlg::kTextPeriod * (characters - 1));
    EXPECT_FALSE(message.Interpreter().AdvanceReady());
    ClickMessage();  // still drawing: the click does nothing
    EXPECT_EQ(CurrentLine(), line);

    game.advance(CMessageDlg::kTextPeriod);
    EXPECT_TRUE(message.Interpreter().AdvanceReady());
    // The caret's cell, after the last character.
    EXPECT_EQ(message.AnimationColumn(), characters % 20);
    EXPECT_EQ(message.AnimationRow(), characters / 20);
    EXPECT_NE(TextAreaPixels(message), blank) << "no text reached the window";
    // The harness's state reads the line in UTF-8; the player kept the protagonist's
    // default names, so it is the script's line as it stands.
    ASSERT_EQ(Doc().playerGivenName, game.app().names.DefaultGivenName());
    EXPECT_EQ(game.state().messageText, platform::cp932ToUtf8(line));

    EXPECT_FALSE(FirstPictureSeen());
    ClickMessage();
    host.runUntilIdle();
    // The event picture after the line was shown and recorded for this play and the
    // machine, and the script now waits for the voice clip.
    EXPECT_TRUE(FirstPictureSeen());
    EXPECT_EQ(game.app().record.seenFirstSeriesFlags[kReunionCharacter][0], kPictureSeen);
    EXPECT_TRUE(View().Sound()->VoiceWaiting());
}

TEST_F(PictViewGameTest, VoiceClipHoldsTheGameUntilItEndsAndTheScriptGoesOn) {
    ASSERT_TRUE(device);
    ClickView();
    StartSegment(kReunionCharacter, kReunionSegment);
    DrawWholeLine();
    ClickMessage();
    host.runUntilIdle();

    ASSERT_TRUE(View().Sound()->VoiceWaiting());
    EXPECT_TRUE(View().InputHeld());
    EXPECT_EQ(host.desktop().cursor(), platform::CursorKind::Wait);
    EXPECT_TRUE(EndsWith(device->openPath(), "voice/YTVC0015.wav")) << device->openPath();
    EXPECT_FALSE(Message().isVisible());

    game.advance(device->length() + 1);
    EXPECT_FALSE(View().Sound()->VoiceWaiting());
    EXPECT_FALSE(View().InputHeld());
    EXPECT_EQ(host.desktop().cursor(), platform::CursorKind::Arrow);
    // The script went on after the voice's end mark to the character's own line.
    EXPECT_TRUE(Message().isVisible());
    DrawWholeLine();
    EXPECT_TRUE(Message().Interpreter().AdvanceReady());
}

TEST_F(PictViewGameTest, ClicksDuringAVoiceClipReachNeitherTheMessageWindowNorTheView) {
    ClickView();
    StartSegment(kReunionCharacter, kReunionSegment);
    DrawWholeLine();
    ASSERT_TRUE(Message().Interpreter().AdvanceReady());

    ASSERT_EQ(View().PlayVoiceAndWait("YTVC0015", CSoundPlayer::kLeaveMusicOff), 1);
    ASSERT_TRUE(View().InputHeld());
    ClickMessage();
    host.runUntilIdle();
    EXPECT_FALSE(FirstPictureSeen()) << "the script went on under the voice";

    game.advance(device->length() + 1);
    ClickMessage();
    host.runUntilIdle();
    EXPECT_TRUE(FirstPictureSeen());
}

TEST_F(PictViewGameTest, TitleClickDuringAVoiceClipIsHeld) {
    ASSERT_EQ(View().PlayVoiceAndWait("YTVC0015", CSoundPlayer::kResumeMusic), 1);
    ClickView();
    EXPECT_TRUE(View().TitleShown());

    game.advance(device->length() + 1);
    // The title music came back from its start once the clip was over.
    EXPECT_EQ(View().BgmFile(), "midi\\Title.mid");
    ClickView();
    EXPECT_FALSE(View().TitleShown());
}

TEST_F(PictViewGameTest, PictureIsDrawnUnderTheWaitCursorAndLeavesTheCursorItFound) {
    std::vector<platform::CursorKind> shown;
    host.desktop().setCursorHook([&](platform::CursorKind kind) { shown.push_back(kind); });
    shown.clear();
    View().ShowPicture("BGRND003");
    EXPECT_EQ(shown, (std::vector{platform::CursorKind::Wait, platform::CursorKind::Arrow}));

    ASSERT_EQ(View().PlayVoiceAndWait("YTVC0015", CSoundPlayer::kResumeMusic), 1);
    View().ShowPicture("BGRND003");
    EXPECT_EQ(host.desktop().cursor(), platform::CursorKind::Wait);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/title_screen.h"

#include "platform/ui/desktop.h"
#include "platform/ui/window.h"
#include "resources/surface.h"
#include "script/script_host.h"
#include "sound/sound_player.h"
#include "view/scene_transitions.h"

namespace {

// The title strip below the title picture: eight captions, eight texts, and a blank
// block that clears the text area.
constexpr platform::Size kScreenSize{804, 2600};
// Three stacked blocks without gaps: eight captions of 130 rows fill 480 to 1519, eight texts of
// 65 rows fill 1520 to 2039, and the blank block starts at 2040. Changing one height moves what
// lies below it.
constexpr int kCaptionStripY = 480;
constexpr platform::Size kCaptionSize{470, 130};
constexpr int kTextStripY = 1520;
constexpr platform::Size kTextSize{400, 65};
constexpr platform::Point kBlankAt{0, 2040};
constexpr platform::Size kBlankSize{420, 85};
constexpr platform::Point kCaptionTo{92, 96};
constexpr platform::Point kBlankTo{117, 248};
constexpr platform::Point kTextTo{120, 254};
constexpr platform::Millis kTitleRest = 10000;
constexpr platform::Millis kCaptionAlone = 2000;
// Steps 0 to 15 are eight pairs, a caption on each even step and its text on the odd one after it.
constexpr int kLastTitleStep = 15;

}  // namespace

void TitleScreen::Draw() {
    CSurface& screen = links_.screen;
    screen.Release();
    screen.Create(kScreenSize.width, kScreenSize.height);
    screen.DrawArchiveImage(links_.backArchive, "Title", 0, 0);
    links_.host.NotePicture("Title");
    // Step copies from this strip without loading it, so Draw has to come before the first caption
    // is due.
    screen.DrawArchiveImage(links_.partsArchive, "PRO_ALLD", 0, kCaptionStripY);
    links_.window.invalidate();
    links_.window.update();
}

void TitleScreen::Start() {
    links_.view.PlayMusic("Title", CSoundPlayer::kLoop);
    links_.window.setTimer(kTimer, kTitleRest);
    step_ = 0;
    shown_ = true;
}

void TitleScreen::Leave() {
    links_.window.killTimer(kTimer);
    shown_ = false;
}

void TitleScreen::Step() {
    platform::Window& window = links_.window;
    // After step 15 the counter is 16: the title returns alone, and the next tick, ten seconds
    // later, begins again with the first caption.
    if (step_ > kLastTitleStep) {
        window.killTimer(kTimer);
        links_.view.ShowPicture("TITLE");
        step_ = 0;
        window.setTimer(kTimer, kTitleRest);
        return;
    }
    CSurface& screen = links_.screen;
    // Step 5 gives pair 2 and is odd, so it copies the third text, from row 1520 + 65 * 2 = 1650.
    const int pair = step_ / 2;
    if (step_ % 2 == 0) {
        screen.CopyRect(kCaptionTo.x, kCaptionTo.y, kCaptionSize.width, kCaptionSize.height, screen,
                        0, kCaptionStripY + kCaptionSize.height * pair);
        // The caption ends at row 226 and the text lies lower, so it takes this second copy, over
        // rows 248 to 332, to wipe the previous text.
        screen.CopyRect(kBlankTo.x, kBlankTo.y, kBlankSize.width, kBlankSize.height, screen,
                        kBlankAt.x, kBlankAt.y);
        window.invalidate();
        window.setTimer(kTimer, kCaptionAlone);
    } else {
        screen.CopyRect(kTextTo.x, kTextTo.y, kTextSize.width, kTextSize.height, screen, 0,
                        kTextStripY + kTextSize.height * pair);
        window.invalidate({kTextTo.x, kTextTo.y, kTextSize.width, kTextSize.height});
        window.desktop().setCursor(platform::CursorKind::Arrow);
        window.setTimer(kTimer, kTitleRest);
    }
    ++step_;
}

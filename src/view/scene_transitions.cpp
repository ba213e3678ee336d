// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/scene_transitions.h"

#include <array>

#include "builtin/dither_patterns.h"
#include "resources/text_utils.h"
#include "script/game_messages.h"
#include "script/script_host.h"
#include "sound/sound_player.h"
#include "state/pict_doc.h"

namespace {

// Changes the scene behind the story: backgrounds dissolve in, the day fades out into the next
// one, and the ending plays as a slideshow. A message starts each change and timer ticks carry it
// on. A dissolve loads its target into a work surface and composes each frame from it onto the
// shared screen, with fadeStep as the position; the slideshow copies from hidden parts of that
// same screen and counts in endingSlide. Both stand still while a file command is open. ResetScene
// and StopTimers cut a running change short.
constexpr platform::Size kPictureSize{640, 480};
constexpr platform::Rect kWholeView{0, 0, kPictureSize.width, kPictureSize.height};
// Steps 0..6 each have an entry in the pattern tables, and the count of 7 is one past the last of
// them. The two constants and the table sizes must change together.
constexpr int kLastFrameStep = 6;
constexpr int kDissolveSteps = 7;
constexpr platform::Millis kDissolveTick = 250;

// The share of the picture each step of a dissolve lets through; null is all of it.
constexpr std::array<const platform::Pattern*, kLastFrameStep + 1> kFadeInPatterns = {
    &kDither12, &kDither25, &kDither37, &kDither50, &kDither62, &kDither75, nullptr};
constexpr std::array<const platform::Pattern*, kLastFrameStep + 1> kFadeOutPatterns = {
    nullptr, &kDither75, &kDither62, &kDither50, &kDither37, &kDither25, &kDither12};

// Clamps the step from above, so 6 and anything larger use the last entry. That entry is null for
// the fade-in, which means the whole picture, and the sparsest pattern for the fade-out.
const platform::Pattern* PatternOf(const auto& patterns, int step) {
    return patterns[static_cast<std::size_t>(step < kLastFrameStep ? step : kLastFrameStep)];
}

// The ending's pictures lie below the shown area: slides 0..4 in the left column from
// y = 480, slides 5..8 in the right one, the captions and a blank strip under them.
constexpr platform::Size kSlideSize{450, 409};
constexpr int kRightColumnX = 450;
constexpr int kLastLeftSlide = 4;
constexpr int kFirstPictureY = 480;
// Two slide heights below the first picture: 480 + 2 * 409 = 1298, the top of slide 2.
constexpr int kSecondPictureY = 1298;
constexpr platform::Size kCaptionSize{396, 28};
constexpr int kCaptionStripY = 2116;
constexpr int kBlankCaption = 8;
// One pixel below the slide, which ends at row 408, and within its width: 44 + 396 = 440 of 450. A
// new slide therefore does not paint over the caption, which has to be blanked separately.
constexpr platform::Point kCaptionTo{44, 410};
constexpr platform::Millis kSlideTime = 3000;
constexpr platform::Millis kCaptionTime = 11000;
constexpr int kNoPartnerCode = 12;
// Four slides with their captions without a partner, eight with one, and a ninth slide
// as the reward for a complete collection.
constexpr int kNoPartnerSteps = 8;
constexpr int kPartnerSteps = 16;
constexpr int kRewardSteps = 17;
constexpr int kPartnerCheckedPictures = 8;
constexpr int kRewardKind = 1;
constexpr int kCollectionKind = 2;

// Slide 4 lies at (0, 480 + 4 * 409) = (0, 2116). Slide 5 starts the right column at (450, 480),
// and slide 8 lies at (450, 1707), ending at 2116 where the caption strip begins.
platform::Point SlideAt(int k) {
    if (k <= kLastLeftSlide) return {0, kFirstPictureY + kSlideSize.height * k};
    return {kRightColumnX, kFirstPictureY + kSlideSize.height * (k - kLastLeftSlide - 1)};
}

platform::Point CaptionAt(int k) {
    return {kRightColumnX, kCaptionStripY + kCaptionSize.height * k};
}

}  // namespace

SceneTransitions::SceneTransitions(const SceneLinks& links) : work(links.surfaces), links_(links) {}

// False tells the view that the message is not a scene change, so that it can pass it to the base
// window.
bool SceneTransitions::OnMessage(platform::MessageId message) {
    switch (message) {
        case WM_END_OF_DAY:
            OnEndOfDay();
            return true;
        case WM_QUIET_MORNING:
            OnQuietMorning();
            return true;
        case WM_SHOW_ENDING:
            OnShowEnding();
            return true;
        case WM_AFTERNOON:
            OnAfternoon();
            return true;
        case WM_EVENING:
            OnEvening();
            return true;
        case WM_MIDNIGHT:
            OnMidnight();
            return true;
        default:
            return false;
    }
}

// A tick that arrives while a file command is open is claimed but skipped. The timer keeps running
// and the step is not advanced, so the change goes on where it stood.
bool SceneTransitions::OnTimer(platform::TimerId id) {
    switch (id) {
        case kEndOfDayTimer:
        case kMorningTimer:
        case kTimeOfDayTimer:
            // A file dialog's modal loop still delivers ticks; the picture must not
            // change under it.
            if (!links_.host.FileBusy()) DissolveTick(id);
            return true;
        case kEndingTimer:
            if (!links_.host.FileBusy()) EndingStep();
            return true;
        default:
            return false;
    }
}

// The work surface is made only when there is none, since a dissolve that runs to its end releases
// it. The new name is noted at once, before any of the picture is visible. It leaves the busy
// cursor switched off, which callers that switched it on rely on.
void SceneTransitions::PrepareDissolve(std::string_view background) {
    links_.host.ShowBusyCursor(true);
    if (!work.HasBitmap()) work.Create(kPictureSize.width, kPictureSize.height);
    work.DrawArchiveImage(links_.backArchive, background, 0, 0);
    links_.host.NotePicture(std::string(background));
    links_.host.ShowBusyCursor(false);
}

// Each change shows the first frame itself, so that frame stays for two ticks.
void SceneTransitions::StartDissolve(platform::TimerId timer) {
    fadeStep = 0;
    if (timer == kEndOfDayTimer)
        FadeOutStep();
    else
        FadeInStep();
    links_.host.SetViewTimer(timer, kDissolveTick);
}

// Each frame is composed straight onto the screen from the target; without a target
// the screen stays as it is.
void SceneTransitions::FadeInStep() {
    // Combines source OR NOT pattern: where a pattern bit is clear the pixel has all its bits set
    // and shows white, so the picture comes up out of white as the patterns grow denser.
    CSurface& screen = links_.screen;
    if (const platform::Pattern* pattern = PatternOf(kFadeInPatterns, fadeStep)) {
        screen.CopyRect(0, 0, kPictureSize.width, kPictureSize.height, work, 0, 0,
                        platform::RasterOp::SourceOrNotPattern, pattern);
    } else {
        screen.CopyRect(0, 0, kPictureSize.width, kPictureSize.height, work, 0, 0);
    }
    ShowFrame();
}

void SceneTransitions::FadeOutStep() {
    CSurface& screen = links_.screen;
    const platform::Pattern* pattern = PatternOf(kFadeOutPatterns, fadeStep);
    // The test for a target matters: without it the pattern fill would overwrite the screen with
    // nothing to combine. With a target, the AND keeps the picture where the fill has its bits set
    // and leaves black elsewhere.
    if (pattern && work.HasBitmap()) {
        screen.FillPattern(kWholeView, *pattern);
        screen.CopyRect(0, 0, kPictureSize.width, kPictureSize.height, work, 0, 0,
                        platform::RasterOp::And);
    } else {
        screen.CopyRect(0, 0, kPictureSize.width, kPictureSize.height, work, 0, 0);
    }
    ShowFrame();
}

// Asks for the repaint and then for the update, so each frame is shown as its own step. The target
// is dropped with the frame of step 6, as no later tick composes from it.
void SceneTransitions::ShowFrame() {
    links_.host.InvalidateView(kWholeView);
    links_.host.UpdateView();
    if (fadeStep >= kLastFrameStep) work.Release();
}

// StartDissolve has drawn step 0 without advancing, so ticks 1 to 7 draw steps 0 to 6 and tick 8
// only finishes. At 250 ms a tick a change takes about 2 seconds.
void SceneTransitions::DissolveTick(platform::TimerId timer) {
    if (fadeStep < kDissolveSteps) {
        if (timer == kEndOfDayTimer)
            FadeOutStep();
        else
            FadeInStep();
        ++fadeStep;
        return;
    }
    if (timer == kEndOfDayTimer) {
        FinishDay();
        return;
    }
    links_.host.InvalidateView(kWholeView);
    fadeStep = 0;
    links_.host.KillViewTimer(timer);
    links_.host.RefreshAnnounce();
}

void SceneTransitions::OnEndOfDay() {
    links_.host.ShowBusyCursor(true);
    links_.view.StopMusic();
    PrepareDissolve("BGRND001");
    links_.screen.CopyRect(0, 0, kPictureSize.width, kPictureSize.height, work, 0, 0);
    links_.host.ShowBusyCursor(false);
    links_.host.InvalidateView(kWholeView);
    StartDissolve(kEndOfDayTimer);
}

// The day index and current character are set before RestartDay, so the flow restarts on the new
// day's values. The timer must be stopped along with resetting fadeStep, or the next tick would
// begin the fade again from step 0. The posted message then sets the flow going.
void SceneTransitions::FinishDay() {
    CPictDoc& doc = links_.doc;
    links_.host.ClearPauseFlag();
    doc.currentCharacter = 0;
    ++doc.dayIndex;
    links_.screen.Release();
    links_.screen.Create(kPictureSize.width, kPictureSize.height);
    links_.host.RestartDay();
    doc.SetModifiedFlag();
    fadeStep = 0;
    links_.host.KillViewTimer(kEndOfDayTimer);
    links_.view.PostToView(WM_ADVANCE_FLOW);
    links_.view.StopMusic();
}

void SceneTransitions::OnQuietMorning() {
    PrepareDissolve("BGRND012");
    links_.view.PlayMusic("bgm_03", CSoundPlayer::kLoop);
    StartDissolve(kMorningTimer);
}

// Clearing fadeEvening makes the next evening a plain change of picture. Without an afternoon
// before it, as after ResetScene, the evening dissolves and stops the music.
void SceneTransitions::OnAfternoon() {
    timeOfDay = 0;
    links_.host.ShowBusyCursor(true);
    links_.view.StopMusic();
    PrepareDissolve("BGRND016");
    StartDissolve(kTimeOfDayTimer);
    fadeEvening = 0;
}

void SceneTransitions::OnEvening() {
    timeOfDay = 1;
    links_.host.ShowBusyCursor(true);
    if (fadeEvening == 1) {
        links_.view.StopMusic();
        PrepareDissolve("BGRND015");
        StartDissolve(kTimeOfDayTimer);
    } else {
        // The afternoon's dissolve was the day's change of light; the evening follows
        // it without a pause in the music.
        links_.view.ShowPicture("BGRND015");
        links_.host.UpdateView();
        links_.host.ShowBusyCursor(false);
        // Done here because no timer runs on this path; after a dissolve, the last tick does the
        // refresh.
        links_.host.RefreshAnnounce();
    }
    fadeEvening = 1;
}

// Changes the picture in one go, with no dissolve, and leaves the music playing.
void SceneTransitions::OnMidnight() {
    timeOfDay = 2;
    links_.view.ShowPicture("BGRND002");
    links_.host.UpdateView();
    links_.host.ShowBusyCursor(false);
    links_.host.RefreshAnnounce();
}

// True only if the first firstCount flags of the first series are all seen and, when secondSeries
// is set, every flag of the second series too. One unseen picture is enough for false, as is
// having no valid partner. firstCount must not exceed the length of the first series.
bool SceneTransitions::HasSeen(int firstCount, bool secondSeries) const {
    if (links_.doc.endingCharacter < 0 || links_.doc.endingCharacter >= kCharacterCount)
        return false;
    const CharacterRecord& record =
        links_.doc.characters[static_cast<std::size_t>(links_.doc.endingCharacter)];
    for (int i = 0; i < firstCount; ++i) {
        if (record.firstSeriesFlags[static_cast<std::size_t>(i)] != kPictureSeen) return false;
    }
    if (!secondSeries) return true;
    for (const std::uint8_t flag : record.secondSeriesFlags) {
        if (flag != kPictureSeen) return false;
    }
    return true;
}

// Expects a screen already enlarged by PrepareEndingScreen, as both pictures go below the visible
// area. A collection ending whose pictures are not all seen falls back to the ending without a
// partner, and this is written into the document, where EndingStops reads it. The direct call to
// EndingStep shows the first slide at once and starts the timer.
void SceneTransitions::OnShowEnding() {
    CPictDoc& doc = links_.doc;
    links_.host.ShowBusyCursor(true);
    endingShown = 1;
    // A partner that is not one of the characters has no ending of its own.
    if (doc.endingCharacter < 0 || doc.endingCharacter >= kCharacterCount) {
        doc.endingCharacter = -1;
        doc.endingKind = 0;
    } else if (doc.endingKind == kCollectionKind && !HasSeen(kPartnerCheckedPictures, true)) {
        doc.endingCharacter = -1;
        doc.endingKind = 0;
    }
    std::string code;
    TwoDigitCode(doc.endingCharacter == -1 ? kNoPartnerCode : doc.endingCharacter, code);
    const bool collection = doc.endingKind == kCollectionKind;
    links_.screen.DrawArchiveImage(links_.partsArchive, (collection ? "END_GC" : "END_GA") + code,
                                   0, kFirstPictureY);
    links_.screen.DrawArchiveImage(links_.partsArchive, (collection ? "END_GD" : "END_GB") + code,
                                   0, kSecondPictureY);
    links_.view.PlayMusic("TITLE", CSoundPlayer::kPlayOnce);
    links_.host.ShowBusyCursor(false);
    endingSlide = 0;
    EndingStep();
}

// Asks whether the step about to be shown is past the end. Without a partner steps 0..7 are shown
// and 8 stops. A reward ending stops at 16 unless the whole first series has been seen; then step
// 16 shows the ninth slide and 17 stops. Testing for equality is enough because the count rises by
// one and stays put once stopped.
bool SceneTransitions::EndingStops(int slide) const {
    const CPictDoc& doc = links_.doc;
    if (doc.endingCharacter == -1) return slide == kNoPartnerSteps;
    if (slide == kPartnerSteps) {
        if (doc.endingKind == kRewardKind) return !HasSeen(kFirstSeriesCount, false);
        if (doc.endingKind == kCollectionKind) return !HasSeen(kPartnerCheckedPictures, true);
    }
    return slide == kRewardSteps;
}

void SceneTransitions::EndingStep() {
    const int n = endingSlide;
    // The game stays on the last slide until the player leaves it for the title, a new
    // game or an opened one.
    if (EndingStops(n)) {
        links_.host.KillViewTimer(kEndingTimer);
        return;
    }
    CSurface& screen = links_.screen;
    const platform::Rect captionArea{kCaptionTo.x, kCaptionTo.y, kCaptionSize.width,
                                     kCaptionSize.height};
    // Even steps show a slide, odd ones its caption: step 10 copies slide 5 from (450, 480), and
    // step 11 copies caption 5 from (450, 2116 + 5 * 28) = (450, 2256). Source and target never
    // overlap, as the shown slide and caption end above y = 480.
    if (n % 2 == 0) {
        const platform::Point slide = SlideAt(n / 2);
        screen.CopyRect(0, 0, kSlideSize.width, kSlideSize.height, screen, slide.x, slide.y);
        links_.host.InvalidateView({0, 0, kSlideSize.width, kSlideSize.height});
        const platform::Point blank = CaptionAt(kBlankCaption);
        screen.CopyRect(kCaptionTo.x, kCaptionTo.y, kCaptionSize.width, kCaptionSize.height, screen,
                        blank.x, blank.y);
        links_.host.InvalidateView(captionArea);
        links_.host.SetViewTimer(kEndingTimer, kSlideTime);
    } else {
        const platform::Point caption = CaptionAt((n - 1) / 2);
        screen.CopyRect(kCaptionTo.x, kCaptionTo.y, kCaptionSize.width, kCaptionSize.height, screen,
                        caption.x, caption.y);
        links_.host.InvalidateView(captionArea);
        // The timer is set afresh at each step because the waits differ: 3 seconds for a slide
        // alone, then 11 more with its caption, 14 for the pair.
        links_.host.SetViewTimer(kEndingTimer, kCaptionTime);
    }
    endingSlide = n + 1;
}

// The timers are stopped before the surfaces go, so no tick composes onto a surface being
// replaced. Creating the screen again also undoes the larger size of the ending. The music is left
// to the caller.
void SceneTransitions::ResetScene() {
    CPictDoc& doc = links_.doc;
    doc.ForgetDayEvents();
    endingShown = 0;
    timeOfDay = 0;
    fadeEvening = 1;
    links_.host.ForgetViewScene();
    links_.host.HidePanels();
    StopTimers();
    links_.view.UpdateMainWindow();
    links_.host.ReleasePanelSkins();
    work.Release();
    links_.screen.Release();
    links_.screen.Create(kPictureSize.width, kPictureSize.height);
}

// Walks the ids as a range, so the scene timers must stay numbered consecutively with the
// end-of-day timer first and the ending timer last. Resetting fadeStep matters too, since a value
// other than 0 counts as a dissolve in progress.
void SceneTransitions::StopTimers() {
    for (platform::TimerId id = kEndOfDayTimer; id <= kEndingTimer; ++id)
        links_.host.KillViewTimer(id);
    fadeStep = 0;
}

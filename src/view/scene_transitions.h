// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "platform/core/geometry.h"
#include "platform/core/message.h"
#include "resources/surface.h"

class CBindFile;
class CPictDoc;
class ViewOperations;

// What the scene changes need of the main view besides its picture and music: the view
// window's timers and repaint, the cursor, and the day flow and panels they hand over to.
class SceneHost {
  public:
    virtual ~SceneHost() = default;

    // Set while a file command runs; dissolves and the slideshow then stand still.
    virtual bool FileBusy() const = 0;
    virtual void SetViewTimer(platform::TimerId id, platform::Millis period) = 0;
    virtual void KillViewTimer(platform::TimerId id) = 0;
    virtual void InvalidateView(const platform::Rect& area) = 0;
    // Paints whatever is pending in the view at once.
    virtual void UpdateView() = 0;
    virtual void ShowBusyCursor(bool busy) = 0;
    // The background a dissolve has begun to show.
    virtual void NotePicture(const std::string& name) = 0;
    // The announce window composes the card of the new situation and shows it.
    virtual void RefreshAnnounce() = 0;
    // The day flow forgets that a monologue or doorbell scene paused the evening.
    virtual void ClearPauseFlag() = 0;
    // The day flow starts the day again at its next step.
    virtual void RestartDay() = 0;

    // The scene reset's share in the view: the title, voice and kept-music flags and
    // the special announcement forgotten; every panel hidden, the message window's
    // timers stopped; the skins of the day's panels released so that they load afresh.
    virtual void ForgetViewScene() = 0;
    virtual void HidePanels() = 0;
    virtual void ReleasePanelSkins() = 0;
};

// Everything the scene changes reach; all of it outlives them.
struct SceneLinks {
    SceneHost& host;
    ViewOperations& view;
    CPictDoc& doc;
    // What the view shows: its top-left 640 x 480 pixels.
    CSurface& screen;
    const CBindFile& backArchive;
    const CBindFile& partsArchive;
    SurfaceServices surfaces;
};

// The changes of the whole picture that the main view's messages ask for: the end of a
// day and a quiet morning, the afternoon, evening and midnight, each a dissolve through
// dither patterns or a direct switch, and the ending slideshow. A dissolve keeps its
// target picture in `work`, composes each frame from it straight onto the screen, and
// hands back to the day flow or the announce window when it is done.
class SceneTransitions {
  public:
    static constexpr platform::TimerId kEndOfDayTimer = 3;
    static constexpr platform::TimerId kMorningTimer = 4;
    static constexpr platform::TimerId kTimeOfDayTimer = 5;
    static constexpr platform::TimerId kEndingTimer = 8;

    explicit SceneTransitions(const SceneLinks& links);

    // WM_END_OF_DAY, WM_QUIET_MORNING, WM_SHOW_ENDING, WM_AFTERNOON, WM_EVENING and
    // WM_MIDNIGHT; false for any other message.
    bool OnMessage(platform::MessageId message);
    // The dissolve timers and the slideshow's; false for any other timer.
    bool OnTimer(platform::TimerId id);

    // One frame of a dissolve from white into the target, or from it into black.
    void FadeInStep();
    void FadeOutStep();
    // The slideshow's next slide or caption, or its end.
    void EndingStep();

    // Clears the running scene before a game starts, opens or is left for the title:
    // no ending, afternoon, every panel hidden, fresh skins and a plain 640 x 480 screen.
    void ResetScene();
    // Stops the view's dissolve, title and ending timers (a day starts).
    void StopTimers();
    // The ending shows its last slide: the slideshow has nothing more to show.
    bool EndingAtLastSlide() const { return endingShown == 1 && EndingStops(endingSlide); }

    int timeOfDay = 0;  // 0 afternoon, 1 evening, 2 midnight
    int fadeStep = 0;
    // 0 once an afternoon came: the evening that follows switches without a dissolve.
    int fadeEvening = 1;
    int endingShown = 0;
    int endingSlide = 0;
    CSurface work;

  private:
    void OnEndOfDay();
    void OnQuietMorning();
    void OnAfternoon();
    void OnEvening();
    void OnMidnight();
    void OnShowEnding();
    void FinishDay();
    void PrepareDissolve(std::string_view background);
    void StartDissolve(platform::TimerId timer);
    void DissolveTick(platform::TimerId timer);
    void ShowFrame();
    // Whether the ending character has seen the first `firstCount` pictures of the first
    // series and, with the second series, all eight of those.
    bool HasSeen(int firstCount, bool secondSeries) const;
    bool EndingStops(int slide) const;

    SceneLinks links_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "panels/input_hold.h"
#include "panels/panel_stage.h"
#include "platform/ui/window.h"
#include "resources/surface.h"
#include "script/script_host.h"
#include "sound/sound_player.h"
#include "sound/voice_wait_listener.h"
#include "state/character_record.h"
#include "view/day_choices.h"
#include "view/day_flow.h"
#include "view/game_query.h"
#include "view/panel_set.h"
#include "view/scene_transitions.h"
#include "view/title_screen.h"

class CBindFile;
class CPictDoc;
class MessageReporter;
class NameTable;
class ViewApplication;

namespace platform {
class MediaDevice;
class Settings;
}  // namespace platform

// What the view is built from; everything here outlives the view.
struct ViewResources {
    std::span<const CBindFile, kCharacterCount> cgArchives;
    const CBindFile& backArchive;
    const CBindFile& objCgArchive;
    const CBindFile& objTxtArchive;
    const CBindFile& partsArchive;
    const CBindFile& scenarioArchive;
    const NameTable& names;
    SurfaceServices surfaces;
    platform::MediaDevice& sound;
    platform::Settings& settings;
    std::filesystem::path dataFolder;
};

// The 640 x 480 picture area of the game window and the hub of the running game: it
// holds the panels, the title screen, the scene changes and the day flow, composes its
// picture, plays the music, and runs the game on its posted messages and timers. The
// scripts run in the message window reach the game through it; those outside it read
// the game through GameQuery.
//
// While a voice clip the game waits for plays, the player's mouse and keys are held
// back from the view and every panel, so the story cannot move on under the voice.
class CPictView final : public platform::Window,
                        public ViewOperations,
                        public PanelStage,
                        public GameQuery,
                        private SceneHost,
                        private VoiceWaitListener {
  public:
    static constexpr platform::Size kPictureSize{640, 480};
    static constexpr platform::TimerId kTitleTimer = TitleScreen::kTimer;

    // Held while a file command waits on the player: the title, the dissolves and the
    // slideshow stand still under its boxes and dialogs, and the ending's way back to
    // the title is closed.
    class FileBusyGuard {
      public:
        explicit FileBusyGuard(CPictView& view) : view_(view) { view_.fileBusy_ = true; }
        ~FileBusyGuard() { view_.fileBusy_ = false; }
        FileBusyGuard(const FileBusyGuard&) = delete;
        FileBusyGuard& operator=(const FileBusyGuard&) = delete;

      private:
        CPictView& view_;
    };

    // gameWindow is the frame the view fills; mainFrame owns the panels.
    CPictView(platform::Window& gameWindow, platform::Window& mainFrame, CPictDoc& document,
              ViewApplication& application, const ViewResources& resources);
    ~CPictView() override;

    // Once, after the document and the window exist: game set-up, panels, title screen.
    void OnInitialUpdate();
    // Before the game window goes: stops the timers and remembers where the window was.
    void OnDestroy();

    // The panels, to show, hide and set up; none before the initial update.
    PanelSet& Panels() { return panels_; }
    // The end of the day, the mornings, the times of day and the ending.
    SceneTransitions& Scenes() { return scenes_; }
    // What the view shows: its top-left 640 x 480 pixels.
    const CSurface& Screen() const { return screen_; }
    // The day flow; null before the initial update.
    DayFlow* Flow() const { return dayFlow_.get(); }

    // Clears the running scene before a game starts: ending and time of day forgotten,
    // every panel hidden, the skins of the day's panels loaded afresh.
    void ResetScene() { scenes_.ResetScene(); }
    // Leaves whatever runs for the title screen with its music, a fresh game behind it,
    // as at start-up: a click on it loads the last saved game or starts day 0.
    void ReturnToTitle();
    // Ends the title screen, its music and timers, for a game opened over it.
    void LeaveTitle();
    // Enter on the ending's last slide goes back to the title; false for any other key
    // or time.
    bool TakeEndingKey(const platform::KeyEvent& event);

    // Where the files dropped on the picture go (the game's file commands); until one
    // is set they are ignored.
    using DropHandler = std::function<void(const std::vector<std::string>& paths)>;
    void SetDropHandler(DropHandler handler) { dropHandler_ = std::move(handler); }

    // ViewOperations
    void ShowPicture(const std::string& name) override;
    void UpdateMainWindow() override;
    void PostToView(platform::MessageId message) override;
    int PlayMusic(const std::string& name, int kind) override;
    void StopMusic() override;
    int PlayVoiceAndWait(const std::string& name, int thenResume) override;
    int VoiceInstalled() const override;
    int BgmDevice() const override;
    int BgmMode() const override;
    int VoicePlaying() const override;
    void SetVoicePending(int pending) override;
    void SetKeepMusic(int keep) override { keepMusic_ = keep != 0; }

    // The music and voice player; null before the initial update.
    CSoundPlayer* Sound() const { return bgmPlayer_.get(); }

    // PanelStage
    CPictDoc& Document() override { return document; }
    ViewOperations& View() override { return *this; }
    DayIntents& Intents() override { return dayChoices_; }
    FlowCursors& Cursors() override { return cursors_; }
    const NameTable& Names() const override { return resources_.names; }
    const CBindFile& ScenarioArchive() const override { return resources_.scenarioArchive; }
    const CBindFile& ObjectPictureArchive() const override { return resources_.objCgArchive; }
    const CBindFile& ObjectTextArchive() const override { return resources_.objTxtArchive; }
    const CBindFile& EventPictureArchive(int character) const override;
    int TimeOfDay() const override { return scenes_.timeOfDay; }
    int KeepMusic() const override { return keepMusic_ ? 1 : 0; }
    void PrepareEndingScreen() override;
    CMapDlg& Map() override { return panels_.Map(); }
    CGuideDlg& Guide() override { return panels_.Guide(); }
    CSelectDlg& Select() override { return panels_.Select(); }
    CDiaryDlg& Diary() override { return panels_.Diary(); }
    CPhotoDlg& Photo() override { return panels_.Photo(); }
    CMessageDlg& Message() override { return panels_.Message(); }
    CProfileDlg& Profile() override { return panels_.Profile(); }
    CCommandDlg& Command() override { return panels_.Command(); }
    CAnnounceDlg& Announce() override { return panels_.Announce(); }
    CTopDlg& Top() override { return panels_.Top(); }
    CPagerDlg& Pager() override { return panels_.Pager(); }
    CTimeUpDlg& TimeUp() override { return panels_.TimeUp(); }
    CAlbumDlg& Album() override { return panels_.Album(); }

    // GameQuery
    const CPictDoc& Document() const override { return document; }
    const PanelSet& Panels() const override { return panels_; }
    const platform::Window& PictureWindow() const override { return *this; }
    const std::string& PictureName() const override { return pictureName_; }
    bool TitleShown() const override { return title_.Shown(); }
    int TitleStep() const override { return title_.StepCount(); }
    bool EndingShown() const override { return scenes_.endingShown != 0; }
    int EndingSlide() const override { return scenes_.endingSlide; }
    bool Dissolving() const override { return scenes_.fadeStep != 0; }
    bool FileBusy() const override { return fileBusy_; }
    bool InputHeld() const override { return inputHold_.Held(); }
    std::string BgmTrack() const override;
    std::string BgmFile() const override;

  protected:
    void onPaint(const platform::Rect& area) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onKey(const platform::KeyEvent& event) override;
    void onTimer(platform::TimerId id) override;
    void onMessage(const platform::Message& message) override;
    void onFilesDropped(const std::vector<std::string>& paths) override;

  private:
    // SceneHost
    void SetViewTimer(platform::TimerId id, platform::Millis period) override;
    void KillViewTimer(platform::TimerId id) override;
    void InvalidateView(const platform::Rect& area) override;
    void UpdateView() override;
    void ShowBusyCursor(bool busy) override;
    void NotePicture(const std::string& name) override { pictureName_ = name; }
    void RefreshAnnounce() override;
    void ClearPauseFlag() override;
    void RestartDay() override;
    void ForgetViewScene() override;
    void HidePanels() override;
    void ReleasePanelSkins() override;

    // VoiceWaitListener
    void VoiceWaitBegan() override;
    void VoiceWaitEnded() override;
    void ResumeScriptAfterVoice() override;

    void CreatePanels();
    void OnTitleClick();

    CPictDoc& document;
    PanelSet panels_;
    bool fileBusy_ = false;
    bool keepMusic_ = false;
    CSurface screen_;
    FlowCursors cursors_;
    SceneTransitions scenes_;
    TitleScreen title_;
    std::string pictureName_;

    platform::Window& gameWindow_;
    platform::Window& mainFrame_;
    ViewApplication& application_;
    ViewResources resources_;
    InputHold inputHold_;
    std::unique_ptr<CSoundPlayer> bgmPlayer_;
    DayChoices dayChoices_{*this};
    std::unique_ptr<DayFlow> dayFlow_;
    DropHandler dropHandler_;
    bool destroyed_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "panels/album_dlg.h"
#include "panels/announce_dlg.h"
#include "panels/command_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/input_hold.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/panel_stage.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "platform/ui/window.h"
#include "resources/surface.h"
#include "script/script_host.h"
#include "sound/sound_player.h"
#include "sound/voice_wait_listener.h"
#include "state/character_record.h"
#include "view/day_flow.h"
#include "view/panel_placement.h"
#include "view/scene_transitions.h"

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
// owns the panels and places them, composes its picture in `screen`, shows the title
// screen, plays the music, and runs the game on its posted messages and timers. The
// scripts run in the message window reach the game through it.
//
// While a voice clip the game waits for plays, the player's mouse and keys are held
// back from the view and every panel, so the story cannot move on under the voice.
class CPictView final : public platform::Window,
                        public ViewOperations,
                        public PanelOperations,
                        public PanelStage,
                        private SceneHost,
                        private VoiceWaitListener {
  public:
    static constexpr platform::Size kPictureSize{640, 480};
    static constexpr platform::TimerId kTitleTimer = 6;

    // gameWindow is the frame the view fills; mainFrame owns the panels.
    CPictView(platform::Window& gameWindow, platform::Window& mainFrame, CPictDoc& document,
              ViewApplication& application, const ViewResources& resources);
    ~CPictView() override;

    // Once, after the document and the window exist: game set-up, panels, title screen.
    void OnInitialUpdate();
    // Before the game window goes: stops the timers and remembers where the window was.
    void OnDestroy();

    // Copies the pending part of `screen` to the window at once.
    void PaintNow();

    // The panels, in the order the game names them.
    CPanelDlg* PanelFor(PlacedPanel panel) const;
    // The day flow; null before the initial update.
    DayFlow* Flow() const { return dayFlow_.get(); }

    // Clears the running scene before a game starts: ending and time of day forgotten,
    // every panel hidden, the skins of the day's panels loaded afresh.
    void ResetScene() { scenes.ResetScene(); }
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
    void SetKeepMusic(int keep) override { keepMusic = keep; }

    // The music last asked for and the file open for it ("midi\Title.mid"); empty
    // before the initial update.
    std::string BgmTrack() const;
    std::string BgmFile() const;
    // The music and voice player; null before the initial update.
    CSoundPlayer* Sound() const { return bgmPlayer_.get(); }
    // Whether the player's input is held back for a voice clip.
    bool InputHeld() const { return inputHold_.Held(); }

    // PanelOperations: the answer and date windows are the message window's.
    std::string AnswerCode() const override;
    void SetAnswerCode(std::string_view code) override;
    void AskQuestion(const std::string& first, const std::string& second,
                     const std::string& third) override;
    void ShowDateTicket(int kind) override;
    void ShowGuideObject(const std::string& objectName) override;
    void ShowMapLocation(const std::string& column, const std::string& row) override;
    void ShowWithoutActivation(Panel panel) override;
    void Hide(Panel panel) override;

    // PanelStage
    CPictDoc& Document() override { return document; }
    ViewOperations& View() override { return *this; }
    FlowCursors& Cursors() override { return cursors; }
    const NameTable& Names() const override { return resources_.names; }
    const CBindFile& ScenarioArchive() const override { return resources_.scenarioArchive; }
    const CBindFile& ObjectPictureArchive() const override { return resources_.objCgArchive; }
    const CBindFile& ObjectTextArchive() const override { return resources_.objTxtArchive; }
    const CBindFile& EventPictureArchive(int character) const override;
    int TimeOfDay() const override { return scenes.timeOfDay; }
    int KeepMusic() const override { return keepMusic; }
    void PrepareEndingScreen() override;
    CMapDlg& Map() override { return *mapDlg; }
    CGuideDlg& Guide() override { return *guideDlg; }
    CSelectDlg& Select() override { return *selectDlg; }
    CDiaryDlg& Diary() override { return *diaryDlg; }
    CPhotoDlg& Photo() override { return *photoDlg; }
    CMessageDlg& Message() override { return *messageDlg; }
    CProfileDlg& Profile() override { return *profileDlg; }
    CCommandDlg& Command() override { return *commandDlg; }
    CAnnounceDlg& Announce() override { return *announceDlg; }
    CTopDlg& Top() override { return *topDlg; }
    CPagerDlg& Pager() override { return *pagerDlg; }
    CTimeUpDlg& TimeUp() override { return *timeUpDlg; }
    CAlbumDlg& Album() override { return *albumDlg; }

    CPictDoc& document;

    std::unique_ptr<CMapDlg> mapDlg;
    std::unique_ptr<CGuideDlg> guideDlg;
    std::unique_ptr<CSelectDlg> selectDlg;
    std::unique_ptr<CDiaryDlg> diaryDlg;
    std::unique_ptr<CPhotoDlg> photoDlg;
    // It owns the answer and date windows.
    std::unique_ptr<CMessageDlg> messageDlg;
    std::unique_ptr<CProfileDlg> profileDlg;
    std::unique_ptr<CCommandDlg> commandDlg;
    std::unique_ptr<CAnnounceDlg> announceDlg;
    std::unique_ptr<CTopDlg> topDlg;
    std::unique_ptr<CPagerDlg> pagerDlg;
    std::unique_ptr<CTimeUpDlg> timeUpDlg;
    std::unique_ptr<CAlbumDlg> albumDlg;

    int fileBusy = 0;
    int titleShown = 0;
    int keepMusic = 0;
    CSurface screen;
    FlowCursors cursors;
    // The end of the day, the mornings, the times of day and the ending.
    SceneTransitions scenes;
    // Read by the frame's menus and the drive state.
    const int& endingShown = scenes.endingShown;
    const int& timeOfDay = scenes.timeOfDay;
    int titleStep = 0;
    // The background or event picture shown last ("Title" on the title screen).
    std::string pictureName;

  protected:
    void onPaint(const platform::Rect& area) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onKey(const platform::KeyEvent& event) override;
    void onTimer(platform::TimerId id) override;
    void onMessage(const platform::Message& message) override;
    void onFilesDropped(const std::vector<std::string>& paths) override;

  private:
    // SceneHost
    bool FileBusy() const override { return fileBusy == 1; }
    void SetViewTimer(platform::TimerId id, platform::Millis period) override;
    void KillViewTimer(platform::TimerId id) override;
    void InvalidateView(const platform::Rect& area) override;
    void UpdateView() override;
    void ShowBusyCursor(bool busy) override;
    void NotePicture(const std::string& name) override { pictureName = name; }
    void RefreshAnnounce() override;
    void ClearPauseFlag() override;
    void ForgetViewScene() override;
    void HidePanels() override;
    void ReleasePanelSkins() override;

    // VoiceWaitListener
    void VoiceWaitBegan() override;
    void VoiceWaitEnded() override;
    void ResumeScriptAfterVoice() override;

    CPanelDlg* PanelFor(Panel panel) const;
    void CreatePanels();
    void PlacePanels();
    void StorePanelPositions();
    void DrawTitleScreen();
    void StartTitle();
    void TitleStep();
    void OnTitleClick();

    platform::Window& gameWindow_;
    platform::Window& mainFrame_;
    ViewApplication& application_;
    ViewResources resources_;
    InputHold inputHold_;
    std::unique_ptr<CSoundPlayer> bgmPlayer_;
    std::unique_ptr<DayFlow> dayFlow_;
    DropHandler dropHandler_;
    bool destroyed_ = false;
};

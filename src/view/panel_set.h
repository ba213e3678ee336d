// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "panels/album_dlg.h"
#include "panels/announce_dlg.h"
#include "panels/command_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "script/script_host.h"
#include "view/panel_placement.h"

namespace platform {
class Settings;
}

// The thirteen floating panels of the game, made once the game window exists, and where
// they stand: each placed at its stored position or its default, and the positions
// stored again when the game ends. The message window owns the answer and date windows.
//
// The script commands that drive panels go to them here. Until Create runs there are no
// panels: those commands do nothing, PanelFor answers null and Made() false, and the
// panels themselves must not be asked for.
class PanelSet final : public PanelOperations {
  public:
    // Windows are made in the game's order, so later ones start above earlier ones.
    void Create(const PanelContext& context, const MessageWindowLinks& messageLinks);
    bool Made() const { return messageDlg_ != nullptr; }

    void Place(const PlacementArea& area, const platform::Settings& settings);
    void StorePositions(platform::Settings& settings) const;

    // The panels, in the order the game names them; null before Create.
    CPanelDlg* PanelFor(PlacedPanel panel);
    const CPanelDlg* PanelFor(PlacedPanel panel) const;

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

    // Every panel hidden and the message window's timers stopped (a scene reset).
    void HideAll();
    // The skins of the day's panels released, so that they load afresh.
    void ReleaseDaySkins();
    // Hides the informing panels that show (the message window and the guide, map,
    // profile, diary and photo windows) and answers them, to come back afterwards.
    std::vector<CPanelDlg*> HideInforming();

    CMapDlg& Map() { return *mapDlg_; }
    const CMapDlg& Map() const { return *mapDlg_; }
    CGuideDlg& Guide() { return *guideDlg_; }
    const CGuideDlg& Guide() const { return *guideDlg_; }
    CSelectDlg& Select() { return *selectDlg_; }
    const CSelectDlg& Select() const { return *selectDlg_; }
    CDiaryDlg& Diary() { return *diaryDlg_; }
    const CDiaryDlg& Diary() const { return *diaryDlg_; }
    CPhotoDlg& Photo() { return *photoDlg_; }
    const CPhotoDlg& Photo() const { return *photoDlg_; }
    CMessageDlg& Message() { return *messageDlg_; }
    const CMessageDlg& Message() const { return *messageDlg_; }
    // The message window's answer and date windows.
    CAnswerDlg& Answer() { return messageDlg_->AnswerDlg(); }
    const CAnswerDlg& Answer() const { return messageDlg_->AnswerDlg(); }
    CDateDlg& Date() { return messageDlg_->DateDlg(); }
    const CDateDlg& Date() const { return messageDlg_->DateDlg(); }
    CProfileDlg& Profile() { return *profileDlg_; }
    const CProfileDlg& Profile() const { return *profileDlg_; }
    CCommandDlg& Command() { return *commandDlg_; }
    const CCommandDlg& Command() const { return *commandDlg_; }
    CAnnounceDlg& Announce() { return *announceDlg_; }
    const CAnnounceDlg& Announce() const { return *announceDlg_; }
    CTopDlg& Top() { return *topDlg_; }
    const CTopDlg& Top() const { return *topDlg_; }
    CPagerDlg& Pager() { return *pagerDlg_; }
    const CPagerDlg& Pager() const { return *pagerDlg_; }
    CTimeUpDlg& TimeUp() { return *timeUpDlg_; }
    const CTimeUpDlg& TimeUp() const { return *timeUpDlg_; }
    CAlbumDlg& Album() { return *albumDlg_; }
    const CAlbumDlg& Album() const { return *albumDlg_; }

  private:
    CPanelDlg* PanelFor(Panel panel) const;

    std::unique_ptr<CMapDlg> mapDlg_;
    std::unique_ptr<CGuideDlg> guideDlg_;
    std::unique_ptr<CSelectDlg> selectDlg_;
    std::unique_ptr<CDiaryDlg> diaryDlg_;
    std::unique_ptr<CPhotoDlg> photoDlg_;
    std::unique_ptr<CMessageDlg> messageDlg_;
    std::unique_ptr<CProfileDlg> profileDlg_;
    std::unique_ptr<CCommandDlg> commandDlg_;
    std::unique_ptr<CAnnounceDlg> announceDlg_;
    std::unique_ptr<CTopDlg> topDlg_;
    std::unique_ptr<CPagerDlg> pagerDlg_;
    std::unique_ptr<CTimeUpDlg> timeUpDlg_;
    std::unique_ptr<CAlbumDlg> albumDlg_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>

#include "panels/panel_stage.h"
#include "platform/host/headless_host.h"
#include "resources/bind_file.h"
#include "resources/name_table.h"
#include "script/recording_host.h"
#include "state/pict_doc.h"

// The smallest running game a panel that reads scenario text needs: a headless
// desktop, a game state, recorded view operations and the archives the panel reads
// from. No other panel is on this stage; reaching for one stops the run.
class FakePanelStage final : public PanelStage {
  public:
    CPictDoc& Document() override { return doc; }
    DayIntents& Intents() override { NotOnThisStage(); }
    ViewOperations& View() override { return view; }
    FlowCursors& Cursors() override { return cursors; }
    const NameTable& Names() const override { return names; }
    const CBindFile& ScenarioArchive() const override { return scenarios; }
    const CBindFile& ObjectPictureArchive() const override { return objectPictures; }
    const CBindFile& ObjectTextArchive() const override { return objectTexts; }
    const CBindFile& EventPictureArchive(int) const override { return noArchive; }
    int TimeOfDay() const override { return 0; }
    int KeepMusic() const override { return 0; }
    void PrepareEndingScreen() override { NotOnThisStage(); }

    CMapDlg& Map() override { NotOnThisStage(); }
    CGuideDlg& Guide() override { NotOnThisStage(); }
    CSelectDlg& Select() override { NotOnThisStage(); }
    CDiaryDlg& Diary() override { NotOnThisStage(); }
    CPhotoDlg& Photo() override { NotOnThisStage(); }
    CMessageDlg& Message() override { NotOnThisStage(); }
    CProfileDlg& Profile() override { NotOnThisStage(); }
    CCommandDlg& Command() override { NotOnThisStage(); }
    CAnnounceDlg& Announce() override { NotOnThisStage(); }
    CTopDlg& Top() override { NotOnThisStage(); }
    CPagerDlg& Pager() override { NotOnThisStage(); }
    CTimeUpDlg& TimeUp() override { NotOnThisStage(); }
    CAlbumDlg& Album() override { NotOnThisStage(); }

    // The panel's context: skins from an empty parts archive, no text drawn (the lines
    // are still wrapped), no input hold.
    PanelContext Context() {
        return {host.desktop(), nullptr, {}, noArchive, nullptr, nullptr, this};
    }

    platform::HeadlessHost host;
    CBindFile scenarios;
    CBindFile objectPictures;
    CBindFile objectTexts;
    CBindFile noArchive;
    CPictDoc doc{scenarios};
    NameTable names;
    FlowCursors cursors;
    CallLog log;
    FakeView view{log};

  private:
    [[noreturn]] static void NotOnThisStage() { std::abort(); }
};

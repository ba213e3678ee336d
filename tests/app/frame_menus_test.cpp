// SPDX-License-Identifier: GPL-3.0-or-later
// The frames' menus played on the demo through the drive's keys and clicks: the
// entries as the drive's state lists them, which can be chosen on the title, in a day,
// in a dissolve and in the ending, the music modes and their check marks, what each
// command does, and the game window that moves but never grows.

#include "app/frame_menus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/file_commands.h"
#include "app/first_day_steps.h"
#include "app/main_frame.h"
#include "app/pict_app.h"
#include "app/pict_frame.h"
#include "app/play_saves.h"
#include "harness/game_harness.h"
#include "platform/audio/fake_media_device.h"
#include "platform/sys/settings.h"
#include "platform/ui/widgets/menu_bar.h"
#include "platform/ui/widgets/widget_menu_popup.h"
#include "script/game_messages.h"
#include "state/pict_doc.h"
#include "support/day_state_for_tests.h"
#include "view/panel_placement.h"
#include "view/pict_view.h"

namespace {

using platform::CommandId;
using platform::MessageBoxAnswer;

// Positions on the menu bar counted from 0, so the file menu is 0 here. ChooseByClicks takes them,
// and openMenu() reports the open menu the same way.
constexpr int kMusicMenu = 1, kWindowMenu = 2;

// The Window menu's entries, top to bottom, with the panel each brings back.
struct WindowEntry {
    CommandId id;
    // The panel's name as the drive's state and kPanelPlacement spell it; it links an entry to its
    // window in both.
    const char* section;
};
// The order matters: an index here is the entry number ChooseWindow takes (0 the map, 6 the
// album), and OpenableWindows lists its sections in this order, so the expected lists follow it
// too.
constexpr WindowEntry kWindowEntries[] = {
    {kMapCommand, "MAP"},       {kGuideCommand, "PLACE"},     {kDiaryCommand, "DIARY"},
    {kPhotoCommand, "CATALOG"}, {kProfileCommand, "PROFILE"}, {kMessageCommand, "MESSAGE"},
    {kAlbumCommand, "ALBUM"},
};
// Looks a section up in the placement table, for the cases that reach a panel directly and not
// through the menu.
PlacedPanel PanelOf(std::string_view section) {
    for (const auto& row : kPanelPlacement)
        if (row.section == section) return row.panel;
    // A fatal assertion can't stand in a function that returns a value, so an unknown section
    // marks the test as failed and the map stands in to let it run on.
    ADD_FAILURE() << "no panel " << section;
    return PlacedPanel::Map;
}

// In the menu's order, so entry 1 for ChooseByKeys or ChooseByClicks is the wave music.
constexpr CommandId kMusicEntries[] = {kMusicOffCommand, kWaveMusicCommand, kMidiMusicCommand};

struct EntryState {
    bool enabled;
    bool checked;
};

// Reads the menus back from the drive's state and works them by keys and clicks. Each query takes
// the state anew, so a result holds for the moment of the call and must be asked for again after a
// step.
class FrameMenusTest : public DemoTitleTest {
  protected:
    // Every entry by command, as the drive's state reports it.
    std::map<CommandId, EntryState> Entries() {
        std::map<CommandId, EntryState> entries;
        // The exit command stands in two menus, the file menu and the game menu. The map keeps one
        // state for each command, so the later menu's entry replaces the earlier one's.
        for (const drive::MenuFields& menu : game.state().menus)
            for (const drive::MenuItemFields& item : menu.items)
                entries[item.id] = {item.enabled, item.checked};
        return entries;
    }
    // The Window menu's entries that can be chosen now, by section.
    std::vector<std::string> OpenableWindows() {
        const auto entries = Entries();
        std::vector<std::string> sections;
        // The lookup with at() throws when a command is missing from the menus, so a lost entry
        // fails the test and doesn't pass for a disabled one.
        for (const WindowEntry& entry : kWindowEntries)
            if (entries.at(entry.id).enabled) sections.push_back(entry.section);
        return sections;
    }
    // Gives the first checked entry in the menu's order, or 0 when no music entry is checked.
    CommandId CheckedMusic() {
        const auto entries = Entries();
        for (const CommandId id : kMusicEntries)
            if (entries.at(id).checked) return id;
        return 0;
    }

    // Alt with the menu's mnemonic opens it on its first entry; Down steps to the
    // entry and Enter takes it.
    void ChooseByKeys(const std::string& alt, int entry) {
        // The entry counts from 0, so entry 2 takes two presses of Down. Disabled entries count as
        // steps as well: with the map's entry disabled, the guide is still entry 1.
        ASSERT_TRUE(game.key(alt));
        for (int i = 0; i < entry; ++i) ASSERT_TRUE(game.key("Down"));
        ASSERT_TRUE(game.key("Enter"));
        // Gives the game time to carry out the command before the caller looks at the result.
        game.advance(100);
    }
    // A click on the menu's title, then one on the entry in its drop-down.
    void ChooseByClicks(int menu, int entry) {
        const platform::Rect title = Bar().titleOnScreen(menu);
        game.clickDesktop({title.x + title.width / 2, title.y + title.height / 2});
        // The drop-down is read next, so the menu has to be open, and it has to be the one that
        // was asked for.
        ASSERT_EQ(Bar().openMenu(), menu);
        const platform::MenuPopup& popup = Bar().popup();
        // Finds the entry by probing downwards one pixel at a time, so no entry height is assumed.
        // The click lands 2 pixels below the first row that answers: an entry starting at y = 40
        // is clicked at y = 42.
        for (int y = 0; y < popup.clientSize().height; ++y) {
            if (popup.entryAt({20, y}) == entry) {
                game.clickDesktop(popup.clientToScreen({20, y + 2}));
                game.advance(100);
                return;
            }
        }
        // Reached only when no row of the drop-down belongs to the entry, since a hit returns
        // above.
        FAIL() << "no entry " << entry << " in menu " << menu;
    }
    // Takes an index into kWindowEntries. The tests mix keys and clicks, so both ways to an entry
    // are exercised.
    void ChooseWindow(int entry, bool byKeys) {
        if (byKeys) {
            ChooseByKeys("Alt+W", entry);
        } else {
            ChooseByClicks(kWindowMenu, entry);
        }
    }

    bool Visible(const char* section) { return game.window(section)->visible; }
    bool Active(const char* section) { return game.window(section)->active; }

    void StartDay() { first_day::StartDay(game); }
    void ConfirmCard() { first_day::ConfirmCard(game); }
    void PlayToChoiceScene() { first_day::PlayToChoiceScene(game); }
    void PickCharacter() { first_day::PickCharacter(game); }
    // As the panel's close box does.
    void CloseByPlayer(CPanelDlg& panel) {
        // Asking the panel to close marks the message window and the album as closed by the
        // player, which their menu entries depend on. A plain hide() doesn't do that, and tests
        // that hide panels set userClosed themselves.
        panel.requestClose();
        game.advance(100);
    }
};

// Compares whole texts, with mnemonics, tabs and shortcut names, and in order. The other tests
// choose entries by position and mnemonic, so a moved entry would make them choose another
// command.
TEST_F(FrameMenusTest, TheMenuBarListsEveryEntryWithItsCommand) {
    struct Expected {
        std::string title;
        std::vector<std::pair<CommandId, std::string>> items;
    };
    const std::vector<Expected> expected = {
        {"ﾌｧｲﾙ(&F)",
         {{kNewGameCommand, "新規ゲーム(&N)"},
          {kOpenCommand, "開く(&O)...\tCtrl+O"},
          {kSaveCommand, "保存(&S)\tCtrl+S"},
          {kExitCommand, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
        {"BGMの設定(&B)",
         {{kMusicOffCommand, "BGMを止める"},
          {kWaveMusicCommand, "ＷＡＶＥによるＢＧＭ"},
          {kMidiMusicCommand, "ＭＩＤＩによるＢＧＭ"}}},
        {"ｳｨﾝﾄﾞｳ(&W)",
         {{kMapCommand, "羽森町マップ"},
          {kGuideCommand, "羽森タウンガイド"},
          {kDiaryCommand, "活動日誌"},
          {kPhotoCommand, "フォト"},
          {kProfileCommand, "プロフィール"},
          {kMessageCommand, "メッセージ"},
          {kAlbumCommand, "アルバム"}}},
        {"設定(&O)", {{kSettingsCommand, "設定(&S)...\tF2"}, {kSkipCommand, "既読スキップ(&K)"}}},
        {"ゲーム(&G)",
         {{kSaveSlotsCommand, "セーブ(&S)..."},
          {kLoadSlotsCommand, "ロード(&O)..."},
          {kQuickSaveCommand, "クイックセーブ(&Q)\tF5"},
          {kQuickLoadCommand, "クイックロード(&L)\tF9"},
          {kRollbackCommand, "一つ前の選択肢へ戻る(&Z)\tCtrl+Z"},
          {kTitleCommand, "タイトルへ戻る(&T)"},
          {kExitCommand, "終了(&X)"}}},
        {"ﾍﾙﾌﾟ(&H)", {{kAboutCommand, "ﾊﾞｰｼﾞｮﾝ情報(Vask) (&A)..."}}},
    };
    const std::vector<drive::MenuFields> menus = game.state().menus;
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(menus.size(), expected.size());
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m].title, expected[m].title);
        std::vector<std::pair<CommandId, std::string>> items;
        // Drops the enabled and checked marks, which change with the game, and keeps only what is
        // fixed.
        for (const auto& item : menus[m].items) items.emplace_back(item.id, item.text);
        EXPECT_EQ(items, expected[m].items) << expected[m].title;
    }
}

TEST_F(FrameMenusTest, OnTheTitleTheWindowMenuIsDisabledAndTheMusicMenuWorks) {
    // Even the panels the player closed stay away from the title.
    View().Panels().Message().userClosed = true;
    // With both flags set, only the title itself can be what keeps these two entries disabled.
    View().Panels().Album().userClosed = true;
    const auto entries = Entries();
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{});
    for (const CommandId id : std::initializer_list<CommandId>{
             kNewGameCommand, kOpenCommand, kSaveCommand, kExitCommand, kAboutCommand,
             kMusicOffCommand, kWaveMusicCommand, kMidiMusicCommand})
        EXPECT_TRUE(entries.at(id).enabled) << id;
    EXPECT_EQ(CheckedMusic(), kMidiMusicCommand);  // a new player's mode

    ChooseWindow(6, true);  // the album's entry: nothing happens
    EXPECT_FALSE(Visible("ALBUM"));
    EXPECT_EQ(Bar().openMenu(), kWindowMenu) << "a disabled entry closed its menu";
    // The menu is still open after the disabled entry, so it is closed before the next one is
    // opened by its own keys.
    ASSERT_TRUE(game.key("Escape"));

    // Changing the mode keeps the track and changes its source: the title's music now comes from
    // the wave folder as a .wav file.
    ChooseByKeys("Alt+B", 1);
    EXPECT_EQ(CheckedMusic(), kWaveMusicCommand);
    EXPECT_EQ(View().BgmFile(), "wave\\Title.wav");
    EXPECT_TRUE(game.soundDevice().isPlaying());
    EXPECT_TRUE(View().TitleShown());
}

// Stopping the music also turns the voices off, from 1 to 0. Choosing a music mode afterwards
// restarts the track but leaves the voices at 0.
TEST_F(FrameMenusTest, AfterStoppingTheMusicWaveRestartsTheTrackButVoicesStayOff) {
    ASSERT_EQ(View().VoiceInstalled(), 1);
    ChooseByClicks(kMusicMenu, 0);  // BGMを止める
    EXPECT_EQ(CheckedMusic(), kMusicOffCommand);
    EXPECT_EQ(View().BgmMode(), CSoundPlayer::kMusicOff);
    EXPECT_FALSE(game.soundDevice().isPlaying());
    EXPECT_EQ(View().VoiceInstalled(), 0);

    // Empties the record of calls, so the last call checked below comes from the restart and not
    // from the title's first start.
    game.soundDevice().clearCalls();
    ChooseByClicks(kMusicMenu, 1);  // ＷＡＶＥによるＢＧＭ
    EXPECT_EQ(CheckedMusic(), kWaveMusicCommand);
    EXPECT_EQ(View().BgmTrack(), "Title");
    EXPECT_EQ(View().BgmFile(), "wave\\Title.wav");
    EXPECT_TRUE(game.soundDevice().isPlaying());
    EXPECT_EQ(game.soundDevice().calls().back(), "play repeating");
    EXPECT_EQ(View().VoiceInstalled(), 0) << "voices came back with the music";

    ChooseByKeys("Alt+B", 2);  // ＭＩＤＩによるＢＧＭ
    EXPECT_EQ(CheckedMusic(), kMidiMusicCommand);
    EXPECT_EQ(View().BgmFile(), "midi\\Title.mid");
    EXPECT_TRUE(game.soundDevice().isPlaying());

    // The mode the player chose is the one the next start plays in.
    ChooseByKeys("Alt+B", 1);
    // The record is read only after the game has quit, and wave differs from the mode a new player
    // starts with, so a default can't pass for the saved choice.
    game.quit();
    MachineRecord record;
    ASSERT_TRUE(ReadMachineFile(game.home() / "Korva.dat", record));
    EXPECT_EQ(record.bgmMode, CSoundPlayer::kWaveMusic);
}

// Holds every other condition open, so the announcement alone explains what is disabled. Hiding it
// then must bring all seven entries back.
TEST_F(FrameMenusTest, TheAnnouncementKeepsTheDaysPanelsAwayButNotTheAlbum) {
    StartDay();
    // Every other condition of every entry holds: a character scene of a day without
    // an event, the panels hidden, the message window and the album closed.
    SetPhase(Doc(), DayPhase::ScanMorning);
    Doc().hasDayEvent = 0;
    Doc().currentCharacter = 0;
    for (const WindowEntry& entry : kWindowEntries) ASSERT_FALSE(Visible(entry.section));
    // The flags are set by hand, because neither panel has been up yet for the player to close.
    View().Panels().Message().userClosed = true;
    View().Panels().Album().userClosed = true;
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{"ALBUM"});

    View().Panels().Announce().hide();
    EXPECT_EQ(OpenableWindows(), (std::vector<std::string>{"MAP", "PLACE", "DIARY", "CATALOG",
                                                           "PROFILE", "MESSAGE", "ALBUM"}));
}

TEST_F(FrameMenusTest, EachConditionOfTheDayDisablesItsEntries) {
    StartDay();
    // Left up, the announcement would disable everything but the album in each case below.
    View().Panels().Announce().hide();
    struct Case {
        const char* situation;
        // A plain function pointer, so a case's lambda can't capture anything and gets the view
        // and the document as arguments.
        void (*set)(CPictView& view, CPictDoc& doc);
        std::vector<std::string> openable;
    };
    // Three groups show in the expected lists. The map and the guide need a fitting section of the
    // day; the diary, the photo and the profile also need a current character and a day without an
    // event. The message window and the album go by userClosed. A dissolve or the ending disables
    // them all.
    const Case cases[] = {
        {"a character scene",
         [](CPictView&, CPictDoc&) {},
         {"MAP", "PLACE", "DIARY", "CATALOG", "PROFILE", "MESSAGE", "ALBUM"}},
        {"the morning section",
         [](CPictView&, CPictDoc& doc) { SetPhase(doc, DayPhase::Morning); },
         {"MESSAGE", "ALBUM"}},
        {"a monologue",
         [](CPictView&, CPictDoc& doc) { SetPhase(doc, DayPhase::Monologue); },
         {"MESSAGE", "ALBUM"}},
        {"the pager",
         [](CPictView&, CPictDoc& doc) { SetPhase(doc, DayPhase::Doorbell); },
         {"MESSAGE", "ALBUM"}},
        {"a day with an event",
         [](CPictView&, CPictDoc& doc) { doc.hasDayEvent = 1; },
         {"MAP", "PLACE", "MESSAGE", "ALBUM"}},
        {"nobody current",
         [](CPictView&, CPictDoc& doc) { doc.currentCharacter = -1; },
         {"MAP", "PLACE", "MESSAGE", "ALBUM"}},
        {"the panels up",
         [](CPictView& view, CPictDoc&) {
             // This shows the message window and the album too, yet their entries stay enabled:
             // they go by userClosed, which is still set, and not by whether the window is up.
             for (const WindowEntry& entry : kWindowEntries)
                 view.Panels().PanelFor(PanelOf(entry.section))->showWithoutActivation();
         },
         {"MESSAGE", "ALBUM"}},
        {"nothing closed by the player",
         [](CPictView& view, CPictDoc&) {
             view.Panels().Message().userClosed = false;
             view.Panels().Album().userClosed = false;
         },
         {"MAP", "PLACE", "DIARY", "CATALOG", "PROFILE"}},
        {"a dissolve", [](CPictView& view, CPictDoc&) { view.Scenes().fadeStep = 3; }, {}},
        {"the ending", [](CPictView& view, CPictDoc&) { view.Scenes().endingShown = 1; }, {}},
    };
    // All cases run in one game, so each starts by undoing what the one before it changed.
    for (const Case& c : cases) {
        // The character scene with every panel of the menu hidden and the message
        // window and the album closed by the player, then the case's one change.
        SetPhase(Doc(), DayPhase::ScanMorning);
        Doc().hasDayEvent = 0;
        Doc().currentCharacter = 0;
        // Without this reset the dissolve's step 3 would last into the ending's case, which would
        // then find everything disabled whatever the ending did.
        View().Scenes().fadeStep = 0;
        View().Scenes().endingShown = 0;
        for (const WindowEntry& entry : kWindowEntries)
            View().Panels().PanelFor(PanelOf(entry.section))->hide();
        // Hiding the panels above doesn't count as the player closing them, so the flags are set
        // separately.
        View().Panels().Message().userClosed = true;
        View().Panels().Album().userClosed = true;
        // Comes after the whole reset, or the reset would wipe out the case's change.
        c.set(View(), Doc());
        EXPECT_EQ(OpenableWindows(), c.openable) << c.situation;
    }
}

TEST_F(FrameMenusTest, TheMapAndTheGuideComeBackWithoutTakingTheActivation) {
    StartDay();
    ConfirmCard();
    PlayToChoiceScene();
    ASSERT_TRUE(Visible("MAP"));
    ASSERT_TRUE(Visible("PLACE"));
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{}) << "they are up already";

    CloseByPlayer(View().Panels().Map());
    CloseByPlayer(View().Panels().Guide());
    // Closing the panels is enough to enable their entries again; the scene's other panels stay
    // disabled because nobody has been picked yet.
    EXPECT_EQ(OpenableWindows(), (std::vector<std::string>{"MAP", "PLACE"}));
    ChooseWindow(0, false);
    EXPECT_TRUE(Visible("MAP"));
    ChooseWindow(1, true);
    EXPECT_TRUE(Visible("PLACE"));
    EXPECT_FALSE(Active("MAP"));
    EXPECT_FALSE(Active("PLACE"));
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{});
}

TEST_F(FrameMenusTest, TheDiaryAndThePhotoComeBackForTheCurrentCharacterAndTheProfileAsItWas) {
    StartDay();
    ConfirmCard();
    PlayToChoiceScene();
    PickCharacter();
    // Pins the starting character, so that a 1 further down proves the diary changed.
    ASSERT_EQ(View().Panels().Diary().Character(), 0);
    // The scene put the map and the guide away.
    EXPECT_EQ(OpenableWindows(), (std::vector<std::string>{"MAP", "PLACE"}));
    CloseByPlayer(View().Panels().Diary());
    CloseByPlayer(View().Panels().Photo());
    CloseByPlayer(View().Panels().Profile());
    EXPECT_EQ(OpenableWindows(),
              (std::vector<std::string>{"MAP", "PLACE", "DIARY", "CATALOG", "PROFILE"}));

    // Someone else is current now: the diary and the photo show that character again,
    // the profile shows the page it had.
    Doc().currentCharacter = 1;
    // Entries 2, 3 and 4 are the diary, the photo and the profile.
    ChooseWindow(2, true);
    ChooseWindow(3, false);
    ChooseWindow(4, true);
    EXPECT_TRUE(Visible("DIARY"));
    EXPECT_TRUE(Visible("CATALOG"));
    EXPECT_TRUE(Visible("PROFILE"));
    EXPECT_EQ(View().Panels().Diary().Character(), 1);
    // The photo is recognised by its picture's name, whose number is the character's: PCT_01 for
    // character 1.
    EXPECT_TRUE(View().Panels().Photo().Picture().starts_with("PCT_01"))
        << View().Panels().Photo().Picture();
    EXPECT_EQ(View().Panels().Profile().Character(), 0);
    for (const char* section : {"DIARY", "CATALOG", "PROFILE"}) EXPECT_FALSE(Active(section));
}

TEST_F(FrameMenusTest, TheMessageWindowAndTheAlbumComeBackOnlyAfterThePlayerClosedThem) {
    StartDay();
    ConfirmCard();
    ASSERT_TRUE(Visible("MESSAGE"));
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{});
    CloseByPlayer(View().Panels().Message());
    ASSERT_TRUE(View().Panels().Message().userClosed);
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{"MESSAGE"});
    ChooseWindow(5, false);
    EXPECT_TRUE(Visible("MESSAGE"));
    // Unlike the day's panels, the message window and the album take the activation when they come
    // back.
    EXPECT_TRUE(Active("MESSAGE"));
    EXPECT_FALSE(View().Panels().Message().userClosed);
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{});

    PlayToChoiceScene();
    PickCharacter();
    ASSERT_TRUE(game.click("TWOSHOT", {170, 20}));  // the command window's album
    game.advance(1000);
    ASSERT_TRUE(Visible("ALBUM"));
    // The album put the scene's panels away, and the menu can bring them over it.
    const std::vector<std::string> scene = {"MAP", "PLACE", "DIARY", "CATALOG", "PROFILE"};
    // The message window and the album are missing from the list because the player hasn't closed
    // them since they last came up.
    ASSERT_EQ(OpenableWindows(), scene);
    CloseByPlayer(View().Panels().Album());
    std::vector<std::string> sceneAndAlbum = scene;
    // Belongs at the end, since the album is the menu's last entry.
    sceneAndAlbum.push_back("ALBUM");
    EXPECT_EQ(OpenableWindows(), sceneAndAlbum);
    ChooseWindow(6, true);
    EXPECT_TRUE(Visible("ALBUM"));
    EXPECT_TRUE(Active("ALBUM"));
    EXPECT_FALSE(View().Panels().Album().userClosed);
    EXPECT_EQ(OpenableWindows(), scene);

    // The ending keeps it away; the music can still be changed.
    CloseByPlayer(View().Panels().Album());
    // The album was closed again just before, so its entry would be enabled here if the ending
    // didn't forbid it.
    View().PostToView(WM_SHOW_ENDING);
    game.advance(1000);
    ASSERT_TRUE(View().EndingShown());
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{});
    ChooseByKeys("Alt+B", 1);
    EXPECT_EQ(CheckedMusic(), kWaveMusicCommand);
}

// The map is closed first, so one entry is enabled that the dissolve then has to disable.
TEST_F(FrameMenusTest, ADissolveKeepsTheWindowMenuShut) {
    StartDay();
    ConfirmCard();
    PlayToChoiceScene();
    CloseByPlayer(View().Panels().Map());
    ASSERT_EQ(OpenableWindows(), std::vector<std::string>{"MAP"});
    View().PostToView(WM_END_OF_DAY);
    game.advance(600);
    // Makes sure the 600 stopped inside the dissolve; before or after it the checks below would
    // say nothing about one.
    ASSERT_NE(View().Scenes().fadeStep, 0);
    EXPECT_EQ(OpenableWindows(), std::vector<std::string>{});
    ChooseWindow(0, true);
    EXPECT_FALSE(Visible("MAP"));
}

TEST_F(FrameMenusTest, TheOptionsMenuOpensTheSettingsAndTicksTheSkipToggle) {
    bool dialogShown = false;
    // Set up before the menu is used, because the dialog waits for input while the Enter that
    // opened it is still being handled. The hook runs during that wait, notes the modal window and
    // presses Escape so that the wait can end.
    game.host().whenWaiting([&dialogShown](platform::HeadlessHost& host) {
        dialogShown = host.desktop().modalWindow() != nullptr;
        host.pressKey(platform::Key::Escape);
    });
    ChooseByKeys("Alt+O", 0);
    EXPECT_TRUE(dialogShown);

    // The toggle acts once skipping read text is one of the player's options.
    PlayerOptions options = game.app().Comforts().options;
    // Changed in a copy and handed back whole, so the player's other options stay as they were.
    options.skipRead = true;
    game.app().ApplyOptions(options);
    EXPECT_FALSE(Entries().at(kSkipCommand).checked);
    ChooseByKeys("Alt+O", 1);
    EXPECT_TRUE(game.app().Skipping());
    EXPECT_TRUE(Entries().at(kSkipCommand).checked);
}

TEST_F(FrameMenusTest, TheAboutBoxNamesTheProgramAndTheExitOffersToSave) {
    ChooseByKeys("Alt+H", 0);
    EXPECT_TRUE(game.state().lastMessageBox.starts_with("コルヴァ館\nKorva "))
        << game.state().lastMessageBox;
    EXPECT_NE(
        game.state().lastMessageBox.find("プログラム：GPL-3.0-or-later\nデモデータ：CC-BY-SA-4.0"),
        std::string::npos)
        << game.state().lastMessageBox;

    StartDay();
    // Marks the game as changed, which gives the exit something to ask about.
    Doc().SetModifiedFlag(true);
    // Yes, and then the save dialog backs out: the game stays.
    game.answerNextMessageBox(MessageBoxAnswer::Yes);
    // Entry 3 is the exit. The answer is queued beforehand because the message box needs it while
    // the keys are still being handled.
    ChooseByKeys("Alt+F", 3);
    EXPECT_EQ(game.state().lastMessageBox, "データを保存していません。\n保存しますか？");
    EXPECT_FALSE(game.host().loop().quitRequested()) << "the unsaved play was dropped";

    game.answerNextMessageBox(MessageBoxAnswer::No);
    ASSERT_TRUE(game.key("Alt+F"));
    // Takes the exit by its mnemonic this time, the X in the entry's text.
    ASSERT_TRUE(game.key("X"));
    game.advance(100);
    EXPECT_TRUE(game.host().loop().quitRequested());
}

TEST_F(FrameMenusTest, TheGameWindowMovesWhereThePlayerLeftItButNeverGrows) {
    CPictFrame& frame = *game.app().PictFrame();
    const platform::Rect before = frame.screenFrameRect();
    ASSERT_EQ(frame.clientSize(), CPictFrame::kClientSize);
    // A drag on the lower right corner of the border.
    game.host().press({before.right() - 1, before.bottom() - 1});
    // The press was on the border's last pixel, as right() and bottom() lie one past the frame. A
    // frame that could be sized would grow by about 100 by 80 here.
    game.host().move({before.right() + 100, before.bottom() + 80});
    game.host().release({before.right() + 100, before.bottom() + 80});
    game.advance(100);
    EXPECT_EQ(frame.screenFrameRect(), before);

    // A drag on the caption moves it, and the next start puts it there again.
    game.host().press({before.x + 100, before.y + 6});
    // Pressed at (100, 6) inside the frame and released at (60, 36), the drag moves the window by
    // -40 and +30.
    game.host().move({before.x + 60, before.y + 36});
    game.host().release({before.x + 60, before.y + 36});
    game.advance(100);
    // Kept from frameRect() and not from the screen rectangle, to be compared with the same call
    // in the second game.
    const platform::Rect moved = frame.frameRect();
    EXPECT_EQ(frame.screenFrameRect(), before.translated(-40, 30));
    EXPECT_EQ(frame.clientSize(), CPictFrame::kClientSize);
    game.quit();
    // Read after the quit, so the file holds the window's last place, and in binary, so its bytes
    // reach the second game unchanged.
    std::ifstream settingsFile(game.home() / "settings.ini", std::ios::binary);
    const std::string settings{std::istreambuf_iterator<char>(settingsFile), {}};

    harness::GameHarness::Options options;
    // This file is all that the second game gets from the first, so the place can only come from
    // the settings.
    options.homeFiles = {{"settings.ini", settings}};
    harness::GameHarness again(options);
    ASSERT_TRUE(again.started()) << again.startError();
    EXPECT_EQ(again.app().PictFrame()->frameRect(), moved);
}

}  // namespace

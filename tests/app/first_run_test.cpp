// SPDX-License-Identifier: GPL-3.0-or-later
// A first run from an empty home, played through drive files as a player would: the
// notice, the name entry with typing and a refusal, the logo with the names, the
// title; and the second run, which goes straight to the logo and the title.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/drive/drive_runner.h"
#include "app/drive/game_drive_target.h"
#include "app/first_run_notice_dlg.h"
#include "app/name_entry_dlg.h"
#include "harness/game_harness.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "support/forwarding_drive_target.h"
#include "support/scratch_folder.h"
#include "view/pict_view.h"

namespace {

using platform::cp932ToUtf8;

// What the player sees at one `state` line.
struct Moment {
    std::string modal;  // notice, name entry, message box or none
    std::string surnameField;
    std::string givenNameField;
    std::string logo;  // the logo's line while it shows, else empty
    bool titleShown = false;
    std::string machineFile;  // its bytes, empty while there is none
};

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

GameSession::Options DemoGame() {
    GameSession::Options options;
    options.dataFolder = harness::DemoDataFolder();
    return options;
}

// The real game on a headless host as the drive target, noting at every `state` line
// which first-run window waits and whether the logo shows.
class WatchedGame final : public ForwardingDriveTarget {
  public:
    WatchedGame(std::filesystem::path machineFile, std::ostream& errors)
        : ForwardingDriveTarget(ownGame_),
          machineFile_(std::move(machineFile)),
          ownGame_(host_, DemoGame(), errors) {}

    std::vector<Moment> moments;

    drive::DriveSnapshot snapshot() override {
        Moment m;
        platform::Window* modal = host_.desktop().modalWindow();
        m.modal = !modal                                       ? "none"
                  : dynamic_cast<CFirstRunNoticeDlg*>(modal)   ? "notice"
                  : dynamic_cast<platform::MessageBox*>(modal) ? "message box"
                  : dynamic_cast<CNameEntryDlg*>(modal)        ? "name entry"
                                                               : "another window";
        for (platform::Window* w : host_.desktop().topLevelWindows()) {
            if (auto* entry = dynamic_cast<CNameEntryDlg*>(w)) {
                m.surnameField = cp932ToUtf8(entry->SurnameField().text());
                m.givenNameField = cp932ToUtf8(entry->GivenNameField().text());
            }
        }
        if (GameSession* session = game_.session()) {
            const CStartupLogoWnd* logo = session->App().StartupLogo();
            if (logo && logo->isVisible()) m.logo = cp932ToUtf8(logo->NameLine());
            m.titleShown = session->View().TitleShown();
        }
        m.machineFile = FileBytes(machineFile_);
        moments.push_back(m);
        return game_.snapshot();
    }

  private:
    std::filesystem::path machineFile_;
    platform::HeadlessHost host_;
    drive::GameDriveTarget ownGame_;  // the base's game_
};

class FirstRunTest : public ::testing::Test {
  protected:
    FirstRunTest() {
        if (const char* previous = std::getenv("KORVA_HOME")) previousHome_ = previous;
        setenv("KORVA_HOME", home_.path().c_str(), 1);
    }
    ~FirstRunTest() override {
        if (previousHome_)
            setenv("KORVA_HOME", previousHome_->c_str(), 1);
        else
            unsetenv("KORVA_HOME");
    }

    // Plays the drive file and answers what was seen at its `state` lines.
    std::vector<Moment> Play(const std::string& driveFile) {
        std::istringstream input(driveFile);
        std::ostringstream output, errors;
        WatchedGame game(home_ / "Korva.dat", errors);
        EXPECT_EQ(drive::DriveRunner(input, game, output, errors).run(), 0) << errors.str();

        return game.moments;
    }

    ScratchFolder home_;
    std::optional<std::string> previousHome_;
};

// The name entry sits centred on the 1024 x 768 desktop; its OK button's middle.
constexpr const char* kClickOk = "click 500 540\n";

TEST_F(FirstRunTest, NoticeNameEntryLogoAndTitleThenTheMachineFileHoldsTheNames) {
    const std::string firstRun =
        "state\n"
        "click 512 384\n"  // the notice: a click anywhere on it
        "state\n"
        "text 山田1\n"
        "key Enter\n"
        "state\n"  // inside the refusal's box
        "answer ok\n"
        "state\n"
        "key Backspace\n"
        "key Tab\n"
        "text 花子\n" +
        std::string(kClickOk) +
        "state\n"
        "advance 749\n"
        "state\n"
        "advance 1\n"
        "state\n";
    const std::vector<Moment> seen = Play(firstRun);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0].modal, "notice");
    EXPECT_EQ(seen[1].modal, "name entry");
    EXPECT_EQ(seen[1].surnameField, "");
    EXPECT_EQ(seen[2].modal, "message box");
    EXPECT_EQ(seen[3].modal, "name entry");
    EXPECT_EQ(seen[3].surnameField, "山田1");  // kept after the refusal
    EXPECT_EQ(seen[4].modal, "none");
    EXPECT_EQ(seen[4].logo, "登録者名：山田花子");
    EXPECT_EQ(seen[5].logo, "登録者名：山田花子");
    EXPECT_EQ(seen[6].logo, "");  // gone after 750 ms
    EXPECT_TRUE(seen[6].titleShown);

    // Written as the name entry closed: the names in CP932 after "NEW_USER", then the
    // music mode and every picture not seen. Nothing was written before.
    EXPECT_EQ(seen[3].machineFile, "");
    const std::string names = platform::utf8ToCp932("山田") + "\r\n" +
                              platform::utf8ToCp932("花子") + "\r\n" +
                              std::string("\x02\x00\x00\x00", 4) + std::string(336, '\xFF');
    EXPECT_EQ(seen[4].machineFile, "VELNOR\r\nNEW_USER\r\n" + names);
    // The end of the game writes it again with the last saved game: none yet.
    EXPECT_EQ(FileBytes(home_ / "Korva.dat"), "VELNOR\r\n\r\n" + names);

    // The second run knows the player: no notice, no name entry.
    const std::vector<Moment> again = Play("state\nadvance 750\nstate\n");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].modal, "none");
    EXPECT_EQ(again[0].logo, "登録者名：山田花子");
    EXPECT_TRUE(again[1].titleShown);
    EXPECT_EQ(again[1].logo, "");
}

// A player without an input method types romaji; F7 and F6, the keys of one, turn
// them to katakana and back.
TEST_F(FirstRunTest, RomajiTypedIntoTheNameEntryGreetTheirPlayerInKana) {
    const std::vector<Moment> seen = Play(
        "click 512 384\n"
        "text yamada\n"
        "key F7\n"
        "state\n"
        "key F6\n"
        "key Tab\n"
        "text hanako\n"
        "key Enter\n"
        "state\n");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].surnameField, "ヤマダ");
    EXPECT_EQ(seen[1].logo, "登録者名：やまだはなこ");
}

TEST_F(FirstRunTest, ADriveThatEndsInTheNameEntryRegistersNobody) {
    const std::vector<Moment> seen = Play("key Enter\ntext 山田\nstate\n");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].modal, "name entry");
    EXPECT_FALSE(std::filesystem::exists(home_ / "Korva.dat"));
    // So the next start asks again.
    const std::vector<Moment> again = Play("state\nkey Enter\nstate\n");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].modal, "notice");
    EXPECT_EQ(again[1].modal, "name entry");
}

}  // namespace

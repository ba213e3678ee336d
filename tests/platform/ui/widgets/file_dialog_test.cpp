// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/text/cp932.h"
#include "platform/ui/widgets/message_box.h"
#include "widget_test_desktop.h"

namespace {

namespace fs = std::filesystem;
using platform::FileDialog;
using platform::FileDialogMode;
using platform::FileDialogOptions;
using platform::Key;

// Each test gets its own temporary folder with a small set of files, built in the constructor and
// removed in the destructor. Tests mostly queue their input first and then call run(), which
// blocks until the dialog is answered; whatever has to happen in between is done by a timer.
class FileDialogTest : public ::testing::Test, protected widget_test::TestDesktop {
  protected:
    FileDialogTest() {
        std::string pattern = (fs::temp_directory_path() / "korva-dialog-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in the string's own buffer, so the
        // folder is taken from pattern only after the call succeeded.
        if (mkdtemp(pattern.data())) folder = pattern;
        // The names cover a matching file, the extension in capitals, another extension, a hidden
        // file and a file in a subfolder. For a plain name the parent path is the folder itself,
        // which already exists, so create_directories has nothing to do.
        for (const char* name : {"a.kva", "B.KVA", "notes.txt", ".hidden.kva", "sub/c.kva"}) {
            fs::create_directories((folder / name).parent_path());
            std::ofstream(folder / name) << "x";
        }
    }
    ~FileDialogTest() override {
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // in a destructor would end the program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    FileDialogOptions options(FileDialogMode mode) {
        FileDialogOptions o;
        o.mode = mode;
        o.folder = folder;
        o.filterLabel = "Korva (*.kva)";
        o.extensions = {".kva"};
        // The default extension is given without a dot, unlike the filter's entries.
        if (mode == FileDialogMode::Save) o.defaultExtension = "kva";
        return o;
    }
    static std::vector<std::string> names(const FileDialog& d) {
        std::vector<std::string> out;
        for (const auto& e : d.entries()) out.push_back(e.name);
        return out;
    }

    fs::path folder;
};

TEST_F(FileDialogTest, ListsFoldersThenMatchingFiles) {
    FileDialog dialog(desktop, options(FileDialogMode::Open));
    // The parent entry leads, then folders, then files. Case is ignored both in matching and in
    // sorting: by byte value "B.KVA" would come before "a.kva". The text file and the dot file are
    // left out.
    EXPECT_EQ(names(dialog), (std::vector<std::string>{"..", "sub", "a.kva", "B.KVA"}));
    EXPECT_TRUE(dialog.entries()[1].folder);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndTakesTheProposedName) {
    auto o = options(FileDialogMode::Save);
    o.proposedName = "VASK0519.kva";
    {
        FileDialog dialog(desktop, o);
        EXPECT_EQ(dialog.name(), "VASK0519.kva");
        press(Key::Enter);
        EXPECT_EQ(dialog.run(), folder / "VASK0519.kva");
    }
    FileDialog dialog(desktop, o);
    // Twelve is the length of the proposed name, 8 characters plus ".kva", so the field is empty
    // before the new name is typed.
    for (int i = 0; i < 12; ++i) press(Key::Backspace);
    type("日記");
    press(Key::Enter);
    EXPECT_EQ(dialog.run(), folder / "日記.kva");
}

TEST_F(FileDialogTest, OverwriteIsAskedAndNoKeepsTheDialogOpen) {
    FileDialog dialog(desktop, options(FileDialogMode::Save));
    std::string question;
    bool openAfterNo = false;
    // run() blocks the test body, so the probe's timer looks at the desktop and sends keys from
    // inside the loop.
    widget_test::Scripted probe{loop};
    probe.action = [&] {
        auto* box = dynamic_cast<platform::MessageBox*>(desktop.modalWindow());
        ASSERT_NE(box, nullptr);
        question = box->text();
        press(Key::Escape);  // No
        // The second stage waits for the next tick, because the Escape queued above is handled
        // after this action has returned. By then the box must be gone and the dialog must again
        // be the modal window.
        probe.action = [&] {
            openAfterNo = desktop.modalWindow() == &dialog;
            press(Key::Escape);  // and now cancel the dialog itself
            // The same dialog runs once more below, and another tick would send it an Escape.
            probe.killTimer(1);
        };
    };
    probe.setTimer(1, 10);
    type("a");
    press(Key::Enter);  // a.kva exists
    EXPECT_EQ(dialog.run(), std::nullopt);
    // The box holds its text in CP932, so the expected UTF-8 literal is converted before
    // comparing.
    EXPECT_EQ(question, platform::utf8ToCp932("a.kva は既に存在します。\n上書きしますか？"));
    EXPECT_TRUE(openAfterNo);

    // The name typed before the cancel is still in the field, so Enter raises the question again
    // and Y accepts it this time.
    press(Key::Enter);
    press(Key{'Y'});
    EXPECT_EQ(dialog.run(), folder / "a.kva");
}

TEST_F(FileDialogTest, ANoteMakesRoomForItsLinesAboveTheButtons) {
    EXPECT_EQ(FileDialog(desktop, options(FileDialogMode::Save)).clientSize(),
              (platform::Size{440, 330}));
    auto o = options(FileDialogMode::Save);
    o.proposedName = "VASK0519.kva";
    o.note = "first line\nsecond line";
    FileDialog dialog(desktop, o);
    const platform::Size client = dialog.clientSize();
    // Two note lines of 16 pixels and 4 pixels of spacing add 36, giving a height of 366.
    EXPECT_EQ(client, (platform::Size{440, 330 + 2 * 16 + 4}));
    // The save button still sits in the bottom corner, and takes the name.
    const platform::Size frame = dialog.frameSize();
    // The click position is worked out before run(), so the dialog must already stand where it
    // will be when the queued click is delivered.
    dialog.move(
        {(desktop.size().width - frame.width) / 2, (desktop.size().height - frame.height) / 2});
    // Counted back from the bottom right corner: two gaps of 8, a button of 75 and 40 more give x
    // = 440 - 131 = 309, and y = 366 - 18 = 348.
    click(dialog.clientToScreen({client.width - 8 - 75 - 8 - 40, client.height - 8 - 10}));
    EXPECT_EQ(dialog.run(), folder / "VASK0519.kva");
}

TEST_F(FileDialogTest, KeyboardWalksIntoFoldersAndBack) {
    FileDialog dialog(desktop, options(FileDialogMode::Open));
    fs::path seenInside;
    widget_test::Scripted probe{loop};
    press(Key::Down);  // ..
    press(Key::Down);  // sub
    press(Key::Enter);
    // The keys queued above are handled before the first tick, so this runs inside the subfolder.
    // Backspace then leads back to the full list, where the third entry after ".." and "sub" is
    // the file.
    probe.action = [&] {
        seenInside = dialog.folder();
        press(Key::Backspace);  // empty name: the parent folder
        press(Key::Down);
        press(Key::Down);
        press(Key::Down);  // a.kva
        press(Key::Enter);
    };
    probe.setTimer(1, 10);
    EXPECT_EQ(dialog.run(), folder / "a.kva");
    EXPECT_EQ(seenInside, folder / "sub");
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileAndEscCancels) {
    FileDialog dialog(desktop, options(FileDialogMode::Open));
    type("missing.kva");
    press(Key::Enter);   // not found: a message box
    press(Key::Enter);   // its OK
    press(Key::Escape);  // the dialog's cancel
    EXPECT_EQ(dialog.run(), std::nullopt);
    // Neither the refusal nor the cancel clears the typed name.
    EXPECT_EQ(dialog.name(), "missing.kva");
}

// A saved game's path ends up on a line of the machine file, which a line break would
// split: the dialog refuses one, in the folder as in the name, and stays open.
TEST_F(FileDialogTest, SaveRefusesAPathWithALineBreak) {
    // Here the line break is in the folder, and the name typed below is harmless, so the refusal
    // has to come from checking the whole path.
    fs::create_directories(folder / "two\nlines");
    auto o = options(FileDialogMode::Save);
    o.folder = folder / "two\nlines";
    FileDialog dialog(desktop, o);
    std::string refusal;
    bool openAfterOk = false;
    widget_test::Scripted probe{loop};
    probe.action = [&] {
        auto* box = dynamic_cast<platform::MessageBox*>(desktop.modalWindow());
        ASSERT_NE(box, nullptr);
        refusal = box->text();
        press(Key::Enter);  // OK
        // As the box closes after this action returns, the check that the dialog stayed open is
        // left to the next tick.
        probe.action = [&] {
            openAfterOk = desktop.modalWindow() == &dialog;
            press(Key::Escape);
            probe.killTimer(1);
        };
    };
    probe.setTimer(1, 10);
    type("game");
    press(Key::Enter);
    EXPECT_EQ(dialog.run(), std::nullopt);
    EXPECT_EQ(refusal, platform::utf8ToCp932("改行を含む名前の場所には保存できません。\n"
                                             "ほかの名前か場所を選んでください。"));
    EXPECT_TRUE(openAfterOk);
    EXPECT_FALSE(fs::exists(folder / "two\nlines" / "game.kva"));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_scene.h"

#include <cstdio>
#include <filesystem>

#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/edit_field.h"
#include "platform/ui/widgets/file_dialog.h"
#include "platform/ui/widgets/message_box.h"

namespace platform::demo {

namespace {

// These ids tie the menu entries, the Ctrl+O shortcut and the check mark hook to run(). They start
// at 1 because demoMenus gives 0 to the textless entry between opening and exiting.
enum Command : CommandId { kOpen = 1, kExit, kAnimate, kAbout };

// Menu texts are CP932, like the game's own menus.
std::vector<Menu> demoMenus() {
    // The "Ctrl+O" behind the tab is only text. The key itself is bound in the DemoScene
    // constructor, so the two must change together.
    return {
        {utf8ToCp932("ファイル(&F)"),
         {{kOpen, utf8ToCp932("開く(&O)...\tCtrl+O")}, {0, ""}, {kExit, utf8ToCp932("終了(&X)")}}},
        {utf8ToCp932("表示(&V)"), {{kAnimate, utf8ToCp932("アニメーション(&A)")}}},
        {utf8ToCp932("ヘルプ(&H)"), {{kAbout, utf8ToCp932("バージョン情報(&A)...")}}},
    };
}

// Converted once, on the first call; the returned reference stays valid afterwards.
const std::string& caption() {
    static const std::string text = utf8ToCp932("プラットフォームのデモ");
    return text;
}

}  // namespace

// Members are built in the order of their declaration, so frame_ must stay declared before the
// menu bar and the panels that take it. The close callback uses names_, which is built last, so it
// must not run before construction ends.
DemoScene::DemoScene(Desktop& desktop)
    : desktop_(desktop),
      frame_(desktop, [this] { confirmClose(); }),
      menuBar_(frame_, demoMenus(), {{keyForAscii('O'), kCtrlKey, kOpen}}),
      buttons_(desktop, frame_, {80, 80}),
      animation_(desktop, frame_, {360, 120}),
      names_(desktop, frame_, {80, 260}) {
    menuBar_.setCommandHandler([this](CommandId id) { run(id); });
    // Asks the panel itself, so the check mark needs no flag of its own that could fall out of
    // step.
    menuBar_.setCheckedHook(
        [this](CommandId id) { return id == kAnimate && animation_.running(); });
    desktop_.setMainWindow(&frame_);
    frame_.show();
    buttons_.show();
    animation_.showWithoutActivation();
    names_.showWithoutActivation();
}

void DemoScene::run(CommandId command) {
    switch (command) {
        case kOpen:
            openFile();
            break;
        case kExit:
            // Goes through the frame's close request instead of ending the loop directly, so that
            // leaving by the menu asks the same question as closing the frame.
            frame_.requestClose();
            break;
        case kAnimate:
            animation_.setRunning(!animation_.running());
            break;
        case kAbout:
            MessageBox::ask(
                desktop_, utf8ToCp932("バージョン情報"),
                utf8ToCp932("プラットフォームのデモ\n窓、メニュー、ダイアログの見本です。"),
                MessageBoxButtons::Ok, &frame_);
            break;
    }
}

// Only shows the chosen name, without its folder; the file is not read. If the dialog returns no
// choice, nothing happens.
void DemoScene::openFile() {
    FileDialogOptions options;
    options.folder = std::filesystem::current_path();
    options.filterLabel = utf8ToCp932("すべてのファイル (*.*)");
    FileDialog dialog(desktop_, options, &frame_);
    if (const auto chosen = dialog.run()) {
        const std::string name = utf8ToCp932(chosen->filename().string());
        MessageBox::ask(desktop_, caption(), utf8ToCp932("選んだファイル:\n") + name,
                        MessageBoxButtons::Ok, &frame_);
    }
}

void DemoScene::confirmClose() {
    const MessageBoxAnswer answer =
        MessageBox::ask(desktop_, caption(), utf8ToCp932("名前を書き出してから終了しますか?"),
                        MessageBoxButtons::YesNoCancel, &frame_);
    if (answer == MessageBoxAnswer::Cancel) return;
    if (answer == MessageBoxAnswer::Yes) {
        // The field's text is CP932, so it is converted to UTF-8 for standard output.
        std::printf("%s\n", cp932ToUtf8(names_.field().text()).c_str());
    }
    // Leaving the loop is what ends the program, as the frame refuses each close request.
    desktop_.loop().quit();
}

}  // namespace platform::demo

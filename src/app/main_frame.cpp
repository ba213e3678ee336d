#include "app/main_frame.h"

#include "app/file_commands.h"
#include "platform/ui/desktop.h"
#include "res/strings.h"

namespace {

platform::WindowSetup FrameSetup(const platform::Desktop& desktop) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Normal;
    setup.border = false;
    setup.title = std::string(kApplicationTitle);
    setup.clientSize = desktop.size();
    return setup;
}

// The game window's file menu and its two shortcuts.
std::vector<platform::Menu> FileMenu() {
    return {{"\xCC\xA7\xB2\xD9(&F)",  // ﾌｧｲﾙ(&F)
             {{kNewGameCommand, "\x90\x56\x8B\x4B\x83\x51\x81\x5B\x83\x80(&N)"},  // 新規ゲーム
              {kOpenCommand, "\x8A\x4A\x82\xAD(&O)...\tCtrl+O"},                  // 開く
              {kSaveCommand, "\x95\xDB\x91\xB6(&S)\tCtrl+S"},                     // 保存
              {},
              {kExitCommand,  // ｱﾌﾟﾘｹｰｼｮﾝの終了
               "\xB1\xCC\xDF\xD8\xB9\xB0\xBC\xAE\xDD\x82\xCC\x8F\x49\x97\xB9(&X)"}}}};
}

std::vector<platform::Accelerator> FileAccelerators() {
    return {{platform::keyForAscii('O'), platform::kCtrlKey, kOpenCommand},
            {platform::keyForAscii('S'), platform::kCtrlKey, kSaveCommand}};
}

}  // namespace

CMainFrame::CMainFrame(platform::Desktop& desktop, const SurfaceServices& services)
    : platform::Window(desktop, FrameSetup(desktop)), wallpaper_(services) {
    menuBar_ = std::make_unique<platform::MenuBar>(*this, FileMenu(), FileAccelerators());
    menuBar_->setCommandHandler([this](platform::CommandId command) { OnCommand(command); });
    setFillsDesktop(true);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::onPaint(const platform::Rect& area) {
    wallpaper_.Paint(clientBitmap(), area);
}

void CMainFrame::OnCommand(platform::CommandId command) {
    if (command == kExitCommand) {
        requestClose();
        return;
    }
    if (fileCommands_) fileCommands_->OnCommand(command);
}

bool CMainFrame::onCloseRequest() {
    // A modified game is offered for saving first; the player may still stay.
    if (fileCommands_ && !fileCommands_->SaveModified()) return false;
    if (closing_) closing_();
    loop().quit();
    return true;
}

void CMainFrame::onFilesDropped(const std::vector<std::string>& paths) {
    if (fileCommands_) fileCommands_->OpenDropped(paths);
}

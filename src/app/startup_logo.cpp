// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_logo.h"

#include "builtin/program_pictures.h"
#include "builtin/texts.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"

namespace {

// Shows a borderless picture centred over its owner for a fixed time, then takes itself away. The
// constructor prepares the picture and the name line once, Show places the window and starts the
// timer, onPaint only copies and writes, and onTimer hides the window.
constexpr platform::Point kNameAt{100, 276};
constexpr platform::TextStyle kNameStyle{platform::FontFace::Gothic, 14, 400, 0};

platform::WindowSetup LogoSetup(platform::Window& owner) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::None;
    setup.border = false;
    setup.clientSize = kStartupLogoSize;
    setup.owner = &owner;
    return setup;
}

}  // namespace

CStartupLogoWnd::CStartupLogoWnd(platform::Desktop& desktop, platform::Window& owner,
                                 const std::string& surname, const std::string& givenName)
    : platform::Window(desktop, LogoSetup(owner)),
      owner_(owner),
      picture_(StartupLogoPicture(desktop.textRenderer())),
      nameLine_(std::string(texts::kRegisteredNameLabel) + surname + givenName) {}

void CStartupLogoWnd::Show() {
    // Screen coordinates, so the logo follows wherever the owner stands: an owner at x = 100 and
    // 800 wide puts a 400 wide frame at 300.
    const platform::Rect around = owner_.screenFrameRect();
    const platform::Size frame = frameSize();
    move({around.x + (around.width - frame.width) / 2,
          around.y + (around.height - frame.height) / 2});
    show();
    setTimer(kCloseTimer, kShowTime);
    invalidate();
    update();
}

void CStartupLogoWnd::onPaint(const platform::Rect& area) {
    platform::Bitmap& target = clientBitmap();
    // The picture and the client share coordinates, so only the stale area is copied.
    platform::copyRect(target, area.x, area.y, area.width, area.height, picture_, area.x, area.y,
                       platform::RasterOp::Copy);
    // Without a text renderer the logo appears without the name.
    if (platform::TextRenderer* text = desktop().textRenderer())
        text->drawCp932(target, kNameAt.x, kNameAt.y, nameLine_, kNameStyle);
}

void CStartupLogoWnd::onTimer(platform::TimerId id) {
    if (id != kCloseTimer) return;
    // Stopped at its first tick, so the closing runs once.
    killTimer(kCloseTimer);
    closed_ = true;
    hide();
    owner_.update();
}

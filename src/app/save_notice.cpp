// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/save_notice.h"

#include "platform/gfx/text_renderer.h"
#include "platform/ui/desktop.h"

namespace {

// Shows one line of text in a borderless window parented to the main frame and fades it by
// redrawing it in a colour ever nearer the background. Show resets fadeStep_ and sets the timer;
// onTimer raises the step, repaints and sets the timer again, and onPaint turns the step into a
// colour. The last step ends in Dismiss, which stops the timer and hides the window.
constexpr platform::TimerId kFadeTimer = 1;
constexpr platform::Point kPosition{8, 8};
constexpr platform::Size kSize{260, 24};
constexpr platform::Color kBackground = platform::rgb(24, 24, 40);
constexpr platform::Color kText = platform::rgb(255, 255, 255);

platform::WindowSetup NoticeSetup(platform::Window& mainFrame) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::None;
    setup.border = false;
    setup.position = kPosition;
    setup.clientSize = kSize;
    setup.parent = &mainFrame;
    return setup;
}

platform::Color Blend(platform::Color from, platform::Color to, int step, int steps) {
    const auto mix = [&](std::uint8_t a, std::uint8_t b) {
        // The difference is an int and may be negative. From 255 to 24 at step 4 of 8, -231 * 4 /
        // 8 gives -115, so 140.
        return static_cast<std::uint8_t>(a + (b - a) * step / steps);
    };
    return platform::rgb(mix(platform::redOf(from), platform::redOf(to)),
                         mix(platform::greenOf(from), platform::greenOf(to)),
                         mix(platform::blueOf(from), platform::blueOf(to)));
}

}  // namespace

CSaveNoticeWnd::CSaveNoticeWnd(platform::Window& mainFrame)
    : platform::Window(mainFrame.desktop(), NoticeSetup(mainFrame)) {}

void CSaveNoticeWnd::Show(const std::string& cp932Text) {
    text_ = cp932Text;
    fadeStep_ = 0;
    invalidate();
    showWithoutActivation();
    setTimer(kFadeTimer, kShownTime);
}

void CSaveNoticeWnd::Dismiss() {
    killTimer(kFadeTimer);
    hide();
}

void CSaveNoticeWnd::onPaint(const platform::Rect& area) {
    platform::Bitmap& target = clientBitmap();
    target.fillRect(area, kBackground);
    if (platform::TextRenderer* text = desktop().textRenderer()) {
        const platform::TextStyle style{platform::FontFace::Gothic, 14, 400,
                                        Blend(kText, kBackground, fadeStep_, kFadeSteps)};
        text->drawCp932(target, 8, 5, text_, style);
    }
}

void CSaveNoticeWnd::onTimer(platform::TimerId) {
    // With 8 steps, seven ticks repaint and the eighth hides: 1200 ms, then seven waits of 100 ms.
    if (++fadeStep_ >= kFadeSteps) {
        Dismiss();
        return;
    }
    invalidate();
    setTimer(kFadeTimer, kFadeTime / kFadeSteps);
}

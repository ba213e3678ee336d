// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Wide enough for the profile and diary (the widest panels on the left, 342 pixels
// from x = 20) and the photo on the right beside a centred 640 x 480 game window.
constexpr int kClearWidth = 1362;
// Below this scale the desktop's text blurs more than panels over the picture's edge
// cost: a smaller screen shows the desktop unscaled instead.
constexpr double kLeastShrink = 0.9;
constexpr Size kSmallest{800, 600};
// A scale this little above a whole number is taken whole: its sharp pixels are worth
// more than the few pixels of picture given up.
constexpr double kWholeScaleSlack = 0.2;
// What a window manager's resize steps leave above a whole scale still draws sharp.
constexpr double kWholeFitSlack = 0.02;

// a * b / c rounded down, in 64 bits.
int scaled(int a, int b, int c) {
    return static_cast<int>(static_cast<long long>(a) * b / c);
}

// Rounded down for negative values too.
int floorDiv(long long a, long long b) {
    const long long q = a / b;
    return static_cast<int>(q * b > a ? q - 1 : q);
}

}  // namespace

Size FittedDesktopSize(Size output) {
    if (output.width <= 0 || output.height <= 0) return kSmallest;
    if (output.width < kClearWidth * kLeastShrink) {
        if (output.width >= kSmallest.width && output.height >= kSmallest.height) return output;
        // A screen smaller than the smallest desktop: shrink it, the shape kept.
        if (static_cast<long long>(output.width) * kSmallest.height <
            static_cast<long long>(output.height) * kSmallest.width) {
            return {kSmallest.width, scaled(output.height, kSmallest.width, output.width)};
        }
        return {scaled(output.width, kSmallest.height, output.height), kSmallest.height};
    }
    Size size{kClearWidth, scaled(output.height, kClearWidth, output.width)};
    if (size.height < kSmallest.height) {
        // A very wide screen: the height sets the scale.
        size = {scaled(output.width, kSmallest.height, output.height), kSmallest.height};
    }
    const double scale = static_cast<double>(output.width) / size.width;
    const double whole = std::floor(scale);
    if (whole >= 1 && scale - whole < kWholeScaleSlack) {
        const int k = static_cast<int>(whole);
        size = {output.width / k, output.height / k};
    }
    return size;
}

PictureFit::PictureFit(Size desktop, Size output) : desktop_(desktop) {
    if (desktop.width <= 0 || desktop.height <= 0 || output.width <= 0 || output.height <= 0) {
        target_ = {0, 0, desktop.width, desktop.height};
        return;
    }
    const double fit = std::min(static_cast<double>(output.width) / desktop.width,
                                static_cast<double>(output.height) / desktop.height);
    const double whole = std::floor(fit);
    Size shown;
    if (whole >= 1 && fit < whole * (1 + kWholeFitSlack)) {
        const int k = static_cast<int>(whole);
        shown = {desktop.width * k, desktop.height * k};
        wholeScale_ = true;
    } else {
        if (static_cast<long long>(output.width) * desktop.height <=
            static_cast<long long>(output.height) * desktop.width) {
            shown = {output.width, scaled(desktop.height, output.width, desktop.width)};
        } else {
            shown = {scaled(desktop.width, output.height, desktop.height), output.height};
        }
        wholeScale_ = false;
    }
    target_ = {(output.width - shown.width) / 2, (output.height - shown.height) / 2, shown.width,
               shown.height};
}

Point PictureFit::toDesktop(Point output) const {
    if (target_.empty()) return {};
    const int x =
        floorDiv(static_cast<long long>(output.x - target_.x) * desktop_.width, target_.width);
    const int y =
        floorDiv(static_cast<long long>(output.y - target_.y) * desktop_.height, target_.height);
    return {std::clamp(x, 0, desktop_.width - 1), std::clamp(y, 0, desktop_.height - 1)};
}

Rect PictureFit::toOutput(const Rect& area) const {
    if (desktop_.width <= 0 || desktop_.height <= 0) return area;
    const auto up = [](long long a, long long b) { return -floorDiv(-a, b); };
    const int left =
        target_.x + floorDiv(static_cast<long long>(area.x) * target_.width, desktop_.width);
    const int top =
        target_.y + floorDiv(static_cast<long long>(area.y) * target_.height, desktop_.height);
    const int right =
        target_.x + up(static_cast<long long>(area.right()) * target_.width, desktop_.width);
    const int bottom =
        target_.y + up(static_cast<long long>(area.bottom()) * target_.height, desktop_.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace platform

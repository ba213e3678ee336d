// SPDX-License-Identifier: GPL-3.0-or-later
// korva-icon-maker OUT_DIR: draws the program's icon, a lit house under an evening
// sky with a falling petal, at the hicolor theme's sizes into
// OUT_DIR/hicolor/NxN/apps/korva.png. Run by the build; the icons are installed.

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/png_writer.h"

namespace {

using platform::Color;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The icon's colour at a point of the unit square.
Rgb Sample(double x, double y) {
    Rgb out = Mix({0x3A, 0x2A, 0x5C}, {0xE8, 0x9A, 0xB0}, y);
    const bool roof = y >= 0.30 && y <= 0.52 && std::fabs(x - 0.5) <= (y - 0.30) * 1.45;
    const bool body = y > 0.52 && y <= 0.84 && x >= 0.26 && x <= 0.74;
    if (roof || body) out = {0xFF, 0xF4, 0xF6};
    const bool window = y >= 0.58 && y <= 0.70 && x >= 0.34 && x <= 0.46;
    const bool door = y >= 0.62 && y <= 0.84 && x >= 0.55 && x <= 0.66;
    if (window) out = {0xFF, 0xC8, 0x60};
    if (door) out = {0x8A, 0x4A, 0x6A};
    if (std::hypot(x - 0.76, y - 0.20) <= 0.085) out = {0xFF, 0xB8, 0xCC};
    return out;
}

platform::Bitmap DrawIcon(int size) {
    // Sixteen samples a pixel smooth the edges at every size.
    constexpr int kSamples = 4;
    platform::Bitmap icon(size, size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgb c = Sample((px + (sx + 0.5) / kSamples) / size,
                                         (py + (sy + 0.5) / kSamples) / size);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            const auto channel = [](double v) {
                return static_cast<std::uint8_t>(std::lround(v / (kSamples * kSamples)));
            };
            icon.setPixel(px, py, platform::rgb(channel(sum.r), channel(sum.g), channel(sum.b)));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: korva-icon-maker OUT_DIR\n", stderr);
        return 2;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(argv[1]) / "hicolor" / name / "apps";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        if (!platform::savePng(DrawIcon(size), (folder / "korva.png").string())) {
            std::fprintf(stderr, "korva-icon-maker: cannot write %s\n",
                         (folder / "korva.png").c_str());
            return 1;
        }
    }
    return 0;
}

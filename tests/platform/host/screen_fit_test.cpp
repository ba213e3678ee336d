// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/screen_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string Text(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Screens as players have them: the desktop keeps each one's shape, is never below
// 800 x 600, takes 1362 pixels of width where there are about as many or more, and a
// scale close above a whole number becomes that number.
TEST(FittedDesktopSize, KeepsTheShapeAndWidthAndPrefersWholeScales) {
    struct Case {
        Size screen;
        Size desktop;
    };
    const Case cases[] = {
        {{1280, 1024}, {1362, 1089}},  // 0.94: a little smaller
        {{1920, 1080}, {1362, 766}},   // 1.41, smooth
        {{3840, 2160}, {1362, 766}},   // 2.82
        {{4096, 2304}, {1365, 768}},   // 3.007: three
        {{1366, 768}, {1366, 768}},    // one to one
        {{1600, 900}, {1600, 900}},    // 1.17: one to one
        {{2800, 1575}, {1400, 787}},   // 2.06: two
        {{1024, 768}, {1024, 768}},    // far narrower than 1362: as it is
        {{2560, 1080}, {1422, 600}},   // so wide the height sets the scale
        {{640, 480}, {800, 600}},      // below the smallest desktop: shrunk
        {{800, 480}, {1000, 600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(FittedDesktopSize(c.screen)), Text(c.desktop)) << Text(c.screen);
    }
}

TEST(PictureFit, LetterboxesAndDrawsWholeScalesAsWholeScales) {
    struct Case {
        Size desktop;
        Size output;
        Rect target;
        bool whole;
    };
    const Case cases[] = {
        {{1024, 768}, {1024, 768}, {0, 0, 1024, 768}, true},
        {{1024, 768}, {2048, 1536}, {0, 0, 2048, 1536}, true},
        {{1024, 768}, {2060, 1600}, {6, 32, 2048, 1536}, true},  // just above 2: still 2
        {{1024, 768}, {1536, 1152}, {0, 0, 1536, 1152}, false},
        {{1024, 768}, {1920, 1080}, {240, 0, 1440, 1080}, false},  // bars at the sides
        {{1260, 708}, {1920, 1080}, {0, 1, 1920, 1078}, false},
        {{1024, 768}, {800, 600}, {0, 0, 800, 600}, false},  // smaller than the desktop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.desktop) + " in " + Text(c.output));
        const PictureFit fit(c.desktop, c.output);
        EXPECT_EQ(fit.target(), c.target);
        EXPECT_EQ(fit.wholeScale(), c.whole);
    }
    EXPECT_TRUE(PictureFit({640, 480}, {640, 480}).unscaled());
    EXPECT_FALSE(PictureFit({640, 480}, {1280, 960}).unscaled());
}

// At a scale of 1.5 each desktop pixel is one and a half output pixels: every output
// pixel must give the desktop pixel drawn there, the last one of each run too, and the
// bars the nearest edge.
TEST(PictureFit, MapsEveryOutputPixelToTheDesktopPixelDrawnThere) {
    const PictureFit fit({1024, 768}, {1536, 1152});
    struct Case {
        Point output;
        Point desktop;
    };
    const Case cases[] = {{{0, 0}, {0, 0}},         {{1, 1}, {0, 0}},
                          {{2, 2}, {1, 1}},         {{3, 4}, {2, 2}},
                          {{813, 868}, {542, 578}}, {{1535, 1151}, {1023, 767}},
                          {{-5, 2000}, {0, 767}}};
    for (const Case& c : cases) {
        const Point p = fit.toDesktop(c.output);
        EXPECT_EQ(p, c.desktop) << c.output.x << "," << c.output.y << " gave " << p.x << "," << p.y;
    }
    // Each desktop pixel's output area maps back onto that pixel alone.
    for (int x = 0; x < 1024; ++x) {
        const Rect area = fit.toOutput({x, 0, 1, 1});
        for (int ox = area.x; ox < area.right(); ++ox) {
            const int back = fit.toDesktop({ox, 0}).x;
            ASSERT_TRUE(back == x || (ox == area.x && back == x - 1) ||
                        (ox == area.right() - 1 && back == x + 1))
                << x;
        }
        ASSERT_EQ(fit.toDesktop({area.x + area.width / 2, 0}).x, x);
    }
    // Letterboxed: the bars are outside the desktop.
    const PictureFit wide({1024, 768}, {1920, 1080});
    EXPECT_EQ(wide.toDesktop({240, 0}), (Point{0, 0}));
    EXPECT_EQ(wide.toDesktop({1679, 1079}), (Point{1023, 767}));
    EXPECT_EQ(wide.toOutput({0, 0, 1024, 768}), (Rect{240, 0, 1440, 1080}));
}

}  // namespace
}  // namespace platform

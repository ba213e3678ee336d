// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/test_window.h"

namespace platform {
namespace {

using testing::DesktopFixture;

// A window whose colour steps on every tick of timer 1.
class Blinker : public Window {
  public:
    using Window::Window;
    // Its parity selects the colour painted: blue at 0, yellow after an odd number of ticks.
    int step = 0;

  protected:
    void onPaint(const Rect& area) override {
        clientBitmap().fillRect(area, step % 2 ? rgb(255, 255, 0) : rgb(0, 0, 160));
    }
    void onTimer(TimerId) override {
        ++step;
        // The new colour reaches the picture only through a repaint, so each tick has to ask for
        // one.
        invalidate();
    }
};

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads raw bytes up to the end. A file that cannot be opened gives an empty string, which the
    // caller's size check catches.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HeadlessHost, TimeMovesOnlyWhenToldAndThePictureFollows) {
    HeadlessHost host({64, 48});
    Blinker w(host.desktop(), DesktopFixture::setup({8, 8}, {16, 16}));
    w.show();
    w.setTimer(1, 100);
    host.runUntilIdle();
    EXPECT_EQ(host.picture().pixel(10, 10), rgb(0, 0, 160));
    // Running until idle again must not fire the timer, because the clock has not moved.
    host.runUntilIdle();
    EXPECT_EQ(w.step, 0);
    // The 100-unit timer comes due at 100, 200 and 300, so 350 gives three ticks. The odd count
    // leaves the window yellow, and the picture is current without another call to runUntilIdle.
    host.advance(350);
    EXPECT_EQ(w.step, 3);
    EXPECT_EQ(host.clock().now(), 350);
    EXPECT_EQ(host.picture().pixel(10, 10), rgb(255, 255, 0));
}

TEST(HeadlessHost, SavedPicturesAreByteForByteRepeatable) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "headless_png";
    std::filesystem::create_directories(dir);
    std::string saved[2];
    for (int run = 0; run < 2; ++run) {
        // Each run builds its own host and window, so equal files cannot come from shared state.
        HeadlessHost host({64, 48});
        Blinker w(host.desktop(), DesktopFixture::setup({8, 8}, {16, 16}));
        w.show();
        host.runUntilIdle();
        const auto path = dir / ("desktop" + std::to_string(run) + ".png");
        ASSERT_TRUE(host.savePicture(path.string()));
        saved[run] = fileBytes(path);
    }
    ASSERT_GT(saved[0].size(), 8u);
    // The signature's first byte is not a letter, so the name starts at index 1.
    EXPECT_EQ(saved[0].substr(1, 3), "PNG");
    EXPECT_EQ(saved[0], saved[1]);
}

TEST(HeadlessHost, WaitingStepsAnswerAModalWindowAndAModalWithoutThemGivesUp) {
    HeadlessHost host({200, 150});
    struct Dialog : Window {
        using Window::Window;
        bool clicked = false;
        void onMouse(const MouseEvent& e) override {
            // Only the release completes a click, so the modal condition turns true after the
            // whole press and release.
            if (e.action == MouseAction::Release) clicked = true;
        }
    } dialog(host.desktop(), DesktopFixture::setup({50, 50}, {40, 20}));

    // Waiting steps run in order, one each time the modal loop has nothing left to do. The first
    // only passes time, so the loop waits again and the second clicks inside the dialog.
    host.whenWaiting([](HeadlessHost& h) { h.advance(1000); });  // the player hesitates
    host.whenWaiting([](HeadlessHost& h) { h.click({60, 60}); });
    EXPECT_TRUE(host.desktop().runModal(dialog, [&] { return dialog.clicked; }));
    // The click itself takes no time: the clock shows just the 1000 from the first step.
    EXPECT_EQ(host.clock().now(), 1000);

    dialog.clicked = false;
    // Both steps were used up by the first loop, so nothing can answer this one and it returns
    // false instead of hanging.
    EXPECT_FALSE(host.desktop().runModal(dialog, [&] { return dialog.clicked; }));
}

TEST(HeadlessHost, TextInputIsOnOnlyWhileAFieldWantingTextHasTheFocus) {
    HeadlessHost host({200, 150});
    struct Field : Window {
        using Window::Window;
        std::string typed;
        bool wantsTextInput() const override { return true; }
        void onText(const TextEvent& e) override { typed += e.utf8; }
    } field(host.desktop(), DesktopFixture::setup({10, 10}, {50, 20}));
    Window other(host.desktop(), DesktopFixture::setup({100, 10}, {50, 20}));
    other.show();
    // A visible window that does not ask for text leaves input off.
    EXPECT_FALSE(host.textInputActive());
    field.show();
    EXPECT_TRUE(host.textInputActive());
    host.type("たろう");
    EXPECT_EQ(field.typed, "たろう");
    // The point lies inside the other window, so the click takes the focus from the field.
    host.click({110, 15});
    EXPECT_FALSE(host.textInputActive());
    host.type("x");  // no field has the focus: the text goes nowhere
    EXPECT_EQ(field.typed, "たろう");
}

TEST(HeadlessHost, ShowsThePointerTheDesktopIsSetTo) {
    HeadlessHost host({200, 150});
    EXPECT_EQ(host.shownCursor(), CursorKind::Arrow);
    host.desktop().setCursor(CursorKind::Wait);
    EXPECT_EQ(host.desktop().cursor(), CursorKind::Wait);
    // The desktop's setting and the host's shown pointer are checked separately, since the change
    // has to travel from one to the other.
    EXPECT_EQ(host.shownCursor(), CursorKind::Wait);
    host.desktop().setCursor(CursorKind::Arrow);
    EXPECT_EQ(host.shownCursor(), CursorKind::Arrow);
}

}  // namespace
}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "demo_scene.h"
#include "platform/host/headless_host.h"
#include "platform/ui/widgets/edit_field.h"

namespace platform::demo {
namespace {

// Drives the demo scene with simulated keys on a headless host and checks pictures, widget state
// and the loop's quit flag. The host is created before the scene, which is built on its desktop,
// and so outlives it. The modifier stays down around the letter so that the pair arrives as a
// shortcut such as Alt+V.
void pressWith(HeadlessHost& host, Key modifier, char letter) {
    host.keyDown(modifier);
    host.pressKey(keyForAscii(letter));
    host.keyUp(modifier);
}

TEST(DemoScene, TheViewMenuOpensAndItsCheckItemStopsAndRestartsTheAnimation) {
    HeadlessHost host;
    DemoScene scene(host.desktop());
    const Bitmap before = host.picture();
    pressWith(host, Key::Alt, 'V');
    ASSERT_EQ(scene.menuBar().openMenu(), 1);
    EXPECT_NE(host.picture(), before);

    host.pressKey(Key::Enter);
    EXPECT_EQ(scene.menuBar().openMenu(), -1);
    EXPECT_FALSE(scene.animation().running());
    const Bitmap paused = host.picture();
    host.advance(400);
    EXPECT_EQ(host.picture(), paused);

    pressWith(host, Key::Alt, 'V');
    host.pressKey(Key::Enter);
    host.advance(400);
    EXPECT_NE(host.picture(), paused);
}

TEST(DemoScene, TheNameFieldTakesSixteenBytes) {
    HeadlessHost host;
    DemoScene scene(host.desktop());
    scene.namePanel().activate();
    // Twelve kana of two bytes make 24; the first eight fill the sixteen bytes and the rest are
    // dropped.
    host.type("たろうとはなこのぼうけん");
    EXPECT_EQ(scene.namePanel().field().text(),
              "\x82\xBD\x82\xEB\x82\xA4\x82\xC6\x82\xCD\x82\xC8\x82\xB1\x82\xCC");
}

TEST(DemoScene, ClosingAsksAndOnlyCancelKeepsTheProgramRunning) {
    struct Case {
        Key answer;
        bool quits;
    };
    const Case cases[] = {{Key::Enter, true}, {keyForAscii('N'), true}, {Key::Escape, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        HeadlessHost host;
        DemoScene scene(host.desktop());
        bool asked = false;
        // Registered before the keys are sent, because the question is answered while the X key
        // press is still being handled.
        host.whenWaiting([&](HeadlessHost& h) {
            asked = h.desktop().modalWindow() != nullptr;
            h.pressKey(c.answer);
        });
        pressWith(host, Key::Alt, 'F');
        host.pressKey(keyForAscii('X'));
        EXPECT_TRUE(asked);
        EXPECT_EQ(host.loop().quitRequested(), c.quits);
        EXPECT_TRUE(scene.frame().isVisible());
    }
}

}  // namespace
}  // namespace platform::demo

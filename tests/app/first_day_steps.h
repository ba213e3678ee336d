// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/pict_app.h"
#include "harness/game_harness.h"
#include "platform/ui/widgets/menu_bar.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

// The demo on the title screen, a second after start-up, with what the tests of the
// frames' menus reach of it.
class DemoTitleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.started()) << game.startError();
        game.advance(1000);
    }

    CPictView& View() { return game.view(); }
    CPictDoc& Doc() { return game.document(); }
    const platform::MenuBar& Bar() { return game.app().MainFrame()->Menus(); }

    harness::GameHarness game;
};

// The first day of the demo played by clicks, a step at a time, as the tests of the
// frames and the desktop need it.
namespace first_day {

// From the title to the morning card of day 0.
inline void StartDay(harness::GameHarness& game) {
    ASSERT_TRUE(game.click("VIEW", {320, 240}));
    game.advance(3000);
    ASSERT_TRUE(game.window("ANOUNCE")->visible);
}

// The card's confirm: the morning scenes, or the meeting, begin.
inline void ConfirmCard(harness::GameHarness& game) {
    ASSERT_TRUE(game.click("ANOUNCE", {140, 116}));
    game.advance(4000);
}

// On through the morning scenes, a click a line, to the select window.
inline void PlayToChoiceScene(harness::GameHarness& game) {
    for (int line = 0; line < 40 && !game.window("SELECT")->visible; ++line) {
        ASSERT_TRUE(game.click("MESSAGE", {200, 60}));
        game.advance(4000);
    }
    ASSERT_TRUE(game.window("SELECT")->visible);
}

// The first free plate: the character scene of character 0.
inline void PickCharacter(harness::GameHarness& game) {
    ASSERT_TRUE(game.click("SELECT", {190, 41}));
    game.advance(4000);
    ASSERT_TRUE(game.window("DIARY")->visible);
}

}  // namespace first_day

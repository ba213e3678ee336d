// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "panels/panel_stage.h"
#include "state/pict_doc.h"

// The background of the character scene, the two of them together, by the time slot
// of the meeting to come; a slot past the last meeting leaves the picture as it is.
inline void ShowCharacterSceneBackground(PanelStage& stage) {
    static constexpr std::array<std::string_view, 3> kByTimeSlot = {"BGRND009", "BGRND010",
                                                                    "BGRND011"};
    const int slot = stage.Document().TimeSlot();
    if (slot >= 0 && slot < static_cast<int>(kByTimeSlot.size()))
        stage.View().ShowPicture(std::string(kByTimeSlot[static_cast<std::size_t>(slot)]));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/geometry.h"
#include "resources/surface.h"
#include "state/character_record.h"

// The pager and the date ticket share one cast sheet in their skins: a portrait and a
// name plate per character, shown at the same places of their faces.
namespace character_card {

inline constexpr platform::Size kPortrait{80, 80};
inline constexpr platform::Size kPlate{100, 22};
inline constexpr platform::Point kPortraitShownAt{14, 8};
inline constexpr platform::Point kPlateShownAt{13, 106};

// Whether the sheet has a card for the character.
constexpr bool HasCard(int character) {
    return character >= 0 && character < kCharacterCount;
}

// Copies the character's portrait and plate from the skin drawn at skinTop of the
// surface into the shown rows. Characters without a card draw nothing.
inline void Draw(CSurface& surface, int skinTop, int character) {
    if (!HasCard(character)) return;
    surface.CopyRect(kPortraitShownAt.x, kPortraitShownAt.y, kPortrait.width, kPortrait.height,
                     surface, kPortrait.width * (character % 3),
                     skinTop + 135 + kPortrait.height * (character / 3));
    surface.CopyRect(kPlateShownAt.x, kPlateShownAt.y, kPlate.width, kPlate.height, surface,
                     kPlate.width * (character % 2),
                     skinTop + 455 + kPlate.height * (character / 2));
}

}  // namespace character_card

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "canvas.h"

namespace demo {

enum class Place {
    Town,
    School,
    Classroom,
    Park,
    Station,
    Cafe,
    Room,
    Beach,
    Shrine,
    Riverside,
    Darkness
};
enum class DayTime { Morning, Day, Evening, Night };

struct Setting {
    Place place = Place::Town;
    DayTime time = DayTime::Day;
};

// Reads the place and the time of day from words of a Japanese caption (UTF-8), so
// that the content lists decide what their pictures show; fallback is used for what
// the caption does not say. The place is the first the caption names.
Setting settingFromCaption(std::string_view caption, Setting fallback);

// The places a caption's words name, in their order. What it says is seen through a
// window ("窓" and after) is not where the picture stands, and is left out.
std::vector<Place> placesNamed(std::string_view caption);
// Whether a caption names no place or one only: a picture shows one, and a caption
// naming two ("the classroom, the sea from its window") is drawn as the first alone.
bool namesOnePlace(std::string_view caption);

// Fills the whole bitmap with the scene; seed varies the details.
void drawScenery(Bitmap& bmp, Setting setting, int seed);

}  // namespace demo

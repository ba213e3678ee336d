#pragma once

#include <string_view>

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
// the caption does not say.
Setting settingFromCaption(std::string_view caption, Setting fallback);

// Fills the whole bitmap with the scene; seed varies the details.
void drawScenery(Bitmap& bmp, Setting setting, int seed);

}  // namespace demo

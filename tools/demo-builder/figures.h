// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"

namespace demo {

enum class HairStyle { Long, Bob, Short, Ponytail, TwinTails, Spiky, TiedBack };
enum class Outfit { Winter, Summer, Swim };
// What sets the grown-ups apart from the students at a glance.
enum class Age { Student, Woman, Man };
// What a speaker wears where the students wear the winter uniform.
enum class Attire { Uniform, Apron };
// The face columns of a face strip: 0 calm, 1 sad or troubled, 2 shy, 3 eyes closed.
enum class Expression { Calm, Sad, Shy, Closed };

// The look of one speaker; every picture of a character uses the same colours.
struct Look {
    Color hair;
    Color eyes;
    Color skin;
    Color winter;  // blazer or coat; the blouse under an apron
    Color summer;  // shirt accent
    Color swim;
    Color accent;  // ribbon, hair clip, name plate
    HairStyle style;
    Age age = Age::Student;
    Attire attire = Attire::Uniform;
};

// The look of speaker 0..14 (12 and 14 the supporting speakers, 13 the protagonist).
const Look& lookOf(int speaker);

// Head and shoulders with the head's centre at (cx, cy) and head radius r; the body
// runs down to the bottom of the bitmap.
void drawFigure(Bitmap& bmp, const Look& look, double cx, double cy, double r,
                Expression expression, Outfit outfit);

}  // namespace demo

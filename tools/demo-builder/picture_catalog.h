// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace demo {

// Which painter file draws a picture.
enum class PictureGroup { Interface, Background, Title, Ending, ObjectsAndMap };

// One picture the program reads by name, with the size its layout fixes.
struct PictureLayout {
    std::string name;  // without ".KVC"
    std::string archive;
    int width = 0;
    int height = 0;
    std::string shows;
    PictureGroup group = PictureGroup::Interface;
    std::string stem;  // the name without its number, which selects the painter
    int number = -1;   // character, speaker, ending or background number; -1 for none
    int variant = -1;  // outfit of a photo; -1 for none
};

// Every picture of the data set whose name the program builds itself, in the order
// the builder writes them. Event and object pictures, whose names come from the
// content lists, are not in it. "BACK.BMP" is listed with an empty archive: it is a
// plain file of the data folder.
const std::vector<PictureLayout>& pictureCatalog();

const PictureLayout* findPicture(const std::string& name);

}  // namespace demo

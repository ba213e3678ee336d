// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The town picture the map panel shows cuts of: which town guide object each landmark
// stands for and where its name plate lies, so that the map can be held against the
// grid references of the scenario.

#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"

namespace demo {

// The town guide's objects in list order (content/demo/objects.txt), with their
// titles in UTF-8; "OBJCG000", the town itself, is always first.
struct TownObject {
    std::string name;  // "OBJCGnnn"
    std::string title;
};
bool readTownObjects(const std::filesystem::path& contentDir, std::vector<TownObject>& objects);

// A landmark's name plate on the town picture.
struct TownLabel {
    std::string object;  // the town guide object the landmark stands for
    std::string title;   // its title, CP932 as drawn
    Rect plate;
};
// The plates of every landmark, titled from objects; false, with a message, when a
// landmark's object is not among them.
bool townLabels(const std::vector<TownObject>& objects, std::vector<TownLabel>& labels);

}  // namespace demo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace drive {

class JsonWriter;

// A filled slot of the save folder, as `state` lists it.
struct SaveFields {
    std::string slot;  // "01".."12", "quick", "auto"
    int day = 0;
    int timeSlot = 0;
    int character = -1;
    std::string savedAt;  // UTC, "2027-01-04T09:30:00Z"
};

// The slots as a JSON array of objects, keys in the order of the fields above.
void writeSaveFields(JsonWriter& json, const std::vector<SaveFields>& saves);

}  // namespace drive

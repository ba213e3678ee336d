// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/save_fields.h"

#include "app/drive/json_writer.h"

namespace drive {

// Each key is followed at once by its value, inside an object of its own per slot. Without saves,
// the array is still opened and closed, so the output stays valid JSON.
void writeSaveFields(JsonWriter& json, const std::vector<SaveFields>& saves) {
    json.beginArray();
    for (const SaveFields& save : saves) {
        json.beginObject();
        json.key("slot").value(save.slot);
        json.key("day").value(save.day);
        json.key("timeSlot").value(save.timeSlot);
        json.key("character").value(save.character);
        json.key("savedAt").value(save.savedAt);
        json.endObject();
    }
    json.endArray();
}

}  // namespace drive

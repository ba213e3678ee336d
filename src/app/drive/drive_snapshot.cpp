// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/drive_snapshot.h"

#include "app/drive/json_writer.h"

namespace drive {

namespace {

// Writes a whole DriveSnapshot as one JSON object through a single JsonWriter, in a fixed order of
// keys. The writer is driven by the order of calls: a key is followed by exactly one value, array
// or object, and what is begun must be ended in reverse order. writeStrings supplies just the
// value, so its caller writes the key first, while writePanels writes its own key and leaves the
// outer object open for the fields that follow.
void writeStrings(JsonWriter& json, const std::vector<std::string>& texts) {
    json.beginArray();
    for (const std::string& text : texts) json.value(text);
    json.endArray();
}

// Sorts the flat PanelFields into one object per panel. Nothing here depends on which panel is
// showing, so a reader finds the same keys in each snapshot. Some keys differ from the field they
// carry, such as "captions" for topics and "thirdAvailable" for thirdWayOpen, so renaming a field
// need not change the output.
void writePanels(JsonWriter& json, const PanelFields& p) {
    json.key("panels").beginObject();
    json.key("select").beginObject();
    json.key("plates").beginArray();
    // The states carry no names; a reader knows a plate by its position in the array.
    for (const int state : p.plates) json.value(state);
    json.endArray();
    json.key("pressedPlate").value(p.pressedPlate);
    json.endObject();
    json.key("command").beginObject();
    json.key("goLive").value(p.goLive);
    json.key("pressed").value(p.pressedCommand);
    json.endObject();
    json.key("announce").beginObject();
    json.key("card").value(p.card);
    json.key("label").value(p.cardLabel);
    json.endObject();
    json.key("top").beginObject();
    json.key("captions");
    writeStrings(json, p.topics);
    json.key("pressedRow").value(p.pressedTopic);
    json.endObject();
    json.key("timeUp").beginObject();
    json.key("thirdAvailable").value(p.thirdWayOpen);
    json.key("pressed").value(p.pressedWay);
    json.endObject();
    json.key("answer").beginObject();
    // The key stands alone because the array that completes it comes from writeStrings.
    json.key("texts");
    writeStrings(json, p.answers);
    json.key("answerCode").value(p.answerCode);
    json.endObject();
    json.key("date").beginObject();
    json.key("ticketKind").value(p.ticketKind);
    json.endObject();
    json.key("pager").beginObject();
    json.key("messages");
    writeStrings(json, p.pagerMessages);
    json.key("page").value(p.pagerPage);
    json.endObject();
    json.key("map").beginObject();
    json.key("column").value(p.mapColumn);
    json.key("row").value(p.mapRow);
    json.endObject();
    json.key("guide").beginObject();
    json.key("object").value(p.guideObject);
    json.key("title").value(p.guideTitle);
    json.endObject();
    json.key("diary").beginObject();
    json.key("day").value(p.diaryDay);
    json.key("tab").value(p.diaryTab);
    json.endObject();
    json.key("profile").beginObject();
    json.key("page").value(p.profilePage);
    json.endObject();
    json.key("album").beginObject();
    json.key("unlocked").beginArray();
    // One flag per entry, locked ones included, so that positions in the array match those in
    // albumUnlocked.
    for (const bool unlocked : p.albumUnlocked) json.value(unlocked);
    json.endArray();
    json.endObject();
    json.key("photo").beginObject();
    json.key("picture").value(p.photo);
    json.endObject();
    json.endObject();
}

}  // namespace

// Starts with a fresh writer on each call, so nothing carries over between two snapshots. Scripts
// that read the state depend on these key names, so a renamed key breaks them even though the code
// still builds.
std::string snapshotJson(const DriveSnapshot& s) {
    JsonWriter json;
    json.beginObject();

    json.key("game").beginObject();
    json.key("dayIndex").value(s.game.dayIndex);
    json.key("timeSlot").value(s.game.timeSlot);
    json.key("hasDayEvent").value(s.game.hasDayEvent);
    json.key("phase").value(s.game.phase);
    json.key("currentCharacter").value(s.game.currentCharacter);
    json.key("pendingCharacter").value(s.game.pendingCharacter);
    json.key("endingCharacter").value(s.game.endingCharacter);
    json.key("endingKind").value(s.game.endingKind);
    json.key("affection").beginArray();
    // Bare numbers in the order of the field, so the index is the only link to whom a value
    // belongs.
    for (const int a : s.game.affection) json.value(a);
    json.endArray();
    json.endObject();

    json.key("view").beginObject();
    json.key("titleShown").value(s.view.titleShown);
    json.key("endingShown").value(s.view.endingShown);
    json.key("fileBusy").value(s.view.fileBusy);
    json.key("timeOfDay").value(s.view.timeOfDay);
    json.key("titleStep").value(s.view.titleStep);
    json.key("bgmMode").value(s.view.bgmMode);
    json.key("bgmDevice").value(s.view.bgmDevice);
    json.key("bgmTrack").value(s.view.bgmTrack);
    json.key("bgmFile").value(s.view.bgmFile);
    json.key("voicePlaying").value(s.view.voicePlaying);
    json.key("picture").value(s.view.picture);
    json.endObject();

    // Adds its own "panels" key, so none is written here.
    writePanels(json, s.panels);

    json.key("message").value(s.messageText);

    json.key("windows").beginArray();
    // Windows keep the snapshot's order; hidden ones it holds are listed too and told apart by
    // "visible".
    for (const auto& w : s.windows) {
        json.beginObject();
        json.key("section").value(w.section);
        json.key("panel").value(w.panel);
        json.key("rect").beginArray();
        // Position and size, not two corners: a frame at 10, 20 that is 300 wide and 200 high
        // becomes [10,20,300,200].
        json.value(w.frame.x).value(w.frame.y).value(w.frame.width).value(w.frame.height);
        json.endArray();
        json.key("visible").value(w.visible);
        json.key("active").value(w.active);
        json.endObject();
    }
    json.endArray();

    json.key("menus").beginArray();
    // A menu without items still gets an "items" key with an empty array, so a reader can loop
    // over it without a check.
    for (const MenuFields& menu : s.menus) {
        json.beginObject();
        json.key("title").value(menu.title);
        json.key("items").beginArray();
        for (const MenuItemFields& item : menu.items) {
            json.beginObject();
            // The cast settles which overload of value() takes the id, whatever type the field
            // has.
            json.key("id").value(static_cast<long long>(item.id));
            json.key("text").value(item.text);
            json.key("enabled").value(item.enabled);
            json.key("checked").value(item.checked);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();

    json.key("messageBox").value(s.lastMessageBox);
    json.key("unhandledMessages").value(s.unhandledMessages);
    // This key needs its value from writeSaveFields, so nothing may be written between the two
    // calls.
    json.key("saves");
    writeSaveFields(json, s.saves);
    json.endObject();
    return json.text();
}

}  // namespace drive

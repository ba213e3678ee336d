// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/drive_snapshot.h"

#include <gtest/gtest.h>

#include "app/drive/json_writer.h"

namespace drive {
namespace {

// Pins the exact text of the drive's JSON, since each test compares a whole string and so fails on
// a renamed key, a changed order or added whitespace. The first test fills a snapshot by hand and
// passes it to snapshotJson. The other two drive JsonWriter directly through chained calls,
// checking escapes and the commas around empty containers.
TEST(DriveSnapshot, WritesEveryFieldInOrderOnOneLine) {
    DriveSnapshot s;
    // Values are matched to members by position, so swapping two int members in the struct still
    // compiles but puts numbers under the wrong keys here.
    s.game = {3, 1, 0, 11, 2, -1, 0, 0, {5, 0, 10}};
    s.view = {0, 0, 1, 2, 4, 2, 1, "B07", "midi/B07.mid", 0, "BGRND008"};
    // Panel members not set here keep their defaults, which are written too: goLive as false, the
    // unset pressed values as -1, texts as [].
    s.panels.plates = {1, 2, 3, 4};
    s.panels.pressedPlate = 2;
    s.panels.card = "ANC_ROUD";
    s.panels.cardLabel = 289;
    // The empty third topic must come out as "" and keep its place in captions.
    s.panels.topics = {"a", "b", ""};
    s.panels.answerCode = "01";
    s.panels.pagerMessages = {"x"};
    s.panels.mapColumn = 2;
    s.panels.mapRow = 3;
    s.panels.guideObject = "OBJCG000";
    s.messageText = "おはよう";
    s.windows = {{"VIEW", "picture area", {100, 50, 642, 499}, true, true},
                 {"MESSAGE", "message window", {358, 537, 427, 157}, false, false}};
    // The real tab in the item's text must come out as the two characters \t.
    s.menus = {{"ﾌｧｲﾙ(&F)", {{57601, "開く(&O)...\tCtrl+O", true, false}}},
               {"BGMの設定(&B)", {{32782, "ＷＡＶＥによるＢＧＭ", false, true}}}};
    s.lastMessageBox = "保存しますか？";
    s.unhandledMessages = 2;
    s.saves = {{"03", 2, 1, 4, "2027-01-04T09:30:00Z"}, {"auto", 5, 0, -1, "2027-01-05T00:00:00Z"}};
    // The menu lines use the raw string delimiter j because titles such as (&F) put a parenthesis
    // right before a quote, which would end a plain raw string early.
    EXPECT_EQ(snapshotJson(s),
              R"({"game":{"dayIndex":3,"timeSlot":1,"hasDayEvent":0,"phase":11,)"
              R"("currentCharacter":2,"pendingCharacter":-1,"endingCharacter":0,"endingKind":0,)"
              R"("affection":[5,0,10]},)"
              R"("view":{"titleShown":0,"endingShown":0,"fileBusy":1,"timeOfDay":2,)"
              R"("titleStep":4,"bgmMode":2,"bgmDevice":1,"bgmTrack":"B07",)"
              R"("bgmFile":"midi/B07.mid","voicePlaying":0,"picture":"BGRND008"},)"
              R"("panels":{"select":{"plates":[1,2,3,4],"pressedPlate":2},)"
              R"("command":{"goLive":false,"pressed":-1},)"
              R"("announce":{"card":"ANC_ROUD","label":289},)"
              R"("top":{"captions":["a","b",""],"pressedRow":-1},)"
              R"("timeUp":{"thirdAvailable":false,"pressed":-1},)"
              R"("answer":{"texts":[],"answerCode":"01"},"date":{"ticketKind":0},)"
              R"("pager":{"messages":["x"],"page":0},"map":{"column":2,"row":3},)"
              R"("guide":{"object":"OBJCG000","title":""},"diary":{"day":0,"tab":0},)"
              R"("profile":{"page":0},"album":{"unlocked":[]},)"
              R"("photo":{"picture":""}},)"
              R"("message":"おはよう",)"
              R"("windows":[{"section":"VIEW","panel":"picture area","rect":[100,50,642,499],)"
              R"("visible":true,"active":true},)"
              R"({"section":"MESSAGE","panel":"message window","rect":[358,537,427,157],)"
              R"("visible":false,"active":false}],)"
              R"j("menus":[{"title":"ﾌｧｲﾙ(&F)","items":[{"id":57601,)j"
              R"j("text":"開く(&O)...\tCtrl+O","enabled":true,"checked":false}]},)j"
              R"j({"title":"BGMの設定(&B)","items":[{"id":32782,"text":"ＷＡＶＥによるＢＧＭ",)j"
              R"j("enabled":false,"checked":true}]}],)j"
              R"("messageBox":"保存しますか？","unhandledMessages":2,)"
              R"("saves":[{"slot":"03","day":2,"timeSlot":1,"character":4,)"
              R"("savedAt":"2027-01-04T09:30:00Z"},)"
              R"({"slot":"auto","day":5,"timeSlot":0,"character":-1,)"
              R"("savedAt":"2027-01-05T00:00:00Z"}]})");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharacters) {
    JsonWriter json;
    json.beginArray().value("a\"b\\c\nd\te\x01").value(true).value(-4).endArray();
    EXPECT_EQ(json.text(), R"(["a\"b\\c\nd\te\u0001",true,-4])");
}

TEST(JsonWriter, NestsEmptyContainers) {
    JsonWriter json;
    // Closing the empty array must still leave a comma due before "b", while neither key's own
    // value gets one.
    json.beginObject().key("a").beginArray().endArray().key("b").beginObject().endObject();
    json.endObject();
    EXPECT_EQ(json.text(), R"({"a":[],"b":{}})");
}

}  // namespace
}  // namespace drive

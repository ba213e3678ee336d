// SPDX-License-Identifier: GPL-3.0-or-later
#include "lint_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "platform/text/cp932.h"
#include "resources/bind_writer.h"
#include "resources/name_table.h"
#include "support/scratch_folder.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the lint tool on data sets written to a scratch folder and checks its exit status and the
// text it prints. ValidDataSet builds a model in memory, a test or a FaultCase changes it, Write
// turns it into archives and loose files, and Lint captures the run. Expected script line numbers
// are looked up in the changed model, so they follow the edit. Day script lines stay UTF-8 until
// Write converts them, while archive entries and loose files are written as given and must already
// hold their final bytes.
ToolRun Lint(const std::vector<std::string>& args) {
    return RunCaptured(RunLintTool, args);
}

std::string Cp932(std::string_view utf8) {
    return platform::utf8ToCp932(utf8);
}

// Pads one digit with a zero, 7 giving "07" and 11 giving "11", for the numbered archive and
// picture names below. Only 0 to 99 fits that pattern.
std::string TwoDigits(int n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// A 1 x 1 24-bit Windows bitmap.
std::string TinyPicture() {
    // Pieces with zeros inside pass their length, because a plain C string would end at its first
    // zero byte. The lengths add up to 2 + 12 + 16 + 24 + 4 = 58 bytes, the 0x3A that the header
    // declares as file size.
    std::string bmp = std::string("BM") + std::string("\x3A\0\0\0\0\0\0\0\x36\0\0\0", 12);
    bmp += std::string("\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 16);
    bmp += std::string(24, '\0');
    bmp += std::string("\x10\x20\x30\0", 4);
    return bmp;
}

std::string TinyWave() {
    // The length 44 covers both joined literals without the closing zero and must change with
    // them. The data chunk is empty, so this is a WAVE header with no samples.
    return std::string(
        "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x40\x1F\0\0\x01\0\x08\0"
        "data\0\0\0\0",
        44);
}

std::string TinyMidi() {
    // A header chunk of 14 bytes and a track chunk of 12 make the 26; the track holds nothing but
    // its end event.
    return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xFF\x2F\0", 26);
}

// The condition of the day script's one table.
const std::string kCondition = "□ＣＨＫ　春菜　1111111111111111111111111111　1　10000000　ＯＲ";

// A character's day script, one UTF-8 line per element: fortune, record section, then
// the day part with every section and the segments they start.
std::vector<std::string> DayScriptLines() {
    // The fault cases find these lines by exact text and change the first match, so a line they
    // name must stay unique. Position matters too: やあ。 stands in segment 再会 below the label 終わり,
    // so a jump put in its place goes backwards.
    return {
        "◆記号",
        "愛情",
        "交際　ＯＦＦ",
        "交尾",
        "◆占い",
        "待ち人来たる。",
        "◆記録",
        "□ＡＢＳ　朝、春菜に会った。",
        "［日付別項目：春菜］",
        "◆前編",
        "□ＡＢＳ　朝",
        "◆本編",
        kCondition,
        "□ＴＢＬ　再会",
        "□ＴＢＬ　初対面",
        "◆話題",
        "□ＡＢＳ　話一　話二　話三",
        "◆辞去",
        "□ＡＢＳ　別れ　別れ　別れ",
        "◆後編",
        "◆即日",
        "□ＡＢＳ　ＦＡＬＳＥ",
        "◆呼鈴",
        "◆独白",
        "",
        "［スクリプト：朝］",
        "□ＣＧＭ　BGRND001",
        "□ＭＡＰ　Ｂ　８",
        "□ＣＧＳ　OBJCG001",
        "［春菜：笑顔］",
        "おはよう。",
        "□ＥＸＴ",
        "［スクリプト：再会］",
        "□ＣＧＭ　YTCG0000",
        "□ＨＶＣ　３",
        "ただいま。",
        "□ＷＩＴ",
        "□ＣＭＰ　40",
        "□ＢＲＡ　分岐",
        "□ＬＢＬ　分岐00",
        "□ＬＢＬ　分岐01",
        "□ＬＢＬ　分岐02",
        "□ＳＫＰ　終わり",
        "□ＬＢＬ　終わり",
        "［悠太郎：通常］",
        "やあ。",
        "□ＥＸＴ",
        "［スクリプト：初対面］",
        "はじめまして。",
        "□ＫＷＩ",
        "□ＢＲＡ　苗字",
        "□ＬＢＬ　苗字00",
        "□ＥＸＴ",
        "□ＬＢＬ　苗字02",
        "同じ苗字だね。",
        "□ＥＸＴ",
        "［スクリプト：話一］",
        "・部活のこと",
        "□ＥＸＴ",
        "［スクリプト：話二］",
        "・昔のこと",
        "□ＥＸＴ",
        "［スクリプト：話三］",
        "・祭りのこと",
        "□ＥＸＴ",
        "［スクリプト：別れ］",
        "また明日。",
        "□ＷＬＫ",
        "□ＥＸＴ",
    };
}

// A whole data set as the test writes it: archive entries, loose files, and the day
// scripts as UTF-8 lines (written as CP932 with CR LF).
struct DataSetModel {
    // Archive path below the data set folder, then entry name, then the entry's bytes. The sorted
    // order of the names is also the order the entries are handed to the archive writer, which
    // decides what a cut at the end damages.
    std::map<std::string, std::map<std::string, std::string>> archives;
    std::map<std::string, std::string> files;
    std::map<std::string, std::vector<std::string>> scripts;  // Seen.bid entries
    std::map<std::string, std::size_t> shortenedArchives;     // bytes cut off their end

    // The first day's script, the same one that LineNumber and kScript refer to. On a model
    // without it, the subscript would add an empty script.
    std::vector<std::string>& Script() { return scripts["SC000519.sin"]; }

    void Write(const fs::path& folder) const {
        fs::create_directories(folder / "BINDDATA");
        for (const auto& [archiveName, entries] : archives) {
            std::vector<BindWriterEntry> written;
            for (const auto& [name, data] : entries)
                written.push_back({name, {data.begin(), data.end()}});
            // Scripts follow the archive's own entries, here after OutIn.sin. They are written
            // only while archives has this key, so a model that loses Seen.bid loses its scripts
            // as well.
            if (archiveName == "BINDDATA/Seen.bid") {
                for (const auto& [name, lines] : scripts) {
                    std::string text;
                    // Each element gets its own CR LF, the last one included. A line feed inside
                    // an element passes through unchanged, which is how the bare line feed case
                    // gets its fault into the file.
                    for (const std::string& line : lines) text += Cp932(line) + "\r\n";
                    written.push_back({name, {text.begin(), text.end()}});
                }
            }
            std::vector<std::uint8_t> bytes = BuildBindArchive(written, false);
            if (const auto cut = shortenedArchives.find(archiveName);
                cut != shortenedArchives.end()) {
                // Cutting the finished bytes leaves what the archive says about its entries as it
                // was built, so the last entry claims data that is gone. The cut must not exceed
                // the archive's size, or the unsigned subtraction wraps to a huge length.
                bytes.resize(bytes.size() - cut->second);
            }
            writeBytes(folder / archiveName, std::string(bytes.begin(), bytes.end()));
        }
        for (const auto& [name, data] : files) {
            writeBytes(folder / name, data);
        }
    }
};

// Character 0 has scripts on the first two days and can be met on both, and her way of
// leaving ends the day's meetings; everything those scripts name is there.
DataSetModel ValidDataSet() {
    DataSetModel model;
    for (int slot = 0; slot < 12; ++slot) {
        // Naming the key is enough to create the archive. CG00 to CG11 all get written, though
        // only CG00 receives an entry.
        model.archives["BINDDATA/CG" + TwoDigits(slot) + ".bid"];
    }
    model.archives["BINDDATA/CG00.bid"]["YTCG0000.KVC"] = TinyPicture();
    model.archives["BINDDATA/BACK.bid"]["BGRND001.KVC"] = TinyPicture();
    model.archives["BINDDATA/ObjCG.bid"] = {{"OBJCG000.KVC", TinyPicture()},
                                            {"OBJCG001.KVC", TinyPicture()}};
    // Objects and texts pair by number: OBJCG001, which the day script shows, needs OBJTX001.sin.
    model.archives["BINDDATA/ObjTxt.bid"] = {{"OBJTX000.sin", Cp932("町\r\n")},
                                             {"OBJTX001.sin", Cp932("土手\r\n")}};
    // The pictures the program reads by fixed names, and those it names by codes.
    for (const char* background : {"BGRND000", "BGRND002", "BGRND005", "BGRND006", "BGRND007",
                                   "BGRND008", "BGRND009", "BGRND010", "BGRND011", "BGRND012",
                                   "BGRND015", "BGRND016", "BGRND017", "END_BACK", "Title"}) {
        model.archives["BINDDATA/BACK.bid"][std::string(background) + ".KVC"] = TinyPicture();
    }
    std::map<std::string, std::string>& parts = model.archives["BINDDATA/Parts.bid"];
    for (const char* part :
         {"PART_PRS", "PRO_ALLD", "PART_MSG", "PART_MAP", "VASK_MAP", "PART_SLC",
          "part_com", "PART_DTE", "PART_NEG", "DTE_SPCL", "PART_ANC", "ANC_ROUD",
          "ANC_EVEG", "ANC_DNIT", "ANC_STOK", "ANC_LNLY", "ANC_MIDN", "ANC_AFTR",
          "ANC_MN13", "Part_top", "PART_PBL", "Part_Dia", "PART_OBJ", "part_pct",
          "PART_ALB", "Part_PRF", "Part_Ans", "Part_Tiu", "END_GA12", "END_GB12"}) {
        parts[std::string(part) + ".KVC"] = TinyPicture();
    }
    // Fifteen strips, MSG_FC00 to MSG_FC14; a fault case removes the last one to try the end of
    // that range.
    for (int face = 0; face < 15; ++face)
        parts["MSG_FC" + TwoDigits(face) + ".KVC"] = TinyPicture();
    // Seven pictures and three outfit photos for each of twelve characters make 120 entries.
    // Character 3 with outfit 2 gives PCT_0302, the one a fault case takes away.
    for (int character = 0; character < 12; ++character) {
        for (const char* stem :
             {"ALB_AL", "prf_tl", "ANC_MN", "END_GA", "END_GB", "END_GC", "END_GD"})
            parts[stem + TwoDigits(character) + ".KVC"] = TinyPicture();
        for (int outfit = 0; outfit < 3; ++outfit)
            parts["PCT_" + TwoDigits(character) + TwoDigits(outfit) + ".KVC"] = TinyPicture();
    }
    model.files["BACK.BMP"] = TinyPicture();

    // The first line is a heading, so character c stands on line c + 2. That is why faults of
    // character 0 are expected at ":2" and those of character 1 at ":3".
    std::string availability = Cp932("会える日の表") + "\r\n";
    for (int character = 0; character < 12; ++character) {
        std::string marks;
        // One mark for each of 28 days. The two circles of character 0 match the two scripts added
        // below; a circle without a script is itself a reported fault.
        for (int day = 0; day < 28; ++day) marks += character == 0 && day < 2 ? "○" : "－";
        availability += Cp932(marks) + "\r\n";
    }
    model.archives["BINDDATA/Seen.bid"]["OutIn.sin"] = availability;
    model.scripts["SC000519.sin"] = DayScriptLines();
    model.scripts["SC000520.sin"] = DayScriptLines();

    // Each title is written in both formats, since the lint reports a missing or wrong file in
    // either folder separately.
    for (const char* music :
         {"Title", "bgm_01", "bgm_02", "bgm_03", "bgm_04", "bgm_05", "bgm_06", "bgm_07", "bgm_08",
          "bgm_09", "bgm_11", "bgm_12", "bgm_13", "bgm_15"}) {
        model.files["midi/" + std::string(music) + ".mid"] = TinyMidi();
        model.files["wave/" + std::string(music) + ".wav"] = TinyWave();
    }
    model.files["voice/YTVC0013.wav"] = TinyWave();
    model.files["voice/YTVC0015.wav"] = TinyWave();
    return model;
}

// Changes only the first exact match. The fatal assertion leaves just this helper, not the calling
// test, but still marks the test failed, so a case whose text no longer occurs in the script
// cannot pass unnoticed.
void Replace(std::vector<std::string>& lines, std::string_view from, std::string to) {
    const auto found = std::find(lines.begin(), lines.end(), from);
    ASSERT_NE(found, lines.end()) << from;
    *found = std::move(to);
}

// Removes only the first match, and every later line moves up by one, so line numbers have to be
// looked up after the call.
void Erase(std::vector<std::string>& lines, std::string_view line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(found, lines.end()) << line;
    lines.erase(found);
}

// One planted fault and the report it must cause. The test joins the last three fields into
// "file:line: message", leaving out the line when atLine is empty.
struct FaultCase {
    const char* fault;
    std::function<void(DataSetModel&)> plant;
    // A loose file, an archive or an archive entry. Where the report falls on a line outside the
    // day script, the line number is already part of this text, as in ":2".
    std::string file;     // where the problem is reported
    // The text as it reads after planting, so for a replaced line it is the replacement.
    std::string atLine;   // the day script line it is reported on (UTF-8), or none
    // May be empty, as for the refused name table; then a report of any wording at that place will
    // do.
    std::string message;  // the start of the message
};

// GoogleTest picks this overload by the argument's type and prints the fault's name in place of a
// dump of the struct's bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.fault;
}

// 1-based number of the line in the first day's script after the fault was planted.
int LineNumber(const DataSetModel& model, const std::string& line) {
    const auto& lines = model.scripts.at("SC000519.sin");
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? 0 : static_cast<int>(found - lines.begin()) + 1;
}

// Places in an archive are written as archive path, a colon and the entry name; the line number is
// added behind them.
const std::string kScript = "BINDDATA/Seen.bid:SC000519.sin";
const std::string kTable = "BINDDATA/Seen.bid:OutIn.sin";

// A fault case that puts another line in place of the script's condition.
FaultCase ConditionCase(const char* fault, const std::string& condition, std::string message) {
    // The condition is captured by value because the stored function outlives this call. It is
    // passed again as the line to look for, since the planted condition is the line reported.
    return {fault, [condition](DataSetModel& m) { Replace(m.Script(), kCondition, condition); },
            kScript, condition, std::move(message)};
}

// Each case is planted in a fresh valid set, so faults do not add up. Messages are given only as
// far as they need to match, often stopping before a line number. The jump names 終 and 字 have no
// label line of their own: the reports expected for them rest on the labels 終わり and 苗字02, which
// contain 終 and 字02.
std::vector<FaultCase> FaultCases() {
    return {
        {"missing archive", [](DataSetModel& m) { m.archives.erase("BINDDATA/CG05.bid"); },
         "BINDDATA/CG05.bid", "", "archive is missing"},
        {"archive entry past its end",
         [](DataSetModel& m) { m.shortenedArchives["BINDDATA/BACK.bid"] = 10; },
         "BINDDATA/BACK.bid", "", "entry \"Title.KVC\": data ends at byte"},
        {"picture that does not decode",
         [](DataSetModel& m) { m.archives["BINDDATA/Parts.bid"]["PART_MSG.KVC"] = "BMnonsense"; },
         "BINDDATA/Parts.bid:PART_MSG.KVC", "", "picture does not decode"},
        {"refused name table", [](DataSetModel& m) { m.files["names.txt"] = "one\r\n"; },
         "NAMES.TXT", "", ""},
        {"availability line short of a day",
         [](DataSetModel& m) {
             std::string& table = m.archives["BINDDATA/Seen.bid"]["OutIn.sin"];
             // The inner search finds the end of the heading, the outer one the end of character
             // 0's line. The two bytes before it are that line's last mark in CP932, so 27 of 28
             // remain.
             table.erase(table.find("\r\n", table.find("\r\n") + 2) - 2, 2);
         },
         kTable + ":2", "", "holds 27 marks"},
        {"character free without a script",
         [](DataSetModel& m) {
             std::string& table = m.archives["BINDDATA/Seen.bid"]["OutIn.sin"];
             // Start of the third line, which is character 1. Both marks take two bytes, so
             // swapping the first one changes day 0519 and leaves the line's length alone.
             const std::size_t line3 = table.find("\r\n", table.find("\r\n") + 2) + 2;
             table.replace(line3, 2, Cp932("○"));
         },
         kTable + ":3", "", "character 1 can be met on 0519 but has no script"},
        {"line over 256 bytes",
         [](DataSetModel& m) {
             Replace(m.Script(), "やあ。", std::string(130, 'x') + "あ" + std::string(130, 'x'));
         },
         kScript, std::string(130, 'x') + "あ" + std::string(130, 'x'), "line holds 263 bytes"},
        {"bare line feed", [](DataSetModel& m) { Replace(m.Script(), "やあ。", "やあ。\nまた"); },
         kScript, "やあ。\nまた", "line ends with a bare LF"},
        {"entry beyond the loaded bytes",
         [](DataSetModel& m) {
             // Each added line takes 8 + 200 bytes and CR LF, so 200 of them add 42000 bytes. They
             // go at the end to leave the lines above in place.
             m.Script().insert(m.Script().end(), 200, "□ＲＥＭ" + std::string(200, '-'));
         },
         kScript, "", "entry holds"},
        {"no day part", [](DataSetModel& m) { Erase(m.Script(), "［日付別項目：春菜］"); }, kScript,
         "", "no day part"},
        {"record section not closed",
         [](DataSetModel& m) {
             // The section is moved behind everything else, so no other section or header follows
             // to close it.
             Erase(m.Script(), "◆記録");
             Erase(m.Script(), "□ＡＢＳ　朝、春菜に会った。");
             m.Script().push_back("◆記録");
             m.Script().push_back("朝、春菜に会った。");
         },
         kScript, "◆記録", "record section is not closed"},
        {"fortune beyond 1000 bytes",
         [](DataSetModel& m) {
             // Index 4 is the line ◆占い. Five lines of 200 bytes with their CR LF put 1010 bytes in
             // front of it, which moves it past the limit of 1000.
             m.Script().insert(m.Script().begin() + 4, 5, std::string(200, '-'));
         },
         kScript, "◆記号", "no fortune section ◆占い"},
        {"missing section marker", [](DataSetModel& m) { Erase(m.Script(), "◆後編"); }, kScript, "",
         "no ◆後編 section"},
        {"meeting without its topics", [](DataSetModel& m) { Erase(m.Script(), "◆話題"); }, kScript,
         "", "no ◆話題 section; the character can be met or dated that day"},
        {"section without its end", [](DataSetModel& m) { Erase(m.Script(), "◆独白"); }, kScript,
         "◆呼鈴", "◆呼鈴 section never ends: no ◆独白 after it"},
        {"table one line short", [](DataSetModel& m) { Erase(m.Script(), "□ＴＢＬ　初対面"); },
         kScript, kCondition, "table of 1 conditions has 1 □ＴＢＬ lines"},
        ConditionCase("condition naming no character",
                      "□ＣＨＫ　花子　1111111111111111111111111111　1　10000000　ＯＲ",
                      "condition names no character: 花"),
        ConditionCase("condition with a short flag mask",
                      "□ＣＨＫ　春菜　1111111111111111111111111111　1　1000000　ＯＲ",
                      "condition's flag mask has 7 of 8 digits"),
        ConditionCase("condition without operator",
                      "□ＣＨＫ　春菜　1111111111111111111111111111　1　10000000",
                      "condition has no operator ＡＮＤ or ＯＲ"),
        {"segment without its end",
         [](DataSetModel& m) {
             auto& lines = m.Script();
             // □ＥＸＴ ends every segment, so the search starts at the header of the one meant.
             // Without its end line, 朝 runs into the header of 再会.
             const auto morning = std::find(lines.begin(), lines.end(), "［スクリプト：朝］");
             lines.erase(std::find(morning, lines.end(), "□ＥＸＴ"));
         },
         kScript, "［スクリプト：朝］", "segment has no □ＥＸＴ before the next segment on line"},
        {"segment without header",
         [](DataSetModel& m) { Replace(m.Script(), "□ＡＢＳ　朝", "□ＡＢＳ　昼"); }, kScript,
         "□ＡＢＳ　昼", "segment 昼 not found"},
        {"topic line with two names",
         [](DataSetModel& m) {
             Replace(m.Script(), "□ＡＢＳ　話一　話二　話三", "□ＡＢＳ　話一　話二");
         },
         kScript, "□ＡＢＳ　話一　話二", "three segment names are needed in ◆話題"},
        {"topic without caption", [](DataSetModel& m) { Erase(m.Script(), "・昔のこと"); }, kScript,
         "□ＡＢＳ　話一　話二　話三", "topic 話二 has no caption line"},
        {"branch answer without label",
         [](DataSetModel& m) { Erase(m.Script(), "□ＬＢＬ　分岐01"); }, kScript, "□ＢＲＡ　分岐",
         "label 分岐01 not found"},
        {"surname branch without its second label",
         [](DataSetModel& m) { Erase(m.Script(), "□ＬＢＬ　苗字02"); }, kScript, "□ＢＲＡ　苗字",
         "label 苗字02 not found"},
        {"skip without label",
         [](DataSetModel& m) { Replace(m.Script(), "□ＳＫＰ　終わり", "□ＳＫＰ　最後"); }, kScript,
         "□ＳＫＰ　最後", "label 最後 not found"},
        {"skip back round a face line",
         [](DataSetModel& m) { Replace(m.Script(), "やあ。", "□ＳＫＰ　終"); }, kScript,
         "□ＳＫＰ　終", "jump back to label 終 on line"},
        {"branch back onto its own label",
         [](DataSetModel& m) { Replace(m.Script(), "同じ苗字だね。", "□ＢＲＡ　字"); }, kScript,
         "□ＢＲＡ　字", "jump back to label 字02 on line"},
        {"text line longer than the message window shows",
         [](DataSetModel& m) { Replace(m.Script(), "やあ。", std::string(161, 'x')); }, kScript,
         std::string(161, 'x'), "text line of 161 bytes runs past the message window's 4 rows"},
        {"unknown speaker",
         [](DataSetModel& m) { Replace(m.Script(), "［悠太郎：通常］", "［花子：通常］"); },
         kScript, "［花子：通常］", "speaker 花子 is not in the name table"},
        {"speaker renamed by the data set's name table",
         [](DataSetModel& m) {
             // The default table supplies all the other names, so that just the first differs. A
             // full table is needed because one that is too short is refused, as the case with the
             // single line "one" shows.
             const NameTable names;
             std::string text;
             for (const std::string& name : names.CharacterNames()) text += name + "\r\n";
             // The first name starts at byte 0 of the text; replacing it by its own length keeps
             // the CR LF behind it.
             text.replace(0, names.Name(0).size(), Cp932("千夏"));
             text += names.DefaultSurname() + "\r\n" + names.FixedSurname() + "\r\n";
             m.files["NAMES.TXT"] = text;
         },
         kScript, "［春菜：笑顔］", "speaker 春菜 is not in the name table"},
        {"missing face strip",
         [](DataSetModel& m) { m.archives["BINDDATA/Parts.bid"].erase("MSG_FC14.KVC"); },
         "BINDDATA/Parts.bid", "", "picture MSG_FC14 of the program is missing"},
        {"missing outfit photo",
         [](DataSetModel& m) { m.archives["BINDDATA/Parts.bid"].erase("PCT_0302.KVC"); },
         "BINDDATA/Parts.bid", "", "picture PCT_0302 of the program is missing"},
        {"missing wallpaper", [](DataSetModel& m) { m.files.erase("BACK.BMP"); }, "BACK.BMP", "",
         "picture BACK.BMP of the program is missing"},
        {"broken wallpaper", [](DataSetModel& m) { m.files["BACK.BMP"] = "BM not a picture"; },
         "BACK.BMP", "", "picture BACK.BMP of the program does not decode"},
        {"missing event picture",
         [](DataSetModel& m) { Replace(m.Script(), "□ＣＧＭ　YTCG0000", "□ＣＧＭ　YTCG0001"); },
         kScript, "□ＣＧＭ　YTCG0001", "picture YTCG0001 not found in BINDDATA/CG00.bid"},
        {"missing background",
         [](DataSetModel& m) { Replace(m.Script(), "□ＣＧＭ　BGRND001", "□ＣＧＭ　BGRND003"); },
         kScript, "□ＣＧＭ　BGRND003", "picture BGRND003 not found in BINDDATA/BACK.bid"},
        {"object without text",
         [](DataSetModel& m) { m.archives["BINDDATA/ObjTxt.bid"].erase("OBJTX001.sin"); }, kScript,
         "□ＣＧＳ　OBJCG001", "object OBJCG001 has no text OBJTX001.sin"},
        {"object text of four paragraphs",
         [](DataSetModel& m) {
             m.archives["BINDDATA/ObjTxt.bid"]["OBJTX001.sin"] =
                 Cp932("土手\r\n一\r\n二\r\n三\r\n四\r\n");
         },
         "BINDDATA/ObjTxt.bid:OBJTX001.sin:5", "", "text has 4 paragraphs"},
        {"map reference off the grid",
         [](DataSetModel& m) { Replace(m.Script(), "□ＭＡＰ　Ｂ　８", "□ＭＡＰ　Ｌ　８"); },
         kScript, "□ＭＡＰ　Ｌ　８", "map reference Ｌ ８ is not"},
        {"day with fewer characters than meetings",
         [](DataSetModel& m) { Erase(m.Script(), "□ＷＬＫ"); }, kTable + ":2", "",
         "0519: 1 character can be met but the day has 3 meetings, and no meeting ends them"},
        {"time change in a meeting",
         [](DataSetModel& m) { Replace(m.Script(), "やあ。", "□ＥＶＧ"); }, kScript, "□ＥＶＧ",
         "□ＥＶＧ in segment 再会, which ◆本編 starts on 0519 when the character is met without "
         "a date"},
        {"ticket for a day without her script",
         [](DataSetModel& m) { Replace(m.Script(), "やあ。", "□ＤＴＥ　1"); }, kScript,
         "□ＤＴＥ　1",
         "date ticket books 0524, a day the data set holds no script of the character"},
        {"missing music", [](DataSetModel& m) { m.files.erase("wave/bgm_13.wav"); },
         "wave/bgm_13.wav", "", "music is missing"},
        {"music that is not MIDI", [](DataSetModel& m) { m.files["midi/Title.mid"] = "RIFF"; },
         "midi/Title.mid", "", "music is not a mid file"},
        {"missing voice", [](DataSetModel& m) { m.files.erase("voice/YTVC0015.wav"); }, kScript,
         "□ＨＶＣ　３", "voice voice/YTVC0015.wav is missing"},
    };
}

class LintFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LintFaultTest, ReportsThePlantedFaultWhereItIs) {
    const FaultCase& fault = GetParam();
    DataSetModel model = ValidDataSet();
    fault.plant(model);
    ScratchFolder folder;
    model.Write(folder.path());

    std::string where = fault.file;
    if (!fault.atLine.empty()) {
        // Looked up after planting, because a fault may add or remove lines above the one
        // reported.
        const int line = LineNumber(model, fault.atLine);
        ASSERT_GT(line, 0);
        where += ":" + std::to_string(line);
    }
    const ToolRun run = Lint({folder.path().string()});
    EXPECT_EQ(run.status, 1) << run.out;
    // A search rather than a comparison of the whole output: one fault may cause further reports,
    // as a renamed character also leaves the script's condition with an unknown name.
    EXPECT_NE(run.out.find(where + ": " + fault.message), std::string::npos)
        << fault.fault << ": expected \"" << where << ": " << fault.message << "\" in\n"
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(Faults, LintFaultTest, ::testing::ValuesIn(FaultCases()),
                         [](const auto& testCase) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so "line over 256 bytes" becomes
                             // line_over_256_bytes. Two faults that differ only in punctuation
                             // would clash.
                             std::string name = testCase.param.fault;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// A date condition of the day keeps its entry out of a meeting: the time change there
// plays on the date only. The same time change in the other entry is reported.
TEST(LintToolTest, TimeChangeOnTheDateEntryOfAMeetingIsQuiet) {
    const std::string dateCondition =
        "□ＣＨＫ　春菜　1000000000000000000000000000　1　00001000　ＯＲ";
    // Both rounds use the same condition and differ only in the entry that gets the time change,
    // so the second proves that the check is at work when the first stays quiet.
    for (const bool onDateEntry : {true, false}) {
        DataSetModel model = ValidDataSet();
        Replace(model.Script(), kCondition, dateCondition);
        // やあ。 belongs to 再会, the table's first entry, and はじめまして。 to 初対面, the second.
        Replace(model.Script(), onDateEntry ? "やあ。" : "はじめまして。", "□ＭＩＤ");
        ScratchFolder folder;
        model.Write(folder.path());
        const ToolRun run = Lint({folder.path().string()});
        // True when the report is absent, which must hold for the date entry only. Other reports
        // and the exit status do not count here.
        EXPECT_EQ(run.out.find("□ＭＩＤ in segment") == std::string::npos, onDateEntry)
            << onDateEntry << "\n"
            << run.out;
    }
}

// A ticket booking a day gone by, or given on the last day, books no date to come.
TEST(LintToolTest, ReportsTicketsForPastDaysAndOnTheLastDay) {
    DataSetModel model = ValidDataSet();
    for (const char* day : {"0601", "0615"}) {
        // References into a std::map stay valid when other keys are added, so the script can be
        // filled in place.
        std::vector<std::string>& script = model.scripts["SC00" + std::string(day) + ".sin"];
        script = DayScriptLines();
        Replace(script, "やあ。", "□ＤＴＥ　2");
    }
    ScratchFolder folder;
    model.Write(folder.path());
    const ToolRun run = Lint({folder.path().string()});
    // Both scripts come from the same lines with the same replacement, so the line number found in
    // one serves for the other.
    const std::vector<std::string>& lines = model.scripts["SC000601.sin"];
    const auto ticket = std::find(lines.begin(), lines.end(), "□ＤＴＥ　2");
    const int line = static_cast<int>(ticket - lines.begin()) + 1;
    const std::string at = ":" + std::to_string(line) + ": ";
    EXPECT_NE(run.out.find("SC000601.sin" + at +
                           "date ticket books 0525, which is not after 0601: the date never comes"),
              std::string::npos)
        << run.out;
    // 0615 is the last of the 28 days that begin with 0519, and it gets a message of its own.
    EXPECT_NE(run.out.find("SC000615.sin" + at + "date ticket on the last day books 0525"),
              std::string::npos)
        << run.out;
}

// Neither is waited on nor read as endless bytes: each is reported and the run ends.
TEST(LintToolTest, ReportsSpecialFilesInPlaceOfAnArchiveAndOfThePicture) {
    ScratchFolder folder;
    ValidDataSet().Write(folder.path());
    // The regular file has to go first, because neither a link nor a pipe can be created over an
    // existing name.
    std::filesystem::remove(folder / "BINDDATA/CG00.bid");
    std::filesystem::create_symlink("/dev/zero", folder / "BINDDATA/CG00.bid");
    std::filesystem::remove(folder / "BACK.BMP");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // Without the pipe the run would report a missing picture instead, hence the fatal assertion.
    ASSERT_EQ(::mkfifo((folder / "BACK.BMP").c_str(), 0600), 0);

    const ToolRun run = Lint({folder.path().string()});
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("BINDDATA/CG00.bid: archive cannot be read"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("BACK.BMP: picture BACK.BMP of the program cannot be read: not a "
                           "regular file"),
              std::string::npos)
        << run.out;
}

// The baseline for the fault cases: since the unchanged set gives no report, whatever they find
// comes from the planted fault.
TEST(LintToolTest, CleanDataSetReportsNothing) {
    ScratchFolder folder;
    ValidDataSet().Write(folder.path());
    const ToolRun run = Lint({folder.path().string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST(LintToolTest, ListsEveryCheckAndRefusesBadUsage) {
    const ToolRun listed = Lint({"--list-checks"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("segments"), std::string::npos);
    EXPECT_NE(listed.out.find("labels"), std::string::npos);

    // Status 2 stands for a run that could not start, with no folder, two folders or one that does
    // not exist; 1 is kept for reported problems and 0 for none.
    EXPECT_EQ(Lint({}).status, 2);
    EXPECT_EQ(Lint({"a", "b"}).status, 2);
    const ToolRun missing = Lint({"/nonexistent/korva-data"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("is not a folder"), std::string::npos);
}

// The demo data set the build makes must be clean; the test needs it built first.
TEST(LintToolTest, DemoDataSetIsClean) {
    const char* binaryDir = std::getenv("KORVA_BINARY_DIR");
    // An unset variable or a folder not yet built skips the test rather than failing it.
    if (!binaryDir || !fs::is_directory(fs::path(binaryDir) / "demo")) {
        GTEST_SKIP() << "the demo data set has not been built";
    }
    const ToolRun run = Lint({(fs::path(binaryDir) / "demo").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

}  // namespace

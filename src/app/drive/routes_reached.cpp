// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/routes_reached.h"

#include <sstream>

#include "app/game_session.h"
#include "app/pict_app.h"
#include "panels/answer_dlg.h"
#include "panels/message_dlg.h"
#include "script/script_text.h"
#include "script/script_words.h"
#include "state/pict_doc.h"
#include "view/pict_view.h"

namespace drive {

// The sets drop what both sides reached, while counts add up: an ending seen 3 times here and 2
// times there becomes 5. Merging the same result twice would therefore double its plays, endings
// and faults. The first folder that is not empty stays.
void RoutesReached::Merge(const RoutesReached& other) {
    lines.insert(other.lines.begin(), other.lines.end());
    answers.insert(other.answers.begin(), other.answers.end());
    for (const auto& [ending, count] : other.endings) endings[ending] += count;
    plays += other.plays;
    ended += other.ended;
    faults.insert(faults.end(), other.faults.begin(), other.faults.end());
    if (dataFolder.empty()) dataFolder = other.dataFolder;
}

bool RoutesReached::SegmentReached(int character, int day, const RouteMap::Segment& segment) const {
    // The set is ordered by character, day and position, so this finds the first line read after
    // the header. With the header at 10 and `end` at 14, a line read at 13 counts and one at 14
    // belongs to the next segment. Reading the header alone does not count, and a hit on a later
    // day or character compares greater than the bound.
    const auto first = lines.lower_bound({character, day, segment.header + 1});
    return first != lines.end() && *first < std::tuple{character, day, segment.end};
}

// One record a line: "L c d position", "A c d question answer", "E character kind
// count", "P plays ended", "D folder", "F fault".
std::string RoutesReached::Serialize() const {
    std::ostringstream out;
    out << "P " << plays << ' ' << ended << '\n';
    // The folder is written last on its line because it may contain spaces; `Parse` takes
    // everything after the "D ".
    if (!dataFolder.empty()) out << "D " << dataFolder << '\n';
    for (const auto& [c, d, p] : lines) out << "L " << c << ' ' << d << ' ' << p << '\n';
    for (const auto& [c, d, q, a] : answers)
        out << "A " << c << ' ' << d << ' ' << q << ' ' << a << '\n';
    for (const auto& [ending, count] : endings)
        out << "E " << ending.character << ' ' << ending.kind << ' ' << count << '\n';
    // A fault must hold no line break: `Parse` would take the part after it for a record of its
    // own.
    for (const std::string& fault : faults) out << "F " << fault << '\n';
    return out.str();
}

// Adds to what the object already holds instead of clearing it first. When it returns false, the
// records before the bad one have been taken in, so the object is then only partly filled. Empty
// text is accepted and adds nothing.
bool RoutesReached::Parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string record;
    while (std::getline(in, record)) {
        if (record.size() < 2 || record[1] != ' ') return false;
        const std::string rest = record.substr(2);
        std::istringstream fields(rest);
        bool read = true;
        switch (record[0]) {
            case 'P': {
                int p = 0, e = 0;
                read = static_cast<bool>(fields >> p >> e);
                plays += p;
                ended += e;
                break;
            }
            case 'D':
                dataFolder = rest;
                break;
            case 'L': {
                int c = 0, d = 0;
                std::size_t p = 0;
                read = static_cast<bool>(fields >> c >> d >> p);
                lines.insert({c, d, p});
                break;
            }
            case 'A': {
                int c = 0, d = 0, a = 0;
                std::size_t q = 0;
                read = static_cast<bool>(fields >> c >> d >> q >> a);
                answers.insert({c, d, q, a});
                break;
            }
            case 'E': {
                RouteMap::Ending ending;
                int count = 0;
                read = static_cast<bool>(fields >> ending.character >> ending.kind >> count);
                endings[ending] += count;
                break;
            }
            case 'F':
                faults.push_back(rest);
                break;
            default:
                return false;
        }
        // Checked after the insertion, so a number that cannot be read rejects the text but may
        // leave a partial value behind.
        if (!read) return false;
    }
    return true;
}

void RouteRecorder::GameStarted(GameSession& session) {
    // Counted at the start, while `ended` grows only when an ending was shown; a play that stops
    // early shows as the difference between the two.
    ++reached_.plays;
    if (reached_.dataFolder.empty()) reached_.dataFolder = session.App().DataFolder().string();
    // The listener holds references to this recorder and to the session, so both must live until
    // `PlayEnded` takes it off again.
    session.View().Panels().Message().Interpreter().SetLineListener(
        [this, &session](const LineList& list, LinePosition position) {
            LineRead(session, list, position);
        });
}

void RouteRecorder::LineRead(GameSession& session, const LineList& list, LinePosition position) {
    const CPictDoc& doc = session.App().Document();
    int character = -1;
    for (int c = 0; c < kCharacterCount; ++c) {
        // The list carries no character number, so the character is found by the address of its
        // list in the document. Lines of any other list are ignored and leave a pending question
        // as it is.
        if (&doc.characters[static_cast<std::size_t>(c)].scriptLines == &list) character = c;
    }
    if (character < 0 || position >= list.size()) return;
    if (question_) {
        // The answer window has put its code by the time the script goes on.
        const std::string& code = session.View().Panels().Answer().answerCode;
        // The second digit is the answer, so "02" gives 2. With any other code the question goes
        // without an answer, and it is dropped in both cases so that a later code is not credited
        // to it.
        if (code == "00" || code == "01" || code == "02") {
            const auto& [c, d, q] = *question_;
            reached_.answers.insert({c, d, q, code[1] - '0'});
        }
        question_.reset();
    }
    reached_.lines.insert({character, doc.dayIndex, position});
    // Set only after the previous question has been settled above, so a question that directly
    // follows another one does not overwrite it.
    if (KeywordOf(list[position]) == script_words::kQuestion)
        question_ = {character, doc.dayIndex, position};
}

void RouteRecorder::PlayEnded(GameSession& session) {
    // Taken off before the check for an ending, so that plays without one lose their listener too.
    session.View().Panels().Message().Interpreter().SetLineListener({});
    if (!session.View().EndingShown()) return;
    ++reached_.ended;
    const CPictDoc& doc = session.App().Document();
    // The ending without a partner is one, whatever kind the scripts asked for.
    const RouteMap::Ending ending = doc.endingCharacter < 0
                                        ? RouteMap::Ending{-1, 0}
                                        : RouteMap::Ending{doc.endingCharacter, doc.endingKind};
    ++reached_.endings[ending];
}

}  // namespace drive

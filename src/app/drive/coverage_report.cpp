// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/coverage_report.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace drive {
namespace {

// Sets the routes of the game's script against what a set of plays reached, and writes the result
// as plain text or as one HTML page. The constructor does all the counting: for each character and
// day it fills a tally and a list of missed lines, and adds the tally to the total. WriteText and
// WriteHtml are const and only format those results, looking up names, endings and script lines in
// the map. Script text passes through Utf8 on its way out, and in the page through Escaped after
// that.
std::string Utf8(std::string_view cp932) {
    return platform::cp932ToUtf8(cp932);
}

// Given as a fraction and not a percentage, so a total of zero needs no special case: it prints
// 0/0.
std::string Share(const CoverageReport::Tally& tally) {
    return std::to_string(tally.reached) + "/" + std::to_string(tally.total);
}

// Works in one pass, so the ampersand of an entity just written is not escaped again: a<b becomes
// a&lt;b. Bytes of multi-byte UTF-8 characters are all above the ASCII range and pass through
// unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The anchor of an entry's heading, character first: character 2 on day 5 is e2-5. The table's
// links and the headings both take it from here, so they cannot drift apart.
std::string EntryId(int character, int day) {
    return "e" + std::to_string(character) + "-" + std::to_string(day);
}

std::string LineId(int character, int day, int line) {
    return EntryId(character, day) + "-" + std::to_string(line);
}

}  // namespace

void CoverageReport::EntryTally::Add(const EntryTally& other) {
    segments.Add(other.segments);
    topics.Add(other.topics);
    ways.Add(other.ways);
    answers.Add(other.answers);
    tickets.Add(other.tickets);
    pictures.Add(other.pictures);
}

// Days are clamped to 0..kDayCount, which keeps every day index used for counting within the
// calendar; a negative number counts nothing.
CoverageReport::CoverageReport(const RouteMap& map, const RoutesReached& reached, int days)
    : map_(map), reached_(reached), days_(std::clamp(days, 0, kDayCount)) {
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int d = 0; d < days_; ++d) {
            Count(c, d);
            // Must follow Count, which fills the tally that is added here.
            total_.Add(At(c, d));
        }
    }
}

// Adds to the tally and the missed list without clearing them, so it must run just once for an
// entry, as the constructor does. The missed items keep the order of the segments, and within a
// segment its questions come first, then tickets, then pictures.
void CoverageReport::Count(int character, int day) {
    const RouteMap::Entry& entry = map_.At(character, day);
    EntryTally& tally =
        tallies_[static_cast<std::size_t>(character)][static_cast<std::size_t>(day)];
    std::vector<Missed>& missed =
        missed_[static_cast<std::size_t>(character)][static_cast<std::size_t>(day)];
    const auto reachedLine = [&](std::size_t p) { return reached_.LineReached(character, day, p); };
    for (const RouteMap::Segment& segment : entry.segments) {
        const bool segmentReached = reached_.SegmentReached(character, day, segment);
        tally.segments.Add(segmentReached);
        // Topics and ways of leaving are counted a second time under their own heading; they are
        // part of the segments' number too.
        if (segment.kind == RouteMap::Kind::Topic) tally.topics.Add(segmentReached);
        if (segment.kind == RouteMap::Kind::WayOfLeaving) tally.ways.Add(segmentReached);
        const std::string kind = segment.kind == RouteMap::Kind::Topic          ? "topic"
                                 : segment.kind == RouteMap::Kind::WayOfLeaving ? "way of leaving"
                                                                                : "segment";
        if (!segmentReached) {
            missed.push_back(
                {entry.LineNumber(segment.header),
                 kind + " " + Utf8(segment.name) + " (" + Utf8(segment.section) + ")"});
        }
        // What lies inside a segment never reached is not listed again.
        for (const std::size_t q : segment.questions) {
            // Each question counts as three answers, numbered 0 to 2 here and 1 to 3 in the
            // report.
            for (int answer = 0; answer < 3; ++answer) {
                const bool given = reached_.AnswerReached(character, day, q, answer);
                // Counted even when the segment was never reached, so the totals cover the whole
                // script; only the missed list leaves such answers out.
                tally.answers.Add(given);
                if (segmentReached && !given) {
                    missed.push_back({entry.LineNumber(q), "answer " + std::to_string(answer + 1) +
                                                               " of the question in " +
                                                               Utf8(segment.name)});
                }
            }
        }
        // Tickets and pictures are handled alike, so one loop serves both. The tuples hold
        // pointers: the counts land in this entry's tally and not in a copy.
        for (const auto& [positions, counted, what] :
             {std::tuple{&segment.tickets, &tally.tickets, "ticket"},
              std::tuple{&segment.pictures, &tally.pictures, "picture"}}) {
            // Here p is a position in entry.lines; LineNumber turns it into the number shown to
            // the reader.
            for (const std::size_t p : *positions) {
                counted->Add(reachedLine(p));
                if (segmentReached && !reachedLine(p)) {
                    missed.push_back({entry.LineNumber(p), std::string(what) + " " +
                                                               Utf8(entry.lines[p]) + " in " +
                                                               Utf8(segment.name)});
                }
            }
        }
    }
}

std::string CoverageReport::CharacterName(int character) const {
    return Utf8(map_.Names().Name(character));
}

std::string CoverageReport::EndingName(const RouteMap::Ending& ending) const {
    // A negative character stands for an ending with nobody, and must be caught before the name
    // lookup.
    if (ending.character < 0) return "no partner";
    return CharacterName(ending.character) + " kind " + std::to_string(ending.kind);
}

std::string CoverageReport::Location(int character, int day) const {
    return "BINDDATA/Seen.bid:" + map_.At(character, day).name;
}

void CoverageReport::WriteText(std::ostream& out) const {
    out << "coverage of " << reached_.plays << (reached_.plays == 1 ? " play" : " plays") << ", "
        << reached_.ended << " to an ending, " << reached_.faults.size() << " with a fault\n";
    out << "segments " << Share(total_.segments) << ", topics " << Share(total_.topics)
        << ", ways of leaving " << Share(total_.ways) << ", answers " << Share(total_.answers)
        << ", tickets " << Share(total_.tickets) << ", pictures " << Share(total_.pictures) << "\n";
    // Goes day by day and then by character, the other way round from the constructor, so the
    // lines read in the order of play.
    for (int d = 0; d < days_; ++d) {
        for (int c = 0; c < kCharacterCount; ++c) {
            // A character without an entry on that day gets no line at all; the page shows a dash
            // there instead.
            if (!map_.At(c, d).present) continue;
            const EntryTally& t = At(c, d);
            out << DayName(d) << ' ' << c << ' ' << CharacterName(c) << ": segments "
                << Share(t.segments) << ", topics " << Share(t.topics) << ", ways " << Share(t.ways)
                << ", answers " << Share(t.answers) << ", tickets " << Share(t.tickets)
                << ", pictures " << Share(t.pictures) << "\n";
        }
    }
    out << "never reached:\n";
    for (int d = 0; d < days_; ++d) {
        for (int c = 0; c < kCharacterCount; ++c) {
            for (const Missed& missed : MissedAt(c, d))
                out << "  " << Location(c, d) << ':' << missed.line << ": " << missed.what << "\n";
        }
    }
    out << "endings reached:";
    for (const auto& [ending, count] : reached_.endings)
        out << ' ' << EndingName(ending) << " x" << count << ';';
    out << "\nendings never reached:";
    // Starts from the endings the map knows, so those no play came to are listed as well; the list
    // above it holds only endings that were reached.
    for (const RouteMap::Ending& ending : map_.Endings()) {
        if (!reached_.endings.contains(ending)) out << ' ' << EndingName(ending) << ';';
    }
    out << "\n";
    for (const std::string& fault : reached_.faults) out << "fault: " << fault << "\n";
}

// The page stands alone, with style and script inline. Its parts are tied together by ids: a table
// cell links to an entry's heading, and each missed item links to its line in the script printed
// below it.
void CoverageReport::WriteHtml(std::ostream& out) const {
    out << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
           "<title>Route coverage</title><style>"
           "body{font-family:sans-serif;margin:1em 2em}"
           "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 6px;"
           "text-align:center;font-size:13px}td a{color:#000;text-decoration:none}"
           "td.none{background:#eee;color:#999}pre{font-size:12px;background:#f6f6f6}"
           "pre span{display:block}pre span:target{background:#fd8}"
           "</style><script>"
           // A link to a script line opens the script it stands in.
           "function reveal(){const l=document.getElementById(location.hash.slice(1));"
           "if(!l)return;const d=l.closest('details');if(d)d.open=true;l.scrollIntoView();}"
           "addEventListener('hashchange',reveal);addEventListener('load',reveal);"
           "</script></head><body>\n<h1>Route coverage</h1>\n<p>"
        << reached_.plays << " plays, " << reached_.ended << " to an ending, "
        << reached_.faults.size() << " with a fault. Segments " << Share(total_.segments)
        << ", topics " << Share(total_.topics) << ", ways of leaving " << Share(total_.ways)
        << ", answers " << Share(total_.answers) << ", tickets " << Share(total_.tickets)
        << ", pictures " << Share(total_.pictures) << ".</p>\n";

    out << "<table><tr><th>day</th>";
    for (int c = 0; c < kCharacterCount; ++c) out << "<th>" << Escaped(CharacterName(c)) << "</th>";
    out << "</tr>\n";
    // Runs over the whole calendar and not just the counted days, so the table keeps its shape;
    // days from days_ on show dashes.
    for (int d = 0; d < kDayCount; ++d) {
        out << "<tr><th>" << DayName(d) << "</th>";
        for (int c = 0; c < kCharacterCount; ++c) {
            const Tally& segments = At(c, d).segments;
            // The test for a total of zero also guards the division for the hue below.
            if (d >= days_ || !map_.At(c, d).present || segments.total == 0) {
                out << "<td class=\"none\">-</td>";
                continue;
            }
            // Red for nothing reached through yellow to green for all of it.
            const int hue = 120 * segments.reached / segments.total;
            // The hue is in degrees and rounds down: 3 of 8 segments give 45, half of them 60, all
            // of them 120.
            out << "<td style=\"background:hsl(" << hue << ",70%,70%)\">";
            // Only entries with something missed get a heading further down, so only they get a
            // link. A cell can show all segments reached and still be a link, when an answer,
            // ticket or picture inside them was missed.
            if (MissedAt(c, d).empty())
                out << Share(segments);
            else
                out << "<a href=\"#" << EntryId(c, d) << "\">" << Share(segments) << "</a>";
            out << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n<h2>Endings</h2>\n<ul>";
    for (const auto& [ending, count] : reached_.endings)
        out << "<li>" << Escaped(EndingName(ending)) << ": " << count << " plays</li>";
    // Follows the reached endings in the same list, so the two loops together show every ending of
    // the map.
    for (const RouteMap::Ending& ending : map_.Endings()) {
        if (!reached_.endings.contains(ending))
            out << "<li>" << Escaped(EndingName(ending)) << ": never reached</li>";
    }
    out << "</ul>\n";
    if (!reached_.faults.empty()) {
        out << "<h2>Faults</h2>\n<ul>";
        for (const std::string& fault : reached_.faults) out << "<li>" << Escaped(fault) << "</li>";
        out << "</ul>\n";
    }

    out << "<h2>Never reached</h2>\n";
    for (int d = 0; d < days_; ++d) {
        for (int c = 0; c < kCharacterCount; ++c) {
            // The same test as for the table's links, so each link there finds its heading.
            if (MissedAt(c, d).empty()) continue;
            const RouteMap::Entry& entry = map_.At(c, d);
            out << "<h3 id=\"" << EntryId(c, d) << "\">" << DayName(d) << ' '
                << Escaped(CharacterName(c)) << " (" << Escaped(Location(c, d)) << ")</h3>\n<ul>";
            for (const Missed& missed : MissedAt(c, d)) {
                // The target lies inside a details element that starts closed; the page's reveal
                // function opens it when the link is followed.
                out << "<li><a href=\"#" << LineId(c, d, missed.line) << "\">line " << missed.line
                    << "</a>: " << Escaped(missed.what) << "</li>";
            }
            out << "</ul>\n<details><summary>the script</summary><pre>";
            // Prints the entry's whole script, reached lines included, so a missed line can be
            // read in its place and each link above has a target.
            for (std::size_t p = 0; p < entry.lines.size(); ++p) {
                // The same conversion Count used for the missed lines, which makes the ids match
                // the links.
                const int line = entry.LineNumber(p);
                out << "<span id=\"" << LineId(c, d, line) << "\">" << line << "  "
                    << Escaped(Utf8(entry.lines[p])) << "</span>";
            }
            out << "</pre></details>\n";
        }
    }
    out << "</body></html>\n";
}

}  // namespace drive

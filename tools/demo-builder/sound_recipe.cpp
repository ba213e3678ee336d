// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_recipe.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/text_scan.h"

namespace demo {

namespace {

// Reads a line-based music recipe into a Score. RecipeReader passes each line to directive(),
// which stores settings, chord symbols and parts; the order is fixed, with tempo and meter before
// the chords and the chords before the parts. Only finish() places the chords in time, which sets
// the length of the piece, and then lets the styled parts play them and checks that the written
// parts last as long. A failure puts its text in message_ through fail() and travels back as false
// to read().
struct ChordQuality {
    std::string_view suffix;
    std::vector<int> intervals;  // semitones above the root
};

// Each row needs at least three intervals, because the alberti style takes the first three tones.
// Chords keep pointers into this table, which outlives them.
const std::array<ChordQuality, 10> kQualities{{
    {"", {0, 4, 7}},
    {"m", {0, 3, 7}},
    {"7", {0, 4, 7, 10}},
    {"maj7", {0, 4, 7, 11}},
    {"m7", {0, 3, 7, 10}},
    {"6", {0, 4, 7, 9}},
    {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}},
    {"dim", {0, 3, 6}},
    {"add9", {0, 4, 7, 14}},
}};

// none marks a part whose notes are written out.
enum class Style { none, pad, bass, arpeggio, alberti, afterbeat };

// The octave is used when the part sets none itself.
struct StyleInfo {
    std::string_view name;
    Style style;
    int defaultOctave;
};

const std::array<StyleInfo, 5> kStyles{{
    {"pad", Style::pad, 4},
    {"bass", Style::bass, 2},
    {"arpeggio", Style::arpeggio, 4},
    {"alberti", Style::alberti, 4},
    {"afterbeat", Style::afterbeat, 4},
}};

// Times are in ticks. bass equals root unless the symbol has a slash, and intervals points into
// kQualities.
struct Chord {
    int start = 0;
    int length = 0;
    int root = 0;  // pitch class
    int bass = 0;  // pitch class of the lowest note
    const std::vector<int>* intervals = nullptr;
};

// A part while it is being read. Only the inner part moves on to the score; the rest serves the
// parsing and the playing of styles.
struct PartDraft {
    ScorePart part;
    int line = 0;
    Style style = Style::none;
    // -1 means not set, which lets a style fill in its own octave.
    int octave = -1;
    int velocity = 80;
    int cursor = 0;    // end of the notes written so far
    int barStart = 0;  // where the open bar began
    // A note without a length repeats the one before, also across bar lines and lines of text; the
    // first falls back to one beat.
    int lastLength = kTicksPerBeat;
    bool hasNotes = false;
};

// The whole text must be used up, so "-12dB" is refused. from_chars ignores the locale, and the
// decimal sign is always a point.
std::optional<double> decimal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> integer(std::string_view text) {
    int value = 0;
    if (!platform::readWholeNumber(text, value)) return std::nullopt;
    return value;
}

// Takes the letter and its sharp or flat off the front of text, so the caller goes on with what is
// left, such as the quality or the octave.
std::optional<int> pitchClass(std::string_view& text) {
    static constexpr std::array<int, 7> kLetters{9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int pc = kLetters[static_cast<std::size_t>(text[0] - 'A')];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Wraps at both ends: Cb is 0 - 1 and becomes 11, B# is 11 + 1 and becomes 0.
    return (pc + 12) % 12;
}

// "1", "0.5", "1.5" or "1/3" beats, as a whole number of ticks.
std::optional<int> beatsToTicks(std::string_view text) {
    if (std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        std::optional<int> num = integer(text.substr(0, slash));
        std::optional<int> den = integer(text.substr(slash + 1));
        // A fraction must come out in whole ticks. With 480 ticks to a beat, 1/3 would give 160
        // and 1/7 would be refused.
        if (!num || !den || *num <= 0 || *den <= 0 || (*num * kTicksPerBeat) % *den != 0)
            return std::nullopt;
        return *num * kTicksPerBeat / *den;
    }
    double beats = 0;
    if (!platform::readWholeNumber(text, beats) || beats <= 0 || beats > 64) return std::nullopt;
    double ticks = beats * kTicksPerBeat;
    // The tolerance only absorbs floating-point error. A length truly between two ticks is refused
    // and not rounded, since the bars are later compared to the tick.
    if (std::abs(ticks - std::round(ticks)) > 1e-6) return std::nullopt;
    return static_cast<int>(std::lround(ticks));
}

// Serves for one recipe: chords and parts pile up in its fields. The chord symbols are views into
// the text, which must stay alive until read() returns.
class RecipeReader {
  public:
    explicit RecipeReader(Score& score) : score_(score) {}

    bool read(std::string_view text, std::string& error) {
        int lineNumber = 0;
        while (!text.empty()) {
            ++lineNumber;
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // Without a closing line break end is npos, and the rest of the text is taken as the
            // last line.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Kept for part(), which stores it so that finish() can still name the line once
            // reading is over.
            line_ = lineNumber;
            std::vector<std::string_view> words = platform::blankSeparatedWords(line);
            // Only whole lines are comments: '#' inside a line is a sharp.
            if (!words.empty() && words[0].front() == '#') continue;
            if (!directive(words)) {
                error = "line " + std::to_string(lineNumber) + ": " + message_;
                return false;
            }
        }
        if (!finish()) {
            // Errors from finish() concern the whole recipe and get no line number here.
            error = message_;
            return false;
        }
        return true;
    }

  private:
    // Returns false so that a check can store its message and leave in one statement.
    bool fail(std::string message) {
        message_ = std::move(message);
        return false;
    }

    bool directive(const std::vector<std::string_view>& words) {
        if (words.empty()) return true;
        std::string_view name = words[0];
        std::vector<std::string_view> args(words.begin() + 1, words.end());
        if (name == "tempo" || name == "meter") {
            std::optional<int> value = args.size() == 1 ? integer(args[0]) : std::nullopt;
            bool tempo = name == "tempo";
            if (!value || *value < (tempo ? 30 : 2) || *value > (tempo ? 240 : 7))
                return fail(std::string(name) + " wants one number in range");
            // The bar length follows from the meter, and notes are checked against it as they are
            // read; a later change would make those checks void.
            if (!chordBars_.empty() || !parts_.empty())
                return fail(std::string(name) + " must come before chords and parts");
            (tempo ? score_.tempo : score_.beatsPerBar) = *value;
            return true;
        }
        if (name == "loudness") {
            std::optional<double> value = args.size() == 1 ? decimal(args[0]) : std::nullopt;
            if (!value || *value < -60 || *value > -3)
                return fail("loudness wants one level in dB, -60 to -3");
            score_.waveLoudnessDb = *value;
            return true;
        }
        if (name == "chords") return chords(args);
        if (name == "part") return part(args);
        if (name == "notes") return notes(args);
        return fail("unknown directive \"" + std::string(name) + "\"");
    }

    int barTicks() const { return score_.beatsPerBar * kTicksPerBeat; }

    // May be given several times; the bars are joined. The end of the line closes a bar, so a bar
    // cannot go on in the next one.
    bool chords(const std::vector<std::string_view>& args) {
        if (!parts_.empty()) return fail("chords must come before the parts");
        std::vector<std::string_view> bar;
        auto closeBar = [&] {
            // Empty bars are dropped, so "| C | G7 |" is two bars, and finish() can divide by a
            // bar's size.
            if (!bar.empty()) chordBars_.push_back(bar);
            bar.clear();
        };
        for (std::string_view word : args) {
            if (word == "|")
                closeBar();
            else
                bar.push_back(word);
        }
        closeBar();
        return true;
    }

    // "Am7/G" has root 9 and leaves "m7/G"; the part after the slash gives bass 7, and "m7" finds
    // the intervals 0, 3, 7, 10. The quality must match a whole suffix.
    bool chordSymbol(std::string_view symbol, int start, int length) {
        std::string_view rest = symbol;
        std::optional<int> root = pitchClass(rest);
        if (!root) return fail("chord \"" + std::string(symbol) + "\" has no root");
        std::optional<int> bass = root;
        if (std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
            std::string_view bassText = rest.substr(slash + 1);
            bass = pitchClass(bassText);
            // Text left after the bass, as in "C/Gm", is an error.
            if (!bass || !bassText.empty())
                return fail("bad bass in \"" + std::string(symbol) + "\"");
            rest = rest.substr(0, slash);
        }
        auto quality = std::find_if(kQualities.begin(), kQualities.end(),
                                    [&](const ChordQuality& q) { return q.suffix == rest; });
        if (quality == kQualities.end())
            return fail("unknown chord quality in \"" + std::string(symbol) + "\"");
        chordList_.push_back({start, length, *root, *bass, &quality->intervals});
        return true;
    }

    bool part(const std::vector<std::string_view>& args) {
        // The name and its pairs make an odd number of words; an even number means a value is
        // missing.
        if (args.empty() || args.size() % 2 == 0)
            return fail("part wants a name and then key value pairs");
        // encodeMidi leaves out the drum channel, so 15 of the 16 are free.
        if (parts_.size() >= 15) return fail("no more than 15 parts");
        PartDraft draft;
        draft.part.name = std::string(args[0]);
        draft.line = line_;
        for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
            std::string_view key = args[i], value = args[i + 1];
            if (key == "style") {
                auto style = std::find_if(kStyles.begin(), kStyles.end(),
                                          [&](const StyleInfo& s) { return s.name == value; });
                if (style == kStyles.end())
                    return fail("unknown style \"" + std::string(value) + "\"");
                draft.style = style->style;
                // An octave given by hand wins in either order: before the style it is no longer
                // negative here, after it the pair overwrites the default.
                if (draft.octave < 0) draft.octave = style->defaultOctave;
                continue;
            }
            // A failed reading is reported only after the key has been looked up, so an unknown
            // setting is named as such whatever its value.
            std::optional<int> number = integer(value);
            struct Field {
                std::string_view key;
                int* target;
                int low, high;
            };
            // The targets point into the local draft, so they hold only until it is moved into
            // parts_.
            const Field fields[] = {{"program", &draft.part.program, 0, 127},
                                    {"volume", &draft.part.volume, 0, 127},
                                    {"pan", &draft.part.pan, 0, 127},
                                    {"velocity", &draft.velocity, 1, 127},
                                    {"octave", &draft.octave, 1, 7}};
            const Field* field = std::find_if(std::begin(fields), std::end(fields),
                                              [&](const Field& f) { return f.key == key; });
            if (field == std::end(fields))
                return fail("unknown part setting \"" + std::string(key) + "\"");
            if (!number || *number < field->low || *number > field->high)
                return fail("part setting \"" + std::string(key) + "\" out of range");
            *field->target = *number;
        }
        parts_.push_back(std::move(draft));
        return true;
    }

    // Adds to the last part, over as many lines as needed. A rest moves the cursor like a note and
    // also sets the length for the words after it.
    bool notes(const std::vector<std::string_view>& args) {
        if (parts_.empty()) return fail("notes before any part");
        PartDraft& draft = parts_.back();
        if (draft.style != Style::none) return fail("a part with a style has no notes");
        draft.hasNotes = true;
        for (std::string_view word : args) {
            if (word == "|") {
                if (!closeBar(draft)) return false;
                continue;
            }
            std::string_view keyText = word.substr(0, word.find(':'));
            if (word.find(':') != std::string_view::npos) {
                std::optional<int> ticks = beatsToTicks(word.substr(word.find(':') + 1));
                if (!ticks) return fail("bad length in \"" + std::string(word) + "\"");
                draft.lastLength = *ticks;
            }
            if (keyText != "r") {
                std::string_view rest = keyText;
                std::optional<int> pc = pitchClass(rest);
                std::optional<int> octave = integer(rest);
                if (!pc || !octave || *octave < 0 || *octave > 8)
                    return fail("bad note \"" + std::string(word) + "\"");
                // The first note of a bar is a little louder. A bar that opens with a rest gets no
                // accent, as the cursor has then left barStart.
                int velocity = draft.velocity + (draft.cursor == draft.barStart ? 6 : 0);
                // C4 is (4 + 1) * 12 + 0 = 60. The highest, B#-free B8, is 119, so the key stays
                // within 127.
                draft.part.notes.push_back({draft.cursor, draft.lastLength,
                                            (*octave + 1) * 12 + *pc, std::min(velocity, 127)});
            }
            draft.cursor += draft.lastLength;
        }
        // The line's end counts as a bar line, so a bar has to be complete on its own line.
        return closeBar(draft);
    }

    bool closeBar(PartDraft& draft) {
        int length = draft.cursor - draft.barStart;
        // Nothing since the last bar line is no error: this allows a "|" at the start or the end
        // of a line.
        if (length == 0) return true;
        if (length != barTicks())
            return fail("bar " + std::to_string(draft.barStart / barTicks() + 1) + " of part " +
                        draft.part.name + " lasts " + std::to_string(length) + " ticks, not " +
                        std::to_string(barTicks()));
        draft.barStart = draft.cursor;
        return true;
    }

    // The clamp matters for accents: velocity 127 plus 6 would be 133, more than a MIDI data byte
    // holds.
    void addChordNote(PartDraft& draft, int start, int length, int key, int velocity) {
        draft.part.notes.push_back(
            {start, length, std::clamp(key, 0, 127), std::clamp(velocity, 1, 127)});
    }

    void playChords(PartDraft& draft) {
        const int beat = kTicksPerBeat, eighth = kTicksPerBeat / 2;
        // Octave 4 gives 60. The tones are stacked on the root from here, and the bass after a
        // slash is heard only in the bass style.
        const int base = (draft.octave + 1) * 12;
        for (const Chord& chord : chordList_) {
            std::vector<int> tones;
            for (int interval : *chord.intervals) tones.push_back(base + chord.root + interval);
            const int end = chord.start + chord.length;
            switch (draft.style) {
                case Style::pad:
                    for (int key : tones)
                        addChordNote(draft, chord.start, chord.length, key, draft.velocity);
                    break;
                case Style::bass: {
                    int root = base + chord.bass;
                    // From four beats on, the chord is split into its bass and the fifth above its
                    // root. For "Am/G" in octave 2 that is 36 + 7 = 43 and then 36 + 9 + 7 = 52.
                    if (chord.length >= 4 * beat) {
                        addChordNote(draft, chord.start, chord.length / 2, root,
                                     draft.velocity + 6);
                        addChordNote(draft, chord.start + chord.length / 2, chord.length / 2,
                                     base + chord.root + 7, draft.velocity);
                    } else {
                        addChordNote(draft, chord.start, chord.length, root, draft.velocity + 6);
                    }
                    break;
                }
                case Style::arpeggio: {
                    // Up through the chord and its octave, then back down without
                    // repeating the turning notes.
                    std::vector<int> cycle = tones;
                    cycle.push_back(tones[0] + 12);
                    // Needed for add9, whose 14 lies above the octave's 12; unsorted, the run
                    // would not rise evenly.
                    std::sort(cycle.begin(), cycle.end());
                    // C in octave 4 is 60 64 67 72 so far, and 67 64 is added. Leaving out 72 and
                    // 60 avoids striking either twice when the cycle turns or starts over.
                    for (std::size_t i = cycle.size() - 2; i > 0; --i) cycle.push_back(cycle[i]);
                    int step = 0;
                    // A note starts every eighth but lasts two, so neighbours overlap; the minimum
                    // stops the last one at the chord's end.
                    for (int t = chord.start; t < end; t += eighth, ++step)
                        addChordNote(draft, t, std::min(2 * eighth, end - t),
                                     cycle[static_cast<std::size_t>(step) % cycle.size()],
                                     draft.velocity + (step == 0 ? 6 : 0));
                    break;
                }
                case Style::alberti: {
                    // Low, high, middle, high: 60 67 64 67 for C in octave 4.
                    const int pattern[4] = {tones[0], tones[2], tones[1], tones[2]};
                    int step = 0;
                    for (int t = chord.start; t < end; t += eighth, ++step)
                        addChordNote(draft, t, eighth, pattern[step % 4],
                                     draft.velocity + (step == 0 ? 6 : 0));
                    break;
                }
                case Style::afterbeat:
                    // Beats are counted from the chord's start, and only a strike on the bar line
                    // is left out. One chord in a bar of four sounds on beats 2, 3 and 4; a chord
                    // starting within the bar sounds at once.
                    for (int t = chord.start; t < end; t += beat)
                        if (t % barTicks() != 0)
                            for (int key : tones)
                                addChordNote(draft, t, std::min(beat / 2, end - t), key,
                                             draft.velocity);
                    break;
                case Style::none:
                    break;
            }
        }
    }

    bool finish() {
        if (chordBars_.empty()) return fail("the recipe has no chords");
        if (parts_.empty()) return fail("the recipe has no parts");
        int start = 0;
        for (const auto& bar : chordBars_) {
            // Three beats with two chords give three eighths each. Four beats with three chords
            // are refused, as eight eighths do not divide by three.
            int each = barTicks() / static_cast<int>(bar.size());
            if (each * static_cast<int>(bar.size()) != barTicks() ||
                each % (kTicksPerBeat / 2) != 0)
                return fail("a bar's chords must share it in whole eighths");
            for (std::string_view symbol : bar) {
                if (!chordSymbol(symbol, start, each)) return false;
                start += each;
            }
        }
        // Must be known before the loop below, which measures the written parts against it.
        score_.lengthTicks = start;
        for (PartDraft& draft : parts_) {
            std::string where =
                "part " + draft.part.name + " (line " + std::to_string(draft.line) + ")";
            // An empty notes line sets hasNotes and passes here, but then fails on its length of
            // 0.
            if (draft.style == Style::none && !draft.hasNotes)
                return fail(where + " has neither notes nor a style");
            // Styled parts follow the chords and need no length check. A written part consists of
            // whole bars by now, so the division in the message is exact.
            if (draft.style != Style::none)
                playChords(draft);
            else if (draft.cursor != score_.lengthTicks)
                return fail(where + " lasts " + std::to_string(draft.cursor / barTicks()) +
                            " bars but the chords last " +
                            std::to_string(score_.lengthTicks / barTicks()));
            // The order of the parts is kept, and encodeMidi assigns the channels by it.
            score_.parts.push_back(std::move(draft.part));
        }
        return true;
    }

    Score& score_;
    int line_ = 0;
    std::string message_;
    std::vector<std::vector<std::string_view>> chordBars_;
    // Filled by finish(), so it is empty while lines are being read.
    std::vector<Chord> chordList_;
    std::vector<PartDraft> parts_;
};

}  // namespace

bool parseRecipe(std::string_view text, Score& score, std::string& error) {
    // Starts from the default values, so nothing of an earlier recipe remains. After a failure
    // score may be partly filled and should not be used.
    score = Score{};
    return RecipeReader(score).read(text, error);
}

}  // namespace demo

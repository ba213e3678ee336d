// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/romaji_composer.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Turns Latin letters into hiragana against a sorted table and moves text between the two kana
// scripts. feed() puts each letter in lower case at the end of pending_, and settle() takes from
// the front whatever is already decided. Other characters flush the waiting letters first, so the
// output keeps the order of typing. One binary search serves both the exact match and the "may
// still grow" test, which is why the table must stay sorted. The script conversions at the end use
// shiftKana() and touch no composer state.
struct Syllable {
    std::string_view romaji;
    std::string_view kana;
};

// Every syllable spelled in full; "n" alone and doubled consonants are rules of their
// own. Sorted by romaji, for the searches below.
constexpr Syllable kSyllables[] = {
    {"a", "あ"},    {"ba", "ば"},   {"be", "べ"},   {"bi", "び"},   {"bo", "ぼ"},
    {"bu", "ぶ"},   {"bya", "びゃ"}, {"byo", "びょ"}, {"byu", "びゅ"}, {"ca", "か"},
    {"cha", "ちゃ"}, {"che", "ちぇ"}, {"chi", "ち"},  {"cho", "ちょ"}, {"chu", "ちゅ"},
    {"co", "こ"},   {"cu", "く"},   {"da", "だ"},   {"de", "で"},   {"dha", "でゃ"},
    {"dhi", "でぃ"}, {"dhu", "でゅ"}, {"di", "ぢ"},   {"do", "ど"},   {"du", "づ"},
    {"dya", "ぢゃ"}, {"dyo", "ぢょ"}, {"dyu", "ぢゅ"}, {"e", "え"},    {"fa", "ふぁ"},
    {"fe", "ふぇ"},  {"fi", "ふぃ"},  {"fo", "ふぉ"},  {"fu", "ふ"},   {"ga", "が"},
    {"ge", "げ"},   {"gi", "ぎ"},   {"go", "ご"},   {"gu", "ぐ"},   {"gya", "ぎゃ"},
    {"gyo", "ぎょ"}, {"gyu", "ぎゅ"}, {"ha", "は"},   {"he", "へ"},   {"hi", "ひ"},
    {"ho", "ほ"},   {"hu", "ふ"},   {"hya", "ひゃ"}, {"hyo", "ひょ"}, {"hyu", "ひゅ"},
    {"i", "い"},    {"ja", "じゃ"},  {"je", "じぇ"},  {"ji", "じ"},   {"jo", "じょ"},
    {"ju", "じゅ"},  {"jya", "じゃ"}, {"jyo", "じょ"}, {"jyu", "じゅ"}, {"ka", "か"},
    {"ke", "け"},   {"ki", "き"},   {"ko", "こ"},   {"ku", "く"},   {"kya", "きゃ"},
    {"kyo", "きょ"}, {"kyu", "きゅ"}, {"la", "ぁ"},   {"le", "ぇ"},   {"li", "ぃ"},
    {"lo", "ぉ"},   {"ltsu", "っ"}, {"ltu", "っ"},  {"lu", "ぅ"},   {"lwa", "ゎ"},
    {"lya", "ゃ"},  {"lyo", "ょ"},  {"lyu", "ゅ"},  {"ma", "ま"},   {"me", "め"},
    {"mi", "み"},   {"mo", "も"},   {"mu", "む"},   {"mya", "みゃ"}, {"myo", "みょ"},
    {"myu", "みゅ"}, {"na", "な"},   {"ne", "ね"},   {"ni", "に"},   {"no", "の"},
    {"nu", "ぬ"},   {"nya", "にゃ"}, {"nyo", "にょ"}, {"nyu", "にゅ"}, {"o", "お"},
    {"pa", "ぱ"},   {"pe", "ぺ"},   {"pi", "ぴ"},   {"po", "ぽ"},   {"pu", "ぷ"},
    {"pya", "ぴゃ"}, {"pyo", "ぴょ"}, {"pyu", "ぴゅ"}, {"ra", "ら"},   {"re", "れ"},
    {"ri", "り"},   {"ro", "ろ"},   {"ru", "る"},   {"rya", "りゃ"}, {"ryo", "りょ"},
    {"ryu", "りゅ"}, {"sa", "さ"},   {"se", "せ"},   {"sha", "しゃ"}, {"she", "しぇ"},
    {"shi", "し"},  {"sho", "しょ"}, {"shu", "しゅ"}, {"si", "し"},   {"so", "そ"},
    {"su", "す"},   {"sya", "しゃ"}, {"syo", "しょ"}, {"syu", "しゅ"}, {"ta", "た"},
    {"te", "て"},   {"tha", "てゃ"}, {"thi", "てぃ"}, {"thu", "てゅ"}, {"ti", "ち"},
    {"to", "と"},   {"tsu", "つ"},  {"tu", "つ"},   {"tya", "ちゃ"}, {"tyo", "ちょ"},
    {"tyu", "ちゅ"}, {"u", "う"},    {"wa", "わ"},   {"we", "うぇ"},  {"wi", "うぃ"},
    {"wo", "を"},   {"xa", "ぁ"},   {"xe", "ぇ"},   {"xi", "ぃ"},   {"xo", "ぉ"},
    {"xtsu", "っ"}, {"xtu", "っ"},  {"xu", "ぅ"},   {"xwa", "ゎ"},  {"xya", "ゃ"},
    {"xyo", "ょ"},  {"xyu", "ゅ"},  {"ya", "や"},   {"ye", "いぇ"},  {"yo", "よ"},
    {"yu", "ゆ"},   {"za", "ざ"},   {"ze", "ぜ"},   {"zi", "じ"},   {"zo", "ぞ"},
    {"zu", "ず"},   {"zya", "じゃ"}, {"zyo", "じょ"}, {"zyu", "じゅ"},
};

// An entry added out of order would make the binary search miss syllables, so the build stops here
// instead.
static_assert(std::is_sorted(std::begin(kSyllables), std::end(kSyllables),
                             [](const Syllable& a, const Syllable& b) { return a.romaji < b.romaji; }));

constexpr std::string_view kSyllabicN = "ん";
constexpr std::string_view kSmallTsu = "っ";
constexpr std::string_view kLongVowel = "ー";

// Returns the first entry not less than the letters, or the end of the table. Entries sharing a
// prefix stand together, and a prefix sorts before its extensions, so this one entry also answers
// the prefix question: "ky" lands on "kya".
const Syllable* firstNotBefore(std::string_view romaji) {
    return std::lower_bound(std::begin(kSyllables), std::end(kSyllables), romaji,
                            [](const Syllable& s, std::string_view r) { return s.romaji < r; });
}

// Whether some syllable begins with (or is) these letters.
bool mayBecomeSyllable(std::string_view letters) {
    // "ts" lands on "tsu" and may grow; "kk" lands on "ko", which does not begin with it, so no
    // syllable can.
    const Syllable* s = firstNotBefore(letters);
    return s != std::end(kSyllables) && s->romaji.starts_with(letters);
}

bool isVowel(char c) {
    return std::string_view("aiueo").find(c) != std::string_view::npos;
}

// The kana of both scripts have the same order, 0x60 code points apart; all are three
// bytes in UTF-8 (E3 xx xx).
std::string shiftKana(std::string_view utf8, char32_t first, char32_t last, int by) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Plain char may be signed, and then a byte such as E3 would compare as a negative number.
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
        if (byte(i) == 0xE3 && i + 2 < utf8.size()) {
            // For あ (E3 81 82) this gives 0x3000 + 0x40 + 0x02 = 0x3042; adding 0x60 makes 0x30A2,
            // written back as E3 82 A2, ア.
            const char32_t code = ((byte(i) & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) |
                                  (byte(i + 2) & 0x3Fu);
            if (code >= first && code <= last) {
                // A negative shift wraps around when cast to the unsigned type, and the sum wraps
                // back to the right code point.
                const char32_t shifted = code + static_cast<char32_t>(by);
                out += static_cast<char>(0xE0 | (shifted >> 12));
                out += static_cast<char>(0x80 | ((shifted >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (shifted & 0x3F));
                // Two bytes are skipped here and the third by the loop's own step.
                i += 2;
                continue;
            }
        }
        // Other characters are copied byte by byte. Continuation bytes lie in 80..BF, so none of
        // them is mistaken for an E3 lead.
        out += utf8[i];
    }
    return out;
}

}  // namespace

std::string RomajiComposer::feed(std::string_view typed) {
    std::string settled;
    for (const char c : typed) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // Setting bit 0x20 lowers an ASCII letter: 'K' (4B) becomes 'k' (6B). The table has
            // lower case only.
            pending_ += static_cast<char>(c | 0x20);
            settled += settle();
        } else if (c == '-') {
            // What waits must come out before the mark: "n-" gives んー.
            settled += flush();
            settled += kLongVowel;
        } else {
            // The bytes of a multi-byte character arrive here one at a time; the first one
            // flushes, and the rest find nothing waiting.
            settled += flush();
            settled += c;
        }
    }
    return settled;
}

// Each pass empties pending_, removes letters from its front or stops to wait. For "kka", "kk"
// begins no syllable and gives っ, leaving "k" to wait; the "a" then completes "ka", so the result
// is っか.
std::string RomajiComposer::settle() {
    std::string settled;
    while (!pending_.empty()) {
        const Syllable* s = firstNotBefore(pending_);
        // An exact match can settle at once because no romaji in the table is the beginning of a
        // longer one.
        if (s != std::end(kSyllables) && s->romaji == pending_) {
            settled += s->kana;
            pending_.clear();
        } else if (mayBecomeSyllable(pending_)) {
            // This has to come before the n rules, or the n of "na" or "nya" would turn into ん too
            // early.
            break;
        } else if (pending_.starts_with("nn")) {
            // Both letters are used up, so "nna" gives んあ, and "nnna" gives んな.
            settled += kSyllabicN;
            pending_.erase(0, 2);
        } else if (pending_[0] == 'n') {
            // The letter after the n stays for the next pass: "nk" gives ん and leaves "k" waiting.
            settled += kSyllabicN;
            pending_.erase(0, 1);
        } else if (pending_.size() >= 2 && pending_[0] == pending_[1] && !isVowel(pending_[0])) {
            settled += kSmallTsu;
            pending_.erase(0, 1);
        } else {
            // The first letter fits no rule and passes as it is: "kt" gives a plain "k" while "t"
            // waits.
            settled += pending_[0];
            pending_.erase(0, 1);
        }
    }
    return settled;
}

std::string RomajiComposer::flush() {
    std::string settled = settle();
    // An unfinished "ky" comes out as the letters "ky"; only a lone "n" has a kana of its own.
    settled += pending_ == "n" ? std::string(kSyllabicN) : pending_;
    pending_.clear();
    return settled;
}

// Kana already handed out by feed() cannot be taken back here. A shortened prefix is still a
// prefix, so nothing needs settling afterwards.
void RomajiComposer::dropLast() {
    if (!pending_.empty()) pending_.pop_back();
}

std::string toKatakana(std::string_view utf8) {
    return shiftKana(utf8, U'\u3041', U'\u3096', 0x60);  // ぁ..ゖ
}

// The range ends before ヴ, so ゔ turned into katakana does not come back. The long mark ー lies
// outside both ranges and stays.
std::string toHiragana(std::string_view utf8) {
    return shiftKana(utf8, U'\u30A1', U'\u30F3', -0x60);  // ァ..ン
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/saved_game.h"

#include <algorithm>
#include <iterator>

#include "platform/text/cp932.h"
#include "state/pict_doc.h"

namespace {

// The two 4-bit halves of a byte exchanged: 0x12 is stored as 0x21, and back again.
char ExchangeHalves(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return static_cast<char>(static_cast<unsigned char>(b << 4 | b >> 4));
}

bool IsPictureFlag(std::uint8_t flag) {
    return flag == kPictureSeen || flag == kPictureNotSeen;
}

// The text when it fits in limit bytes, else its longest head that fits without
// splitting a character. A text that fits is kept as it is, a lone lead byte at its end
// included, so that every file read saves back to the same bytes.
std::string_view WholeCharactersWithin(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t step = platform::isCp932LeadByte(text[end]) ? 2 : 1;
        if (end + step > limit) break;
        end += step;
    }
    return text.substr(0, std::min(end, text.size()));
}

void PutInteger(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(bits >> shift);
}

// Reads a file front to back; every read answers false instead of passing its end.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    bool Integer(std::int32_t& value) {
        std::string_view bytes;
        if (!Bytes(4, bytes)) return false;
        std::uint32_t bits = 0;
        for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(bytes[i]);
        value = static_cast<std::int32_t>(bits);
        return true;
    }

    bool Bytes(std::size_t count, std::string_view& bytes) {
        if (count > rest_.size()) return false;
        bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return true;
    }

    template <std::size_t N>
    bool Flags(std::array<std::uint8_t, N>& flags) {
        std::string_view bytes;
        if (!Bytes(N, bytes)) return false;
        std::copy(bytes.begin(), bytes.end(), flags.begin());
        return std::all_of(flags.begin(), flags.end(), IsPictureFlag);
    }

    bool AtEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

// Dates come only from tickets, and tickets book five days: a date flag on any other
// day (the last day among them) is no play's.
bool DatesOnTicketDaysOnly(const DayFlags& flags) {
    for (int day = 0; day < kDayCount; ++day) {
        if ((flags[static_cast<std::size_t>(day)] & kDayFlagDate) != 0 && !IsDateTicketDay(day))
            return false;
    }
    return true;
}

bool ReadCharacter(ByteReader& reader, SavedGame::Character& character) {
    for (std::int32_t& word : character.dayFlags) {
        if (!reader.Integer(word)) return false;
    }
    if (!DatesOnTicketDaysOnly(character.dayFlags)) return false;
    if (!reader.Integer(character.affection)) return false;
    for (std::string& text : character.dayTexts) {
        std::int32_t count = 0;
        std::string_view stored;
        if (!reader.Integer(count) || count < 0 ||
            static_cast<std::size_t>(count) > SavedGame::kLongestDayText ||
            !reader.Bytes(static_cast<std::size_t>(count), stored))
            return false;
        text.resize(stored.size());
        std::transform(stored.begin(), stored.end(), text.begin(), ExchangeHalves);
    }
    return true;
}

}  // namespace

SavedGame::SavedGame() {
    for (FirstSeriesFlags& flags : firstSeriesFlags) flags.fill(kPictureNotSeen);
    for (SecondSeriesFlags& flags : secondSeriesFlags) flags.fill(kPictureNotSeen);
}

SavedGame SavedGame::FromDocument(const CPictDoc& doc) {
    SavedGame game;
    game.dayIndex = doc.dayIndex;
    for (std::size_t c = 0; c < game.characters.size(); ++c) {
        Character& character = game.characters[c];
        character.dayFlags = doc.dayStartRecords[c].dayFlags;
        character.affection = doc.savedAffection[c];
        // The diary texts are the live ones: today's was set when the day began.
        const LineList& texts = doc.characters[c].dayTexts;
        for (std::size_t day = 0; day < character.dayTexts.size() && day < texts.size(); ++day)
            character.dayTexts[day] = texts[day];
    }
    game.firstSeriesFlags = doc.savedFirstSeriesFlags;
    game.secondSeriesFlags = doc.savedSecondSeriesFlags;
    return game;
}

std::string SavedGame::Encode() const {
    std::string out(kSignature.begin(), kSignature.end());
    PutInteger(out, dayIndex);
    for (const Character& character : characters) {
        for (std::int32_t word : character.dayFlags) PutInteger(out, word);
        PutInteger(out, character.affection);
        for (const std::string& text : character.dayTexts) {
            const std::string_view kept = WholeCharactersWithin(text, kLongestDayText);
            PutInteger(out, static_cast<std::int32_t>(kept.size()));
            std::transform(kept.begin(), kept.end(), std::back_inserter(out), ExchangeHalves);
        }
    }
    for (const FirstSeriesFlags& flags : firstSeriesFlags) out.append(flags.begin(), flags.end());
    for (const SecondSeriesFlags& flags : secondSeriesFlags) out.append(flags.begin(), flags.end());
    return out;
}

SavedGame::Verdict SavedGame::Decode(std::string_view bytes, SavedGame& game) {
    const std::string_view signature(reinterpret_cast<const char*>(kSignature.data()),
                                     kSignature.size());
    // A file that does not start with the whole signature, even an empty one or one cut
    // inside it, is some other file.
    if (!bytes.starts_with(signature)) return Verdict::WrongSignature;

    ByteReader reader(bytes.substr(signature.size()));
    SavedGame read;
    if (!reader.Integer(read.dayIndex) || read.dayIndex < 0 || read.dayIndex >= kDayCount)
        return Verdict::Damaged;
    for (Character& character : read.characters) {
        if (!ReadCharacter(reader, character)) return Verdict::Damaged;
    }
    for (FirstSeriesFlags& flags : read.firstSeriesFlags) {
        if (!reader.Flags(flags)) return Verdict::Damaged;
    }
    for (SecondSeriesFlags& flags : read.secondSeriesFlags) {
        if (!reader.Flags(flags)) return Verdict::Damaged;
    }
    if (!reader.AtEnd()) return Verdict::Damaged;
    game = std::move(read);
    return Verdict::Ok;
}

void SavedGame::ApplyTo(CPictDoc& doc) const {
    doc.dayIndex = dayIndex;
    for (std::size_t c = 0; c < characters.size(); ++c) {
        CharacterRecord& record = doc.characters[c];
        record.dayFlags = characters[c].dayFlags;
        record.affection = characters[c].affection;
        record.dayTexts.assign(characters[c].dayTexts.begin(), characters[c].dayTexts.end());
        record.firstSeriesFlags = firstSeriesFlags[c];
        record.secondSeriesFlags = secondSeriesFlags[c];
    }
    // The snapshot is what the file holds, so a save before the day starts again
    // writes the same file.
    doc.TakeDayStartSnapshot();
    doc.SetModifiedFlag(false);
}

std::string ProposedSaveName(int dayIndex) {
    return "VASK" + std::string(DayName(dayIndex)) + ".kva";
}

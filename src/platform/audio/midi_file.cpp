// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/midi_file.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace platform {

namespace {

// Turns the bytes of a MIDI file into a summary: its length, the instruments it selects and the
// channels that sound on a default one. A RIFF wrapper is peeled off first, giving a view into the
// caller's bytes; the summary is then built by walking the chunks and giving each track to a fresh
// reader. The readers share the tempo map, instrument set and channel state by reference, so what
// one track sets is seen by those read after it. Only when the tracks are all read is the latest
// end tick turned into milliseconds, since a tempo change may stand in any of them.
constexpr int kChannels = 16;
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;
constexpr std::int64_t kDefaultTempo = 500'000;  // microseconds per quarter note

// Does no bounds check: the caller must know that `count` bytes exist from `at`. The bytes 01 E0
// give 480.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// RIFF sizes have their low byte first, unlike the numbers inside the MIDI data, so the two
// readers are not interchangeable.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Reads one track's events; the channels' bank and program state carries across
// tracks, as the tracks play together.
class TrackReader {
  public:
    TrackReader(std::string_view track, std::map<std::int64_t, std::int64_t>& tempos,
                std::set<MidiInstrument>& instruments, std::uint16_t& defaultChannels,
                std::array<int, kChannels>& banks, std::uint16_t& programmed)
        : track_(track),
          tempos_(tempos),
          instruments_(instruments),
          defaultChannels_(defaultChannels),
          banks_(banks),
          programmed_(programmed) {}

    // The track's last tick, or nothing when it is broken.
    std::optional<std::int64_t> read() {
        std::int64_t tick = 0;
        // Zero means that no running status is in force; a real status byte is at least 0x80.
        int status = 0;
        while (at_ < track_.size()) {
            const std::optional<std::uint32_t> delta = number();
            // A delta time must be followed by an event, so a track that stops right after one is
            // broken.
            if (!delta || at_ >= track_.size()) return std::nullopt;
            tick += *delta;
            int byte = static_cast<unsigned char>(track_[at_]);
            // A byte below 0x80 is left unread here: it is the first data byte of an event that
            // reuses the previous status.
            if (byte >= 0x80) {
                ++at_;
                status = byte;
            } else if (status == 0) {
                return std::nullopt;  // data byte with no running status to use
            }
            if (status == 0xFF) {
                if (!meta(tick)) return std::nullopt;
                // Meta and system-exclusive events cancel running status, so the next event must
                // bring its own status byte.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                const std::optional<std::uint32_t> size = number();
                if (!size || !skip(*size)) return std::nullopt;
                status = 0;
            } else if (status >= 0xF0 || !channelEvent(status)) {
                return std::nullopt;
            }
        }
        return tick;
    }

  private:
    // Seven bits per byte, high bits first, with the top bit set on all but the last byte: 83 60
    // gives 3 * 128 + 96 = 480. A fourth byte that still asks for more is refused, which keeps the
    // value within 28 bits.
    std::optional<std::uint32_t> number() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && at_ < track_.size(); ++i) {
            const auto byte = static_cast<unsigned char>(track_[at_++]);
            value = (value << 7) | (byte & 0x7F);
            if (byte < 0x80) return value;
        }
        return std::nullopt;
    }

    bool skip(std::uint32_t count) {
        // Compares with what is left instead of adding to `at_`, so a huge count cannot wrap
        // round; `at_` never passes the track's end.
        if (count > track_.size() - at_) return false;
        at_ += count;
        return true;
    }

    bool meta(std::int64_t tick) {
        if (at_ >= track_.size()) return false;
        const auto type = static_cast<unsigned char>(track_[at_++]);
        const std::optional<std::uint32_t> size = number();
        if (!size || *size > track_.size() - at_) return false;
        // Keyed by tick, so the map sorts changes from different tracks by time, and a later-read
        // change at the same tick replaces the earlier. The bytes 07 A1 20 give 500000.
        if (type == 0x51 && *size == 3) tempos_[tick] = bigEndian(track_, at_, 3);
        at_ += *size;
        return true;
    }

    bool channelEvent(int status) {
        const int kind = status & 0xF0;
        const int channel = status & 0x0F;
        // Program change and channel pressure carry one data byte, the other channel events two.
        const std::uint32_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (dataBytes > track_.size() - at_) return false;
        const int first = static_cast<unsigned char>(track_[at_]);
        const int second = dataBytes == 2 ? static_cast<unsigned char>(track_[at_ + 1]) : 0;
        at_ += dataBytes;
        const auto bit = static_cast<std::uint16_t>(1u << channel);
        // A bank select by itself picks no instrument: it is remembered until a program change, or
        // a first note without one, reads it.
        if (kind == 0xB0 && first == 0) banks_[static_cast<std::size_t>(channel)] = second;
        if (kind == 0xC0) {
            programmed_ |= bit;
            instruments_.insert(instrumentOf(channel, first));
        }
        // A note-on with velocity 0 is a note-off, so it does not count as sounding.
        if (kind == 0x90 && second > 0 && !(programmed_ & bit) && !(defaultChannels_ & bit)) {
            defaultChannels_ |= bit;
            instruments_.insert(instrumentOf(channel, 0));
        }
        return true;
    }

    // The drum channel is put in the drum bank whatever bank it selected.
    MidiInstrument instrumentOf(int channel, int program) const {
        if (channel == kDrumChannel) return {kDrumBank, program};
        return {banks_[static_cast<std::size_t>(channel)], program};
    }

    std::string_view track_;
    std::size_t at_ = 0;
    std::map<std::int64_t, std::int64_t>& tempos_;
    std::set<MidiInstrument>& instruments_;
    std::uint16_t& defaultChannels_;
    std::array<int, kChannels>& banks_;
    std::uint16_t& programmed_;
};

Millis ticksToMillis(std::int64_t endTick, int division,
                     const std::map<std::int64_t, std::int64_t>& tempos) {
    if (division & 0x8000) {
        // SMPTE time: frames per second times ticks per frame.
        const int framesPerSecond = -static_cast<signed char>(division >> 8);
        // For a division of 0xE728, the high byte is -25 and the low byte 40: 1000 ticks per
        // second, whatever the tempo map says.
        const int ticksPerSecond = framesPerSecond * (division & 0xFF);
        return ticksPerSecond > 0 ? endTick * 1000 / ticksPerSecond : 0;
    }
    if (division == 0) return 0;
    std::int64_t micros = 0, tick = 0, tempo = kDefaultTempo;
    // Adds up the stretches between tempo changes. With 480 ticks per quarter note, a change to
    // 250000 at tick 960 and the end at 1920, the sum is 1000000 + 500000 microseconds, or 1500
    // ms.
    for (const auto& [at, next] : tempos) {
        if (at >= endTick) break;
        micros += (at - tick) * tempo / division;
        tick = at;
        tempo = next;
    }
    micros += (endTick - tick) * tempo / division;
    return micros / 1000;
}

}  // namespace

// The result points into `file`, so those bytes must outlive it. A data chunk that claims more
// than the file holds is cut to what is there.
std::string_view standardMidiBytes(std::string_view file) {
    if (file.starts_with("MThd")) return file;
    if (file.size() < 12 || !file.starts_with("RIFF") || file.substr(8, 4) != "RMID") return {};
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = littleEndian32(file, at + 4);
        if (file.substr(at, 4) == "data")
            return file.substr(at + 8, std::min<std::size_t>(size, file.size() - at - 8));
        // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return {};
}

std::optional<MidiSummary> readMidiSummary(std::string_view smf) {
    // Fourteen bytes are the 8-byte chunk head and the 6-byte header body, so the fixed offsets
    // read below are in range.
    if (smf.size() < 14 || !smf.starts_with("MThd")) return std::nullopt;
    const std::uint32_t headerSize = bigEndian(smf, 4, 4);
    if (headerSize < 6 || headerSize > smf.size() - 8) return std::nullopt;
    const auto trackCount = bigEndian(smf, 10, 2);
    const auto division = static_cast<int>(bigEndian(smf, 12, 2));
    if (trackCount == 0) return std::nullopt;

    std::map<std::int64_t, std::int64_t> tempos;
    std::set<MidiInstrument> instruments;
    MidiSummary summary;
    std::array<int, kChannels> banks{};
    std::uint16_t programmed = 0;
    std::int64_t endTick = 0;
    // Starts after the header's declared size, so a header longer than 6 bytes is stepped over
    // whole.
    std::size_t at = 8 + headerSize;
    // Only track chunks count towards the total; whatever follows the last one is not looked at.
    for (std::uint32_t tracksRead = 0; tracksRead < trackCount;) {
        if (at + 8 > smf.size()) return std::nullopt;
        const std::string_view id = smf.substr(at, 4);
        const std::uint32_t size = bigEndian(smf, at + 4, 4);
        if (size > smf.size() - at - 8) return std::nullopt;
        const std::string_view body = smf.substr(at + 8, size);
        at += 8 + size;
        if (id != "MTrk") continue;  // an unknown chunk is skipped, as the format allows
        ++tracksRead;
        TrackReader reader(body, tempos, instruments, summary.defaultChannels, banks, programmed);
        const std::optional<std::int64_t> last = reader.read();
        if (!last) return std::nullopt;
        // Tracks run side by side from tick 0, so the longest sets the end; their lengths are not
        // added.
        endTick = std::max(endTick, *last);
    }
    summary.length = ticksToMillis(endTick, division, tempos);
    summary.instruments.assign(instruments.begin(), instruments.end());
    return summary;
}

}  // namespace platform

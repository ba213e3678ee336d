// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_midi.h"

#include <algorithm>
#include <tuple>

namespace demo {

namespace {

// Turns a score into the bytes of a MIDI file. encodeMidi first gathers events with absolute
// ticks, part by part, then sorts them by time and writes them in one pass, each preceded by its
// distance from the one before. The track is built on its own because its length has to stand in
// front of it in the file.
struct Event {
    int tick;
    int order;  // at one tick: set-up first, then note-offs, then note-ons
    int sequence;
    std::vector<std::uint8_t> bytes;
};

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Seven bits a byte, high group first, with the top bit set on all but the last: 200 becomes 0x81
// 0x48. The do loop makes 0 one byte, and five groups hold any 32-bit value.
void putVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count-- > 1) out.push_back(groups[count] | 0x80);
    out.push_back(groups[0]);
}

// Parts 0 to 8 keep their index and 9 to 14 become 10 to 15. A sixteenth part would get 16, which
// does not fit the four channel bits.
int channelOf(std::size_t partIndex) {
    int channel = static_cast<int>(partIndex);
    return channel >= 9 ? channel + 1 : channel;
}

}  // namespace

std::vector<std::uint8_t> encodeMidi(const Score& score) {
    std::vector<Event> events;
    auto add = [&](int tick, int order, std::vector<std::uint8_t> bytes) {
        // std::sort is not stable; the running number keeps events of equal tick and order as they
        // were added.
        events.push_back({tick, order, static_cast<int>(events.size()), std::move(bytes)});
    };

    // Tempo 120 gives 500000. The event has three bytes for it, so a tempo below 4 would overflow.
    const std::uint32_t microsPerBeat = static_cast<std::uint32_t>(60000000 / score.tempo);
    add(0, 0,
        {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsPerBeat >> 16),
         static_cast<std::uint8_t>(microsPerBeat >> 8), static_cast<std::uint8_t>(microsPerBeat)});
    // The meter's lower number is stored as a power of two: 2 means quarters.
    add(0, 0, {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(score.beatsPerBar), 2, 24, 8});

    for (std::size_t i = 0; i < score.parts.size(); ++i) {
        const ScorePart& part = score.parts[i];
        auto channel = static_cast<std::uint8_t>(channelOf(i));
        add(0, 0,
            {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(part.program)});
        add(0, 0,
            {static_cast<std::uint8_t>(0xB0 | channel), 7, static_cast<std::uint8_t>(part.volume)});
        add(0, 0,
            {static_cast<std::uint8_t>(0xB0 | channel), 10, static_cast<std::uint8_t>(part.pan)});
        add(0, 0, {static_cast<std::uint8_t>(0xB0 | channel), 91, 40});  // a little room
        for (const ScoreNote& note : part.notes) {
            auto key = static_cast<std::uint8_t>(note.key);
            add(note.start, 2,
                {static_cast<std::uint8_t>(0x90 | channel), key,
                 static_cast<std::uint8_t>(note.velocity)});
            // A note never rings past the loop point, so the file restarts cleanly.
            int end = std::min(note.start + note.length, score.lengthTicks);
            // Note-offs sort before note-ons, so a repeated key is released before it sounds again
            // and not silenced by the old note's end.
            add(end, 1, {static_cast<std::uint8_t>(0x80 | channel), key, 0});
        }
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order, a.sequence) < std::tie(b.tick, b.order, b.sequence);
    });

    std::vector<std::uint8_t> track;
    int now = 0;
    for (const Event& event : events) {
        putVariableLength(track, static_cast<std::uint32_t>(event.tick - now));
        now = event.tick;
        track.insert(track.end(), event.bytes.begin(), event.bytes.end());
    }
    // The end mark waits until lengthTicks, so silence at the end remains part of the loop.
    putVariableLength(track, static_cast<std::uint32_t>(score.lengthTicks - now));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
    putBigEndian(file, 6, 4);
    putBigEndian(file, 0, 2);  // format 0
    putBigEndian(file, 1, 2);  // one track
    putBigEndian(file, kTicksPerBeat, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace demo

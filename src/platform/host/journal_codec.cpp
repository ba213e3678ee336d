// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's bytes (platform/core/compact_bytes.h), times and choice lengths as
// differences from the one before.
#include <cstdint>
#include <type_traits>

#include "platform/core/compact_bytes.h"
#include "platform/host/play_journal.h"

namespace platform {
namespace {

// Turns a JournalRecord into bytes and back. EncodeJournal writes the origin's answers, the wakes
// and then the choices, each list led by its count, and DecodeJournal must read the same fields in
// the same order, as the bytes carry no field names. Each input starts with its number from this
// enum, so a change to the order here changes what bytes already written mean. A bad value either
// ends decoding at once or spoils the reader, which stops the loops and is caught by the check at
// the end.
enum class InputKind : std::uint8_t { Move, Button, Wheel, Key, Text, Drop, Quit };

using Writer = CompactWriter;
using Reader = CompactReader;

void writeInput(Writer& out, const QueuedInput& input) {
    // The last branch takes whatever type the ones before it did not name and writes it as Quit,
    // so a new kind of input needs its own branch here as well as a case in readInput.
    std::visit(
        [&out](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, queued::MouseMove>) {
                out.number(static_cast<int>(InputKind::Move));
                out.point(e.point);
            } else if constexpr (std::is_same_v<Event, queued::MouseButtonChange>) {
                out.number(static_cast<int>(InputKind::Button));
                out.number(static_cast<std::uint64_t>(e.button));
                out.flag(e.pressed);
                out.point(e.point);
            } else if constexpr (std::is_same_v<Event, queued::MouseWheel>) {
                out.number(static_cast<int>(InputKind::Wheel));
                out.flag(e.up);
                out.point(e.point);
            } else if constexpr (std::is_same_v<Event, queued::KeyChange>) {
                out.number(static_cast<int>(InputKind::Key));
                out.number(static_cast<std::uint64_t>(e.key));
                out.flag(e.pressed);
                out.flag(e.repeat);
            } else if constexpr (std::is_same_v<Event, TextEvent>) {
                out.number(static_cast<int>(InputKind::Text));
                out.text(e.utf8);
                out.flag(e.composing);
                out.signedNumber(e.cursor);
            } else if constexpr (std::is_same_v<Event, queued::FileDrop>) {
                out.number(static_cast<int>(InputKind::Drop));
                out.point(e.point);
                out.number(e.paths.size());
                for (const std::string& path : e.paths) out.text(path);
            } else {
                out.number(static_cast<int>(InputKind::Quit));
            }
        },
        input);
}

QueuedInput readInput(Reader& in) {
    switch (static_cast<InputKind>(in.number())) {
        case InputKind::Move:
            return queued::MouseMove{in.point()};
        case InputKind::Button: {
            const std::uint64_t button = in.number();
            // Middle is the highest button number accepted. A larger one is still put in the event
            // returned, but with the reader spoiled DecodeJournal throws the whole record away.
            if (button > static_cast<std::uint64_t>(MouseButton::Middle)) in.spoil();
            const bool pressed = in.flag();
            return queued::MouseButtonChange{static_cast<MouseButton>(button), pressed, in.point()};
        }
        case InputKind::Wheel: {
            const bool up = in.flag();
            return queued::MouseWheel{up, in.point()};
        }
        case InputKind::Key: {
            const auto key = static_cast<Key>(in.number());
            const bool pressed = in.flag();
            return queued::KeyChange{key, pressed, in.flag()};
        }
        case InputKind::Text: {
            std::string utf8 = in.text();
            const bool composing = in.flag();
            return TextEvent{std::move(utf8), composing, in.small(INT32_MIN, INT32_MAX)};
        }
        case InputKind::Drop: {
            queued::FileDrop drop{in.point(), {}};
            // The count comes from the bytes, so ok() is asked before each path: the first failed
            // read ends the loop instead of filling the list with the rest of the count.
            for (std::size_t n = in.count(); n > 0 && in.ok(); --n) drop.paths.push_back(in.text());
            return drop;
        }
        case InputKind::Quit:
            return queued::QuitRequest{};
    }
    in.spoil();  // an unknown kind: no reading goes on from here
    return queued::QuitRequest{};
}

void writeAnswers(Writer& out, const std::vector<std::int64_t>& answers) {
    out.number(answers.size());
    for (const std::int64_t answer : answers) out.signedNumber(answer);
}

void readAnswers(Reader& in, std::vector<std::int64_t>& answers) {
    for (std::size_t n = in.count(); n > 0 && in.ok(); --n) answers.push_back(in.signedNumber());
}

}  // namespace

std::string EncodeJournal(const JournalRecord& record) {
    Writer out;
    writeAnswers(out, record.originAnswers);
    out.number(record.wakes.size());
    Millis time = 0;
    for (const JournalWake& wake : record.wakes) {
        // Times must not fall from one wake to the next: wakes at 100, 250 and 250 are written as
        // 100, 150 and 0, while a step back would wrap to a huge unsigned number that
        // DecodeJournal refuses.
        out.number(static_cast<std::uint64_t>(wake.time - time));
        time = wake.time;
        out.number(wake.inputs.size());
        for (const QueuedInput& input : wake.inputs) writeInput(out, input);
        out.number(wake.handOvers.size());
        for (const JournalWake::HandOver& handOver : wake.handOvers) {
            out.number(handOver.targetId);
            out.number(handOver.message.id);
            out.signedNumber(handOver.message.param1);
            out.signedNumber(handOver.message.param2);
        }
        writeAnswers(out, wake.answers);
    }
    out.number(record.choices.size());
    std::size_t length = 0;
    for (const JournalChoice& choice : record.choices) {
        // Lengths must not fall either: choices at 3, 7 and 12 are written as 3, 4 and 5.
        out.number(choice.length - length);
        length = choice.length;
        out.signedNumber(choice.key);
    }
    return out.take();
}

std::optional<JournalRecord> DecodeJournal(std::string_view bytes) {
    Reader in(bytes);
    JournalRecord record;
    readAnswers(in, record.originAnswers);
    Millis time = 0;
    for (std::size_t wakes = in.count(); wakes > 0 && in.ok(); --wakes) {
        JournalWake wake;
        const std::uint64_t step = in.number();
        // Checked before adding, so the sum cannot overflow. time starts at 0 and only grows,
        // which keeps the right side from going negative: at time 100 the largest step taken is
        // INT64_MAX - 100.
        if (step > static_cast<std::uint64_t>(INT64_MAX - time)) return std::nullopt;
        time += static_cast<Millis>(step);
        wake.time = time;
        for (std::size_t n = in.count(); n > 0 && in.ok(); --n)
            wake.inputs.push_back(readInput(in));
        for (std::size_t n = in.count(); n > 0 && in.ok(); --n) {
            JournalWake::HandOver handOver;
            handOver.targetId = in.number();
            const std::uint64_t id = in.number();
            // An id that needs more than 32 bits refuses the journal here, before the cast to
            // MessageId could cut it to another message's id.
            if (id > UINT32_MAX) return std::nullopt;
            handOver.message.id = static_cast<MessageId>(id);
            handOver.message.param1 = static_cast<std::intptr_t>(in.signedNumber());
            handOver.message.param2 = static_cast<std::intptr_t>(in.signedNumber());
            wake.handOvers.push_back(handOver);
        }
        readAnswers(in, wake.answers);
        record.wakes.push_back(std::move(wake));
    }
    std::size_t length = 0;
    for (std::size_t n = in.count(); n > 0 && in.ok(); --n) {
        const std::uint64_t step = in.number();
        // Keeps each choice within the wakes, which is why they have to be read first. length
        // never exceeds the number of wakes, so the subtraction cannot wrap: with 10 wakes and
        // length at 7, a step of 3 is taken and a step of 4 is refused.
        if (step > record.wakes.size() - length) return std::nullopt;
        length += static_cast<std::size_t>(step);
        record.choices.push_back({length, in.signedNumber()});
    }
    // Reads that failed further up only marked the reader, and a partly read wake may already be
    // in the record, so nothing is handed out before this check. Bytes left over after the last
    // choice also refuse the journal.
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return record;
}

}  // namespace platform

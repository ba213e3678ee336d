// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's bytes: unsigned numbers as little-endian base-128 groups, signed ones
// zig-zagged into them, times and choice lengths as differences from the one before.
#include <cstdint>
#include <type_traits>

#include "platform/host/play_journal.h"

namespace platform {
namespace {

enum class InputKind : std::uint8_t { Move, Button, Wheel, Key, Text, Drop, Quit };

class Writer {
  public:
    void number(std::uint64_t value) {
        while (value >= 0x80) {
            bytes_.push_back(static_cast<char>(value | 0x80));
            value >>= 7;
        }
        bytes_.push_back(static_cast<char>(value));
    }
    void signedNumber(std::int64_t value) {
        number((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }
    void flag(bool value) { number(value ? 1 : 0); }
    void point(Point p) {
        signedNumber(p.x);
        signedNumber(p.y);
    }
    void text(const std::string& s) {
        number(s.size());
        bytes_ += s;
    }
    std::string take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::uint64_t number() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == bytes_.size()) return fail();
            const auto byte = static_cast<unsigned char>(bytes_[at_++]);
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        return fail();
    }
    std::int64_t signedNumber() {
        const std::uint64_t raw = number();
        return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
    }
    bool flag() {
        const std::uint64_t value = number();
        if (value > 1) fail();
        return value == 1;
    }
    int small() {
        const std::int64_t value = signedNumber();
        if (value < INT32_MIN || value > INT32_MAX) fail();
        return static_cast<int>(value);
    }
    Point point() {
        const int x = small();
        return {x, small()};
    }
    // A count of things each at least one byte long: never more than the bytes left.
    std::size_t count() {
        const std::uint64_t n = number();
        if (n > bytes_.size() - at_) return fail();
        return static_cast<std::size_t>(n);
    }
    std::string text() {
        const std::size_t n = count();
        if (!ok_) return {};
        std::string s(bytes_.substr(at_, n));
        at_ += n;
        return s;
    }

    // What was read makes no sense: the whole record is refused.
    void spoil() { fail(); }

  private:
    std::uint64_t fail() {
        ok_ = false;
        at_ = bytes_.size();
        return 0;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void writeInput(Writer& out, const QueuedInput& input) {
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
            if (button > static_cast<std::uint64_t>(MouseButton::Middle)) in.spoil();
            const bool pressed = in.flag();
            return queued::MouseButtonChange{static_cast<MouseButton>(button), pressed,
                                             in.point()};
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
            return TextEvent{std::move(utf8), composing, in.small()};
        }
        case InputKind::Drop: {
            queued::FileDrop drop{in.point(), {}};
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
        if (step > static_cast<std::uint64_t>(INT64_MAX - time)) return std::nullopt;
        time += static_cast<Millis>(step);
        wake.time = time;
        for (std::size_t n = in.count(); n > 0 && in.ok(); --n) wake.inputs.push_back(readInput(in));
        for (std::size_t n = in.count(); n > 0 && in.ok(); --n) {
            JournalWake::HandOver handOver;
            handOver.targetId = in.number();
            const std::uint64_t id = in.number();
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
        if (step > record.wakes.size() - length) return std::nullopt;
        length += static_cast<std::size_t>(step);
        record.choices.push_back({length, in.signedNumber()});
    }
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return record;
}

}  // namespace platform

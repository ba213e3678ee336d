#pragma once

#include <cstdint>

namespace platform {

// Milliseconds on a Clock's time line.
using Millis = std::int64_t;

using MessageId = std::uint32_t;
using TimerId = std::uint32_t;

// Ids below this are reserved for the platform's own messages; a program numbers
// its messages from here on (its first one is kFirstProgramMessage + 0).
constexpr MessageId kFirstProgramMessage = 1024;

// A posted message: an id and two parameters whose meaning the id defines.
struct Message {
    MessageId id = 0;
    std::intptr_t param1 = 0;
    std::intptr_t param2 = 0;
    friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace platform

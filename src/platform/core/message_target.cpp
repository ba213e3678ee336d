// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/message_target.h"

#include "platform/core/event_loop.h"

namespace platform {

// Passes each request on to the loop together with this target, which attaches itself on
// construction, keeps the id it is given and detaches on destruction. The base onMessage tells the
// loop that nobody handled the message.
MessageTarget::MessageTarget(EventLoop& loop) : loop_(loop), id_(loop.attach(*this)) {}

MessageTarget::~MessageTarget() {
    loop_.detach(*this);
}

void MessageTarget::post(MessageId id, std::intptr_t param1, std::intptr_t param2) {
    loop_.post(*this, Message{id, param1, param2});
}

void MessageTarget::onMessage(const Message&) {
    loop_.noteUnhandledMessage();
}

void MessageTarget::setTimer(TimerId id, Millis period) {
    loop_.setTimer(*this, id, period);
}

void MessageTarget::killTimer(TimerId id) {
    loop_.killTimer(*this, id);
}

}  // namespace platform

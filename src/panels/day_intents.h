// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "script/script_host.h"

// What the player did on a panel of the day, told to the day flow. A panel decodes its
// click or key into one of these and leaves the rest to the flow: the game state, the
// script cursor, the next panels to show and the message that moves the day on. The
// panel then only draws what it is told.
class DayIntents {
  public:
    virtual ~DayIntents() = default;

    // A free plate of the select window: the character's scene shows around it.
    virtual void PlateChosen(int character) = 0;
    // The character scene's go: the meeting with the current character is announced.
    virtual void MeetingChosen() = 0;
    // The character scene's back: the choice scene shows again, nobody current.
    virtual void MeetingDeclined() = 0;
    // The announcement card's confirm: the day goes on by the card's phase.
    virtual void AnnouncementConfirmed() = 0;
    // A row of the topic list or a way of leaving: the message window goes on after the
    // chosen segment's header.
    virtual void TopicChosen(LinePosition segment) = 0;
    virtual void LeaveChosen(LinePosition segment) = 0;
    // The pager's confirm: the doorbell scenes go on with their next line.
    virtual void PagerConfirmed() = 0;
    // An answer bar ("00", "01" or "02") and the date ticket's button: the script that
    // asked goes on.
    virtual void AnswerChosen(const std::string& code) = 0;
    virtual void TicketConfirmed() = 0;
};

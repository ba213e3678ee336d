// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/day_intents.h"

class CPictDoc;
class PanelStage;
struct CharacterRecord;

// The day flow's side of the panels: what comes after the player picked a plate, went
// to a meeting, confirmed an announcement, chose a topic or a way of leaving, read the
// pager, or answered the script. Each answer hides and shows the panels in the order
// the scene needs, moves the game state and the script cursor, and posts
// WM_ADVANCE_FLOW where the day goes on (WM_RESUME_SCRIPT where the script does); the
// phases themselves run in DayFlow.
class DayChoices final : public DayIntents {
  public:
    // The stage outlives the choices.
    explicit DayChoices(PanelStage& stage);

    void PlateChosen(int character) override;
    void MeetingChosen() override;
    void MeetingDeclined() override;
    void AnnouncementConfirmed() override;
    void TopicChosen(LinePosition segment) override;
    void LeaveChosen(LinePosition segment) override;
    void PagerConfirmed() override;
    void AnswerChosen(const std::string& code) override;
    void TicketConfirmed() override;

  private:
    // The confirms of the announcement card, by the phase it announced.
    void MeetingOrDateAnnounced();
    void MonologueAnnounced();
    void EveningAnnounced();
    void MidnightAnnounced();
    void MorningAnnounced();
    void HideCharacterScene();

    // The current character's record; null when no character 0..11 is current.
    CharacterRecord* CurrentRecord();

    PanelStage& stage_;
};

#pragma once

#include <array>
#include <string>

#include "panels/panel_base.h"

// The answer window: the three answers of a script's question.
class CAnswerDlg final : public CPanelDlg {
  public:
    explicit CAnswerDlg(const PanelContext& context);

    // The scripts' one result register: "00", "01" or "02" as the player answered or
    // a test command found. Nothing clears it.
    std::string answerCode;
    // The three answers of the question asked last.
    std::array<std::string, 3> choices;
};

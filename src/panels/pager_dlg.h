// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "panels/panel_base.h"
#include "state/line_list.h"

// The pager: the evening's messages from the current character, one at a time beside
// her portrait, name plate and the date, paged with two arrow keys. Its button (or
// Enter) ends the pager step and the day goes on.
//
// Surface: the skin below the shown rows.
class CPagerDlg final : public CPanelDlg {
  public:
    // The controls as PressedControl() names them.
    static constexpr int kUpArrow = 1;
    static constexpr int kDownArrow = 2;
    static constexpr int kConfirm = 3;

    explicit CPagerDlg(const PanelContext& context);

    // The current character's script and the header line of the messages' segment;
    // the list is not owned and must outlive the pager step.
    void SetScript(LineList& lines, LinePosition header);
    // Shows the pager's background picture and collects the segment's lines up to its
    // "□ＥＸＴ" line (or the end of the list) as the messages, the first one shown.
    // The caller shows the window.
    void Refresh() override;
    // Ends the pager step: the day flow goes on from its saved line.
    void OnOK() override;

    const std::vector<std::string>& Messages() const { return messages_; }
    // 0-based index of the message shown.
    int MessageIndex() const { return messageIndex_; }
    // The messages as a saved play's day start found them (no script to read on).
    void RestoreShown(std::vector<std::string> messages, int index);
    // kUpArrow, kDownArrow or kConfirm while held, -1 otherwise.
    int PressedControl() const { return pressedControl_; }

  private:
    bool HasPrevious() const { return messageIndex_ > 0; }
    bool HasNext() const { return messageIndex_ + 1 < static_cast<int>(messages_.size()); }
    // The control whose hit area holds the point in the current state, or -1.
    int ControlAt(platform::Point point) const;
    bool InArrowShape(int control, platform::Point point) const;
    void DrawControl(int control, bool pressed);
    void Draw();

    void OnLeftButtonDown(const platform::MouseEvent& event) override;
    void OnMouseMove(const platform::MouseEvent& event) override;
    void OnLeftButtonUp(const platform::MouseEvent& event) override;
    void onCaptureLost() override;

    LineList* scriptList_ = nullptr;
    LinePosition scriptPos_ = kFirstLine;
    std::vector<std::string> messages_;
    int messageIndex_ = 0;
    int pressedControl_ = -1;
};

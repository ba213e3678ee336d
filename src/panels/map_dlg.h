// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "panels/panel_base.h"

// The town map: where the current scene takes place. The whole town picture lies below
// the panel's frame on the surface, and the frame's view port shows one cut of it,
// chosen by a grid reference of a column letter and a row number.
class CMapDlg final : public CPanelDlg {
  public:
    explicit CMapDlg(const PanelContext& context);

    // Shows the cut of the town at a grid reference: column "Ａ".."Ｋ", row "０".."１４"
    // (CP932 full-width, compared whole). 1 when drawn; 0, with the picture left as it
    // was, for a text that names no column or row. The skin is loaded by the first call
    // either way. The panel is not shown; callers show it.
    int SetLocation(const std::string& column, const std::string& row);

    // Grid indices of the cut shown; -1 before the first reference that was drawn.
    // The same by grid index, as Column() and Row() answer them.
    int SetLocation(int columnIndex, int rowIndex);
    // No place shown, as before the first SetLocation (a saved play's day start).
    void ForgetLocation() { column_ = row_ = -1; }
    int Column() const { return column_; }
    int Row() const { return row_; }

  private:
    int column_ = -1;
    int row_ = -1;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "panels/panel_base.h"

// The town guide: a picture and a text about a place in town. Display only; everything
// shown is rebuilt by each ShowObject.
class CGuideDlg final : public CPanelDlg {
  public:
    explicit CGuideDlg(const PanelContext& context);

    // Describes the object: its picture from the object-picture archive, and the title
    // and up to three paragraphs of its text "OBJTX" + the name's last three characters
    // + ".sin" from the object-text archive. Nothing of the previous object remains. A
    // name shorter than three characters has no text. The panel is not shown; callers
    // show it.
    void ShowObject(const std::string& pictureName);
    // No object shown, as before the first ShowObject (a saved play's day start).
    void ForgetObject();

    // What the guide shows: the picture's name, and the title and paragraphs of its
    // text (CP932, empty when there is none).
    const std::string& ObjectName() const { return objectName_; }
    const std::string& Title() const { return title_; }
    const std::vector<std::string>& Paragraphs() const { return paragraphs_; }

  private:
    void ReadText(const std::string& pictureName);
    void DrawDescription();

    std::string objectName_;
    std::string title_;
    std::vector<std::string> paragraphs_;
};

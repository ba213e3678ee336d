// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/widgets/widget_button_row.h"
#include "platform/ui/window.h"

namespace platform {

enum class MessageBoxButtons { Ok, YesNo, YesNoCancel };
enum class MessageBoxAnswer { Ok, Yes, No, Cancel };

// A modal box with a caption, a CP932 message (lines broken at "\n") and a row of
// buttons. Enter takes the focused button (the first one at the start), Esc gives
// the answer of backing out: Cancel, else No, else OK. The event loop keeps running
// posted messages and timers while the box waits; input goes only to the box.
class MessageBox final : public Window {
  public:
    MessageBox(Desktop& desktop, std::string_view cp932Caption, std::string_view cp932Text,
               MessageBoxButtons buttons, Window* owner = nullptr);

    // Shows the box centred on the desktop's main window (on the desktop without one)
    // and waits for the answer. When the loop stops before one (quit, or a headless
    // host with nothing left to do) the box answers as Esc would.
    MessageBoxAnswer run();

    // Shows a box, waits, and answers: the common one-line use.
    static MessageBoxAnswer ask(Desktop& desktop, std::string_view cp932Caption,
                                std::string_view cp932Text, MessageBoxButtons buttons,
                                Window* owner = nullptr);

    const std::string& text() const { return text_; }  // CP932
    MessageBoxButtons buttons() const { return kind_; }
    // Answers as a click on that button would; ignored when the box has no such button.
    void choose(MessageBoxAnswer answer);
    MessageBoxAnswer escapeAnswer() const;

  protected:
    void onPaint(const Rect& area) override;
    void onMouse(const MouseEvent& event) override;
    void onKey(const KeyEvent& event) override;

  private:
    MessageBoxButtons kind_;
    std::string text_;
    std::vector<std::string> lines_;
    ButtonRow row_;
    std::optional<MessageBoxAnswer> answer_;
};

}  // namespace platform

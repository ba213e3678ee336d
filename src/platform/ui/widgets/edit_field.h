// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/gfx/text_renderer.h"
#include "platform/ui/widgets/romaji_composer.h"
#include "platform/ui/window.h"

namespace platform {

// A single-line text field inside a dialog. The text is CP932 and never longer than
// the byte limit; typing that does not fit stops before the character that would
// overflow, so a double-byte character is never cut. While it has the focus the
// input method runs, and its composition text is shown at the caret until committed.
// The caret blinks while the field has the focus and shows steadily again at each
// key, so that it is always visible where the player is typing.
// With romaji input on, letters typed while no input method composes are composed
// into kana (RomajiComposer); the letters of an unfinished syllable show at the caret
// like a composition and join the text when settled: at the next key, a click, the
// loss of the focus or commitPending().
class EditField final : public Window {
  public:
    static constexpr Millis kCaretBlinkPeriod = 530;

    EditField(Desktop& desktop, Window& parent, const Rect& frame, std::size_t byteLimit,
              TextStyle style = {FontFace::ProportionalGothic, 12, 0, 0});

    const std::string& text() const { return text_; }
    // Replaces the text, cut to the limit at a character boundary; the caret goes to the end.
    void setText(std::string_view cp932);
    std::size_t byteLimit() const { return limit_; }
    // The caret as a byte offset into text(), always at a character boundary.
    std::size_t caret() const { return caret_; }
    // The input method's uncommitted text (UTF-8), empty when none.
    const std::string& composition() const { return composition_; }
    void setRomajiInput(bool on) { romajiInput_ = on; }
    // The typed letters of an unfinished syllable, empty when none.
    const std::string& pendingRomaji() const { return romaji_.pending(); }
    // Settles the letters of an unfinished syllable into the text.
    void commitPending();
    // Whether the caret is drawn now: only with the focus, and off every other blink.
    bool caretShown() const { return hasFocus() && caretOn_; }

    // Called after every change of the text.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    // Keys the field does not use (Enter, Esc, Tab, Up, Down...) go here, to its dialog.
    void setKeyForwarder(std::function<void(const KeyEvent&)> forward) {
        forward_ = std::move(forward);
    }

    bool wantsTextInput() const override { return true; }
    Rect textInputArea() const override;

  protected:
    void onPaint(const Rect& area) override;
    void onMouse(const MouseEvent& event) override;
    void onKey(const KeyEvent& event) override;
    void onText(const TextEvent& event) override;
    void onFocus(bool focused) override;
    void onTimer(TimerId id) override;

  private:
    void insert(std::string_view cp932);
    // What sits at the caret uncommitted: the input method's text, else romaji letters.
    const std::string& uncommitted() const;
    void changed();
    // Shows the caret and starts its blinking afresh; caretMoved also tells the input
    // method where the caret now is.
    void showCaret();
    void caretMoved();
    std::size_t previousBoundary(std::size_t at) const;
    std::size_t nextBoundary(std::size_t at) const;
    int caretX() const;

    std::size_t limit_;
    TextStyle style_;
    std::string text_;
    std::size_t caret_ = 0;
    std::string composition_;
    bool romajiInput_ = false;
    RomajiComposer romaji_;
    bool caretOn_ = true;
    int scroll_ = 0;  // pixels of text hidden at the left, to keep the caret in view
    std::function<void()> onChange_;
    std::function<void(const KeyEvent&)> forward_;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/window.h"

namespace platform {
class EditField;
}

namespace platform::demo {

// The main frame: fills the desktop and shows a patterned wallpaper. A close
// request goes to `onClose`, which decides whether the program ends.
class DemoFrame final : public Window {
  public:
    DemoFrame(Desktop& desktop, std::function<void()> onClose);

  protected:
    void onPaint(const Rect& area) override;
    bool onCloseRequest() override;

  private:
    std::function<void()> onClose_;
};

// A skinned tool window with three buttons tracked the way the game's panels track
// theirs: press captures, moving off shows the button released, releasing on it
// acts. The buttons recolour the skin.
class ButtonPanel final : public Window {
  public:
    ButtonPanel(Desktop& desktop, Window& owner, Point at);

  protected:
    void onPaint(const Rect& area) override;
    void onMouse(const MouseEvent& event) override;

  private:
    int buttonAt(Point p) const;
    Rect buttonRect(int index) const;
    void redraw();

    Bitmap skin_;  // the composed picture, copied to the window at paint time
    int pressed_ = -1;
    bool pressedShown_ = false;
    int scheme_ = 0;
};

// A skinned tool window with a ball bouncing on a timer, which can be paused.
class AnimationPanel final : public Window {
  public:
    AnimationPanel(Desktop& desktop, Window& owner, Point at);

    bool running() const { return running_; }
    void setRunning(bool running);

  protected:
    void onPaint(const Rect& area) override;
    void onTimer(TimerId id) override;
    void onShow(bool showing) override;

  private:
    void updateTimer(bool shown);

    Point ball_{20, 20};
    Point velocity_{3, 2};
    bool running_ = true;
};

// A tool window with a labelled edit field that takes a name of up to 16 bytes of
// CP932, the game's limit for a player's name.
class NamePanel final : public Window {
  public:
    static constexpr std::size_t kNameBytes = 16;

    NamePanel(Desktop& desktop, Window& owner, Point at);
    ~NamePanel() override;

    EditField& field() { return *field_; }

  protected:
    void onPaint(const Rect& area) override;
    void onActivate(bool active) override;

  private:
    std::unique_ptr<EditField> field_;
};

}  // namespace platform::demo

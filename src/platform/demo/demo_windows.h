#pragma once

#include "platform/ui/window.h"

namespace platform::demo {

// The main frame: fills the desktop and shows a patterned wallpaper. Closing it
// ends the program.
class DemoFrame final : public Window {
  public:
    explicit DemoFrame(Desktop& desktop);

  protected:
    void onPaint(const Rect& area) override;
    bool onCloseRequest() override;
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

// A skinned tool window with a ball bouncing on a timer.
class AnimationPanel final : public Window {
  public:
    AnimationPanel(Desktop& desktop, Window& owner, Point at);

  protected:
    void onPaint(const Rect& area) override;
    void onTimer(TimerId id) override;
    void onShow(bool showing) override;

  private:
    Point ball_{20, 20};
    Point velocity_{3, 2};
};

}  // namespace platform::demo

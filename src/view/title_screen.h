// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/message.h"

class CBindFile;
class CSurface;
class SceneHost;
class ViewOperations;

namespace platform {
class Window;
}

// Everything the title screen reaches; all of it outlives it.
struct TitleLinks {
    // The main view: its timer, repaint and cursor.
    platform::Window& window;
    // The picture and the music.
    ViewOperations& view;
    // Told which background shows.
    SceneHost& host;
    // What the view shows; the title strip is kept below its top 640 x 480 pixels.
    CSurface& screen;
    const CBindFile& backArchive;
    const CBindFile& partsArchive;
};

// The title screen: the title picture with its music, on which the eight captions and
// their texts take turns while nobody clicks, the title alone again after the last.
class TitleScreen {
  public:
    static constexpr platform::TimerId kTimer = 6;

    explicit TitleScreen(const TitleLinks& links) : links_(links) {}

    // Composes the title picture and the strip of captions and texts below it.
    void Draw();
    // The title music, and the captions start after a rest.
    void Start();
    // The title is left for the game: its timer stopped.
    void Leave();
    // A scene reset forgets that the title shows; its timer is the scene's to stop.
    void Forget() { shown_ = false; }
    // On the title timer: the next caption or text, or the title alone.
    void Step();

    bool Shown() const { return shown_; }
    // How far the captions went: 0 at the title alone, then one more per caption or text.
    int StepCount() const { return step_; }

  private:
    TitleLinks links_;
    bool shown_ = false;
    int step_ = 0;
};

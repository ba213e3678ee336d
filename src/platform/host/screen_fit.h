// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/geometry.h"

namespace platform {

// The logical desktop for a window of `output` pixels that fills the screen. It keeps
// the screen's shape and is at least 800 x 600; where the screen allows it is 1362
// wide or more, so that the panels at the desktop's sides stand clear of a 640 x 480
// picture in its middle (a screen a little narrower shows it a little smaller). A
// scale close above a whole number is taken whole (sharp pixels); a screen much
// narrower than 1362 pixels shows the desktop at its own size, unscaled.
Size FittedDesktopSize(Size output);

// Where the desktop's picture lies in a window of `output` pixels: as large as fits
// with its shape kept, centred, with bars on the sides left over. A scale just above a
// whole number is drawn at that whole number, so that each desktop pixel stays an
// even square.
class PictureFit {
  public:
    PictureFit() = default;
    PictureFit(Size desktop, Size output);

    Rect target() const { return target_; }
    // Each desktop pixel is the same whole number of output pixels across and down.
    bool wholeScale() const { return wholeScale_; }
    // The picture covers the output one to one.
    bool unscaled() const { return wholeScale_ && target_.width == desktop_.width; }

    // The desktop point shown at an output pixel; a pixel in the bars gives the
    // nearest point on the desktop's edge.
    Point toDesktop(Point output) const;
    // The output pixels that show a desktop area, rounded outwards.
    Rect toOutput(const Rect& desktopArea) const;

  private:
    Size desktop_;
    Rect target_;
    bool wholeScale_ = true;
};

}  // namespace platform

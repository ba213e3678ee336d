// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// While it lives, the ALSA library writes none of its own error lines: without a sound
// card it would print a screenful while SDL looks for one, where the player needs one
// line saying the game plays silently. Where ALSA is not installed it does nothing.
class QuietAlsa {
  public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
    using SetErrorHandler = int (*)(ErrorHandler);

    void* library_ = nullptr;
    SetErrorHandler setErrorHandler_ = nullptr;
};

}  // namespace platform

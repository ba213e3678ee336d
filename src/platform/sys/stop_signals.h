// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace platform {

// Turns the signals that ask a program to end (TERM from a logout or `kill`, INT from
// Ctrl+C, HUP from a closed terminal) into a call of `stop`, made on a thread of its
// own: the handler only writes a byte into a pipe, which that thread reads. Each
// signal's handler goes back to the default once it has run, so a second one ends a
// program that does not stop. Only one set is installed at a time.
class StopSignals {
  public:
    // Null when the pipe or the thread cannot be made; the signals then keep their
    // default action.
    static std::unique_ptr<StopSignals> install(std::function<void()> stop);
    // Puts the handlers that were there before back and ends the thread.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct State;
    explicit StopSignals(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <thread>

namespace platform {

namespace {

constexpr std::array kStopSignals = {SIGTERM, SIGINT, SIGHUP};
// Written by the destructor: the thread ends without calling stop.
constexpr unsigned char kEndWatch = 0;

// The write end of the installed set's pipe, for the handler; -1 when none is installed.
volatile std::sig_atomic_t signalPipe = -1;

void onStopSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    if (const int fd = signalPipe; fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

struct StopSignals::State {
    std::array<int, 2> pipe{-1, -1};
    std::array<struct sigaction, kStopSignals.size()> previous{};
    std::thread watcher;

    ~State() {
        for (const int fd : pipe)
            if (fd >= 0) ::close(fd);
    }
};

std::unique_ptr<StopSignals> StopSignals::install(std::function<void()> stop) {
    if (signalPipe >= 0) return nullptr;
    auto state = std::make_unique<State>();
    if (::pipe2(state->pipe.data(), O_CLOEXEC) != 0) return nullptr;
    // The handler must never block, whatever the reader does.
    ::fcntl(state->pipe[1], F_SETFL, O_NONBLOCK);
    state->watcher = std::thread([fd = state->pipe[0], stop = std::move(stop)] {
        for (;;) {
            unsigned char byte = kEndWatch;
            const ssize_t got = ::read(fd, &byte, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0 || byte == kEndWatch) return;
            stop();
        }
    });
    signalPipe = state->pipe[1];
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // Calls the program makes meanwhile go on as if nothing had come.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &action, &state->previous[i]);
    return std::unique_ptr<StopSignals>(new StopSignals(std::move(state)));
}

StopSignals::StopSignals(std::unique_ptr<State> state) : state_(std::move(state)) {}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &state_->previous[i], nullptr);
    signalPipe = -1;
    const unsigned char end = kEndWatch;
    [[maybe_unused]] const ssize_t written = ::write(state_->pipe[1], &end, 1);
    state_->watcher.join();
}

}  // namespace platform

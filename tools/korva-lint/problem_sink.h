// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

// Collects the problems found in a data set and prints each as "file:line: message",
// or "file: message" when the problem is not on one line. Messages are UTF-8.
class ProblemSink {
  public:
    explicit ProblemSink(std::ostream& out) : out_(out) {}

    void Report(std::string_view file, int line, std::string_view message);
    void Report(std::string_view file, std::string_view message) { Report(file, 0, message); }

    int Count() const { return count_; }

  private:
    std::ostream& out_;
    int count_ = 0;
};

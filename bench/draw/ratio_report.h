// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Benchmarks measured against a peer in the same run: each check names a benchmark,
// its peer and the largest ratio of their CPU times per iteration it may reach.
// The program's main prints every ratio after the runs and answers 1 when one is over.
struct RatioCheck {
    const char* name;
    const char* peer;
    double limit;
};

// For static registration next to the benchmarks: `const bool x = addRatioCheck(...)`.
bool addRatioCheck(const RatioCheck& check);

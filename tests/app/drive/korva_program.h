// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the real program from a test, as a scenario author runs it from a shell.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

// The demo data set the build made.
inline std::filesystem::path DemoFolder() {
    const char* binaryDir = std::getenv("KORVA_BINARY_DIR");
    return std::filesystem::path(binaryDir ? binaryDir : ".") / "demo";
}

// `s` as one word of a shell command, whatever it holds.
inline std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs korva on the demo with `options` in `folder`, its home in `folder`/home; what it
// printed is kept in out.txt and err.txt there.
inline ProgramRun RunKorva(const std::filesystem::path& folder, const std::string& options) {
    const std::string command = "cd " + ShellQuoted(folder.string()) +
                                " && KORVA_HOME=" + ShellQuoted((folder / "home").string()) + " " +
                                ShellQuoted(KORVA_PROGRAM) + " --data " +
                                ShellQuoted(DemoFolder().string()) + " " + options +
                                " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readBytes(folder / "out.txt"),
            readBytes(folder / "err.txt")};
}

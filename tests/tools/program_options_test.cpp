// SPDX-License-Identifier: GPL-3.0-or-later
// Every program of the project answers --help, --version and an unknown option the same
// way, run as a shell runs it, and its manual page names the options its help names.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>

#include "support/scratch_folder.h"

namespace {

struct Program {
    std::string name;
    std::string path;
    std::string manPage;  // under man/ of the project; empty for a program not installed
};

const Program kPrograms[] = {
    {"korva", KORVA_PROGRAM, "korva.6"},
    {"korva-bind", KORVA_BIND_PROGRAM, "korva-bind.1"},
    {"korva-lint", KORVA_LINT_PROGRAM, "korva-lint.1"},
    {"korva-demo-builder", KORVA_DEMO_BUILDER_PROGRAM, "korva-demo-builder.1"},
    {"platform-demo", PLATFORM_DEMO_PROGRAM, ""},
};

struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};

Answer RunProgram(const Program& program, const std::string& argument) {
    ScratchFolder folder;
    const std::string command = "'" + program.path + "' " + argument + " >'" +
                                (folder / "out").string() + "' 2>'" + (folder / "err").string() +
                                "' </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readBytes(folder / "out"),
            readBytes(folder / "err")};
}

bool IsOptionLetter(char c) {
    return (c >= 'a' && c <= 'z') || c == '-';
}

// The long options a text names: "--name" in the help, "\-\-name" in a manual page.
std::set<std::string> LongOptions(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text.compare(i, 2, "\\-") != 0) plain += text[i];
    std::set<std::string> options;
    std::size_t at = plain.find("--");
    while (at != std::string::npos) {
        std::size_t end = at + 2;
        while (end < plain.size() && IsOptionLetter(plain[end])) ++end;
        if (end > at + 2 && plain[at + 2] != '-') options.insert(plain.substr(at, end - at));
        at = plain.find("--", end);
    }
    return options;
}

// The options part of a help text: korva's also lists the commands of a drive file.
std::string OptionsPart(const std::string& help) {
    return help.substr(0, help.find("\n\n"));
}

TEST(ProgramOptionsTest, HelpVersionAndUnknownOptionsAnswerAlike) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const Answer help = RunProgram(program, "--help");
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with("usage: " + program.name)) << help.out;
        EXPECT_EQ(help.err, "");

        const Answer version = RunProgram(program, "--version");
        EXPECT_EQ(version.status, 0);
        EXPECT_TRUE(version.out.starts_with(program.name + " " KORVA_VERSION "\n")) << version.out;
        EXPECT_NE(version.out.find("GPL-3.0-or-later"), std::string::npos);
        EXPECT_NE(version.out.find("CC-BY-SA-4.0"), std::string::npos);

        const Answer unknown = RunProgram(program, "--frobnicate");
        EXPECT_EQ(unknown.status, 2);
        EXPECT_EQ(unknown.out, "");
        EXPECT_NE(unknown.err.find("unknown option"), std::string::npos) << unknown.err;
        EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos) << unknown.err;
        EXPECT_NE(unknown.err.find("Try '" + program.name + " --help'"), std::string::npos)
            << unknown.err;
    }
}

TEST(ProgramOptionsTest, EachManualPageNamesTheOptionsItsProgramTakes) {
    const char* source = std::getenv("KORVA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const Program& program : kPrograms) {
        if (program.manPage.empty()) continue;
        SCOPED_TRACE(program.manPage);
        const std::string page = readBytes(std::filesystem::path(source) / "man" / program.manPage);
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(LongOptions(page), LongOptions(OptionsPart(RunProgram(program, "--help").out)));
        EXPECT_NE(page.find(".SH EXIT STATUS"), std::string::npos);
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// korva-demo-builder CONTENT_DIR OUT_DIR [--sheet SHEET.png] (or --help, --version)
//
// Builds the demo data set from its sources: every archive under OUT_DIR/BINDDATA and
// the plain files beside it. The set is composed in a sibling folder and renamed into
// place only when complete, so a failed build leaves the previous set as it was.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "demo_output.h"
#include "picture_sheet.h"
#include "resources/bind_writer.h"
#include "tool_options.h"

namespace fs = std::filesystem;

namespace {

// The interface archive is stored with exchanged nibbles so that the reader's
// transform is exercised by every run of the demo.
constexpr std::string_view kNibbleSwappedArchive = "Parts.bid";

constexpr const char* kUsage =
    "usage: korva-demo-builder CONTENT_DIR OUT_DIR [--sheet SHEET.png]\n"
    "  CONTENT_DIR        the demo's sources (content/demo/ of the project)\n"
    "  OUT_DIR            the data set to write; replaced only once it is whole\n"
    "  --sheet SHEET.png  also draw every interface picture on one sheet\n"
    "  --help             show this text\n"
    "  --version          show the version\n";

const ToolOptions kTool{"korva-demo-builder", kUsage, {}, {"--sheet"}};

int fail(const std::string& message) {
    std::fprintf(stderr, "korva-demo-builder: %s\n", message.c_str());
    return 1;
}

bool writeBytes(const fs::path& path, const demo::Bytes& data, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    file.close();
    if (ec || !file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool writeDataSet(const demo::DemoOutput& out, const fs::path& folder, std::string& error) {
    for (const auto& [archive, entries] : out.archives()) {
        std::vector<BindWriterEntry> bindEntries;
        bindEntries.reserve(entries.size());
        for (const auto& entry : entries) bindEntries.push_back({entry.name, entry.data});
        const auto bytes = BuildBindArchive(bindEntries, archive == kNibbleSwappedArchive);
        if (bytes.empty()) {
            error = "cannot build " + archive +
                    " (an entry name is longer than 15 bytes, or it is too large)";
            return false;
        }
        if (!writeBytes(folder / "BINDDATA" / archive, bytes, error)) return false;
    }
    for (const auto& [relativePath, data] : out.files())
        if (!writeBytes(folder / fs::path(relativePath), data, error)) return false;
    return true;
}

// Moves the finished folder over the old data set; the old one is removed only after
// the new one is in place.
bool replaceFolder(const fs::path& built, const fs::path& target, std::string& error) {
    std::error_code ec;
    const fs::path old = fs::path(target).concat(".old");
    fs::remove_all(old, ec);
    const bool hadTarget = fs::exists(target, ec);
    if (hadTarget) fs::rename(target, old, ec);
    if (!ec) fs::rename(built, target, ec);
    if (ec) {
        error = "cannot move the data set into " + target.string() + ": " + ec.message();
        if (hadTarget && !fs::exists(target)) fs::rename(old, target, ec);
        return false;
    }
    fs::remove_all(old, ec);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> answered = AnswerCommonOptions(kTool, args, std::cout, std::cerr))
        return *answered;
    std::vector<std::string_view> positional;
    std::string sheetPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--sheet") {
            positional.push_back(args[i]);
        } else if (i + 1 < args.size()) {
            sheetPath = args[++i];
        } else {
            return RefuseUsage(kTool, "--sheet needs a file", std::cerr);
        }
    }
    if (positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    const fs::path contentDir(positional[0]);
    fs::path outDir = fs::path(positional[1]).lexically_normal();
    if (outDir.filename().empty()) outDir = outDir.parent_path();
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec))
        return fail("no content folder at " + contentDir.string());

    demo::DemoOutput out;
    if (!demo::addScenario(out, contentDir)) return fail("the scenario stage failed");
    if (!demo::addPictures(out, contentDir)) return fail("the picture stage failed");
    if (!demo::addSounds(out, contentDir)) return fail("the sound stage failed");

    std::string error;
    if (!sheetPath.empty() && !demo::writePictureSheet(out, sheetPath, error)) return fail(error);

    const fs::path building = fs::path(outDir).concat(".building");
    fs::remove_all(building, ec);
    if (!writeDataSet(out, building, error) || !replaceFolder(building, outDir, error)) {
        fs::remove_all(building, ec);
        return fail(error);
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace demo {

using Bytes = std::vector<std::uint8_t>;

// Everything the demo builder produces, collected in memory and written at the end
// so that two builds give identical bytes: archives keep their entries in the order
// added, plain files are written under the output folder.
class DemoOutput {
public:
    // archive: the file name under BINDDATA, e.g. "Seen.bid" or "CG03.bid".
    void addEntry(const std::string& archive, const std::string& name, Bytes data);
    // The archive is written even with no entry: the game opens all seventeen (the event
    // pictures of a character the scenario has no pictures of, for one).
    void addArchive(const std::string& archive);
    // relativePath: a path under the data folder with '/' separators, e.g. "midi/Title.mid".
    void addFile(const std::string& relativePath, Bytes data);

    struct Entry {
        std::string name;
        Bytes data;
    };
    const std::map<std::string, std::vector<Entry>>& archives() const { return archives_; }
    const std::map<std::string, Bytes>& files() const { return files_; }

private:
    std::map<std::string, std::vector<Entry>> archives_;
    std::map<std::string, Bytes> files_;
};

// The stages of the builder; each reads its sources under content/demo/.
bool addScenario(DemoOutput& out, const std::filesystem::path& contentDir);  // scripts, OutIn.sin
bool addPictures(DemoOutput& out, const std::filesystem::path& contentDir);  // every .KVC, BACK.BMP
bool addSounds(DemoOutput& out, const std::filesystem::path& contentDir);    // midi/, wave/, voice/

}  // namespace demo

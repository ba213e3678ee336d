// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_output.h"

namespace demo {

// Gathers build results in two maps: archive entries append in call order, duplicates included,
// while a repeated file path replaces its data.
void DemoOutput::addEntry(const std::string& archive, const std::string& name, Bytes data) {
    archives_[archive].push_back({name, std::move(data)});
}

void DemoOutput::addArchive(const std::string& archive) {
    // Indexing alone creates the empty list and leaves existing entries untouched.
    archives_[archive];
}

void DemoOutput::addFile(const std::string& relativePath, Bytes data) {
    files_[relativePath] = std::move(data);
}

}  // namespace demo

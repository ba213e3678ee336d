// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "app/play_saves.h"

// Saves kept in memory: what was saved and loaded, in order, and a summary per path.
// A save stores `next` under its path; with failSaves it fails as a full disk does.
class FakePlaySaves final : public PlaySaves {
  public:
    bool canSave = true;
    bool failSaves = false;
    SaveSummary next;
    std::map<std::filesystem::path, SaveSummary> stored;
    std::vector<std::filesystem::path> saved;
    std::vector<std::filesystem::path> loaded;

    bool CanSaveNow() const override { return canSave; }
    platform::WriteResult Save(const std::filesystem::path& kva) override {
        saved.push_back(kva);
        if (failSaves) return platform::WriteResult::failed("write", ENOSPC);
        stored[kva] = next;
        return platform::WriteResult::done();
    }
    platform::WriteResult Autosave(const std::filesystem::path& kva) override { return Save(kva); }
    bool Load(const std::filesystem::path& kva) override {
        loaded.push_back(kva);
        return stored.contains(kva);
    }
    std::optional<SaveSummary> Summary(const std::filesystem::path& kva) const override {
        const auto found = stored.find(kva);
        if (found == stored.end()) return std::nullopt;
        return found->second;
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sys/name_lookup.h"

#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Resolves a name one component at a time. The whole name is split and vetted before the disk is
// touched, so a refused name costs no lookup. Each component is then searched for in the folder
// the previous one led to, and the first miss ends the search.
bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

// Splits into components, dropping empty and "." ones; nothing if the name
// tries to climb out or is not relative.
std::optional<std::vector<std::string>> relativeComponents(std::string_view name) {
    if (name.empty() || isSeparator(name.front())) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    std::vector<std::string> components;
    std::size_t start = 0;
    // With <=, a trailing separator yields one last empty component, which is dropped: for "a/b/",
    // start runs 0, 2, 4, then 5.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        std::string_view component = name.substr(start, end - start);
        if (component == "..") return std::nullopt;
        // A system call stops at a NUL, so it would see a shorter name than the one checked here.
        if (component.find('\0') != std::string_view::npos) return std::nullopt;
        if (!component.empty() && component != ".") components.emplace_back(component);
        start = end + 1;
    }
    if (components.empty()) return std::nullopt;
    return components;
}

std::optional<fs::path> findEntry(const fs::path& folder, const std::string& component) {
    std::error_code ec;
    fs::path exact = folder / component;
    if (fs::exists(exact, ec)) return exact;

    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Directory order is unspecified, so keeping the smallest match makes the answer
        // repeatable: asked for Cg.bid, CG.bid beats cg.bid.
        if (equalFolded(entry, component) && (!best || entry < *best)) best = entry;
    }
    if (!best) return std::nullopt;
    return folder / *best;
}

}  // namespace

std::optional<fs::path> findNoCase(const fs::path& folder, std::string_view relativeName) {
    std::optional<std::vector<std::string>> components = relativeComponents(relativeName);
    if (!components) return std::nullopt;
    fs::path current = folder;
    for (const std::string& component : *components) {
        std::optional<fs::path> next = findEntry(current, component);
        if (!next) return std::nullopt;
        current = std::move(*next);
    }
    return current;
}

}  // namespace platform

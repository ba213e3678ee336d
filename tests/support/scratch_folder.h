// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// Gives file-based tests a private temporary directory and byte-exact helpers to fill it and read
// it back. A ScratchFolder makes its directory on construction and deletes the whole tree when it
// goes out of scope, so paths taken from it are good only while it lives. Its write goes through
// writeBytes, which makes parent folders first and replaces a file already there.
inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh empty folder for one test, removed again afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korva-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the real name.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    // Writes `bytes` to `name` inside the folder, making its folders; answers the path.
    std::string write(const std::filesystem::path& name, std::string_view bytes) const {
        writeBytes(path_ / name, bytes);
        return (path_ / name).string();
    }

  private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What the fuzz targets share. Readers that take a path get their input written into
// one scratch folder per process, which is removed when the process ends.
namespace fuzz {

std::string_view AsText(const std::uint8_t* data, std::size_t size);

// The process's own folder for the files the readers open.
const std::filesystem::path& ScratchPath();

// Writes bytes to name in the scratch folder and answers the file's path.
std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes);

// Writes an archive holding one entry into the scratch folder and answers its path.
std::filesystem::path WriteOneEntryArchive(std::string_view fileName, std::string_view entryName,
                                           std::string_view bytes);

// A reader broke a promise it makes about its result: stop here so the fuzzer keeps
// the input, as it does for a crash.
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzz

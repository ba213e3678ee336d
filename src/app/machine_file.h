// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/sys/write_result.h"
#include "state/character_record.h"

// What the machine keeps across all plays: the player's names, the saved game last
// used, the music mode and every event picture ever shown.
//
// The file starts with four CR LF text lines ("VELNOR", the last file, the surname and
// the given name), followed by the music mode (32-bit little-endian) and the picture
// flags of slots 0..11: 20 bytes each for the first series, then 8 bytes each for the
// second. The names are CP932; the last file is a path in the file system's own bytes.
struct MachineRecord {
    std::string lastFile;
    std::string surname;
    std::string givenName;
    std::int32_t bgmMode = 2;  // 0 off, 1 wave files, 2 MIDI files
    std::array<FirstSeriesFlags, kCharacterCount> seenFirstSeriesFlags{};
    std::array<SecondSeriesFlags, kCharacterCount> seenSecondSeriesFlags{};
};

// Why a machine file was not taken: there is none (a first run makes one), one is there
// but cannot be read (anything but a regular file, no permission: it must be left
// alone, or the player's names and pictures would be lost), or it is damaged.
struct MachineFileFailure {
    enum class Kind { Missing, Unreadable, Damaged };
    Kind kind = Kind::Missing;
    int errorNumber = 0;  // for an unreadable file: errno, 0 when it is no regular file
};

// Reads and checks the machine file. A missing or unreadable file, a wrong first line,
// a short file or a picture flag other than 1 or 0xFF answers false, with the failure
// when asked, and leaves record unchanged. On success every field is filled, except
// that lastFile is taken only when record's lastFile is empty (a saved game named on
// the command line wins); a music mode other than 0, 1 or 2 becomes the default, 2.
bool ReadMachineFile(const std::filesystem::path& path, MachineRecord& record,
                     MachineFileFailure* failure = nullptr);

// Writes the file from record, replacing any old one in a single step so that a crash
// never leaves half a file; creates the folder first. A failure says why (errno holds
// it as well), with the old file left whole, when it cannot be written or would not
// read back as written (a line break in a name or in the last file: EINVAL at the step
// "check").
platform::WriteResult WriteMachineFile(const std::filesystem::path& path,
                                       const MachineRecord& record);

// Every picture not seen: a new player's record.
void MarkNothingSeen(MachineRecord& record);

// The first run: marks every picture not seen and writes the file with "NEW_USER" as
// its last file (record.lastFile itself is kept). The flags are valid even when the
// file cannot be written, so a later write stores a file that reads back.
platform::WriteResult CreateMachineFile(const std::filesystem::path& path, MachineRecord& record);

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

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

// Reads and checks the machine file. A missing file, a wrong first line, a text line
// not ended by CR LF or holding a CR or LF of its own, a short file or a picture flag
// other than 1 or 0xFF answers false and leaves record unchanged. On
// success every field is filled, except that lastFile is taken only when record's
// lastFile is empty (a saved game named on the command line wins).
bool ReadMachineFile(const std::filesystem::path& path, MachineRecord& record);

// Writes the file from record, replacing any old one in a single step so that a crash
// never leaves half a file; creates the folder first. A name or last file holding a
// line break is written as an empty line, so the file always reads back. False when it
// cannot be written.
bool WriteMachineFile(const std::filesystem::path& path, const MachineRecord& record);

// The first run: marks every picture not seen and writes the file with "NEW_USER" as
// its last file (record.lastFile itself is kept). The flags are valid even when the
// file cannot be written, so a later write stores a file that reads back.
bool CreateMachineFile(const std::filesystem::path& path, MachineRecord& record);

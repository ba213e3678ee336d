// SPDX-License-Identifier: GPL-3.0-or-later
// The machine file from any bytes. A file the reader takes is written back as the game
// writes it on exit, and that file must read back the same: what a play read is never
// lost by the next start.

#include "app/machine_file.h"

#include <cstdint>

#include "support/fuzz_support.h"

namespace {

bool SameRecord(const MachineRecord& a, const MachineRecord& b) {
    return a.lastFile == b.lastFile && a.surname == b.surname && a.givenName == b.givenName &&
           a.bgmMode == b.bgmMode && a.seenFirstSeriesFlags == b.seenFirstSeriesFlags &&
           a.seenSecondSeriesFlags == b.seenSecondSeriesFlags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::WriteScratchFile("Korva.dat", fuzz::AsText(data, size));
    MachineRecord record;
    const MachineRecord untouched = record;
    if (!ReadMachineFile(file, record)) {
        if (!SameRecord(record, untouched)) fuzz::Fail("a refused file changed the record");
        return 0;
    }
    const auto written = fuzz::ScratchPath() / "written" / "Korva.dat";
    if (!WriteMachineFile(written, record)) fuzz::Fail("a record read cannot be written");
    MachineRecord again;
    if (!ReadMachineFile(written, again)) fuzz::Fail("the file written from it is refused");
    if (!SameRecord(record, again)) fuzz::Fail("the file written from it reads differently");
    return 0;
}

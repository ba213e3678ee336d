// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/sys/write_result.h"
#include "script/script_host.h"

// What the main view asks of the application object, which outlives it; the scripts
// reach the machine's records through it too.
class ViewApplication : public MachineRecords {
  public:
    // The machine file; see the application for its rules.
    virtual bool ReadMachineFile() = 0;
    virtual platform::WriteResult WriteMachineFile() = 0;
    virtual int BgmMode() const = 0;
    virtual void SetBgmMode(int mode) = 0;
    virtual const std::string& LastFile() const = 0;
    virtual const std::string& GivenName() const = 0;

    // Loads a saved game into the document; false when there is none to load.
    virtual bool LoadGame(const std::string& path) = 0;
    // Repaints the main frame at once.
    virtual void UpdateMainWindow() = 0;
};

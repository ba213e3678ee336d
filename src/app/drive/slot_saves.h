// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/drive/save_fields.h"

class CSlotCommands;

namespace drive {

// The filled slots of the slot panel's folder, read through its saves; none while
// there are no saves to read them (or no slot commands yet).
std::vector<SaveFields> slotSaves(const CSlotCommands* slots);

// Seconds since 1970 as "2027-01-04T09:30:00Z".
std::string utcTimeText(std::int64_t seconds);

}  // namespace drive

// SPDX-License-Identifier: GPL-3.0-or-later
// The select window's availability table ("OutIn.sin") from any bytes, read on every
// day of the calendar by the select window itself and drawn. Like the game, the process
// makes its window once; each reading sets every plate, so nothing of one input stays
// for the next.

#include <cstdint>

#include "panels/select_dlg.h"
#include "support/fuzz_support.h"
#include "support/panel_stage_fake.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakePanelStage stage;
    static CSelectDlg select(stage.Context());
    if (!stage.scenarios.Open(
            fuzz::WriteOneEntryArchive("Seen.bid", "OutIn.sin", fuzz::AsText(data, size)))) {
        fuzz::Fail("the scratch archive does not open");
    }
    for (int day = 0; day < kDayCount; ++day) {
        stage.doc.dayIndex = day;
        select.LoadAvailability();
        for (const int state : select.PlateStates()) {
            if (state != CSelectDlg::kFree && state != CSelectDlg::kBusy &&
                state != CSelectDlg::kAbsent) {
                fuzz::Fail("a plate state the table cannot give");
            }
        }
        select.Refresh();
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// An object text of the town guide ("OBJTX" + number + ".sin") from any bytes, shown
// by the guide itself: title and paragraphs read and wrapped for drawing. Like the
// game, the process makes its guide once; each object rebuilds all it shows.

#include <cstdint>
#include <string>

#include "panels/guide_dlg.h"
#include "support/fuzz_support.h"
#include "support/panel_stage_fake.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakePanelStage stage;
    static CGuideDlg guide(stage.Context());
    if (!stage.objectTexts.Open(
            fuzz::WriteOneEntryArchive("ObjTxt.bid", "OBJTX007.sin", fuzz::AsText(data, size)))) {
        fuzz::Fail("the scratch archive does not open");
    }
    guide.ShowObject("OBJCG007");
    // Only the first 512 bytes are read, and the face has room for three paragraphs.
    std::size_t shown = guide.Title().size();
    for (const std::string& paragraph : guide.Paragraphs()) shown += paragraph.size();
    if (shown > 512 || guide.Paragraphs().size() > 3)
        fuzz::Fail("the guide shows more than it reads");
    guide.ShowObject("OBJCG999");
    if (!guide.Title().empty() || !guide.Paragraphs().empty())
        fuzz::Fail("a text of the previous object remains");
    return 0;
}

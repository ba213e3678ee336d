// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/map_dlg.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "builtin/texts.h"

namespace {

// The grid names in search order; a name's index is its column or row.
constexpr std::array<Text, 11> kColumnNames = {
    texts::kMapColumnA, texts::kMapColumnB, texts::kMapColumnC, texts::kMapColumnD,
    texts::kMapColumnE, texts::kMapColumnF, texts::kMapColumnG, texts::kMapColumnH,
    texts::kMapColumnI, texts::kMapColumnJ, texts::kMapColumnK};
constexpr std::array<Text, 15> kRowNames = {
    texts::kMapRow0,  texts::kMapRow1,  texts::kMapRow2,  texts::kMapRow3,  texts::kMapRow4,
    texts::kMapRow5,  texts::kMapRow6,  texts::kMapRow7,  texts::kMapRow8,  texts::kMapRow9,
    texts::kMapRow10, texts::kMapRow11, texts::kMapRow12, texts::kMapRow13, texts::kMapRow14};

// The view port inside the frame. Grid steps are half the port, so neighbouring cuts
// overlap by half and the last column and row end on the town picture's edges.
constexpr platform::Rect kViewPort{12, 10, 192, 120};
constexpr int kColumnStep = kViewPort.width / 2;
constexpr int kRowStep = kViewPort.height / 2;

int GridIndex(std::span<const Text> names, std::string_view text) {
    const auto found = std::ranges::find(names, text, &Text::bytes);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

CMapDlg::CMapDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Map) {}

int CMapDlg::SetLocation(const std::string& column, const std::string& row) {
    return SetLocation(GridIndex(kColumnNames, column), GridIndex(kRowNames, row));
}

int CMapDlg::SetLocation(int columnIndex, int rowIndex) {
    // A skin loaded now shows even when the reference names no place.
    if (LoadSkinIfReleased()) invalidate();
    const bool onGrid = columnIndex < static_cast<int>(std::size(kColumnNames)) &&
                        rowIndex < static_cast<int>(std::size(kRowNames));
    if (columnIndex < 0 || rowIndex < 0 || !onGrid) return 0;

    // The town picture starts right below the frame's rows.
    const int townTop = Template().clientSize.height;
    surface.CopyRect(kViewPort.x, kViewPort.y, kViewPort.width, kViewPort.height, surface,
                     kColumnStep * columnIndex, townTop + kRowStep * rowIndex);
    invalidate();
    column_ = columnIndex;
    row_ = rowIndex;
    return 1;
}

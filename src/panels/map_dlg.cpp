// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/map_dlg.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace {

// The grid names in search order; a name's index is its column or row.
constexpr std::array<std::string_view, 11> kColumnNames = {
    "\x82\x60" /* Ａ */, "\x82\x61" /* Ｂ */, "\x82\x62" /* Ｃ */, "\x82\x63" /* Ｄ */,
    "\x82\x64" /* Ｅ */, "\x82\x65" /* Ｆ */, "\x82\x66" /* Ｇ */, "\x82\x67" /* Ｈ */,
    "\x82\x68" /* Ｉ */, "\x82\x69" /* Ｊ */, "\x82\x6A" /* Ｋ */};
constexpr std::array<std::string_view, 15> kRowNames = {
    "\x82\x4F" /* ０ */,           "\x82\x50" /* １ */,           "\x82\x51" /* ２ */,
    "\x82\x52" /* ３ */,           "\x82\x53" /* ４ */,           "\x82\x54" /* ５ */,
    "\x82\x55" /* ６ */,           "\x82\x56" /* ７ */,           "\x82\x57" /* ８ */,
    "\x82\x58" /* ９ */,           "\x82\x50\x82\x4F" /* １０ */, "\x82\x50\x82\x50" /* １１ */,
    "\x82\x50\x82\x51" /* １２ */, "\x82\x50\x82\x52" /* １３ */, "\x82\x50\x82\x53" /* １４ */};

// The view port inside the frame. Grid steps are half the port, so neighbouring cuts
// overlap by half and the last column and row end on the town picture's edges.
constexpr platform::Rect kViewPort{12, 10, 192, 120};
constexpr int kColumnStep = kViewPort.width / 2;
constexpr int kRowStep = kViewPort.height / 2;

int GridIndex(std::span<const std::string_view> names, std::string_view text) {
    const auto found = std::ranges::find(names, text);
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
    if (columnIndex < 0 || rowIndex < 0 || columnIndex >= static_cast<int>(std::size(kColumnNames)) ||
        rowIndex >= static_cast<int>(std::size(kRowNames)))
        return 0;

    // The town picture starts right below the frame's rows.
    const int townTop = Template().clientSize.height;
    surface.CopyRect(kViewPort.x, kViewPort.y, kViewPort.width, kViewPort.height, surface,
                     kColumnStep * columnIndex, townTop + kRowStep * rowIndex);
    invalidate();
    column_ = columnIndex;
    row_ = rowIndex;
    return 1;
}

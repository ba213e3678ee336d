// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin/panel_templates.h"

#include <algorithm>

namespace {

using Id = PanelTemplateId;

// clang-format off
constexpr std::array<PanelTemplate, 15> kPanelTemplates = {{
    {Id::Map, texts::kMapTitle, true,
     {216, 140}, {1152, 1100}, {{{"PART_MAP", {0, 0}}, {"VASK_MAP", {0, 140}}}}},
    {Id::Guide, texts::kGuideTitle, true,
     {286, 200}, {286, 418}, {{{"PART_OBJ", {0, 200}}}}},
    {Id::Select, texts::kSelectTitle, false,
     {353, 130}, {496, 524}, {{{"PART_SLC", {0, 130}}}}},
    {Id::Diary, texts::kDiaryTitle, true,
     {340, 129}, {340, 278}, {{{"Part_Dia", {0, 129}}}}},
    {Id::Photo, texts::kPhotoTitle, true,
     {218, 359}, {218, 718}, {{{"part_pct", {0, 359}}}}},
    {Id::Message, texts::kMessageTitle, true,
     {425, 141}, {425, 690}, {{{"PART_MSG", {0, 141}}}}},
    {Id::Profile, texts::kProfileTitle, true,
     {340, 133}, {340, 791}, {{{"Part_PRF", {0, 133}}}}},
    {Id::Command, texts::kCommandTitle, false,
     {340, 44}, {340, 140}, {{{"part_com", {0, 0}}}}},
    {Id::Answer, texts::kNoCaption, false, {243, 80}, {243, 120}, {{{"Part_Ans", {0, 0}}}}},
    {Id::Announce, texts::kNoCaption, false, {280, 135}, {280, 578}, {{{"PART_ANC", {0, 135}}}}},
    {Id::Pager, texts::kNoCaption, false, {280, 135}, {280, 769}, {{{"PART_PBL", {0, 135}}}}},
    {Id::Top, texts::kNoCaption, false, {280, 182}, {280, 222}, {{{"Part_top", {0, 0}}}}},
    {Id::TimeUp, texts::kNoCaption, false, {279, 145}, {279, 241}, {{{"Part_Tiu", {0, 0}}}}},
    {Id::Date, texts::kNoCaption, false, {280, 135}, {280, 846}, {{{"PART_DTE", {0, 135}}}}},
    {Id::Album, texts::kAlbumTitle, true,
     {324, 272}, {324, 512}, {{{"PART_ALB", {0, 0}}}}},
}};
// clang-format on

}  // namespace

// The rows are matched by id, not by position, because the ids are dialog numbers with gaps (132,
// 136, 142) and cannot index the table. The order of the rows is therefore free, and if two rows
// shared an id the first would be returned. The reference points into the constant table and stays
// valid for the life of the program. A new enumerator must get its row at the same time: without
// one, find returns the end of the table and dereferencing that is undefined.
const PanelTemplate& FindPanelTemplate(PanelTemplateId id) {
    // Every id of the enumeration has its row, so the search always finds one.
    return *std::ranges::find(kPanelTemplates, id, &PanelTemplate::id);
}

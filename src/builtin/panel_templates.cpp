// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin/panel_templates.h"

#include <algorithm>

namespace {

using Id = PanelTemplateId;

// clang-format off
constexpr std::array<PanelTemplate, 15> kPanelTemplates = {{
    {Id::Map, "\x89\x48\x90\x58\x92\xAC\x83\x7D\x83\x62\x83\x76" /* 羽森町マップ */, true,
     {216, 140}, {1152, 1100}, {{{"PART_MAP", {0, 0}}, {"VASK_MAP", {0, 140}}}}},
    {Id::Guide, "\x89\x48\x90\x58\x83\x5E\x83\x45\x83\x93\x83\x4B\x83\x43\x83\x68" /* 羽森タウンガイド */, true,
     {286, 200}, {286, 418}, {{{"PART_OBJ", {0, 200}}}}},
    {Id::Select, "\x96\xDA\x8E\x9F" /* 目次 */, false,
     {353, 130}, {496, 524}, {{{"PART_SLC", {0, 130}}}}},
    {Id::Diary, "\x8A\x88\x93\xAE\x93\xFA\x8E\x8F" /* 活動日誌 */, true,
     {340, 129}, {340, 278}, {{{"Part_Dia", {0, 129}}}}},
    {Id::Photo, "\x83\x74\x83\x48\x83\x67" /* フォト */, true,
     {218, 359}, {218, 718}, {{{"part_pct", {0, 359}}}}},
    {Id::Message, "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57" /* メッセージ */, true,
     {425, 141}, {425, 690}, {{{"PART_MSG", {0, 141}}}}},
    {Id::Profile, "\x83\x76\x83\x8D\x83\x74\x83\x42\x81\x5B\x83\x8B" /* プロフィール */, true,
     {340, 133}, {340, 791}, {{{"Part_PRF", {0, 133}}}}},
    {Id::Command, "\x83\x52\x83\x7D\x83\x93\x83\x68" /* コマンド */, false,
     {340, 44}, {340, 140}, {{{"part_com", {0, 0}}}}},
    {Id::Answer, "", false, {243, 80}, {243, 120}, {{{"Part_Ans", {0, 0}}}}},
    {Id::Announce, "", false, {280, 135}, {280, 578}, {{{"PART_ANC", {0, 135}}}}},
    {Id::Pager, "", false, {280, 135}, {280, 769}, {{{"PART_PBL", {0, 135}}}}},
    {Id::Top, "", false, {280, 182}, {280, 222}, {{{"Part_top", {0, 0}}}}},
    {Id::TimeUp, "", false, {279, 145}, {279, 241}, {{{"Part_Tiu", {0, 0}}}}},
    {Id::Date, "", false, {280, 135}, {280, 846}, {{{"PART_DTE", {0, 135}}}}},
    {Id::Album, "\x83\x41\x83\x8B\x83\x6F\x83\x80" /* アルバム */, true,
     {324, 272}, {324, 512}, {{{"PART_ALB", {0, 0}}}}},
}};
// clang-format on

}  // namespace

const PanelTemplate& FindPanelTemplate(PanelTemplateId id) {
    // Every id of the enumeration has its row, so the search always finds one.
    return *std::ranges::find(kPanelTemplates, id, &PanelTemplate::id);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/photo_dlg.h"

#include <array>
#include <string_view>

#include "builtin/texts.h"
#include "resources/text_utils.h"
#include "state/pict_doc.h"

namespace {

constexpr int kTabCount = 3;
constexpr platform::Size kTab{61, 21};
constexpr int kTabTop = 4;
// The blank face below the shown rows holds a selected tab at its first tab's place and
// an unselected one at its second's.
constexpr platform::Point kSelectedLook{4, 359 + kTabTop};
constexpr platform::Point kUnselectedLook{65, 359 + kTabTop};

constexpr std::array<Text, kTabCount> kHeadings = {texts::kWinterClothes, texts::kSummerClothes,
                                                   texts::kSwimsuit};
constexpr int kHeadingInset = 5;  // from the tab's left edge
constexpr int kSelectedHeadingTop = 8;
constexpr int kHeadingTop = 9;
constexpr int kSelectedWeight = 700;
constexpr int kHeadingWeight = 400;
constexpr platform::Color kHeadingColour = 0x000000;

constexpr std::string_view kPicturePrefix = "PCT_";
constexpr platform::Point kPictureAt{9, 30};

// A tab reacts on its drawn rectangle less its first column and row. It has no pressed
// look, so both looks are the tab's place itself.
constexpr PanelButton TabButton(int tab) {
    const int x = 4 + (kTab.width * tab);
    const HitRange range{x + 1, kTabTop + 1, x + kTab.width - 1, kTabTop + kTab.height - 1};
    return {.rect = {x, kTabTop, kTab.width, kTab.height},
            .normalImage = {x, kTabTop},
            .pressedImage = {x, kTabTop},
            .pressRange = range,
            .releaseRange = range};
}

constexpr std::array<PanelButton, kTabCount> kTabs = {TabButton(0), TabButton(1), TabButton(2)};

}  // namespace

CPhotoDlg::CPhotoDlg(const PanelContext& context) : CPanelDlg(context, PanelTemplateId::Photo) {}

std::span<const PanelButton> CPhotoDlg::Buttons() const {
    return kTabs;
}

int CPhotoDlg::PressedTab() const {
    return PressedItem() < 0 ? -1 : PressedItem() + 1;
}

void CPhotoDlg::Refresh() {
    SelectOutfit(outfit_);
}

void CPhotoDlg::RestoreShown(int outfit, const std::string& picture) {
    SelectOutfit(outfit);
    picture_ = picture;
    if (!picture_.empty())
        surface.DrawArchiveImage(Context().partsArchive, picture_, kPictureAt.x, kPictureAt.y);
}

void CPhotoDlg::SelectOutfit(int outfit) {
    // Loads the skin the first time and lays the blank face over the shown rows.
    CPanelDlg::Refresh();
    for (int tab = 0; tab < kTabCount; ++tab) DrawTab(tab, tab == outfit);
    outfit_ = outfit;

    picture_.clear();
    const int character = Stage().Document().currentCharacter;
    // With nobody current there is no picture to look for.
    if (character < 0 || character >= kCharacterCount) return;
    picture_ = kPicturePrefix;
    picture_ += TwoDigitCodes[static_cast<std::size_t>(character)];
    picture_ += TwoDigitCodes[static_cast<std::size_t>(outfit)];
    surface.DrawArchiveImage(Context().partsArchive, picture_, kPictureAt.x, kPictureAt.y);
}

void CPhotoDlg::DrawTab(int tab, bool selected) {
    const platform::Rect& place = kTabs[static_cast<std::size_t>(tab)].rect;
    const platform::Point look = selected ? kSelectedLook : kUnselectedLook;
    surface.CopyRect(place.x, place.y, place.width, place.height, surface, look.x, look.y);
    surface.DrawText(place.x + kHeadingInset, selected ? kSelectedHeadingTop : kHeadingTop,
                     kHeadings[static_cast<std::size_t>(tab)], kHeadingColour,
                     selected ? kSelectedWeight : kHeadingWeight);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/profile_dlg.h"

#include <array>
#include <string>
#include <string_view>

#include "builtin/texts.h"
#include "resources/text_utils.h"
#include "state/character_record.h"
#include "state/pict_doc.h"

namespace {

// The blank face lies below the 133 shown rows, its first tab drawn selected and its
// second unselected; the character's pages start 133 rows further down.
constexpr platform::Point kBlankFace{0, 133};
constexpr platform::Size kFace{340, 133};
constexpr platform::Point kSelectedTabLook{4, 137};
constexpr platform::Point kUnselectedTabLook{65, 137};
constexpr std::string_view kPagesPrefix = "prf_tl";
constexpr int kPagesTop = 266;
constexpr platform::Rect kPageArea{0, 28, 340, 105};

// Tab k lies at (4 + 61k, 4); it reacts a pixel inside it on the left and right, and
// down to the row under its image.
constexpr platform::Size kTab{61, 21};
constexpr int kTabsLeft = 4;
constexpr int kTabsTop = 4;
constexpr int kHitBottom = 24;

constexpr PanelButton Tab(int tab) {
    const int left = kTabsLeft + kTab.width * tab;
    const HitRange range{left + 1, kTabsTop + 1, left + kTab.width - 1, kHitBottom};
    return {.rect = {left, kTabsTop, kTab.width, kTab.height},
            .normalImage = kUnselectedTabLook,
            .pressedImage = kUnselectedTabLook,
            .pressRange = range,
            .releaseRange = range};
}

constexpr std::array<PanelButton, CProfileDlg::kTabCount> kTabs = {Tab(0), Tab(1), Tab(2), Tab(3),
                                                                   Tab(4)};

// The headings: black Mincho, the selected one bold and a pixel higher.
constexpr PanelTabs kTabLooks{.first = {kTabsLeft, kTabsTop},
                              .size = kTab,
                              .selectedLook = kSelectedTabLook,
                              .unselectedLook = kUnselectedTabLook,
                              .headingOffset = {5, 5},
                              .headingColour = platform::rgb(0, 0, 0),
                              .selectedWeight = 700,
                              .weight = 400};
constexpr std::array<Text, CProfileDlg::kTabCount> kHeadings = {
    texts::kPersonHeading, texts::kStarSignHeading,   texts::kInterestsHeading,
    texts::kLoveHeading,   texts::kReputationHeading,
};

}  // namespace

CProfileDlg::CProfileDlg(const PanelContext& context)
    : CPanelDlg(context, PanelTemplateId::Profile) {}

void CProfileDlg::Refresh() {
    LoadSkinIfReleased();
    character_ = Stage().Document().currentCharacter;
    // Without a character there are no pages to put in; the last ones stay.
    if (character_ >= 0 && character_ < kCharacterCount) {
        std::string code;
        TwoDigitCode(character_, code);
        surface.DrawArchiveImage(Context().partsArchive, std::string(kPagesPrefix) + code, 0,
                                 kPagesTop);
    }
    SelectTab(currentTab_);
}

void CProfileDlg::SelectTab(int tab) {
    if (tab < 0 || tab >= kTabCount) return;
    surface.CopyRect(0, 0, kFace.width, kFace.height, surface, kBlankFace.x, kBlankFace.y);
    DrawTabs(kTabLooks, kHeadings, tab);
    surface.CopyRect(kPageArea.x, kPageArea.y, kPageArea.width, kPageArea.height, surface, 0,
                     kPagesTop + kPageArea.height * tab);
    invalidate();
    currentTab_ = tab;
}

std::span<const PanelButton> CProfileDlg::Buttons() const {
    return kTabs;
}

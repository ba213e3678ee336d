// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/panel_set.h"

#include <utility>

#include "platform/sys/settings.h"

// Makes the game's panels, places them, stores their positions, and carries out the script's panel
// commands on them. Create comes first; before it the pointers are null, and the methods here
// answer null or empty, or do nothing. Place walks the placement table and moves each panel to the
// point PlacePanel finds, and StorePositions later writes the corners under the same keys. The
// answer and date windows have no pointer here and are reached through the message window, so its
// pointer is tested for them as well.
void PanelSet::Create(const PanelContext& context, const MessageWindowLinks& messageLinks) {
    mapDlg_ = std::make_unique<CMapDlg>(context);
    guideDlg_ = std::make_unique<CGuideDlg>(context);
    photoDlg_ = std::make_unique<CPhotoDlg>(context);
    diaryDlg_ = std::make_unique<CDiaryDlg>(context);
    profileDlg_ = std::make_unique<CProfileDlg>(context);
    // On a first Create, Made() turns true here while the seven windows below are still null.
    // HideAll and ReleaseDaySkins test this pointer alone, so they must not run until Create has
    // returned.
    messageDlg_ = std::make_unique<CMessageDlg>(context, messageLinks);
    selectDlg_ = std::make_unique<CSelectDlg>(context);
    commandDlg_ = std::make_unique<CCommandDlg>(context);
    announceDlg_ = std::make_unique<CAnnounceDlg>(context);
    pagerDlg_ = std::make_unique<CPagerDlg>(context);
    topDlg_ = std::make_unique<CTopDlg>(context);
    timeUpDlg_ = std::make_unique<CTimeUpDlg>(context);
    albumDlg_ = std::make_unique<CAlbumDlg>(context);
}

const CPanelDlg* PanelSet::PanelFor(PlacedPanel panel) const {
    switch (panel) {
        case PlacedPanel::Announce:
            return announceDlg_.get();
        case PlacedPanel::Pager:
            return pagerDlg_.get();
        case PlacedPanel::Top:
            return topDlg_.get();
        case PlacedPanel::TimeUp:
            return timeUpDlg_.get();
        case PlacedPanel::Profile:
            return profileDlg_.get();
        case PlacedPanel::Diary:
            return diaryDlg_.get();
        case PlacedPanel::Photo:
            return photoDlg_.get();
        case PlacedPanel::Command:
            return commandDlg_.get();
        case PlacedPanel::Select:
            return selectDlg_.get();
        case PlacedPanel::Message:
            return messageDlg_.get();
        case PlacedPanel::Answer:
            // A member of the message window, so its address may be formed only once that window
            // exists.
            return messageDlg_ ? &messageDlg_->AnswerDlg() : nullptr;
        case PlacedPanel::Date:
            return messageDlg_ ? &messageDlg_->DateDlg() : nullptr;
        case PlacedPanel::Guide:
            return guideDlg_.get();
        case PlacedPanel::Map:
            return mapDlg_.get();
        case PlacedPanel::Album:
            return albumDlg_.get();
    }
    return nullptr;
}

CPanelDlg* PanelSet::PanelFor(PlacedPanel panel) {
    // std::as_const picks the const overload; without it this would call itself without end.
    // Casting the const away again is sound because the panels are held through pointers to
    // non-const objects.
    return const_cast<CPanelDlg*>(std::as_const(*this).PanelFor(panel));
}

// Follows the table's order, so the profile window is placed before the diary and the guide before
// the map, whose default tops add those heights. A panel not made counts as height 0 and is itself
// passed over.
void PanelSet::Place(const PlacementArea& area, const platform::Settings& settings) {
    const auto heightOf = [&](PlacedPanel other) {
        const CPanelDlg* panel = PanelFor(other);
        return panel ? panel->frameRect().height : 0;
    };
    for (const PanelPlacementRow& row : kPanelPlacement) {
        if (CPanelDlg* panel = PanelFor(row.panel))
            panel->move(PlacePanel(row, panel->screenFrameRect(), area, settings, heightOf));
    }
}

// Corners are written as they stand, even outside the desktop; the range check comes when
// PlacePanel reads them back. Before Create nothing is written, so positions stored earlier stay.
void PanelSet::StorePositions(platform::Settings& settings) const {
    for (const PlacedPanel which : kPanelStoringOrder) {
        const CPanelDlg* panel = PanelFor(which);
        if (!panel) continue;
        const platform::Rect frame = panel->screenFrameRect();
        const std::string_view section = PlacementRowFor(which).section;
        settings.setInteger(section, "LEFT", frame.x);
        settings.setInteger(section, "TOP", frame.y);
    }
}

// The check on the message window stands for all panels, as Create makes them together; the loop
// below tests none of them.
void PanelSet::HideAll() {
    if (!messageDlg_) return;
    messageDlg_->AnswerDlg().hide();
    messageDlg_->DateDlg().hide();
    messageDlg_->hide();
    // The timers are stopped along with the window, so that no text or caret tick goes on working
    // for a scene that has been reset.
    messageDlg_->killTimer(CMessageDlg::kTextTimer);
    messageDlg_->killTimer(CMessageDlg::kCaretTimer);
    // The other twelve panels. One newly added to the set must be listed here too, or it stays on
    // screen through a scene reset.
    CPanelDlg* const panels[] = {mapDlg_.get(),     guideDlg_.get(),    selectDlg_.get(),
                                 photoDlg_.get(),   diaryDlg_.get(),    profileDlg_.get(),
                                 commandDlg_.get(), announceDlg_.get(), pagerDlg_.get(),
                                 timeUpDlg_.get(),  topDlg_.get(),      albumDlg_.get()};
    for (CPanelDlg* panel : panels) panel->hide();
}

// The map, photo, diary, profile and message windows are not in the list and keep their surfaces.
void PanelSet::ReleaseDaySkins() {
    if (!messageDlg_) return;
    CPanelDlg* const fresh[] = {
        timeUpDlg_.get(),        topDlg_.get(),    albumDlg_.get(),   guideDlg_.get(),
        announceDlg_.get(),      selectDlg_.get(), commandDlg_.get(), &messageDlg_->AnswerDlg(),
        &messageDlg_->DateDlg(), pagerDlg_.get()};
    for (CPanelDlg* panel : fresh) panel->ReleaseSurface();
}

// Only panels that were visible are returned, so showing the answered ones again does not open a
// window the player had closed. The pointers are still owned by this set: the caller must not
// delete them, and a second Create would leave them dangling.
std::vector<CPanelDlg*> PanelSet::HideInforming() {
    CPanelDlg* const informing[] = {messageDlg_.get(), guideDlg_.get(), mapDlg_.get(),
                                    profileDlg_.get(), diaryDlg_.get(), photoDlg_.get()};
    std::vector<CPanelDlg*> hidden;
    for (CPanelDlg* panel : informing) {
        if (panel && panel->isVisible()) {
            panel->hide();
            hidden.push_back(panel);
        }
    }
    return hidden;
}

// Before Create the answer is an empty string, the same as an empty code in the window.
std::string PanelSet::AnswerCode() const {
    return messageDlg_ ? messageDlg_->AnswerDlg().answerCode : std::string();
}

void PanelSet::SetAnswerCode(std::string_view code) {
    if (messageDlg_) messageDlg_->AnswerDlg().answerCode = code;
}

void PanelSet::AskQuestion(const std::string& first, const std::string& second,
                           const std::string& third) {
    if (!messageDlg_) return;
    CAnswerDlg& answer = messageDlg_->AnswerDlg();
    // The choices are set before Refresh and the window is shown last, so that it appears with the
    // new question and not the previous one.
    answer.choices = {first, second, third};
    answer.Refresh();
    answer.show();
}

void PanelSet::ShowDateTicket(int kind) {
    if (!messageDlg_) return;
    CDateDlg& ticket = messageDlg_->DateDlg();
    // Same order as in AskQuestion: the kind first, then Refresh, then show.
    ticket.ticketKind = kind;
    ticket.Refresh();
    ticket.show();
}

void PanelSet::ShowGuideObject(const std::string& objectName) {
    if (guideDlg_) guideDlg_->ShowObject(objectName);
}

void PanelSet::ShowMapLocation(const std::string& column, const std::string& row) {
    if (mapDlg_) mapDlg_->SetLocation(column, row);
}

// Serves the script's own Panel enum, apart from PlacedPanel. A value without a case gives null,
// which ShowWithoutActivation and Hide pass over, so a panel newly opened to scripts needs its
// case here.
CPanelDlg* PanelSet::PanelFor(Panel panel) const {
    switch (panel) {
        case Panel::Profile:
            return profileDlg_.get();
        case Panel::Guide:
            return guideDlg_.get();
        case Panel::Photo:
            return photoDlg_.get();
        case Panel::Diary:
            return diaryDlg_.get();
        case Panel::Map:
            return mapDlg_.get();
    }
    return nullptr;
}

void PanelSet::ShowWithoutActivation(Panel panel) {
    if (CPanelDlg* window = PanelFor(panel)) window->showWithoutActivation();
}

void PanelSet::Hide(Panel panel) {
    if (CPanelDlg* window = PanelFor(panel)) window->hide();
}

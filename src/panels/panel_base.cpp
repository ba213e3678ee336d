// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/panel_base.h"

#include "platform/gfx/raster.h"
#include "platform/ui/desktop.h"
#include "player/player_comforts.h"
#include "resources/bind_file.h"

namespace {

// Called from the constructor's base initialiser, before template_ exists, so the template comes
// in as a parameter. The title is copied; the client size is the template's shown area, which can
// be smaller than the surface.
platform::WindowSetup SpecFor(const PanelContext& context, const PanelTemplate& panel) {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::Tool;
    setup.closeBox = panel.closeBox;
    setup.title = std::string(panel.caption);
    setup.clientSize = panel.clientSize;
    setup.owner = context.owner;
    return setup;
}

}  // namespace

// With rowBytes 20, a 9-byte text has room (20 - 9) / 2 = 5 and gets 4 spaces; a 17-byte text has
// room 1 and stays as it is.
void CentreInRow(std::string& text, std::size_t rowBytes) {
    // Must come before the subtraction: the sizes are unsigned, and a longer text would wrap to a
    // huge room.
    if (text.size() >= rowBytes) return;
    const std::size_t room = (rowBytes - text.size()) / 2;
    if (room > 1) text.insert(0, room - 1, ' ');
}

// The window base and the surface are built before context_ and template_, so their initialisers
// use the parameters and look the template up a second time. template_ is a reference, so the
// template must outlive the panel.
CPanelDlg::CPanelDlg(const PanelContext& context, PanelTemplateId templateId)
    : platform::Window(context.desktop, SpecFor(context, FindPanelTemplate(templateId))),
      surface(context.surfaces),
      context_(context),
      templateId_(templateId),
      template_(FindPanelTemplate(templateId)) {}

CPanelDlg::~CPanelDlg() = default;

bool CPanelDlg::LoadSkinIfReleased() {
    if (!surface.Create(template_.surfaceSize.width, template_.surfaceSize.height)) return false;
    // Images go down in template order, a later one over an earlier one where they overlap; an
    // entry with an empty name draws nothing.
    for (const SkinImage& image : template_.skin) {
        if (!image.name.empty())
            surface.DrawArchiveImage(context_.partsArchive, image.name, image.at.x, image.at.y);
    }
    return true;
}

void CPanelDlg::Refresh() {
    // The result is not needed: with the skin already loaded, the blank face still has to be laid
    // again over whatever the panel drew on the shown rows.
    LoadSkinIfReleased();
    // A skin drawn just below the shown rows holds the blank face at its top.
    const platform::Size client = template_.clientSize;
    // For a client 359 rows high whose first image lies at y 359, rows 359 to 717 are copied onto
    // rows 0 to 358.
    if (template_.skin[0].at.y == client.height)
        surface.CopyRect(0, 0, client.width, client.height, surface, 0, client.height);
    invalidate();
}

void CPanelDlg::CopySurfaceToClient(const platform::Rect& area) {
    // A flush with nothing pending still counts as shown: the window is up to date.
    painted_ = true;
    if (area.empty()) return;
    // Surface and client share their coordinates, so the area serves for both. A released surface
    // has no bitmap, and then nothing is copied.
    if (const platform::Bitmap* pixels = surface.bitmap()) {
        platform::copyRect(clientBitmap(area), area.x, area.y, area.width, area.height, *pixels,
                           area.x, area.y, platform::RasterOp::Copy);
    }
}

void CPanelDlg::onPaint(const platform::Rect& area) {
    CopySurfaceToClient(area);
}

// Drawing must have marked its area by invalidate() beforehand, as only the pending rectangle is
// copied. Validating it afterwards keeps a later paint from copying the same area again.
void CPanelDlg::Flush() {
    const platform::Rect area = updateRect();
    CopySurfaceToClient(area);
    validate(area);
}

void CPanelDlg::onShow(bool showing) {
    if (showing) painted_ = false;
    keyboardChoice_ = -1;
    if (showing && comforts_ && OffersChoice()) comforts_->skipping = false;
}

void CPanelDlg::OnCancel() {
    if (template_.closeBox && comforts_ && comforts_->options.keyboardPlay) requestClose();
}

// The panel is hidden before the main window updates, so that the update can repaint the part it
// covered.
bool CPanelDlg::onCloseRequest() {
    hide();
    if (context_.mainWindow) context_.mainWindow->update();
    OnClosedByUser();
    return true;
}

bool CPanelDlg::InputHeld() const {
    return context_.inputHold && context_.inputHold->Held();
}

void CPanelDlg::onKey(const platform::KeyEvent& event) {
    if (!event.pressed || InputHeld()) return;
    switch (event.key) {
        case platform::Key::F2:
            if (comforts_ && comforts_->openSettings) comforts_->openSettings();
            break;
        case platform::Key::Left:
        case platform::Key::Up:
            MoveKeyboardChoice(-1);
            break;
        case platform::Key::Right:
        case platform::Key::Down:
            MoveKeyboardChoice(1);
            break;
        case platform::Key::Enter:
            if (keyboardChoice_ >= 0)
                ChooseKeyboardChoice();
            else
                OnOK();
            break;
        case platform::Key::Escape:
            OnCancel();
            break;
        default:
            break;
    }
}

// The pick wraps round and skips dead buttons. With three buttons and no pick, step 1 starts from
// -1 and lands on 0, step -1 starts from 3 and lands on 2. Adding count keeps the remainder from
// going negative: from 0, step -1 gives (0 - 1 + 3) % 3 = 2.
bool CPanelDlg::MoveKeyboardChoice(int step) {
    const int count = static_cast<int>(Buttons().size());
    if (count == 0 || !AcceptsPress()) return false;
    // From no pick, the first step lands on the first (or the last) live button.
    int index = keyboardChoice_ >= 0 ? keyboardChoice_ : (step > 0 ? -1 : count);
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (!IsButtonLive(index)) continue;
        // The old look is released before the new one is drawn. When the only live button is found
        // again, the other order would leave it drawn released. The range test covers a button
        // list that has become shorter since the pick.
        if (keyboardChoice_ >= 0 && keyboardChoice_ < count) DrawButtonLook(keyboardChoice_, false);
        keyboardChoice_ = index;
        // The pick shows as the button held down.
        DrawButtonLook(index, true);
        Flush();
        return true;
    }
    return false;
}

// Needs a pick, which onKey() checks. The pick is dropped first, so even a refused choice leaves
// none and the next Enter goes to OnOK(). The tests are made again because the panel's state may
// have changed since the arrows moved.
void CPanelDlg::ChooseKeyboardChoice() {
    const int item = keyboardChoice_;
    keyboardChoice_ = -1;
    if (item >= static_cast<int>(Buttons().size()) || !IsButtonLive(item) || !AcceptsPress())
        return;
    DrawButtonLook(item, false);
    Flush();
    OnButton(item);
}

void CPanelDlg::onMouse(const platform::MouseEvent& event) {
    const bool left = event.button == platform::MouseButton::Left;
    if (InputHeld()) {
        // The release still frees the mouse: kept captured, the player's first click
        // after the hold would only end this press.
        if (event.action == platform::MouseAction::Release && left) releaseMouse();
        return;
    }
    if (event.action == platform::MouseAction::Press && left)
        OnLeftButtonDown(event);
    else if (event.action == platform::MouseAction::Release && left)
        OnLeftButtonUp(event);
    else if (event.action == platform::MouseAction::Move)
        OnMouseMove(event);
    else
        OnOtherMouse(event);
}

// Changes only the surface; the look reaches the window at the next Flush() or paint.
void CPanelDlg::DrawButton(const PanelButton& button, bool pressed) {
    const platform::Point from = pressed ? button.pressedImage : button.normalImage;
    surface.CopyRect(button.rect.x, button.rect.y, button.rect.width, button.rect.height, surface,
                     from.x, from.y);
    invalidate(button.rect);
}

void CPanelDlg::DrawButtonWithText(const PanelButton& button, bool pressed, std::string_view text,
                                   platform::Point textOffset, platform::Color colour, int weight) {
    // The image goes first, as its copy would cover the text. Only the button's rectangle is
    // invalidated, so the text should stay inside it.
    DrawButton(button, pressed);
    const int shift = pressed ? 1 : 0;
    surface.DrawText(button.rect.x + textOffset.x + shift, button.rect.y + textOffset.y + shift,
                     text, colour, weight);
}

// Tab k starts at first.x + k * width: with first.x 4 and width 61, tab 2 starts at 126. A
// `selected` that matches no tab draws them all unselected.
void CPanelDlg::DrawTabs(const PanelTabs& tabs, std::span<const Text> headings, int selected) {
    for (std::size_t k = 0; k < headings.size(); ++k) {
        const platform::Point look =
            static_cast<int>(k) == selected ? tabs.selectedLook : tabs.unselectedLook;
        const int x = tabs.first.x + tabs.size.width * static_cast<int>(k);
        surface.CopyRect(x, tabs.first.y, tabs.size.width, tabs.size.height, surface, look.x,
                         look.y);
        invalidate({x, tabs.first.y, tabs.size.width, tabs.size.height});
    }
    // The headings go on once every look is down.
    for (std::size_t k = 0; k < headings.size(); ++k) {
        const bool isSelected = static_cast<int>(k) == selected;
        surface.DrawText(
            tabs.first.x + tabs.size.width * static_cast<int>(k) + tabs.headingOffset.x,
            tabs.first.y + tabs.headingOffset.y - (isSelected ? 1 : 0), headings[k],
            tabs.headingColour, isSelected ? tabs.selectedWeight : tabs.weight);
    }
}

// The index is not checked here; callers make sure it lies within Buttons().
void CPanelDlg::DrawButtonLook(int index, bool pressed) {
    DrawButton(Buttons()[static_cast<std::size_t>(index)], pressed);
}

void CPanelDlg::OnLeftButtonDown(const platform::MouseEvent& event) {
    // Captured even when the press hits nothing or is refused; OnLeftButtonUp() releases the mouse
    // in those cases too.
    captureMouse();
    pressedItem_ = -1;
    if (!AcceptsPress()) return;
    const std::span<const PanelButton> buttons = Buttons();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const int item = static_cast<int>(index);
        // The first live button holding the point wins, so a dead one does not block a live one
        // overlapping it further down the list.
        if (!IsButtonLive(item) || !buttons[index].pressRange.contains(event.point)) continue;
        DrawButtonLook(item, true);
        if (FlushesFeedback()) Flush();
        pressedItem_ = item;
        return;
    }
}

void CPanelDlg::OnMouseMove(const platform::MouseEvent& event) {
    const std::span<const PanelButton> buttons = Buttons();
    if (pressedItem_ < 0 || pressedItem_ >= static_cast<int>(buttons.size())) return;
    if (!DragKeysAccepted(event.keys)) return;
    const PanelButton& button = buttons[static_cast<std::size_t>(pressedItem_)];
    // pressedItem_ stays set while the pointer is off the button, so moving back onto it shows it
    // pressed again.
    DrawButtonLook(pressedItem_, button.releaseRange.contains(event.point));
    if (FlushesFeedback()) Flush();
}

void CPanelDlg::OnLeftButtonUp(const platform::MouseEvent& event) {
    // The press is over before the capture goes, so losing the capture redraws nothing:
    // a release off the button keeps the look the last move drew.
    const int item = pressedItem_;
    pressedItem_ = -1;
    releaseMouse();
    const std::span<const PanelButton> buttons = Buttons();
    // The item is -1 when the press hit no button; the release then only frees the mouse.
    if (item >= 0 && item < static_cast<int>(buttons.size())) {
        const PanelButton& button = buttons[static_cast<std::size_t>(item)];
        if (button.releaseRange.contains(event.point)) {
            DrawButtonLook(item, false);
            // Flushed whatever FlushesFeedback() says, so the released look is on the screen
            // before the action runs.
            Flush();
            OnButton(item);
        }
    }
}

// After an ordinary release pressedItem_ is already -1 and nothing is drawn. Otherwise the
// released look waits for the next paint, as there is no flush here.
void CPanelDlg::onCaptureLost() {
    // The release will not come here (the panel was hidden, or the input hold took
    // it), so the press ends now and a later release cannot act on it.
    const std::span<const PanelButton> buttons = Buttons();
    if (pressedItem_ >= 0 && pressedItem_ < static_cast<int>(buttons.size()))
        DrawButtonLook(pressedItem_, false);
    pressedItem_ = -1;
}

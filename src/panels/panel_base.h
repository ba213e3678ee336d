// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "builtin/panel_templates.h"
#include "panels/input_hold.h"
#include "panels/panel_stage.h"
#include "platform/core/geometry.h"
#include "platform/ui/window.h"
#include "resources/surface.h"

class CBindFile;
struct PlayerComforts;

namespace platform {
class Desktop;
}

// What every panel is made with: the desktop its window lives on, the main frame that
// owns it (panels float above the frame), the services of its surface, the parts
// archive its skin comes from, the main frame's window, which is repainted when a
// panel closes, the hold on the player's input (none: input always goes through), and
// the running game the panel acts on (none for a panel tried on its own).
// Everything here outlives the panels.
struct PanelContext {
    platform::Desktop& desktop;
    platform::Window* owner = nullptr;
    SurfaceServices surfaces;
    const CBindFile& partsArchive;
    platform::Window* mainWindow = nullptr;
    const InputHold* inputHold = nullptr;
    PanelStage* stage = nullptr;
};

// Inclusive pixel bounds of a button's hit area in client coordinates.
struct HitRange {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool contains(platform::Point p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

// A skinned push button: where it is drawn in the client area, where its two looks lie
// on the surface, and where it reacts. A press starts inside pressRange; moves and the
// release test releaseRange, so what the player sees pressed is what the release does.
struct PanelButton {
    platform::Rect rect;
    platform::Point normalImage;
    platform::Point pressedImage;
    HitRange pressRange;
    HitRange releaseRange;
};

// A row of tabs side by side, each a look copied within the surface with its heading
// drawn on it: the selected tab has its own look and a heavier heading one row higher.
struct PanelTabs {
    platform::Point first;  // the first tab's corner; each next one follows at its width
    platform::Size size;
    platform::Point selectedLook;
    platform::Point unselectedLook;
    platform::Point headingOffset;  // of an unselected tab's heading from its corner
    platform::Color headingColour;
    int selectedWeight;
    int weight;
};

// Puts half-width spaces before a text shorter than rowBytes so that it sits about
// centred in a row of that many bytes: one space short of half the room left, and
// none while that is a single space.
void CentreInRow(std::string& text, std::size_t rowBytes);

// The floating, bitmap-skinned window every panel is: a hidden tool window with a fixed
// client area that shows its surface and nothing else. Panels are made once, shown and
// hidden as the game goes, and closing one only hides it.
//
// Buttons are tracked here: a press draws the pressed look and captures the mouse,
// moving off the button shows it released again, and only a release on the button
// performs its action. A press whose release cannot reach the panel (it was hidden, or
// the input hold took the release) ends when the capture goes, drawn released.
class CPanelDlg : public platform::Window {
  public:
    CPanelDlg(const PanelContext& context, PanelTemplateId templateId);
    ~CPanelDlg() override;

    PanelTemplateId TemplateId() const { return templateId_; }
    // Set whenever the panel has copied its picture to the screen, cleared on show.
    bool Painted() const { return painted_; }
    int PressedItem() const { return pressedItem_; }
    // Lets the surface's bitmap go; the next refresh loads the skin again.
    void ReleaseSurface() { surface.Release(); }
    // Whether the surface holds its bitmap (the skin is loaded).
    bool SurfaceLoaded() const { return surface.HasBitmap(); }

    // Brings the shown picture up to date. The base loads the skin, copies a skin's
    // blank face into the shown rows and asks for a paint of the whole client area;
    // panels compose their state on top.
    virtual void Refresh();

    // Copies the pending update rectangle to the screen at once.
    void Flush();

    // Enter with no button picked by the arrows: nothing unless a panel makes it its
    // confirm. Escape does nothing unless the player plays by keyboard; then it closes a
    // panel that has a close box, as the box does.
    virtual void OnOK() {}
    virtual void OnCancel();

    // The player's comforts, shared by every panel; null plays as the game always did.
    void SetComforts(PlayerComforts* comforts) { comforts_ = comforts; }
    PlayerComforts* Comforts() const { return comforts_; }
    // The button the arrow keys picked, -1 for none.
    int KeyboardChoice() const { return keyboardChoice_; }

  protected:
    // Creates the surface and draws the skin images of the template, unless the
    // surface already has its bitmap. False when the surface was already prepared.
    bool LoadSkinIfReleased();

    // The panel's buttons in hit-test order; none by default.
    virtual std::span<const PanelButton> Buttons() const { return {}; }
    // Whether a button takes presses in the panel's current state.
    virtual bool IsButtonLive(int index) const {
        (void)index;
        return true;
    }
    // Whether presses are taken at all at the moment.
    virtual bool AcceptsPress() const { return true; }
    // The key state a drag must have to move the pressed look: most panels want the left
    // button and nothing else, some only that the left button is held.
    virtual bool DragKeysAccepted(platform::KeyState keys) const {
        return keys == platform::kLeftButton;
    }
    // Whether press and drag feedback is flushed to the screen at once.
    virtual bool FlushesFeedback() const { return true; }
    // A release on the pressed button, or Enter on the one the arrows picked.
    virtual void OnButton(int index) { (void)index; }
    // Whether showing the panel puts a choice before the player, which ends skipping.
    virtual bool OffersChoice() const { return false; }

    // Mouse handlers; the defaults track the buttons. Overrides call them to keep it.
    virtual void OnLeftButtonDown(const platform::MouseEvent& event);
    virtual void OnMouseMove(const platform::MouseEvent& event);
    virtual void OnLeftButtonUp(const platform::MouseEvent& event);
    virtual void OnOtherMouse(const platform::MouseEvent& event) { (void)event; }

    // Copies the button's look into its rectangle and asks for its paint.
    void DrawButton(const PanelButton& button, bool pressed);
    // The same with a text on the button, textOffset from its corner and one pixel
    // further right and down while it is pressed.
    void DrawButtonWithText(const PanelButton& button, bool pressed, std::string_view text,
                            platform::Point textOffset, platform::Color colour, int weight);
    // Draws the tabs, headings[k] on tab k, with tab `selected` selected, and asks for
    // their paint.
    void DrawTabs(const PanelTabs& tabs, std::span<const Text> headings, int selected);
    // Draws the look of Buttons()[index] as the tracking shows it; panels whose buttons
    // carry a text of their own draw it over the image here.
    virtual void DrawButtonLook(int index, bool pressed);

    const PanelContext& Context() const { return context_; }
    // The running game; only panels made by the main view act on it.
    PanelStage& Stage() const { return *context_.stage; }
    // The game holds the player's input for now; the panel then ignores it.
    bool InputHeld() const;
    const PanelTemplate& Template() const { return template_; }

    // platform::Window
    void onPaint(const platform::Rect& area) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onKey(const platform::KeyEvent& event) override;
    void onShow(bool showing) override;
    bool onCloseRequest() override;
    void onCaptureLost() override;

    // Called by a close-box close after the panel is hidden; the message window and
    // the album remember that the player closed them.
    virtual void OnClosedByUser() {}

    CSurface surface;

  private:
    void CopySurfaceToClient(const platform::Rect& area);
    // Moves the arrows' pick to the next live button in `step`'s direction; false when
    // the panel has none.
    bool MoveKeyboardChoice(int step);
    void ChooseKeyboardChoice();

    PanelContext context_;
    PanelTemplateId templateId_;
    const PanelTemplate& template_;
    int pressedItem_ = -1;
    bool painted_ = false;
    PlayerComforts* comforts_ = nullptr;
    int keyboardChoice_ = -1;
};

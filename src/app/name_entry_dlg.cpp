// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/name_entry_dlg.h"

#include "builtin/name_entry_template.h"
#include "builtin/texts.h"
#include "platform/gfx/raster.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "platform/ui/widgets/romaji_composer.h"

namespace {

// Everything but the two edit fields is drawn once into an off-screen surface, and painting copies
// from it. DoModal puts the public names into the fields and runs the modal loop until done_ is
// set, which OnOK alone does. Enter and a completed click on the button both lead to OnOK, which
// copies the fields back to the public names before judging them. After a false result those names
// can therefore hold text that was refused.
struct Label {
    Text text;
    platform::Point at;
};
constexpr Label kLabels[] = {
    {texts::kRegisteredNameLabel, {24, 295}},
    {texts::kSurnameLabel, {110, 267}},
    {texts::kGivenNameLabel, {230, 267}},
};
constexpr Text kLabelFace = texts::kGothicFace;

// Under the fields: how to type kana without an input method.
constexpr Label kRomajiHint = {texts::kRomajiHint, {100, 311}};
constexpr int kRomajiHintHeight = 10;

constexpr platform::TextStyle kFieldText{platform::FontFace::ProportionalGothic, 14, 0, 0};

platform::WindowSetup DialogSetup() {
    platform::WindowSetup setup;
    setup.caption = platform::CaptionKind::None;
    setup.border = false;
    setup.clientSize = kNameEntryClientSize;
    return setup;
}

}  // namespace

bool IsFullWidthName(std::string_view cp932) {
    // CP932 full-width characters take two bytes, so a two-character name is tested at bytes 0 and
    // 2. The second byte of a pair is skipped because it can have the value of an ASCII letter.
    for (std::size_t i = 0; i < cp932.size(); i += 2) {
        if (!platform::isCp932LeadByte(cp932[i])) return false;
    }
    return true;
}

CNameEntryDlg::CNameEntryDlg(platform::Desktop& desktop, const CBindFile& partsArchive,
                             const SurfaceServices& services, std::string_view cp932Caption)
    : platform::Window(desktop, DialogSetup()),
      surface_(services),
      caption_(cp932Caption),
      surnameField_(std::make_unique<platform::EditField>(desktop, *this, kSurnameFieldRect,
                                                          kNameFieldBytes, kFieldText)),
      givenNameField_(std::make_unique<platform::EditField>(desktop, *this, kGivenNameFieldRect,
                                                            kNameFieldBytes, kFieldText)) {
    for (platform::EditField* field : {surnameField_.get(), givenNameField_.get()}) {
        // The focus sits in a field, so keys typed there reach the dialog's own onKey through this
        // forwarder.
        field->setKeyForwarder([this](const platform::KeyEvent& e) { onKey(e); });
        field->setRomajiInput(true);
        field->show();
    }
    surface_.Create(kNameEntrySurfaceSize.width, kNameEntrySurfaceSize.height);
    surface_.DrawArchiveImage(partsArchive, "PART_PRS", 0, 0);
    for (const Label& label : kLabels) {
        surface_.DrawWrappedText(label.at.x, label.at.y, label.text, 0, 14, 0, 7, 20, kLabelFace);
    }
    surface_.DrawWrappedText(kRomajiHint.at.x, kRomajiHint.at.y, kRomajiHint.text, 0,
                             kRomajiHintHeight, 0, 2, kRomajiHint.text.size(), kLabelFace);
    // Must follow the drawing of the image, as the button's picture is copied out of this same
    // surface.
    DrawButton(false);
}

CNameEntryDlg::~CNameEntryDlg() = default;

bool CNameEntryDlg::DoModal() {
    surnameField_->setText(surname);
    givenNameField_->setText(givenName);
    const platform::Size frame = frameSize();
    // Half of the space left over goes on each side: a frame 500 wide on a desktop 800 wide starts
    // at x = 150.
    move(
        {(desktop().size().width - frame.width) / 2, (desktop().size().height - frame.height) / 2});
    // Cleared before the loop starts, or a second run would end at once on the first run's answer.
    done_ = false;
    invalidate();
    return desktop().runModal(*this, [this] { return done_; });
}

// Changes the surface and marks just the button's rectangle for repainting; callers that need the
// change on screen at once follow with update().
void CNameEntryDlg::DrawButton(bool down) {
    const platform::Point from = down ? kOkPressedImage : kOkNormalImage;
    surface_.CopyRect(kOkButtonRect.x, kOkButtonRect.y, kOkButtonRect.width, kOkButtonRect.height,
                      surface_, from.x, from.y);
    invalidate(kOkButtonRect);
}

void CNameEntryDlg::OnOK() {
    // The button is shown released first, because the message box below would otherwise hold it on
    // screen as pressed.
    DrawButton(false);
    update();
    // Pending input is committed before the texts are read, so that they include it.
    surnameField_->commitPending();
    givenNameField_->commitPending();
    surname = surnameField_->text();
    givenName = givenNameField_->text();
    for (platform::EditField* field : {surnameField_.get(), givenNameField_.get()}) {
        // The surname is checked first, and one box is shown per attempt even if both fields are
        // wrong.
        if (IsFullWidthName(field->text())) continue;
        platform::MessageBox::ask(desktop(), caption_, texts::kNameFullWidthOnly,
                                  platform::MessageBoxButtons::Ok, this);
        // The box took the focus; the player goes on in the field it spoke of.
        field->setFocus();
        return;
    }
    // Empty names pass the check above, so they are caught here.
    if (!surname.empty() && !givenName.empty()) done_ = true;
}

void CNameEntryDlg::onPaint(const platform::Rect& area) {
    if (const platform::Bitmap* pixels = surface_.bitmap()) {
        platform::copyRect(clientBitmap(), area.x, area.y, area.width, area.height, *pixels, area.x,
                           area.y, platform::RasterOp::Copy);
    }
}

void CNameEntryDlg::onMouse(const platform::MouseEvent& event) {
    if (event.button != platform::MouseButton::Left) return;
    if (event.action == platform::MouseAction::Press) {
        // With the mouse captured, a release outside the dialog still arrives here and the button
        // comes up again.
        captureMouse();
        pressed = kOkButtonHit.contains(event.point) ? 1 : -1;
        if (pressed == 1) {
            DrawButton(true);
            update();
        }
    } else if (event.action == platform::MouseAction::Release) {
        releaseMouse();
        // A click needs both its press and its release on the button; pressed is read here before
        // the next line resets it.
        const bool onButton = pressed == 1 && kOkButtonHit.contains(event.point);
        pressed = -1;
        if (onButton) {
            OnOK();
        } else {
            DrawButton(false);
            update();
        }
    }
}

void CNameEntryDlg::onKey(const platform::KeyEvent& event) {
    if (!event.pressed) return;
    if (event.key == platform::Key::Enter) OnOK();
    if (event.key == platform::Key::Tab) FocusNextField();
    // The keys of the usual input methods turn the field's kana to katakana and back.
    if (event.key == platform::Key::F7) ConvertFocusedField(platform::toKatakana);
    if (event.key == platform::Key::F6) ConvertFocusedField(platform::toHiragana);
    // Esc leaves nothing: the dialog ends only with the names.
}

void CNameEntryDlg::FocusNextField() {
    // With two fields, Tab and Shift+Tab both go to the other one.
    if (surnameField_->hasFocus())
        givenNameField_->setFocus();
    else
        surnameField_->setFocus();
}

void CNameEntryDlg::ConvertFocusedField(std::string (*convert)(std::string_view)) {
    // The field holds CP932 while the converters work on UTF-8, hence the round trip. With no
    // field focused, nothing changes.
    for (platform::EditField* field : {surnameField_.get(), givenNameField_.get()}) {
        if (field->hasFocus())
            field->setText(platform::utf8ToCp932(convert(platform::cp932ToUtf8(field->text()))));
    }
}

void CNameEntryDlg::onActivate(bool active) {
    // Without the focus checks, returning to the dialog would pull the player from the given name
    // back to the surname.
    if (active && !surnameField_->hasFocus() && !givenNameField_->hasFocus())
        surnameField_->setFocus();
}

bool CNameEntryDlg::onCloseRequest() {
    return false;
}

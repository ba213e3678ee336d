// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/widgets/edit_field.h"
#include "platform/ui/window.h"
#include "resources/surface.h"

class CBindFile;

// The first run's registration of the player: a modal, borderless, skinned dialog with
// a field for the surname and one for the given name, each four full-width characters
// at most. It can only be left with two names, both in full-width characters: OK with
// a half-width character says so and stays, OK with a name missing just stays, and Esc
// or a close does nothing. Romaji typed without an input method compose kana, and F7
// and F6 turn a field's kana to katakana and back.
class CNameEntryDlg final : public platform::Window {
  public:
    // Failures go to the surface's reporter; the refusal box carries caption.
    CNameEntryDlg(platform::Desktop& desktop, const CBindFile& partsArchive,
                  const SurfaceServices& services, std::string_view cp932Caption);
    ~CNameEntryDlg() override;

    // Shows the dialog centred on the desktop and waits for two valid names: true with
    // them in surname and givenName, false when the loop stopped first (the program is
    // closing, or a headless run has nothing more to give).
    bool DoModal();
    // The OK button and Enter: takes the fields' texts and ends the dialog if they do.
    void OnOK();

    std::string surname;    // CP932
    std::string givenName;  // CP932
    // 1 while the OK button is held down, -1 otherwise.
    int pressed = -1;

    platform::EditField& SurnameField() { return *surnameField_; }
    platform::EditField& GivenNameField() { return *givenNameField_; }

  protected:
    void onPaint(const platform::Rect& area) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onKey(const platform::KeyEvent& event) override;
    bool onCloseRequest() override;
    // The surname field takes the focus with the dialog, unless a field has it.
    void onActivate(bool active) override;

  private:
    void DrawButton(bool down);
    // Tab and Shift+Tab move between the two fields.
    void FocusNextField();
    // Rewrites the text of the field with the focus (UTF-8 in, UTF-8 out).
    void ConvertFocusedField(std::string (*convert)(std::string_view));

    CSurface surface_;
    std::string caption_;
    std::unique_ptr<platform::EditField> surnameField_;
    std::unique_ptr<platform::EditField> givenNameField_;
    bool done_ = false;
};

// Whether a name is made of full-width characters only: every character starts with
// a double-byte lead byte. An empty name passes.
bool IsFullWidthName(std::string_view cp932);

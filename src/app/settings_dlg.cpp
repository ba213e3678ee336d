// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_dlg.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "builtin/texts.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/widget_style.h"

namespace {

namespace ws = platform::widget_style;

// Drives a modal list of options from a table: each entry of kRows carries its label, range, step
// and the two functions that read and write it, so painting, clicks and keys need no code per
// option. Change edits the dialog's own copy of the options, and onPaint reads the values back
// from that copy. The buttons, Escape and a close request fill accepted_, which Run's modal loop
// waits for; only a true value makes Run hand the copy back.
constexpr Text kTitle = texts::kSettingsTitle;
constexpr int kMargin = 10;
constexpr int kRowHeight = 20;
constexpr int kLabelWidth = 130;
constexpr int kValueWidth = 120;
constexpr int kArrowWidth = 16;
// Adds up to 302 pixels. onPaint and onMouse both derive the arrows' places from these constants,
// so a drawn arrow and its click area move together.
constexpr int kWidth = kMargin + kLabelWidth + kValueWidth + 2 * kArrowWidth + kMargin;
constexpr int kAccepted = 1;
constexpr int kCancelled = 0;

// How a row shows its value.
enum class Shown { Choice, OnOff, Percent, Seconds, Times };

// One option: its label, its range and step, the words of a choice, and how it is read
// from and written to the options.
struct OptionRow {
    Text label;
    Shown shown;
    int low;
    int high;
    // How far one key press or click moves the value, in the option's own unit; 500 for the delay
    // is half a second.
    int step;
    int (*get)(const PlayerOptions&);
    void (*set)(PlayerOptions&, int);
};

// Indexed by the numeric value of TextSpeed, so the order here must follow that enumeration.
constexpr std::array<Text, 3> kSpeedWords = {texts::kSpeedAsWritten, texts::kSpeedFast,
                                             texts::kSpeedInstant};
constexpr std::array<Text, 2> kOnOff = {texts::kSwitchOff, texts::kSwitchOn};

// The position in this table is the row number that painting, clicks and row_ use. The row count
// and the window height follow from its size.
const std::array<OptionRow, 10> kRows = {{
    {texts::kTextSpeedOption, Shown::Choice, 0, 2, 1,
     [](const PlayerOptions& o) { return static_cast<int>(o.textSpeed); },
     [](PlayerOptions& o, int v) { o.textSpeed = static_cast<TextSpeed>(v); }},
    {texts::kSkipReadOption, Shown::OnOff, 0, 1, 1,
     [](const PlayerOptions& o) { return o.skipRead ? 1 : 0; },
     [](PlayerOptions& o, int v) { o.skipRead = v != 0; }},
    {texts::kAutoAdvanceOption, Shown::OnOff, 0, 1, 1,
     [](const PlayerOptions& o) { return o.autoAdvance ? 1 : 0; },
     [](PlayerOptions& o, int v) { o.autoAdvance = v != 0; }},
    {texts::kAutoDelayOption, Shown::Seconds, PlayerOptions::kMinAutoDelay,
     PlayerOptions::kMaxAutoDelay, 500, [](const PlayerOptions& o) { return o.autoDelay; },
     [](PlayerOptions& o, int v) { o.autoDelay = v; }},
    {texts::kMusicVolumeOption, Shown::Percent, 0, PlayerOptions::kMaxVolume, 10,
     [](const PlayerOptions& o) { return o.musicVolume; },
     [](PlayerOptions& o, int v) { o.musicVolume = v; }},
    {texts::kVoiceVolumeOption, Shown::Percent, 0, PlayerOptions::kMaxVolume, 10,
     [](const PlayerOptions& o) { return o.voiceVolume; },
     [](PlayerOptions& o, int v) { o.voiceVolume = v; }},
    {texts::kFullScreenOption, Shown::OnOff, 0, 1, 1,
     [](const PlayerOptions& o) { return o.fullScreen ? 1 : 0; },
     [](PlayerOptions& o, int v) { o.fullScreen = v != 0; }},
    {texts::kScaleOption, Shown::Times, PlayerOptions::kMinScale, PlayerOptions::kMaxScale, 1,
     [](const PlayerOptions& o) { return o.scale; }, [](PlayerOptions& o, int v) { o.scale = v; }},
    {texts::kKeyboardPlayOption, Shown::OnOff, 0, 1, 1,
     [](const PlayerOptions& o) { return o.keyboardPlay ? 1 : 0; },
     [](PlayerOptions& o, int v) { o.keyboardPlay = v != 0; }},
    {texts::kSharpPixelsOption, Shown::OnOff, 0, 1, 1,
     [](const PlayerOptions& o) { return o.sharpPixels ? 1 : 0; },
     [](PlayerOptions& o, int v) { o.sharpPixels = v != 0; }},
}};

constexpr int kRowCount = static_cast<int>(kRows.size());
// Ten rows give 10 + 10 * 20 + 10 = 220, so a row added to the table pushes the buttons down and
// makes the window taller.
constexpr int kButtonTop = kMargin + kRowCount * kRowHeight + kMargin;

// The result is CP932 like the texts it is built from, and onPaint converts it; the digits and
// signs added here are plain ASCII.
std::string ValueText(const OptionRow& row, int value) {
    switch (row.shown) {
        case Shown::Choice:
            // The value itself is the index, so it must lie within 0..2; the clamp in Change keeps
            // it there.
            return std::string(kSpeedWords[static_cast<std::size_t>(value)]);
        case Shown::OnOff:
            return std::string(kOnOff[static_cast<std::size_t>(value)]);
        case Shown::Percent:
            return std::to_string(value) + " %";
        case Shown::Seconds:
            // Milliseconds shown to one decimal, the rest cut off: 1500 gives 1500 / 1000 = 1 and
            // 1500 % 1000 / 100 = 5, hence "1.5". Steps of 500 need no finer digit.
            return std::to_string(value / 1000) + "." + std::to_string(value % 1000 / 100) + " " +
                   std::string(texts::kSecondsUnit);
        case Shown::Times:
            if (value == PlayerOptions::kFitScale) return std::string(texts::kFitScreen);
            return std::to_string(value) + " " + std::string(texts::kTimesUnit);
    }
    return {};
}

platform::WindowSetup DialogSetup(platform::Window* owner) {
    platform::WindowSetup setup;
    setup.title = std::string(kTitle);
    setup.closeBox = true;
    setup.owner = owner;
    setup.clientSize = {kWidth, kButtonTop + ws::kButtonHeight + kMargin};
    return setup;
}

}  // namespace

CSettingsDlg::CSettingsDlg(platform::Desktop& desktop, platform::Window* owner,
                           const PlayerOptions& options)
    : platform::Window(desktop, DialogSetup(owner)), options_(options) {
    const int gap = 8;
    // Measured back from the right margin, so the pair of buttons with its gap ends flush with the
    // rows.
    const int left = kWidth - kMargin - 2 * ws::kButtonWidth - gap;
    buttons_.add("OK", kAccepted, {left, kButtonTop, ws::kButtonWidth, ws::kButtonHeight});
    buttons_.add("キャンセル", kCancelled,
                 {left + ws::kButtonWidth + gap, kButtonTop, ws::kButtonWidth, ws::kButtonHeight});
}

std::optional<PlayerOptions> CSettingsDlg::Run() {
    const platform::Size frame = frameSize();
    move(
        {(desktop().size().width - frame.width) / 2, (desktop().size().height - frame.height) / 2});
    // An answer left from an earlier run would satisfy the loop's condition at once.
    accepted_.reset();
    invalidate();
    desktop().runModal(*this, [this] { return accepted_.has_value(); });
    // The loop can also end with no answer given, which counts as a cancel.
    if (accepted_.value_or(false)) return options_;
    return std::nullopt;
}

void CSettingsDlg::Change(int row, int step) {
    const OptionRow& option = kRows[static_cast<std::size_t>(row)];
    // The ends hold instead of wrapping: at speed 2 a step of +1 gives 3 and is clamped back to 2,
    // and a switch that is on stays on with Right.
    const int value =
        std::clamp(option.get(options_) + step * option.step, option.low, option.high);
    option.set(options_, value);
    invalidate();
}

void CSettingsDlg::onPaint(const platform::Rect&) {
    platform::Bitmap& target = clientBitmap();
    // Repaints the whole client whatever area is asked for, which clears the band of a row no
    // longer picked.
    target.fillRect(clientRect(), ws::kFace);
    platform::TextRenderer* text = desktop().textRenderer();
    for (int r = 0; r < kRowCount; ++r) {
        const OptionRow& option = kRows[static_cast<std::size_t>(r)];
        const int y = kMargin + r * kRowHeight;
        const bool picked = r == row_;
        const platform::Rect band{kMargin, y, kWidth - 2 * kMargin, kRowHeight};
        // Filled before the texts, which are drawn over it.
        if (picked) target.fillRect(band, ws::kSelection);
        const platform::Color colour = picked ? ws::kSelectedText : ws::kText;
        const int valueX = kMargin + kLabelWidth;
        ws::drawUtf8Clipped(target, text, band, kMargin + 4, y + 4,
                            platform::cp932ToUtf8(option.label), colour);
        ws::drawUtf8Clipped(target, text, band, valueX + 4, y + 4, "<", colour);
        ws::drawUtf8Clipped(target, text, band, valueX + kArrowWidth + 8, y + 4,
                            platform::cp932ToUtf8(ValueText(option, option.get(options_))), colour);
        ws::drawUtf8Clipped(target, text, band, valueX + kArrowWidth + kValueWidth + 4, y + 4, ">",
                            colour);
    }
    buttons_.paint(target, text);
}

void CSettingsDlg::onMouse(const platform::MouseEvent& event) {
    // The buttons see the event first; a chosen one sets the answer that ends Run's loop, and no
    // row is touched.
    if (const std::optional<int> chosen = buttons_.mouse(event, *this)) {
        accepted_ = *chosen == kAccepted;
        return;
    }
    if (event.action != platform::MouseAction::Press || event.button != platform::MouseButton::Left)
        return;
    const int r = (event.point.y - kMargin) / kRowHeight;
    // The check on the margin is needed beside the row number, because division truncates toward
    // zero: y = 5 gives (5 - 10) / 20 = 0, which would pick the first row.
    if (event.point.y < kMargin || r >= kRowCount) return;
    row_ = r;
    const int valueX = kMargin + kLabelWidth;
    if (event.point.x >= valueX && event.point.x < valueX + kArrowWidth) Change(r, -1);
    // No right bound, so a click in the margin beyond ">" also raises the value; "<" answers only
    // from x = 140 to 155.
    if (event.point.x >= valueX + kArrowWidth + kValueWidth) Change(r, 1);
    invalidate();
}

void CSettingsDlg::onKey(const platform::KeyEvent& event) {
    if (!event.pressed) return;
    switch (event.key) {
        case platform::Key::Escape:
            // Answered here, before the button row is asked, so Escape cancels whatever the
            // buttons' state.
            accepted_ = false;
            return;
        case platform::Key::Up:
            // Adding the row count first keeps the remainder from going negative: from row 0, (0 +
            // 10 - 1) % 10 = 9, the last row.
            row_ = (row_ + kRowCount - 1) % kRowCount;
            invalidate();
            return;
        case platform::Key::Down:
            row_ = (row_ + 1) % kRowCount;
            invalidate();
            return;
        case platform::Key::Left:
            Change(row_, -1);
            return;
        case platform::Key::Right:
            Change(row_, 1);
            return;
        default:
            break;
    }
    // Keys that the rows do not use go to the button row, which may settle the dialog.
    if (const std::optional<int> chosen = buttons_.key(event)) accepted_ = *chosen == kAccepted;
    invalidate();
}

bool CSettingsDlg::onCloseRequest() {
    // Closing the window counts as a cancel, and setting the answer lets Run's loop finish.
    accepted_ = false;
    return true;
}

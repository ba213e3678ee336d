// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/widgets/file_dialog.h"

#include <algorithm>
#include <cctype>

#include "platform/gfx/text_renderer.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/edit_field.h"
#include "platform/ui/widgets/message_box.h"
#include "platform/ui/widgets/widget_style.h"

namespace platform {

namespace fs = std::filesystem;
namespace ws = widget_style;

namespace {

// Runs a modal dialog that picks a file to open or to save. enterFolder reads a folder into
// entries_; choosing a file there, by mouse or key, copies its name to the name field, and confirm
// works from that field, not from the list, unless it is empty. confirm either steps into a
// folder, reports a problem and leaves the dialog open, or calls accept. accept and cancel set
// done_, which ends the loop in run. The keyboard focus stays in the name field, which forwards
// the keys it does not use.
constexpr Size kClientSize{440, 330};
constexpr int kNoteLineHeight = 16;
constexpr int kMargin = 8;
constexpr int kRowHeight = 16;
constexpr int kNameTop = 234;
constexpr int kLabelWidth = 92;
constexpr std::size_t kNameLimit = 255;  // bytes of a file name on common file systems

constexpr Millis kDoubleClickTime = 500;

enum Answer { kConfirm = 1, kCancel = 2 };

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of non-ASCII UTF-8 are where char is signed.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::string> noteLines(const std::string& note) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < note.size();) {
        // Without a further line break find gives npos, and the min turns that into the end of the
        // note. An empty line between two others is kept, while a break at the very end adds no
        // line.
        const std::size_t end = std::min(note.find('\n', start), note.size());
        lines.push_back(note.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The note goes between the file type and the buttons, which move down for it.
Size dialogClientSize(const FileDialogOptions& options) {
    const int lines = static_cast<int>(noteLines(options.note).size());
    // Two note lines give 330 + 2 * 16 + 4 = 366 pixels; without a note the height stays 330.
    return {kClientSize.width, kClientSize.height + (lines > 0 ? lines * kNoteLineHeight + 4 : 0)};
}

WindowSetup dialogSetup(const FileDialogOptions& options, Window* owner) {
    WindowSetup setup;
    setup.caption = CaptionKind::Normal;
    setup.title = utf8ToCp932(options.mode == FileDialogMode::Open ? "開く" : "名前を付けて保存");
    setup.owner = owner;
    setup.clientSize = dialogClientSize(options);
    return setup;
}

}  // namespace

// The base class is initialised before options_, so dialogSetup reads `options` before it is moved
// from. The body must use options_.
FileDialog::FileDialog(Desktop& desktop, FileDialogOptions options, Window* owner)
    : Window(desktop, dialogSetup(options, owner)), options_(std::move(options)) {
    nameField_ =
        std::make_unique<EditField>(desktop, *this,
                                    Rect{kMargin + kLabelWidth, kNameTop - 4,
                                         kClientSize.width - 2 * kMargin - kLabelWidth, 22},
                                    kNameLimit);
    // This is how Enter, Escape and the list's movement keys reach the dialog while the field has
    // the focus.
    nameField_->setKeyForwarder([this](const KeyEvent& e) { onKey(e); });
    nameField_->setChangeHandler([this] { invalidate(); });
    nameField_->show();
    // The buttons are placed from the bottom right corner, so a taller dialog moves them down
    // clear of the note.
    const int buttonTop = dialogClientSize(options_).height - kMargin - ws::kButtonHeight;
    const int cancelX = kClientSize.width - kMargin - ws::kButtonWidth;
    row_.add(options_.mode == FileDialogMode::Open ? "開く(&O)" : "保存(&S)", kConfirm,
             {cancelX - 8 - ws::kButtonWidth, buttonTop, ws::kButtonWidth, ws::kButtonHeight});
    row_.add("キャンセル", kCancel, {cancelX, buttonTop, ws::kButtonWidth, ws::kButtonHeight});

    std::error_code error;
    fs::path start = options_.folder.empty() ? fs::current_path(error) : options_.folder;
    // Normalising matters for going up, as parent_path only cuts off the last part: /a/b/../c
    // becomes /a/c, whose parent is /a, while the raw path would give /a/b/..
    enterFolder(fs::absolute(start, error).lexically_normal());
    if (!options_.proposedName.empty()) setName(options_.proposedName);
}

FileDialog::~FileDialog() = default;

std::optional<fs::path> FileDialog::run() {
    const Size frame = frameSize();
    move(
        {(desktop().size().width - frame.width) / 2, (desktop().size().height - frame.height) / 2});
    // Cleared on each run, so that a dialog shown again neither ends at once nor returns its
    // earlier answer.
    done_ = false;
    result_.reset();
    desktop().runModal(*this, [this] { return done_; });
    return result_;
}

std::string FileDialog::name() const {
    const std::string& typed = nameField_->text();
    // CP932 cannot hold every character of a file name, so converting the field's text back could
    // name a different file. As long as the field still shows the chosen name, its UTF-8 original
    // is returned instead.
    if (!selectedName_.empty() && typed == utf8ToCp932(selectedName_)) return selectedName_;
    return cp932ToUtf8(typed);
}

void FileDialog::setName(const std::string& utf8) {
    selectedName_ = utf8;
    nameField_->setText(utf8ToCp932(utf8));
}

bool FileDialog::matchesFilter(const fs::path& file) const {
    if (options_.extensions.empty()) return true;
    // path::extension includes the dot, so the entries of options_.extensions need one as well
    // (".txt"), unlike defaultExtension, to which confirm adds the dot. Case does not matter, and
    // an empty list lets all files through.
    const std::string extension = lowered(file.extension().string());
    return std::any_of(options_.extensions.begin(), options_.extensions.end(),
                       [&](const std::string& e) { return lowered(e) == extension; });
}

void FileDialog::enterFolder(const fs::path& folder) {
    std::error_code error;
    // The folder is opened before any member changes, so one that cannot be read leaves the
    // present listing in place.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) {
        MessageBox::ask(desktop(), title(),
                        utf8ToCp932(folder.string() + "\nフォルダーを開けません。"),
                        MessageBoxButtons::Ok, this);
        return;
    }
    std::vector<Entry> folders;
    std::vector<Entry> files;
    // An error partway ends the loop, and the entries read so far are still shown.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) continue;  // hidden, as file managers do
        // Has its own error code so that one entry of unreadable kind does not end the listing;
        // is_directory is then false and the entry is treated as a file.
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            folders.push_back({name, true});
        } else if (matchesFilter(it->path())) {
            files.push_back({name, false});
        }
    }
    // Names that differ only in case fall back to a byte comparison, so their order does not
    // depend on the order the folder gives them in: A.txt comes before a.txt.
    auto byName = [](const Entry& a, const Entry& b) {
        return lowered(a.name) != lowered(b.name) ? lowered(a.name) < lowered(b.name)
                                                  : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    folder_ = folder;
    entries_.clear();
    // Added after the sort so that it stays on top, and left out at the root, which has no parent
    // to go to.
    if (folder_.has_relative_path()) entries_.push_back({"..", true});
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
    selected_ = -1;
    top_ = 0;
    invalidate();
}

Rect FileDialog::listRect() const {
    return {kMargin, 26, kClientSize.width - 2 * kMargin, kNameTop - 26 - 12};
}

int FileDialog::visibleRows() const {
    // The list is 234 - 26 - 12 = 196 pixels high; less its edges that is 192, or 12 rows.
    return std::max(1, (listRect().height - 4) / kRowHeight);
}

void FileDialog::select(int index) {
    if (entries_.empty()) return;
    // Clamping lets callers pass an index beyond either end, as the arrow and page keys do.
    selected_ = std::clamp(index, 0, static_cast<int>(entries_.size()) - 1);
    if (selected_ < top_) top_ = selected_;
    // Scrolls just far enough: with 12 rows and top_ at 0, choosing index 12 makes top_ 1.
    if (selected_ >= top_ + visibleRows()) top_ = selected_ - visibleRows() + 1;
    // Choosing a folder leaves the name alone, so a name typed for saving survives browsing.
    if (!entries_[selected_].folder) setName(entries_[selected_].name);
    invalidate();
}

void FileDialog::activateEntry(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    // This reference dies when enterFolder clears entries_. The calls below are sound because each
    // builds a new path for the argument first.
    const Entry& entry = entries_[index];
    if (!entry.folder) {
        setName(entry.name);
        confirm();
    } else if (entry.name == "..") {
        enterFolder(folder_.parent_path());
    } else {
        enterFolder(folder_ / entry.name);
    }
}

void FileDialog::confirm() {
    const std::string typed = name();
    if (typed.empty()) {
        // With no name, confirming opens the selected folder; if none is selected, nothing happens
        // and the dialog stays open.
        if (selected_ >= 0 && entries_[selected_].folder) activateEntry(selected_);
        return;
    }
    fs::path path = fs::path(typed).is_absolute() ? fs::path(typed) : folder_ / typed;
    path = path.lexically_normal();
    std::error_code error;
    // Tested before the default extension is added, so that typing a folder's name opens the
    // folder. The field is then emptied, or the next Enter would look for that name inside it.
    if (fs::is_directory(path, error)) {
        nameField_->setText({});
        selectedName_.clear();
        enterFolder(path);
        return;
    }
    // Must come before the checks below, which have to see the final name: with the default
    // extension "txt", "notes" becomes "notes.txt", while "notes.old" stays as it is.
    if (!options_.defaultExtension.empty() && !path.has_extension()) {
        path += "." + options_.defaultExtension;
    }
    const std::string shownName = path.filename().string();
    if (options_.mode == FileDialogMode::Open && !fs::exists(path, error)) {
        MessageBox::ask(
            desktop(), title(),
            utf8ToCp932(shownName + "\nファイルが見つかりません。\nファイル名を確認してください。"),
            MessageBoxButtons::Ok, this);
        return;
    }
    // A line break in a saved file's path would split any line that records it.
    if (options_.mode == FileDialogMode::Save &&
        path.string().find_first_of("\r\n") != std::string::npos) {
        MessageBox::ask(desktop(), title(),
                        utf8ToCp932("改行を含む名前の場所には保存できません。\n"
                                    "ほかの名前か場所を選んでください。"),
                        MessageBoxButtons::Ok, this);
        return;
    }
    // Asked last, once nothing else can refuse the path. Any answer but Yes returns to the dialog
    // with the name still in the field.
    if (options_.mode == FileDialogMode::Save && options_.overwritePrompt &&
        fs::exists(path, error)) {
        const MessageBoxAnswer answer = MessageBox::ask(
            desktop(), title(), utf8ToCp932(shownName + " は既に存在します。\n上書きしますか？"),
            MessageBoxButtons::YesNo, this);
        if (answer != MessageBoxAnswer::Yes) return;
    }
    accept(path);
}

void FileDialog::cancel() {
    result_.reset();
    done_ = true;
}

void FileDialog::accept(const fs::path& path) {
    result_ = path;
    done_ = true;
}

void FileDialog::onPaint(const Rect&) {
    Bitmap& target = clientBitmap();
    target.fill(ws::kFace);
    TextRenderer* text = desktop().textRenderer();
    const Rect whole = clientRect();
    ws::drawUtf8Clipped(target, text, {kMargin, 4, whole.width - 2 * kMargin, 18}, kMargin, 8,
                        "場所: " + folder_.string(), ws::kText);

    const Rect list = listRect();
    ws::drawSunken(target, list);
    const Rect inner{list.x + 2, list.y + 2, list.width - 4, list.height - 4};
    for (int row = 0; row < visibleRows(); ++row) {
        const int index = top_ + row;
        // Rows past the last entry stay blank.
        if (index >= static_cast<int>(entries_.size())) break;
        const Rect r{inner.x, inner.y + row * kRowHeight, inner.width, kRowHeight};
        const bool lit = index == selected_;
        if (lit) target.fillRect(r, ws::kSelection);
        const Entry& e = entries_[index];
        const std::string shown = e.folder ? "[" + e.name + "]" : e.name;
        ws::drawUtf8Clipped(target, text, r, r.x + 4, r.y + 2, shown,
                            lit ? ws::kSelectedText : ws::kText);
    }

    ws::drawUtf8Clipped(target, text, {kMargin, kNameTop - 4, kLabelWidth, 22}, kMargin, kNameTop,
                        "ファイル名:", ws::kText);
    const int typeTop = kNameTop + 30;
    ws::drawUtf8Clipped(target, text, {kMargin, typeTop - 2, kLabelWidth, 18}, kMargin, typeTop,
                        "ファイルの種類:", ws::kText);
    if (text) {
        // The filter label is drawn as CP932, unlike the UTF-8 strings around it.
        text->drawCp932(target, kMargin + kLabelWidth, typeTop, options_.filterLabel,
                        ws::textStyle());
    }
    // The first note line is at 234 + 30 + 26 = 290, the next at 306, in the same steps that
    // dialogClientSize reserves.
    int noteTop = typeTop + 26;
    for (const std::string& line : noteLines(options_.note)) {
        ws::drawUtf8Clipped(target, text, {kMargin, noteTop - 2, whole.width - 2 * kMargin, 18},
                            kMargin, noteTop, line, ws::kText);
        noteTop += kNoteLineHeight;
    }
    row_.paint(target, text);
}

void FileDialog::onMouse(const MouseEvent& event) {
    // The buttons get the event first; the list looks at it only if no button was chosen and the
    // row is not armed.
    const std::optional<int> chosen = row_.mouse(event, *this);
    if (chosen) {
        if (*chosen == kConfirm) confirm();
        if (*chosen == kCancel) cancel();
    } else if (!row_.armed() && event.button == MouseButton::Left &&
               listRect().contains(event.point)) {
        // With top_ at 3, a press at y 62 gives 3 + (62 - 26 - 2) / 16 = 5. On the two-pixel top
        // edge the division rounds towards zero, so the index is still top_.
        const int index = top_ + (event.point.y - listRect().y - 2) / kRowHeight;
        if (event.action == MouseAction::Press && index < static_cast<int>(entries_.size())) {
            // A second press on the same entry soon after the first opens it.
            const Millis now = loop().now();
            const bool again = index == selected_ && now - lastListPress_ <= kDoubleClickTime;
            // Forgetting the time after a double click keeps a quick third press from counting as
            // the second of another pair.
            lastListPress_ = again ? kNoPress : now;
            if (again) {
                activateEntry(index);
            } else {
                select(index);
            }
        }
    }
    invalidate();
}

void FileDialog::onKey(const KeyEvent& event) {
    if (!event.pressed) return;
    const int page = visibleRows();
    switch (event.key) {
        case Key::Enter:
            confirm();
            return;
        case Key::Escape:
            cancel();
            return;
        case Key::Up:
            select(selected_ < 0 ? 0 : selected_ - 1);
            return;
        case Key::Down:
            // With nothing selected selected_ is -1, so Down lands on the first entry.
            select(selected_ + 1);
            return;
        case Key::PageUp:
            select(selected_ - page);
            return;
        case Key::PageDown:
            // Without a selection this goes to the last visible row, index 11 of 12 rows, or to
            // the last entry of a shorter list.
            select(selected_ < 0 ? page - 1 : selected_ + page);
            return;
        case Key::Backspace:
            // Reaches here only from an empty name field.
            if (folder_.has_relative_path()) enterFolder(folder_.parent_path());
            return;
        default:
            break;
    }
}

void FileDialog::onActivate(bool active) {
    // Gives the name field the focus each time the dialog becomes active, since the dialog's keys
    // arrive through its forwarder.
    if (active) nameField_->setFocus();
}

}  // namespace platform

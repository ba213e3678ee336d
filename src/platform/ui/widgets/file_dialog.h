// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widgets/widget_button_row.h"
#include "platform/ui/window.h"

namespace platform {

class EditField;

enum class FileDialogMode { Open, Save };

struct FileDialogOptions {
    FileDialogMode mode = FileDialogMode::Open;
    std::filesystem::path folder;         // where the listing starts
    std::string proposedName;             // UTF-8, put in the name field at the start
    std::string filterLabel;              // CP932, e.g. "コルヴァ館・データ (*.kva)"
    std::vector<std::string> extensions;  // files listed, e.g. {".kva"}; empty lists all
    std::string defaultExtension;         // added to a name without one, e.g. "kva"
    bool overwritePrompt = true;          // Save: ask before replacing an existing file
    std::string note;  // UTF-8 lines ("\n" between) under the file type; empty for none
};

// A modal dialog to choose a file to open or a name to save under: the folder's
// sub-folders and matching files (names as the file system has them, UTF-8) in a
// list, and a name field. Up and Down walk the list, Enter opens a folder or takes
// the name, Backspace in an empty name field goes to the parent folder, Esc cancels.
class FileDialog final : public Window {
  public:
    struct Entry {
        std::string name;  // UTF-8; ".." is the parent folder
        bool folder = false;
    };

    FileDialog(Desktop& desktop, FileDialogOptions options, Window* owner = nullptr);
    ~FileDialog() override;

    // Shows the dialog and waits; the chosen path, or nothing when cancelled.
    std::optional<std::filesystem::path> run();

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<Entry>& entries() const { return entries_; }
    int selected() const { return selected_; }
    // The name field, as UTF-8.
    std::string name() const;
    void setName(const std::string& utf8);
    // As Enter and Esc do.
    void confirm();
    void cancel();

  protected:
    void onPaint(const Rect& area) override;
    void onMouse(const MouseEvent& event) override;
    void onKey(const KeyEvent& event) override;
    void onActivate(bool active) override;

  private:
    void enterFolder(const std::filesystem::path& folder);
    void select(int index);
    void activateEntry(int index);
    void accept(const std::filesystem::path& path);
    bool matchesFilter(const std::filesystem::path& file) const;
    Rect listRect() const;
    int visibleRows() const;

    FileDialogOptions options_;
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    int selected_ = -1;
    int top_ = 0;  // first entry shown
    // The listed name put in the field, kept whole in case CP932 cannot spell it.
    std::string selectedName_;
    std::unique_ptr<EditField> nameField_;
    ButtonRow row_;
    static constexpr Millis kNoPress = -1'000'000;
    Millis lastListPress_ = kNoPress;
    bool done_ = false;
    std::optional<std::filesystem::path> result_;
};

}  // namespace platform

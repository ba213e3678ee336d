#pragma once

#include <functional>

namespace platform {

enum class CursorKind { Arrow, Wait };

// The mouse pointer's shape over the desktop. The program switches it (the wait
// cursor while a voice clip plays); the host mirrors it with the system cursor.
class Cursor {
  public:
    CursorKind kind() const { return kind_; }
    void set(CursorKind kind);
    // Told the kind at once and after every change.
    void setHook(std::function<void(CursorKind)> hook);

  private:
    CursorKind kind_ = CursorKind::Arrow;
    std::function<void(CursorKind)> hook_;
};

}  // namespace platform

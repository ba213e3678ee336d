/*
 * Remembers the pointer's shape and reports it to one hook, staying silent when the kind is
 * unchanged.
 */
#include "platform/ui/widgets/cursor.h"

namespace platform {

void Cursor::set(CursorKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    if (hook_) hook_(kind_);
}

void Cursor::setHook(std::function<void(CursorKind)> hook) {
    hook_ = std::move(hook);
    if (hook_) hook_(kind_);
}

}  // namespace platform

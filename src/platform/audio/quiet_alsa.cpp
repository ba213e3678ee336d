// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/quiet_alsa.h"

#include <dlfcn.h>

namespace platform {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
    // The same library SDL loads for its ALSA driver, so the handler is the one it uses.
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    setErrorHandler_ =
        reinterpret_cast<SetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setErrorHandler_) setErrorHandler_(ignoreAlsaError);
}

QuietAlsa::~QuietAlsa() {
    if (!library_) return;
    if (setErrorHandler_) setErrorHandler_(nullptr);  // ALSA's own again
    dlclose(library_);
}

}  // namespace platform

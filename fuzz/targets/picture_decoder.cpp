// SPDX-License-Identifier: GPL-3.0-or-later
// The picture decoder on any bytes, as a picture file (signature checked) and as an
// archive picture (signature ignored).

#include "platform/gfx/picture_decoder.h"

#include <cstdint>

#include "support/fuzz_support.h"

namespace {

// A decoded picture has a size inside the cap; a refused one says why.
void CheckResult(const platform::DecodedPicture& picture) {
    if (!picture) {
        if (picture.error.empty()) fuzz::Fail("a refused picture gives no reason");
        return;
    }
    const int width = picture.bitmap->width();
    const int height = picture.bitmap->height();
    if (width < 0 || height < 0 || width > platform::kMaxPictureSide ||
        height > platform::kMaxPictureSide) {
        fuzz::Fail("a decoded picture is larger than the cap");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const platform::DecodedPicture file = platform::decodePicture(bytes);
    CheckResult(file);
    const platform::DecodedPicture entry =
        platform::decodePicture(bytes, {.ignoreSignature = true});
    CheckResult(entry);
    // Ignoring the signature only ever lets more pictures through.
    if (file && !entry) fuzz::Fail("a picture file is refused once its signature is ignored");
    return 0;
}

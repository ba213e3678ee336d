// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// Turns a bitmap into PNG bytes in memory and, on request, stores them in a file. encodePng wraps
// the pixels in an SDL surface, converts that to 24-bit RGB and has SDL_image write it through a
// stream whose callbacks fill a VectorSink. savePng calls encodePng before it opens the path, so a
// failed encoding leaves an existing file untouched.
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// An SDL stream that appends to a byte vector, so PNGs can be made in memory.
struct VectorSink {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;

    static VectorSink& of(SDL_RWops* rw) {
        return *static_cast<VectorSink*>(rw->hidden.unknown.data1);
    }

    static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(of(rw).bytes.size()); }
    // A target before the start gives -1 and leaves the position as it was. A target past the end
    // is accepted; the next write fills the gap with zeros.
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        VectorSink& sink = of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.position)
                                                    : static_cast<Sint64>(sink.bytes.size());
        if (base + offset < 0) return -1;
        sink.position = static_cast<std::size_t>(base + offset);
        return base + offset;
    }
    static std::size_t read(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
    static std::size_t write(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
        VectorSink& sink = of(rw);
        const std::size_t n = size * count;
        // Grows only by what reaches past the end: with 10 bytes held and the position at 4,
        // writing 8 resizes to 12, replacing six bytes and adding two.
        if (sink.bytes.size() < sink.position + n) sink.bytes.resize(sink.position + n);
        std::memcpy(sink.bytes.data() + sink.position, data, n);
        sink.position += n;
        return count;
    }
    static int close(SDL_RWops* rw) {
        // Frees only the stream; the sink belongs to encodePng's stack frame and is read after the
        // close.
        SDL_FreeRW(rw);
        return 0;
    }
};

}  // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap) {
    if (bitmap.empty()) return {};
    // The bitmap's rows are XRGB words, which SDL calls RGB888; saving a surface
    // without alpha gives an RGB PNG.
    std::unique_ptr<SDL_Surface, SurfaceFreer> view(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(bitmap.data()), bitmap.width(), bitmap.height(), 32, bitmap.width() * 4,
        SDL_PIXELFORMAT_RGB888));
    if (!view) return {};
    std::unique_ptr<SDL_Surface, SurfaceFreer> rgb24(
        SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb24) return {};

    VectorSink sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return {};
    rw->size = VectorSink::size;
    rw->seek = VectorSink::seek;
    rw->read = VectorSink::read;
    rw->write = VectorSink::write;
    rw->close = VectorSink::close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    // The final 1 makes SDL_image close the stream, so rw must not be used or freed afterwards.
    const bool saved = IMG_SavePNG_RW(rgb24.get(), rw, 1) == 0;
    if (!saved) return {};
    return std::move(sink.bytes);
}

bool savePng(const Bitmap& bitmap, const std::string& path) {
    const std::vector<std::uint8_t> bytes = encodePng(bitmap);
    if (bytes.empty()) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing flushes buffered data and can itself fail, so its result counts too. release() keeps
    // the deleter from closing the file a second time.
    if (std::fclose(file.release()) == 0 && written) return true;
    std::remove(path.c_str());  // leave no half-written picture behind
    return false;
}

}  // namespace platform

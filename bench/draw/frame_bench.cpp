// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text_renderer.h"
#include "platform/host/sdl_host.h"
#include "platform/text/cp932.h"
#include "platform/ui/desktop.h"
#include "platform/ui/window.h"
#include "ratio_report.h"
#include "resources/surface.h"

// Every allocation of the program is counted, so a benchmark can show it makes none.
namespace {
std::atomic<long> allocations{0};
}

// Kept out of line: inlined into their callers, GCC takes malloc and free for a
// mismatch with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Bitmaps take their pixels from calloc.
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    ++allocations;
    return __libc_calloc(count, size);
}

namespace {

using platform::Bitmap;
using platform::Color;
using platform::Desktop;
using platform::Rect;
using platform::Window;
using platform::WindowSetup;

constexpr platform::Size kCell{14, 21};

// A window showing a picture of its own, like a panel painting from its surface.
class PictureWindow : public Window {
  public:
    PictureWindow(Desktop& desktop, const WindowSetup& setup, Color tone)
        : Window(desktop, setup), pixels_(setup.clientSize.width, setup.clientSize.height, tone) {}
    Bitmap& pixels() { return pixels_; }

  protected:
    void onPaint(const Rect& area) override {
        platform::copyRect(clientBitmap(), area.x, area.y, area.width, area.height, pixels_, area.x,
                           area.y, platform::RasterOp::Copy);
    }

  private:
    Bitmap pixels_;
};

WindowSetup setupOf(platform::Point at, platform::Size client, platform::CaptionKind caption,
                    const char* title, Window* parent = nullptr) {
    WindowSetup s;
    s.position = at;
    s.clientSize = client;
    s.caption = caption;
    s.title = title;
    s.parent = parent;
    return s;
}

// The game's desktop: the main frame filling it, the game window inside, the message
// window and two panels above.
struct GameDesktop {
    explicit GameDesktop(Desktop& desktop)
        : frame(desktop, setupOf({0, 0}, {1022, 748}, platform::CaptionKind::Normal, "Korva"),
                0x306080),
          game(desktop,
               setupOf({100, 60}, {640, 480}, platform::CaptionKind::Normal, "Game", &frame),
               0x204020),
          message(desktop, setupOf({180, 560}, {600, 120}, platform::CaptionKind::Tool, "Msg"),
                  0xF0F0F0),
          date(desktop, setupOf({800, 40}, {180, 90}, platform::CaptionKind::Tool, "Date"),
               0x806040),
          map(desktop, setupOf({780, 300}, {220, 200}, platform::CaptionKind::Tool, "Map"),
              0x608040) {
        frame.setFillsDesktop(true);
        for (Window* w : {static_cast<Window*>(&frame), static_cast<Window*>(&game),
                          static_cast<Window*>(&date), static_cast<Window*>(&map),
                          static_cast<Window*>(&message)})
            w->show();
    }
    // The next character of the message: its cell drawn and invalidated.
    void drawCharacter(int step) {
        const int x = 8 + (step % 40) * kCell.width, y = 8 + (step / 40 % 4) * (kCell.height + 2);
        message.pixels().fillRect({x, y, kCell.width, kCell.height},
                                  static_cast<Color>(step * 2654435761u) & 0xFFFFFF);
        message.invalidate({x, y, kCell.width, kCell.height});
    }

    PictureWindow frame, game, message, date, map;
};

// The whole desktop composed again into the picture it keeps.
void BM_FullDesktopCompose(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::EventLoop loop(clock);
    Desktop desktop(loop);
    GameDesktop windows(desktop);
    loop.runUntilIdle();
    desktop.picture();
    long before = allocations;
    for (auto _ : state) {
        desktop.markChanged();
        benchmark::DoNotOptimize(desktop.picture().data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Its floor: one memcpy of a 1024 x 768 frame.
void BM_MemcpyFrame(benchmark::State& state) {
    const Bitmap source(1024, 768, 0x336699);
    Bitmap dest(1024, 768);
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), std::size_t{1024} * 768 * sizeof(Color));
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
}

// A 1024 x 768 desktop on the SDL host at a whole scale; null, with the benchmark
// skipped, where no display opens.
std::unique_ptr<platform::SdlHost> OpenHost(benchmark::State& state, int scale) {
    platform::SdlHostOptions options;
    options.scale = scale;
    options.desktopSize = {1024, 768};
    std::string error;
    auto host = platform::SdlHost::open(options, error);
    if (!host) state.SkipWithError(error.c_str());
    return host;
}

// One character of the message window as the SDL host shows it: paint, compose,
// copy to the window and send to the display.
void BM_HostCharacterStep(benchmark::State& state) {
    auto host = OpenHost(state, static_cast<int>(state.range(0)));
    if (!host) return;
    GameDesktop windows(host->desktop());
    host->loop().runUntilIdle();
    host->present();
    int step = 0;
    long before = allocations;
    for (auto _ : state) {
        windows.drawCharacter(step++);
        host->loop().runUntilIdle();
        host->present();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                  benchmark::Counter::kAvgIterations);
}

// One character of the message as the game draws it: the glyph drawn into the message
// window's surface as the message window does (14-pixel Mincho cells, 21 apart), that
// cell copied into the window's pixels, then composed, copied and sent as above.
void BM_TextCharacterStep(benchmark::State& state) {
    auto host = OpenHost(state, 1);
    if (!host) return;
    platform::TextRenderer text;
    CSurface surface({nullptr, &text});
    surface.Create(600, 120);
    GameDesktop windows(host->desktop());
    host->loop().runUntilIdle();
    host->present();
    // A line of the game's kind, its characters seen once before the timing starts.
    const std::string line = platform::utf8ToCp932(
        "町の広場で待っていると、向こうから見慣れた顔が歩いてきた。今日は何をしようか。");
    const std::string_view mincho = "\x82\x6C\x82\x72\x96\xBE\x92\xA9";  // ＭＳ明朝
    const auto drawCharacter = [&](std::size_t step) {
        const std::size_t at = 2 * (step % (line.size() / 2));
        const int x = 8 + static_cast<int>(step % 40) * kCell.width;
        const int y = 8 + static_cast<int>(step / 40 % 4) * kCell.height;
        surface.DrawWrappedText(x, y, std::string_view(line).substr(at, 2), 0, 14, 0, 2, 56,
                                mincho);
        platform::copyRect(windows.message.pixels(), x, y, kCell.width, kCell.height,
                           *surface.bitmap(), x, y, platform::RasterOp::Copy);
        windows.message.invalidate({x, y, kCell.width, kCell.height});
    };
    for (std::size_t step = 0; step < line.size() / 2; ++step) drawCharacter(step);
    host->loop().runUntilIdle();
    host->present();
    std::size_t step = 0;
    long before = allocations;
    for (auto _ : state) {
        drawCharacter(step++);
        host->loop().runUntilIdle();
        host->present();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Bare SDL windows for the floors below, opened once.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Bitmap picture{1024, 768, 0x204020};

    explicit BareWindow(bool withRenderer) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bare", 0, 0, 1024, 768, 0);
        if (!window || !withRenderer) return;
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer)
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, 1024, 768);
    }
    ~BareWindow() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// The floor of a character step: its cell copied into the window and sent.
void BM_BareCellCopyToWindow(benchmark::State& state) {
    BareWindow bare(false);
    SDL_Surface* surface = bare.window ? SDL_GetWindowSurface(bare.window) : nullptr;
    if (!surface) {
        state.SkipWithError("no window surface");
        return;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(bare.picture.data(), 1024, 768, 32,
                                                             1024 * 4, SDL_PIXELFORMAT_RGB888);
    SDL_UpdateWindowSurface(bare.window);
    int step = 0;
    for (auto _ : state) {
        SDL_Rect cell{8 + (step++ % 40) * kCell.width, 8, kCell.width, kCell.height};
        SDL_Rect to = cell;
        SDL_BlitSurface(source, &cell, surface, &to);
        SDL_UpdateWindowSurfaceRects(bare.window, &cell, 1);
    }
    SDL_FreeSurface(source);
}

// The other way to show a cell: upload it into a texture, then draw and present the
// whole window, which is what a renderer must do.
void BM_BareCellThroughRenderer(benchmark::State& state) {
    BareWindow bare(true);
    if (!bare.texture) {
        state.SkipWithError("no renderer");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        SDL_Rect cell{8 + (step++ % 40) * kCell.width, 8, kCell.width, kCell.height};
        SDL_UpdateTexture(bare.texture, &cell, bare.picture.row(cell.y) + cell.x, 1024 * 4);
        SDL_RenderCopy(bare.renderer, bare.texture, nullptr, nullptr);
        SDL_RenderPresent(bare.renderer);
    }
}

BENCHMARK(BM_FullDesktopCompose);
BENCHMARK(BM_MemcpyFrame);
BENCHMARK(BM_HostCharacterStep)->Arg(1)->Arg(2);
BENCHMARK(BM_TextCharacterStep);
BENCHMARK(BM_BareCellCopyToWindow);
BENCHMARK(BM_BareCellThroughRenderer);
const bool composeChecked = addRatioCheck({"BM_FullDesktopCompose", "BM_MemcpyFrame", 2.0});
const bool stepChecked = addRatioCheck({"BM_HostCharacterStep/1", "BM_BareCellCopyToWindow", 10.0});
const bool textChecked = addRatioCheck({"BM_TextCharacterStep", "BM_BareCellCopyToWindow", 1.3});

}  // namespace

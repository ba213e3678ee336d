// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/text_renderer.h"

#include <SDL_ttf.h>

#include <map>
#include <tuple>
#include <vector>

#include "platform/gfx/font_catalog.h"
#include "platform/text/cp932.h"

namespace platform {

namespace {

constexpr int kBoldWeight = 600;
constexpr char32_t kReplacement = 0xFFFD;

// Keeps SDL_ttf started while a renderer lives; TTF_Init counts its callers.
class TtfSession {
  public:
    TtfSession() : started_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (started_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool started() const { return started_; }

  private:
    bool started_;
};

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A rendered glyph as coverage values, 0 (none) to 255 (full ink).
struct Glyph {
    bool found = false;  // false when no font of the chain has the character
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

// Decodes one UTF-8 sequence at `at`, moving past it; broken sequences give U+FFFD.
char32_t nextUtf8(std::string_view s, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at++]);
    int extra = lead >= 0xF0 && lead <= 0xF4   ? 3
                : lead >= 0xE0 && lead <= 0xEF ? 2
                : lead >= 0xC2 && lead <= 0xDF ? 1
                                               : 0;
    if (lead < 0x80) return lead;
    if (extra == 0) return kReplacement;
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
    }
    return cp;
}

// `glyph` narrowed to `width` columns by averaging the coverage each new column
// covers, so that a wide proportional letter keeps both its sides inside its cell.
Glyph squeezed(const Glyph& glyph, int width) {
    Glyph narrow = glyph;
    narrow.width = width;
    narrow.coverage.assign(static_cast<std::size_t>(width) * glyph.height, 0);
    // Column d of the result covers [d * from, (d + 1) * from) in units of 1/width of
    // a source column; source column s covers [s * width, (s + 1) * width).
    const int from = glyph.width;
    for (int y = 0; y < glyph.height; ++y) {
        const std::uint8_t* source = glyph.coverage.data() + y * from;
        for (int d = 0; d < width; ++d) {
            const int begin = d * from, end = (d + 1) * from;
            int sum = 0;
            for (int s = begin / width; s < from && s * width < end; ++s) {
                const int overlap = std::min(end, (s + 1) * width) - std::max(begin, s * width);
                sum += source[s] * overlap;
            }
            narrow.coverage[y * width + d] = static_cast<std::uint8_t>((sum + from / 2) / from);
        }
    }
    return narrow;
}

// Draws `glyph` with its top left at (x, y) in `color`, only inside `clip`.
void blend(Bitmap& target, const Glyph& glyph, int x, int y, Color color, const Rect& clip) {
    const Rect area =
        Rect{x, y, glyph.width, glyph.height}.intersected(clip).intersected(target.bounds());
    const std::uint32_t r = redOf(color), g = greenOf(color), b = blueOf(color);
    for (int py = area.y; py < area.bottom(); ++py) {
        Color* row = target.row(py);
        const std::uint8_t* cover = glyph.coverage.data() + (py - y) * glyph.width - x;
        for (int px = area.x; px < area.right(); ++px) {
            const std::uint32_t a = cover[px];
            if (a == 0) continue;
            const Color d = row[px];
            const auto mix = [a](std::uint32_t src, std::uint32_t dst) {
                return (src * a + dst * (255 - a) + 127) / 255;
            };
            row[px] = rgb(mix(r, redOf(d)), mix(g, greenOf(d)), mix(b, blueOf(d)));
        }
    }
}

}  // namespace

FontFace fontFaceFromCp932Name(std::string_view cp932Name) {
    // The renderer's own words for the faces it knows, matched in the CP932 names the
    // game asks for; the platform sits below the game's texts and keeps them here.
    const std::string_view gothic = "\x83\x53\x83\x56\x83\x62\x83\x4E";  // ゴシック
    const std::string_view proportional = "\x82\x6F";                    // Ｐ
    if (cp932Name.find(gothic) == std::string_view::npos) return FontFace::Mincho;
    return cp932Name.find(proportional) == std::string_view::npos ? FontFace::Gothic
                                                                  : FontFace::ProportionalGothic;
}

struct TextRenderer::Impl {
    // Declared first so that SDL_ttf stops only after every font is closed.
    TtfSession ttf;
    FontCatalog catalog;
    Cp932Codec codec;

    using FontKey = std::tuple<FontFace, int, bool>;  // face, cell height, bold

    // One open font per file, switched to the size and weight each glyph asks for: an
    // open font holds its own copy of the file's tables (a quarter of a megabyte for
    // an IPA font), which one font per size and weight would hold many times over.
    struct OpenFont {
        FontPtr font;
        int size = 0;
        bool bold = false;
    };
    // A font of a chain at the size whose lines fit the key's cell height.
    struct SizedFont {
        OpenFont* open;
        int size;
    };
    std::map<std::pair<std::string, int>, OpenFont> openFonts;
    std::map<FontKey, std::vector<SizedFont>> fonts;
    std::map<std::pair<FontKey, char32_t>, Glyph> glyphs;
    std::map<std::tuple<FontKey, char32_t, int>, Glyph> narrowed;

    static FontKey keyOf(const TextStyle& style) {
        return {style.face, std::max(style.cellHeight, 1), style.weight >= kBoldWeight};
    }

    // A full-width cell takes its glyph from the face's fixed-pitch sibling: the two
    // share their designs, and only the fixed-pitch one puts punctuation and brackets
    // where a cell expects them ("、" at the left, "「" at the right). Centred in its
    // cell, a proportional "、" would leave a gap before it.
    static FontKey fixedPitch(FontKey key) {
        if (std::get<0>(key) == FontFace::ProportionalGothic) std::get<0>(key) = FontFace::Gothic;
        return key;
    }

    static TTF_Font* sized(OpenFont& open, int size) {
        if (open.size != size) TTF_SetFontSize(open.font.get(), size);
        open.size = size;
        return open.font.get();
    }

    static TTF_Font* select(const SizedFont& font, bool bold) {
        OpenFont& open = *font.open;
        if (open.bold != bold) TTF_SetFontStyle(open.font.get(), bold ? TTF_STYLE_BOLD : 0);
        open.bold = bold;
        return sized(open, font.size);
    }

    OpenFont* openFont(const FontFile& file, int size) {
        OpenFont& open = openFonts[{file.path, file.index}];
        if (!open.font) {
            open.font.reset(TTF_OpenFontIndex(file.path.c_str(), size, file.index));
            if (!open.font) return nullptr;
            open.size = size;
            TTF_SetFontHinting(open.font.get(), TTF_HINTING_LIGHT);
        }
        return &open;
    }

    // The fonts of the face's chain at a size whose lines fit the cell height.
    const std::vector<SizedFont>& fontsFor(const FontKey& key) {
        auto found = fonts.find(key);
        if (found != fonts.end()) return found->second;
        std::vector<SizedFont>& chain = fonts[key];
        if (!ttf.started()) return chain;
        const int cellHeight = std::get<1>(key);
        for (const FontFile& file : catalog.chain(std::get<0>(key))) {
            OpenFont* open = openFont(file, cellHeight);
            if (!open) continue;
            // A cell is the font's full line height, as the desktop sizes fonts.
            int size = cellHeight;
            while (size > 1 && TTF_FontHeight(sized(*open, size)) > cellHeight) --size;
            chain.push_back({open, size});
        }
        return chain;
    }

    const Glyph& glyphFor(const FontKey& key, char32_t ch) {
        auto found = glyphs.find({key, ch});
        if (found != glyphs.end()) return found->second;
        Glyph& glyph = glyphs[{key, ch}];
        for (const SizedFont& sizedFont : fontsFor(key)) {
            TTF_Font* font = select(sizedFont, std::get<2>(key));
            if (!TTF_GlyphIsProvided32(font, ch)) continue;
            glyph.found = true;
            int minX, maxX, minY, maxY;
            if (TTF_GlyphMetrics32(font, ch, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
                glyph.advance = 0;
            std::unique_ptr<SDL_Surface, SurfaceFreer> surface(
                TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255}));
            if (surface) readCoverage(*surface, glyph);
            liftIntoCell(glyph, std::get<1>(key));
            break;
        }
        return glyph;
    }

    // The glyph at most `width` columns wide, for a byte cell.
    const Glyph& glyphFitting(const FontKey& key, char32_t ch, int width) {
        const Glyph& glyph = glyphFor(key, ch);
        if (glyph.width <= width || width <= 0) return glyph;
        auto found = narrowed.find({key, ch, width});
        if (found != narrowed.end()) return found->second;
        return narrowed.emplace(std::tuple{key, ch, width}, squeezed(glyph, width)).first->second;
    }

    // SDL_ttf renders a row more than the line height, and the IPA fonts put the
    // underscore there; lift such ink into the cell so that "save_1" keeps its "_".
    static void liftIntoCell(Glyph& glyph, int cellHeight) {
        int lowest = -1;
        for (int y = glyph.height - 1; y >= cellHeight && lowest < 0; --y) {
            for (int x = 0; x < glyph.width; ++x) {
                if (glyph.coverage[y * glyph.width + x] != 0) lowest = y;
            }
        }
        if (lowest < 0) return;
        const auto shift = static_cast<std::size_t>(lowest - cellHeight + 1) * glyph.width;
        glyph.coverage.erase(glyph.coverage.begin(),
                             glyph.coverage.begin() + static_cast<std::ptrdiff_t>(shift));
        glyph.coverage.resize(glyph.coverage.size() + shift, 0);
    }

    static void readCoverage(SDL_Surface& surface, Glyph& glyph) {
        std::unique_ptr<SDL_Surface, SurfaceFreer> argb(
            SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb || SDL_LockSurface(argb.get()) != 0) return;
        glyph.width = argb->w;
        glyph.height = argb->h;
        glyph.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                glyph.coverage[y * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb.get());
    }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::hasFonts() const {
    return impl_->ttf.started() && !impl_->catalog.chain(FontFace::Mincho).empty();
}

int TextRenderer::drawCp932(Bitmap& target, int x, int y, std::string_view cp932,
                            const TextStyle& style) {
    const Impl::FontKey key = Impl::keyOf(style);
    const int cell = std::get<1>(key);
    std::size_t at = 0;
    while (at < cp932.size()) {
        // Every character sits in a cell placed by its byte offset alone, so the
        // layout is the same whatever the font does.
        std::size_t length = isCp932LeadByte(cp932[at]) && at + 1 < cp932.size() ? 2 : 1;
        char32_t ch = impl_->codec.decodeChar(cp932.substr(at, length));
        if (ch == 0) length = 1;  // a byte that does not convert is a blank cell of its own
        const int left = x + static_cast<int>(at) * cell / 2;
        const int right = x + static_cast<int>(at + length) * cell / 2;
        const Rect cellRect{left, y, right - left, cell};
        if (ch != 0) {
            const Glyph& glyph =
                impl_->glyphFitting(length == 2 ? Impl::fixedPitch(key) : key, ch, cellRect.width);
            if (!glyph.coverage.empty())
                blend(target, glyph, cellRect.x + (cellRect.width - glyph.width) / 2, y,
                      style.color, cellRect);
        }
        at += length;
    }
    return measureCp932(cp932, cell);
}

int TextRenderer::measureCp932(std::string_view cp932, int cellHeight) {
    return static_cast<int>(cp932.size()) * std::max(cellHeight, 1) / 2;
}

int TextRenderer::drawUtf8(Bitmap& target, int x, int y, std::string_view utf8,
                           const TextStyle& style) {
    const Impl::FontKey key = Impl::keyOf(style);
    const int cell = std::get<1>(key);
    int pen = x;
    for (std::size_t at = 0; at < utf8.size();) {
        const Glyph& glyph = impl_->glyphFor(key, nextUtf8(utf8, at));
        if (!glyph.coverage.empty())
            blend(target, glyph, pen, y, style.color, {pen, y, glyph.width, cell});
        pen += glyph.found ? glyph.advance : cell / 2;
    }
    return pen - x;
}

int TextRenderer::measureUtf8(std::string_view utf8, const TextStyle& style) {
    const Impl::FontKey key = Impl::keyOf(style);
    int width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Glyph& glyph = impl_->glyphFor(key, nextUtf8(utf8, at));
        width += glyph.found ? glyph.advance : std::get<1>(key) / 2;
    }
    return width;
}

}  // namespace platform

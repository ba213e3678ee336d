// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gfx/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

namespace platform {

namespace {

// Enough fonts to find any glyph the game uses without opening every font on
// the system.
constexpr std::size_t kMaxChain = 6;

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Where each face looks for glyphs: installed families best first, then any
// Japanese font fontconfig ranks for the generic family. Indexed by FontFace.
struct FaceFamilies {
    const char* generic;
    std::array<const char*, 3> preferred;  // unused places are null
};
constexpr FaceFamilies kFaceFamilies[] = {
    {"serif", {"IPAMincho", "IPAGothic", nullptr}},
    {"sans-serif", {"IPAGothic", "IPAMincho", nullptr}},
    {"sans-serif", {"IPAPGothic", "IPAGothic", "IPAMincho"}},
};
static_assert(static_cast<int>(FontFace::Mincho) == 0 && static_cast<int>(FontFace::Gothic) == 1 &&
              static_cast<int>(FontFace::ProportionalGothic) == 2);

bool fileOf(FcPattern* font, FontFile& out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // Distributions link one file under several names; the real path tells them apart.
    std::error_code error;
    std::filesystem::path path = reinterpret_cast<const char*>(file);
    std::filesystem::path real = std::filesystem::canonical(path, error);
    out = {(error ? path : real).string(), index & 0xFFFF};  // the high bits name variations
    return true;
}

bool supportsJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

void addUnique(std::vector<FontFile>& chain, const FontFile& file) {
    if (chain.size() < kMaxChain && std::find(chain.begin(), chain.end(), file) == chain.end())
        chain.push_back(file);
}

// The scalable fonts of one family, exactly as installed.
void addFamily(std::vector<FontFile>& chain, const char* family) {
    PatternPtr pattern(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_OUTLINE,
                                      FcTypeBool, FcTrue, nullptr));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr));
    if (!pattern || !objects) return;
    FontSetPtr set(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!set) return;
    // Collections and families with several styles list them all; the regular style
    // comes first so that bold is made from it.
    std::vector<FontFile> regular, others;
    for (int i = 0; i < set->nfont; ++i) {
        FontFile file;
        if (!fileOf(set->fonts[i], file)) continue;
        FcChar8* style = nullptr;
        const bool isRegular =
            FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch &&
            (FcStrCmpIgnoreCase(style, reinterpret_cast<const FcChar8*>("Regular")) == 0 ||
             FcStrCmpIgnoreCase(style, reinterpret_cast<const FcChar8*>("Book")) == 0);
        (isRegular ? regular : others).push_back(file);
    }
    // Several copies of one family (links under another name) add nothing after the first.
    if (!regular.empty())
        addUnique(chain, regular.front());
    else if (!others.empty())
        addUnique(chain, others.front());
}

// Any other Japanese fonts, as fontconfig ranks them for the generic family.
void addJapaneseFallbacks(std::vector<FontFile>& chain, const char* generic) {
    PatternPtr pattern(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, generic, FC_LANG,
                                      FcTypeString, "ja", FC_OUTLINE, FcTypeBool, FcTrue, nullptr));
    if (!pattern) return;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    FontSetPtr set(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!set) return;
    for (int i = 0; i < set->nfont; ++i) {
        FontFile file;
        if (supportsJapanese(set->fonts[i]) && fileOf(set->fonts[i], file)) addUnique(chain, file);
    }
}

}  // namespace

FontCatalog::FontCatalog() {
    for (FontFace face : {FontFace::Mincho, FontFace::Gothic, FontFace::ProportionalGothic}) {
        const FaceFamilies& families = kFaceFamilies[static_cast<int>(face)];
        std::vector<FontFile>& chain = chains_[static_cast<int>(face)];
        for (const char* family : families.preferred)
            if (family != nullptr) addFamily(chain, family);
        addJapaneseFallbacks(chain, families.generic);
    }
}

const std::vector<FontFile>& FontCatalog::chain(FontFace face) const {
    return chains_[static_cast<int>(face)];
}

}  // namespace platform

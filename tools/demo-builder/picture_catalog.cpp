// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_catalog.h"

#include <cstdio>

namespace demo {
namespace {

// How a family's names are numbered.
enum class Numbering {
    // The stem is already the full name, so a row with this value gives one picture.
    None,
    Speakers,          // "00" .. "14": the fifteen speakers of the name table
    Characters,        // "00" .. "11"
    CharacterOutfits,  // "00" .. "11" followed by "00" .. "02"
    Monologues,        // "00" .. "11" and "13" (the special card)
    Endings,           // "00" .. "11" and "12" (no partner)
    Backgrounds,       // "000" .. "017"
};

// One table row for names that share a stem and a size; expand turns it into one PictureLayout per
// number, so a size or description is changed here once for the whole family.
struct Family {
    const char* stem;
    Numbering numbering;
    const char* archive;
    int width;
    int height;
    PictureGroup group;
    const char* shows;
};

// This spelling is repeated in main.cpp, which exchanges the nibbles of the archive with this
// name, and in picture_sheet.cpp, which looks it up; a rename has to reach them too.
constexpr const char* kParts = "Parts.bid";
constexpr const char* kBack = "BACK.bid";
// signatureFor in pictures.cpp compares against the same text to choose the first two bytes of
// these pictures.
constexpr const char* kObjects = "ObjCG.bid";
constexpr const char* kPlainFile = "";

using G = PictureGroup;
using N = Numbering;

// Sizes follow the panel layouts: a skin is as large as the blocks copied out of it.
constexpr Family kFamilies[] = {
    {"BGRND", N::Backgrounds, kBack, 640, 480, G::Background,
     "background of a scene or time of day"},
    {"END_BACK", N::None, kBack, 640, 480, G::Background, "backdrop while the ending is prepared"},
    {"Title", N::None, kBack, 640, 480, G::Title, "title screen"},
    {"PRO_ALLD", N::None, kParts, 470, 2125, G::Title,
     "title animation: 8 captions 470x130, 8 texts 400x65 from y 1520, blank 420x85 at y 2040"},
    {"BACK.BMP", N::None, kPlainFile, 437, 165, G::Interface, "frame wallpaper tile"},
    {"PART_PRS", N::None, kParts, 409, 392, G::Interface,
     "name entry face 409x360, OK button normal/pressed 77x32 at y 360"},
    {"PART_MSG", N::None, kParts, 425, 141, G::Interface, "message window skin"},
    {"MSG_FC", N::Speakers, kParts, 320, 102, G::Interface,
     "four 80x80 expressions and a 100x22 name plate"},
    {"PART_MAP", N::None, kParts, 216, 140, G::ObjectsAndMap,
     "town map frame, view port 192x120 at (12, 10)"},
    {"VASK_MAP", N::None, kParts, 1152, 960, G::ObjectsAndMap,
     "the whole town, 11 x 15 grid of half-port steps"},
    {"OBJCG000", N::None, kObjects, 262, 96, G::ObjectsAndMap, "neutral town guide picture"},
    {"PART_OBJ", N::None, kParts, 286, 218, G::Interface,
     "town guide face 286x200, title plate 50x18 below"},
    {"PART_SLC", N::None, kParts, 400, 394, G::Interface,
     "select face 353x130, twelve rows of four 100x22 plates"},
    {"part_com", N::None, kParts, 340, 140, G::Interface,
     "command bar 340x44, go/album/back buttons 96x32"},
    {"Part_Dia", N::None, kParts, 340, 149, G::Interface,
     "diary face with tabs, marks 48x18 and arrows 20x20"},
    {"part_pct", N::None, kParts, 218, 359, G::Interface, "photo face with two tab looks"},
    {"PCT_", N::CharacterOutfits, kParts, 200, 320, G::Interface,
     "photo of a character in winter, summer or swim wear"},
    {"Part_PRF", N::None, kParts, 340, 133, G::Interface, "profile face with two tab looks"},
    {"prf_tl", N::Characters, kParts, 340, 525, G::Interface, "five profile pages of 340x105"},
    {"Part_Ans", N::None, kParts, 243, 120, G::Interface,
     "answer face 243x80, bar normal and pressed 230x20"},
    {"PART_ANC", N::None, kParts, 280, 443, G::Interface,
     "announce face, date labels, situation labels, button"},
    {"ANC_ROUD", N::None, kParts, 256, 64, G::Interface, "announcement: a meeting in town"},
    {"ANC_EVEG", N::None, kParts, 256, 64, G::Interface, "announcement: a date or an evening"},
    {"ANC_DNIT", N::None, kParts, 256, 64, G::Interface, "announcement: a date at night"},
    {"ANC_STOK", N::None, kParts, 256, 64, G::Interface, "announcement: a same-day invitation"},
    {"ANC_LNLY", N::None, kParts, 256, 64, G::Interface, "announcement: an evening alone"},
    {"ANC_MIDN", N::None, kParts, 256, 64, G::Interface, "announcement: the night"},
    {"ANC_AFTR", N::None, kParts, 256, 64, G::Interface, "announcement: the morning"},
    {"ANC_MN", N::Monologues, kParts, 256, 64, G::Interface,
     "announcement: a character's thoughts at night"},
    {"PART_PBL", N::None, kParts, 280, 634, G::Interface,
     "pager face, portraits, plates, date digits, arrows"},
    {"Part_top", N::None, kParts, 280, 222, G::Interface,
     "topic face 280x182, row normal and pressed 260x20"},
    {"Part_Tiu", N::None, kParts, 279, 241, G::Interface,
     "time-up face 279x145, three rows of 77x32 buttons"},
    {"PART_DTE", N::None, kParts, 280, 711, G::Interface,
     "date ticket, portraits, plates, button, day labels"},
    {"PART_NEG", N::None, kParts, 280, 711, G::Interface,
     "refusal ticket, same layout as the date ticket"},
    {"DTE_SPCL", N::None, kParts, 170, 180, G::Interface,
     "special ticket overlay; its rows from 127 land on the ticket's top right"},
    {"PART_ALB", N::None, kParts, 324, 320, G::Interface,
     "album face, back button, locked placeholder 64x48"},
    {"ALB_AL", N::Characters, kParts, 256, 192, G::Interface,
     "sixteen 64x48 thumbnails in slot order"},
    {"END_GA", N::Endings, kParts, 900, 818, G::Ending,
     "ending slides 0, 1 (left) and 5, 6 (right)"},
    {"END_GB", N::Endings, kParts, 900, 1227, G::Ending,
     "ending slides 2, 3, 4 (left), 7, 8 and captions (right)"},
    {"END_GC", N::Endings, kParts, 900, 818, G::Ending,
     "complete-collection ending, slides 0, 1, 5, 6"},
    {"END_GD", N::Endings, kParts, 900, 1227, G::Ending,
     "complete-collection ending, slides 2, 3, 4, 7, 8, captions"},
};

// Pads with zeros to at least the given number of digits: code(7, 3) gives "007", while code(100,
// 2) would give "100".
std::string code(int n, int digits) {
    char text[8];
    // The star takes the width before the value is read, hence digits ahead of n; the buffer holds
    // seven characters and longer text would be cut.
    std::snprintf(text, sizeof text, "%0*d", digits, n);
    return text;
}

// Walks the table from top to bottom and the numbers of a row in rising order. This fixes the
// catalogue's order, and with it the order in which painters that loop over the catalogue add
// their pictures.
std::vector<PictureLayout> expand() {
    std::vector<PictureLayout> all;
    for (const Family& f : kFamilies) {
        auto add = [&](const std::string& name, int number, int variant) {
            // The values follow the field order of PictureLayout. Width and height, or number and
            // variant, could be swapped without a compile error.
            all.push_back(
                {name, f.archive, f.width, f.height, f.shows, f.group, f.stem, number, variant});
        };
        // There is no default case: a new Numbering value needs its own case here, or its families
        // add no pictures.
        switch (f.numbering) {
            case N::None:
                add(f.stem, -1, -1);
                break;
            case N::Speakers:
                for (int i = 0; i <= 14; ++i) add(f.stem + code(i, 2), i, -1);
                break;
            case N::Characters:
                for (int i = 0; i <= 11; ++i) add(f.stem + code(i, 2), i, -1);
                break;
            case N::CharacterOutfits:
                // The outfit runs fastest: PCT_0000, PCT_0001, PCT_0002, PCT_0100 and so on, 36
                // names. PCT_0302 carries number 3 and variant 2, so a painter need not parse the
                // name.
                for (int i = 0; i <= 11; ++i)
                    for (int o = 0; o <= 2; ++o) add(f.stem + code(i, 2) + code(o, 2), i, o);
                break;
            case N::Monologues:
                for (int i = 0; i <= 11; ++i) add(f.stem + code(i, 2), i, -1);
                // Number 12 is skipped, so the numbers of this family are not a gapless index; the
                // special card has 13 in its layout as well as in its name.
                add(f.stem + code(13, 2), 13, -1);
                break;
            case N::Endings:
                // Number 12 has no character behind it; pictures_endings.cpp tests for it before
                // it looks up a figure.
                for (int i = 0; i <= 12; ++i) add(f.stem + code(i, 2), i, -1);
                break;
            case N::Backgrounds:
                // Three digits here, as in BGRND007. These names are also the keys of the default
                // captions in pictures_backgrounds.cpp, so raising the limit needs a caption
                // there.
                for (int i = 0; i <= 17; ++i) add(f.stem + code(i, 3), i, -1);
                break;
        }
    }
    return all;
}

}  // namespace

// The list is built on the first call and kept until the program ends. It is not changed
// afterwards, so references and pointers into it stay valid.
const std::vector<PictureLayout>& pictureCatalog() {
    static const std::vector<PictureLayout> catalog = expand();
    return catalog;
}

// Compares names exactly, including case: part_com is found, PART_COM is not. Names are given
// without .KVC, while BACK.BMP keeps its extension.
const PictureLayout* findPicture(const std::string& name) {
    for (const PictureLayout& layout : pictureCatalog())
        if (layout.name == name) return &layout;
    // A name that stands in no row gives null, which the caller has to check for.
    return nullptr;
}

}  // namespace demo

// SPDX-License-Identifier: GPL-3.0-or-later
// The town: the map panel's frame, the whole town it shows a cut of, and the town
// guide's object pictures (content/demo/objects.txt: id TAB label).

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "picture_context.h"
#include "platform/text/cp932.h"
#include "scenery.h"
#include "town_map.h"

namespace demo {
namespace {

// The size in pixels matches the panel's grid exactly: the last column's cut starts at 960 and
// ends at 1152, and the last row's starts at 840 and ends at 960.
constexpr int kMapWidth = 1152, kMapHeight = 960;

// The map panel's grid: the reference of column c and row r shows the 192 x 120 cut
// at (96 c, 60 r), so a place in the middle of that cut is at (96 c + 96, 60 r + 60).
constexpr std::array<std::string_view, 11> kColumns = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ",
                                                       "Ｇ", "Ｈ", "Ｉ", "Ｊ", "Ｋ"};
// Row names are full-width digits and are compared as whole strings, so a landmark's row must be
// spelled exactly as here; its position in the array is its row number.
constexpr std::array<std::string_view, 15> kRows = {"０",   "１",   "２",   "３",   "４",
                                                    "５",   "６",   "７",   "８",   "９",
                                                    "１０", "１１", "１２", "１３", "１４"};
// Half of the 192 x 120 cut, so neighbouring cuts overlap by half.
constexpr int kColumnStep = 96, kRowStep = 60;

// The value selects the drawing in drawSight, whose switch has no default: a sight added here
// draws nothing until it gets a case there.
enum class Sight {
    Homes,
    Library,
    School,
    Shrine,
    Observatory,
    Mansion,
    Bakery,
    Cafe,
    CycleShop,
    Riverbank,
    Station,
    Florist,
    Seawall
};
enum class LabelSide { Above, Below };

// The places of the scenario by the grid reference its □ＭＡＰ lines give them
// (content/demo/scenario/README.md), each in the middle of that cut; the offset
// moves two places that share one cut apart. The plates carry the town guide's titles.
struct Landmark {
    // Matched against TownObject::name, so it must be the full id with its OBJCG prefix.
    const char* object;
    const char* column;
    const char* row;
    Sight sight;
    LabelSide label;
    // Map pixels, added after the grid position is worked out, so they move the sight and its
    // plate together.
    int dx = 0, dy = 0;
};
// The order here is the painting order of the sights and then of the plates, whatever the order of
// the object list. The two Riverbank entries share one centre, (192, 540), and differ in the side
// their plate takes.
const Landmark kLandmarks[] = {
    {"OBJCG000", "Ｃ", "３", Sight::Homes, LabelSide::Above},  // the choice scene's cell
    {"OBJCG004", "Ｄ", "４", Sight::Library, LabelSide::Below},
    {"OBJCG003", "Ｇ", "３", Sight::School, LabelSide::Above},
    {"OBJCG005", "Ｈ", "１", Sight::Shrine, LabelSide::Above},
    {"OBJCG011", "Ｉ", "２", Sight::Observatory, LabelSide::Above},
    {"OBJCG010", "Ｊ", "１", Sight::Mansion, LabelSide::Above},
    {"OBJCG006", "Ｅ", "６", Sight::Bakery, LabelSide::Above},
    {"OBJCG002", "Ｆ", "６", Sight::Cafe, LabelSide::Below},
    {"OBJCG009", "Ｃ", "７", Sight::CycleShop, LabelSide::Below},
    {"OBJCG012", "Ｂ", "８", Sight::Riverbank, LabelSide::Below},
    {"OBJCG013", "Ｂ", "８", Sight::Riverbank, LabelSide::Above},  // the festival night
    {"OBJCG001", "Ｅ", "９", Sight::Station, LabelSide::Below, -24, 8},
    {"OBJCG008", "Ｅ", "９", Sight::Florist, LabelSide::Above, 40, -12},
    {"OBJCG007", "Ｄ", "１２", Sight::Seawall, LabelSide::Below},
};

// Name plates: a 12-pixel Gothic title on a card, clear of the sight it names.
constexpr int kTitleHeight = 12, kPlatePadding = 4, kPlateHeight = 18, kPlateGap = 16;
// The height must stay the one plateFor measures with, or a title would no longer fit the card cut
// for it.
const LabelPainter::Style kTitleStyle{kTitleHeight, 0x3A2A20, platform::FontFace::Gothic, 600};

// Finds the names' positions in the grid arrays and turns them into map pixels. For Ｇ and ３ the
// indices are 6 and 3, which gives (7 * 96, 4 * 60) = (672, 240) before the offset. A name that is
// not in the arrays gives nullopt.
std::optional<PointF> landmarkCentre(const Landmark& l) {
    const auto column = std::ranges::find(kColumns, std::string_view(l.column));
    const auto row = std::ranges::find(kRows, std::string_view(l.row));
    if (column == kColumns.end() || row == kRows.end()) return std::nullopt;
    return PointF{double((column - kColumns.begin() + 1) * kColumnStep + l.dx),
                  double((row - kRows.begin() + 1) * kRowStep + l.dy)};
}

// The card is as wide as the measured title plus 4 pixels on both sides, and is centred on the
// sight. For a centre at y = 240, Above gives the rows 206 to 224 and Below gives 256 to 274, so
// 16 pixels stay free either way.
Rect plateFor(PointF centre, LabelSide side, std::string_view cp932) {
    const int width = platform::TextRenderer::measureCp932(cp932, kTitleHeight) + 2 * kPlatePadding;
    const int y =
        int(centre.y) + (side == LabelSide::Above ? -kPlateGap - kPlateHeight : kPlateGap);
    return {int(centre.x) - width / 2, y, width, kPlateHeight};
}

// ---- Shapes of the scenery ----

// A Catmull-Rom curve through the points, for rivers and winding roads.
std::vector<PointF> smooth(const std::vector<PointF>& points, int steps = 8) {
    if (points.size() < 3) return points;
    std::vector<PointF> curve;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // At both ends the missing neighbour is replaced by the end point itself, which keeps the
        // indices in range.
        const PointF& p0 = points[i ? i - 1 : 0];
        const PointF& p1 = points[i];
        const PointF& p2 = points[i + 1];
        const PointF& p3 = points[std::min(i + 2, points.size() - 1)];
        // Stops short of t = 1, since that point is the t = 0 of the next segment; the very last
        // point is appended after the loop.
        for (int s = 0; s < steps; ++s) {
            const double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            // One coordinate of the cubic between b and c, with a and d shaping the bend: t = 0
            // gives b, and t = 1 would give c.
            auto at = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (3 * b - a - 3 * c + d) * t3);
            };
            curve.push_back({at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    curve.push_back(points.back());
    return curve;
}

// Strokes the segments one by one. A path with fewer than two points draws nothing.
void strokePath(Bitmap& map, const std::vector<PointF>& path, double width, Color c,
                double alpha = 1.0) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        strokeLine(map, path[i], path[i + 1], width, c, alpha);
}

// Shortest distance from p to any segment of the polyline. A path without segments gives 1e9,
// which counts as far away in the clearance tests.
double distanceToPath(PointF p, const std::vector<PointF>& path) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const PointF a = path[i], b = path[i + 1];
        const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
        // Where p projects onto the segment, as a fraction of its length; clamping makes points
        // beyond an end measure to that end. A segment of zero length takes t = 0, which avoids
        // dividing by zero.
        const double t =
            len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy));
    }
    return best;
}

// Even-odd test: counts the edges that a ray from p towards larger x crosses. The polygon closes
// itself, because j starts at the last vertex and then trails i by one.
bool insidePolygon(PointF p, const std::vector<PointF>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        // The first half of the condition passes edges whose ends lie on different sides of p's
        // height. Horizontal edges fail it, so the division after it has no zero divisor.
        const PointF a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// ---- The lie of the land ----

// The shore: the sea lies below it, the seawall runs along its western half and a
// sandy bay opens in the east.
double coastY(double x) {
    // The exponential adds up to 26 pixels around x = 930 and about 9.6 at 150 pixels to either
    // side. With the two waves the result stays between 788 and 830; the boats and the compass sit
    // at fixed places below that.
    const double bay = (x - 930) / 150;
    return 796 + 5 * std::sin(x / 70) + 3 * std::sin(x / 23 + 1) + 26 * std::exp(-bay * bay);
}
constexpr double kSeawallFrom = 250, kSeawallTo = 660;

// The path is the centre line; the width is that of the light surface, to which drawRoads adds a
// darker edge.
struct Road {
    std::vector<PointF> path;
    double width;
};

// The river comes down from the wooded hills in the north-west and meets the sea
// past the riverbank walk; the hill road climbs to the shrine, the observatory and
// the house on the hill.
const std::vector<PointF>& riverPath() {
    // Built once, on the first call. The last point, at y = 840, lies beyond the shore on purpose
    // of joining river and sea: drawSea paints over the end.
    static const std::vector<PointF> path = smooth({{40, -10},
                                                    {72, 110},
                                                    {62, 250},
                                                    {98, 390},
                                                    {128, 520},
                                                    {146, 640},
                                                    {196, 740},
                                                    {236, 840}});
    return path;
}

// Built once and shared by drawRoads and clearOfWaysAndWater, so a road added here is drawn and
// also kept free of houses and trees. Branches start at a control point of the road they leave,
// such as (536, 352), (800, 344) or (846, 256); move both together, or the junction opens.
const std::vector<Road>& roads() {
    static const std::vector<Road> all = {
        {smooth({{0, 752}, {300, 758}, {600, 748}, {900, 762}, {1152, 752}}), 12},  // coast
        {smooth({{0, 352}, {140, 350}, {300, 356}, {536, 352}, {800, 344}, {1152, 350}}), 14},
        {{{536, 612}, {536, 352}}, 12},                                 // station road
        {smooth({{536, 352}, {538, 200}, {548, 60}, {560, -10}}), 10},  // north
        {smooth({{536, 290}, {600, 288}, {660, 268}, {672, 262}}), 8},  // school gate
        {smooth({{252, -10}, {246, 120}, {244, 352}, {252, 470}, {254, 616}, {240, 752}}), 10},
        {{{246, 190}, {536, 190}}, 8},  // home lane
        {smooth({{254, 532}, {400, 528}, {536, 528}, {800, 530}, {1152, 520}}), 10},
        {{{800, 344}, {800, 752}}, 10},                                 // east road
        {smooth({{800, 344}, {822, 300}, {846, 256}, {864, 224}}), 8},  // hill road
        {smooth({{846, 256}, {900, 236}, {940, 196}, {960, 156}}), 7},  // to the house
        {smooth({{822, 300}, {790, 250}, {772, 200}, {768, 148}}), 7},  // shrine steps
    };
    return all;
}

// The shopping street is not in roads(), so both its drawing and its clearance test work from this
// height.
constexpr double kShoppingStreetY = 448;

// The built-up part of the town, where the houses stand.
const std::vector<PointF> kTownArea = {{196, 150}, {600, 140}, {760, 190}, {790, 330},
                                       {860, 420}, {860, 740}, {230, 744}, {170, 420}};
// The hills the north-east rises into, as (centre, radii) ellipses from the foot up.
struct Hill {
    // Centre and radii in map pixels; drawTrees scales by the radii to test whether a point is on
    // the hill.
    double cx, cy, rx, ry;
};
const Hill kHills[] = {{900, 70, 330, 175}, {870, 150, 130, 80}, {975, 110, 100, 65},
                       {770, 110, 85, 60},  {60, 30, 220, 150},  {1120, 20, 160, 110}};

void drawGround(Bitmap& map) {
    // A scatter of small darker squares on a 3-pixel lattice. The patterns on this map pass
    // differing numbers to hashNoise, so that they do not repeat one another.
    for (int y = 0; y < kMapHeight; y += 3)
        for (int x = 0; x < kMapWidth; x += 3)
            if (hashNoise(x, y, 5) > 0.72) map.fillRect({x, y, 2, 2}, 0x9CC68A);
    // Rice fields beyond the town, in the west and the east.
    for (int y = 380; y < 720; y += 34)
        for (int x = 0; x < kMapWidth; x += 46) {
            // Tiles are 46 x 34 with a field of 42 x 30 in them, which leaves a 4-pixel strip of
            // grass between fields.
            const PointF middle{x + 22.0, y + 16.0};
            // With the step of 46 this keeps the tiles at x = 0 and 46 in the west and those from
            // x = 874 on in the east.
            const bool west = middle.x<100, east = middle.x> 880;
            if (!west && !east) continue;
            const Color field = mix(0xB4D88C, 0xC8E09A, hashNoise(x, y, 11));
            map.fillRect({x + 2, y + 2, 42, 30}, field);
            // Five furrows, at 7, 13, 19, 25 and 31 pixels below the tile's top; the last falls on
            // the field's bottom row.
            for (int line = y + 7; line < y + 32; line += 6)
                map.fillRect({x + 4, line, 38, 1}, darker(field, 0.08));
        }
    // Goes over the tufts and fields but under the hills, which overlap the town's northern edge.
    fillPolygon(map, kTownArea, 0xE4DCC4, 0.75);
    for (const Hill& h : kHills) {
        // Three nested ellipses at 100, 70 and 40 percent of the radii, so the green deepens
        // towards the middle of the hill.
        fillEllipse(map, h.cx, h.cy, h.rx, h.ry, 0x86B872, 0.55);
        fillEllipse(map, h.cx, h.cy, h.rx * 0.7, h.ry * 0.7, 0x78AC66, 0.5);
        fillEllipse(map, h.cx, h.cy, h.rx * 0.4, h.ry * 0.4, 0x6CA05C, 0.45);
    }
}

// Paints the water opaquely from the shore to the bottom edge, which hides whatever lies there
// already. The river's last 12 points are enough for the sand test and keep the per-pixel distance
// search short; taking them needs a river path of at least 12 points.
void drawSea(Bitmap& map) {
    // The sand stops at the river's edges.
    const std::vector<PointF> riverMouth(riverPath().end() - 12, riverPath().end());
    for (int x = 0; x < kMapWidth; ++x) {
        const double shore = coastY(x + 0.5);
        // Starts 22 pixels above the shore, since the same column loop also lays the strip of
        // sand.
        for (int y = int(shore) - 22; y < kMapHeight; ++y) {
            // Signed distance from the shore to the pixel's middle: negative on land, positive in
            // the water.
            const double below = y + 0.5 - shore;
            if (below < 0) {
                // No sand from x = 230 to 660, where the seawall stands.
                const bool sand = x < kSeawallFrom - 20 || x > kSeawallTo;
                // The sand fades in over its top four pixels: 20 pixels above the shore its
                // opacity is (22 - 20) / 4 = 0.5. It also keeps 14 pixels from the river's centre
                // line.
                if (sand && distanceToPath({x + 0.5, y + 0.5}, riverMouth) > 14)
                    blendPixel(map, x, y, 0xF0E2B0, std::min(1.0, (below + 22) / 4));
                continue;
            }
            // The water turns from pale to deep blue over 160 pixels. The opacity softens the
            // edge: a pixel 0.2 below the shore is blended at 0.7, and from 0.5 on the water is
            // solid.
            blendPixel(map, x, y, mix(0x8ECCEC, 0x3A78C0, below / 160), std::min(1.0, below + 0.5));
        }
    }
    std::vector<PointF> shoreline;
    // Includes x = 1152, a multiple of 8, so the foam line reaches the right edge.
    for (int x = 0; x <= kMapWidth; x += 8) shoreline.push_back({double(x), coastY(x) + 1});
    strokePath(map, shoreline, 2, 0xFFFFFF, 0.7);
    // The seawall: a concrete band along the shore with its walkway on top.
    std::vector<PointF> wall;
    // Follows the shoreline 4 pixels above it; the last point falls at x = 658.
    for (double x = kSeawallFrom; x <= kSeawallTo; x += 8) wall.push_back({x, coastY(x) - 4});
    // The wide dark stroke must come first: the narrower light one leaves 2.5 pixels of it showing
    // on both sides.
    strokePath(map, wall, 10, 0x8A8C88);
    strokePath(map, wall, 5, 0xDCDCD4);
    // Small wave crests of two strokes each. For noise from 0 to 1 they lie between 18 pixels
    // below the shore and 2 pixels above the bottom of the map.
    for (int i = 0; i < 90; ++i) {
        const double x = hashNoise(i, 1, 21) * kMapWidth;
        const double y = coastY(x) + 18 + hashNoise(i, 2, 21) * (kMapHeight - coastY(x) - 20);
        strokeLine(map, {x, y}, {x + 8, y - 2}, 1.5, 0xFFFFFF, 0.55);
        strokeLine(map, {x + 8, y - 2}, {x + 14, y}, 1.5, 0xFFFFFF, 0.55);
    }
    // Each boat is a wake trailing to the left, a white hull and a red cabin.
    for (const PointF boat : {PointF{640, 900}, PointF{1010, 870}}) {
        strokeLine(map, {boat.x - 30, boat.y + 2}, {boat.x - 10, boat.y}, 2, 0xFFFFFF, 0.5);
        fillEllipse(map, boat.x, boat.y, 12, 4, 0xF8F8F0);
        map.fillRect({int(boat.x) - 3, int(boat.y) - 6, 6, 4}, 0xD04A3A);
    }
}

// A compass in the open sea of the lower right corner.
void drawCompass(Bitmap& map, LabelPainter& labels) {
    // A fixed spot whose letter begins at y = 868, below the lowest the shore reaches. It has to
    // be drawn after the sea, which would cover it.
    const PointF c{1104, 906};
    fillEllipse(map, c.x, c.y, 20, 20, 0xFFFFFF, 0.35);
    // The red half of the needle points up, to the N; the pale half points down.
    fillPolygon(map, {{c.x, c.y - 18}, {c.x + 6, c.y}, {c.x - 6, c.y}}, 0xC84A3A);
    fillPolygon(map, {{c.x, c.y + 18}, {c.x + 6, c.y}, {c.x - 6, c.y}}, 0xF8F8F0);
    labels.centred(map, {int(c.x) - 10, int(c.y) - 38, 20, 14}, "N",
                   {12, 0xFFFFFF, platform::FontFace::Gothic, 600});
}

void drawRiver(Bitmap& map) {
    const auto& river = riverPath();
    strokePath(map, river, 36, 0x8AB878, 0.8);  // the grassy banks
    // The water widens downstream, from 18 pixels at the first segment to about 31.5 at the last
    // of the 57-point path, with a lighter band along the middle at 40 percent of the width.
    for (std::size_t i = 0; i + 1 < river.size(); ++i) {
        const double width = 18 + 14.0 * i / river.size();
        strokeLine(map, river[i], river[i + 1], width, 0x5E9EDC);
        strokeLine(map, river[i], river[i + 1], width * 0.4, 0x86BEEE, 0.6);
    }
}

void drawRoads(Bitmap& map) {
    // All edges are laid before any surface. Drawing road by road would put the edge of one road
    // across the surface of another at the junctions.
    for (const Road& r : roads()) strokePath(map, r.path, r.width + 3, 0xB4A890);
    for (const Road& r : roads()) strokePath(map, r.path, r.width, 0xF6F2E6);
    // The shopping street: a paved arcade between the station road's two blocks.
    map.fillRect({404, int(kShoppingStreetY) - 7, 264, 14}, 0xB4A890);
    // Set in by 2 pixels from the darker rectangle beneath, which stays visible as the border.
    map.fillRect({406, int(kShoppingStreetY) - 5, 260, 10}, 0xEAC8A0);
    for (int x = 410; x < 664; x += 12)
        map.fillRect({x, int(kShoppingStreetY) - 1, 6, 2}, 0xD09870);
}

void drawRailway(Bitmap& map) {
    const std::vector<PointF> line = {{0, 618}, {1152, 614}};
    strokePath(map, line, 6, 0x4A5058);
    for (int x = 0; x < kMapWidth; x += 24) {
        // Repeats the slope of the line above, 618 at the left edge to 614 at the right, so the
        // white dashes stay on the track; at x = 576 it gives 616.
        const double y = 618 - 4.0 * x / kMapWidth;
        strokeLine(map, {double(x) + 2, y}, {x + 14.0, y}, 2.5, 0xF8F8F8);
    }
}

// Near the places the plates and sights keep the ground clear.
bool nearLandmark(PointF p, const std::vector<Rect>& kept) {
    // Tests the point against the rectangles widened by 6 pixels on all sides. The caller passes
    // the middle of a house or tree, so that border has to take up part of its size.
    return std::ranges::any_of(kept, [&](const Rect& r) {
        return p.x > r.x - 6 && p.x < r.right() + 6 && p.y > r.y - 6 && p.y < r.bottom() + 6;
    });
}

// True when something centred on p stays off the shore, the river, the railway, the shopping
// street and the roads; margin is the room the thing itself needs.
bool clearOfWaysAndWater(PointF p, double margin) {
    // 24 pixels cover the 22-pixel strip of sand above the shore.
    if (p.y > coastY(p.x) - 24 - margin) return false;
    // 22 pixels reach past the grassy bank, which extends 18 from the centre line.
    if (distanceToPath(p, riverPath()) < 22 + margin) return false;
    // One height stands for the whole track, which strays at most 2 pixels from it.
    if (std::abs(p.y - 616) < 6 + margin) return false;  // the railway
    if (std::abs(p.y - kShoppingStreetY) < 8 + margin && p.x > 400 && p.x < 672) return false;
    // Distances run from the centre line, so half the road's width is added to the margin.
    return std::ranges::none_of(
        roads(), [&](const Road& r) { return distanceToPath(p, r.path) < r.width / 2 + margin; });
}

// The point is the middle of the body, not of the whole picture: the roof rises 3 pixels above the
// body and its eaves reach 2 pixels past both sides.
void drawHouse(Bitmap& map, PointF at, double w, double h, Color wall, Color roof) {
    const Rect body{int(at.x - w / 2), int(at.y - h / 2), int(w), int(h)};
    // Drawn first, so the body leaves a 2-pixel strip of it at the right and the bottom.
    map.fillRect(body.translated(2, 2), 0x8A8270);  // shadow
    map.fillRect(body, wall);
    // How far the roof comes down over the wall, in whole pixels: a body 18 high gets 18 * 3 / 5 =
    // 10, which leaves 8 rows of wall.
    const int ridge = body.height * 3 / 5;
    fillPolygon(map,
                {{at.x - w / 2 - 2, body.y + ridge + 0.0},
                 {at.x - w / 2 + 3, double(body.y) - 3},
                 {at.x + w / 2 - 3, double(body.y) - 3},
                 {at.x + w / 2 + 2, body.y + ridge + 0.0}},
                roof);
    // A light line along the top edge of the roof.
    strokeLine(map, {at.x - w / 2 + 3, double(body.y) - 3}, {at.x + w / 2 - 3, double(body.y) - 3},
               1.5, lighter(roof, 0.35));
}

// Shadow to the lower right, crown, then a highlight to the upper left, which matches the side on
// which houses cast their shadow.
void drawTree(Bitmap& map, PointF at, double r, Color leaves) {
    fillEllipse(map, at.x + 2, at.y + 2, r, r * 0.9, 0x4A6A3A, 0.35);
    fillEllipse(map, at.x, at.y, r, r * 0.9, leaves);
    fillEllipse(map, at.x - r * 0.3, at.y - r * 0.3, r * 0.45, r * 0.4, lighter(leaves, 0.3), 0.8);
}

// drawHouses picks from these six with a fixed factor of 5.99; change the factor along with the
// number of colours.
constexpr Color kRoofs[] = {0xC05A48, 0x5A6A88, 0x8A5A48, 0xD08A40, 0x6A7A6A, 0x4A5A7A};

void drawHouses(Bitmap& map, const std::vector<Rect>& kept) {
    // One possible house per 26 x 22 cell, shifted by up to 4 pixels sideways and 3 up or down for
    // noise from 0 to 1. The middles of neighbours in a row thus stay at least 18 apart, the
    // greatest width of a house. Rows run from top to bottom, so a lower house is painted over the
    // one behind it.
    for (int row = 0; row * 22 < kMapHeight; ++row)
        for (int col = 0; col * 26 < kMapWidth; ++col) {
            const PointF p{col * 26 + 13 + (hashNoise(col, row, 31) - 0.5) * 8,
                           row * 22 + 11 + (hashNoise(col, row, 32) - 0.5) * 6};
            // The noise test leaves some cells empty, so the blocks show gaps.
            if (!insidePolygon(p, kTownArea) || hashNoise(col, row, 33) > 0.78) continue;
            // The margin of 9 is half the greatest house width, 13 + 5 = 18.
            if (nearLandmark(p, kept) || !clearOfWaysAndWater(p, 9)) continue;
            // The factor stays below 6, so even a noise value of 1 gives index 5, the last roof.
            const Color roof = kRoofs[int(hashNoise(col, row, 34) * 5.99)];
            drawHouse(map, p, 13 + hashNoise(col, row, 35) * 5, 9 + hashNoise(col, row, 36) * 3,
                      0xF4EEE0, roof);
        }
}

// Woods on the hills (thickest round the shrine), cherry trees along the riverbank
// walk and a few trees between the houses.
void drawTrees(Bitmap& map, const std::vector<Rect>& kept) {
    // Tries 1400 scattered points in the upper 560 rows and plants a tree where the tests below
    // allow one.
    for (int i = 0; i < 1400; ++i) {
        const PointF p{hashNoise(i, 1, 41) * kMapWidth, hashNoise(i, 2, 41) * 560};
        bool onHill = false;
        for (const Hill& h : kHills) {
            const double dx = (p.x - h.cx) / h.rx, dy = (p.y - h.cy) / h.ry;
            // A point is on a hill when its distance, scaled by the radii, is inside the ellipse;
            // 0.9 rather than 1 keeps the trunks a little way in from the foot.
            onHill = onHill || dx * dx + dy * dy < 0.9;
        }
        // This is the centre landmarkCentre gives for Ｈ and １, written out: 8 * 96 = 768 and 2 *
        // 60 = 120. If the shrine's entry moves, these numbers must follow.
        const double shrine = std::hypot(p.x - 768, p.y - 120);
        // Within 110 pixels of the shrine, hill points skip the thinning by noise that applies to
        // the other woods.
        const bool wood = onHill && (shrine < 110 || hashNoise(i, 3, 41) > 0.45);
        const bool garden = insidePolygon(p, kTownArea) && hashNoise(i, 4, 41) > 0.93;
        if (!(wood || garden) || nearLandmark(p, kept) || !clearOfWaysAndWater(p, 5)) continue;
        drawTree(map, p, 5 + hashNoise(i, 5, 41) * 4, mix(0x3E8A46, 0x5AA050, hashNoise(i, 6, 41)));
    }
    const auto& river = riverPath();
    // Takes every second point of the curve and leaves out its ends. The trees stand 30 pixels to
    // the right of the centre line, past the bank, and the clearance test drops those that meet a
    // road, the railway or the shore.
    for (std::size_t i = 2; i + 2 < river.size(); i += 2) {
        const PointF p{river[i].x + 30, river[i].y};
        if (!nearLandmark(p, kept) && clearOfWaysAndWater(p, 2))
            drawTree(map, p, 6, mix(0xF0B8C8, 0xE8A0B8, hashNoise(int(i), 7, 41)));
    }
}

// ---- The sights ----

void drawShop(Bitmap& map, PointF c, double w, Color wall, Color roof, Color awning) {
    drawHouse(map, c, w, 22, wall, roof);
    // The awning takes up the bottom 6 rows of the 22-pixel body, from c.y + 5 to c.y + 11, and
    // the dark line follows directly under it.
    const int left = int(c.x - w / 2), y = int(c.y) + 5;
    // Stripes 3 wide with gaps of 3. The minimum cuts the last one at the wall's edge: a shop 37
    // wide would end in a stripe of 1 pixel.
    for (int x = left; x < left + int(w); x += 6)
        map.fillRect({x, y, std::min(3, left + int(w) - x), 6}, awning);
    map.fillRect({left, y + 6, int(w), 1}, darker(awning, 0.3));
}

// Draws the sight around its centre c, with later shapes covering earlier ones. Some sights, such
// as the school with its yard, reach past the 60 x 40 box kept clear for them; they are painted
// after houses and trees, so they cover what stands there.
void drawSight(Bitmap& map, Sight sight, PointF c) {
    switch (sight) {
        case Sight::Homes:
            drawHouse(map, {c.x - 22, c.y + 4}, 22, 16, 0xF8F0E0, 0xC05A48);
            drawHouse(map, {c.x + 4, c.y - 4}, 26, 18, 0xF8F4EC, 0x5A6A88);
            drawHouse(map, {c.x + 28, c.y + 8}, 18, 14, 0xF4ECDC, 0xD08A40);
            drawTree(map, {c.x - 4, c.y + 14}, 6, 0x5AA050);
            break;
        case Sight::Library:
            drawHouse(map, c, 56, 26, 0xB85A42, 0x7A3A30);
            for (int x = -22; x <= 18; x += 8)
                map.fillRect({int(c.x) + x, int(c.y) + 1, 4, 6}, 0xF4E8D0);
            map.fillRect({int(c.x) - 5, int(c.y) + 5, 10, 8}, 0x5A3A2A);  // the door
            break;
        case Sight::School:
            fillRoundRect(map, {int(c.x) + 36, int(c.y) - 20, 48, 40}, 16, 0xD8B080);  // yard
            fillRoundRect(map, {int(c.x) + 44, int(c.y) - 12, 32, 24}, 10, 0x8AC070);
            drawHouse(map, {c.x - 6, c.y}, 72, 26, 0xF4F2EA, 0x6A7890);
            map.fillRect({int(c.x) - 14, int(c.y) - 24, 16, 14}, 0xF4F2EA);  // the clock tower
            fillEllipse(map, c.x - 6, c.y - 18, 4, 4, 0x4A5A70);
            // Windows every 9 pixels. The condition leaves out those at -11 and -2, where the
            // clock tower rises, so five remain: -38, -29, -20, 7 and 16.
            for (int x = -38; x <= 24; x += 9)
                if (x < -16 || x > 2) map.fillRect({int(c.x) + x, int(c.y) + 2, 5, 4}, 0x8AB0D0);
            break;
        case Sight::Shrine:
            drawHouse(map, {c.x, c.y - 2}, 34, 18, 0xF0E4C8, 0x5A4A40);
            map.fillRect({int(c.x) - 11, int(c.y) + 10, 3, 12}, 0xD0402A);  // the gate
            map.fillRect({int(c.x) + 8, int(c.y) + 10, 3, 12}, 0xD0402A);
            map.fillRect({int(c.x) - 15, int(c.y) + 9, 30, 3}, 0xD0402A);
            map.fillRect({int(c.x) - 12, int(c.y) + 14, 24, 2}, 0xD0402A);
            break;
        case Sight::Observatory:
            fillEllipse(map, c.x, c.y + 4, 40, 20, 0xA8D488, 0.9);  // the open top
            map.fillRect({int(c.x) - 12, int(c.y), 24, 12}, 0xE8E8E4);
            fillEllipse(map, c.x, c.y, 12, 11, 0xF0F4F8);
            strokeLine(map, {c.x, c.y - 10}, {c.x + 2, c.y + 1}, 2, 0x5A6A80);
            break;
        case Sight::Mansion:
            fillRoundRect(map, {int(c.x) - 32, int(c.y) - 18, 64, 40}, 6, 0x6AA058);  // hedge
            fillRoundRect(map, {int(c.x) - 28, int(c.y) - 14, 56, 32}, 4, 0xB8DC98);
            drawHouse(map, {c.x, c.y - 1}, 40, 22, 0xFAF8F2, 0x4A6A8A);
            map.fillRect({int(c.x) + 10, int(c.y) - 19, 4, 8}, 0x8A5A48);  // the chimney
            for (int x = -14; x <= 10; x += 8)
                map.fillRect({int(c.x) + x, int(c.y) + 2, 3, 5}, 0x8AA8C8);
            break;
        case Sight::Bakery:
            drawShop(map, c, 40, 0xF6E6C8, 0x9A6A40, 0xE09A38);
            fillEllipse(map, c.x, c.y - 8, 7, 4, 0xC8843A);  // the loaf on the sign
            break;
        case Sight::Cafe:
            drawShop(map, c, 36, 0xEAD8C0, 0x6A4A3A, 0x3A8A5A);
            fillEllipse(map, c.x, c.y - 7, 5, 3.5, 0xFFFFFF);  // the cup on the sign
            fillEllipse(map, c.x, c.y - 8, 3.5, 1.5, 0x6A4A30);
            break;
        case Sight::CycleShop:
            drawShop(map, c, 40, 0xE4ECF4, 0x4A6AA0, 0x3A70C0);
            // The wheels are dark discs with a disc in the wall's colour inside, which leaves
            // rings.
            for (double wheel : {-6.0, 6.0}) {
                fillEllipse(map, c.x + wheel, c.y - 7, 4, 4, 0x2A3A50);
                fillEllipse(map, c.x + wheel, c.y - 7, 2.5, 2.5, 0xE4ECF4);
            }
            strokeLine(map, {c.x - 6, c.y - 7}, {c.x + 6, c.y - 7}, 1.5, 0xD04A3A);
            break;
        case Sight::Riverbank:
            for (int i = 0; i < 4; ++i) {  // lanterns floating down the river
                // 64 pixels left of the centre is x = 192 - 64 = 128, where the river runs at y =
                // 520. The lanterns lie on the water because of where this landmark stands, so
                // moving it takes them off the river.
                const PointF at{c.x - 64 + 4 * (i % 2), c.y - 16 + 12 * i};
                softGlow(map, at.x, at.y, 7, 0xFFD070, 0.7);
                map.fillRect({int(at.x) - 2, int(at.y) - 2, 4, 4}, 0xF08030);
            }
            map.fillRect({int(c.x) - 34, int(c.y) - 4, 16, 4}, 0x9A7A5A);  // a bench
            drawTree(map, {c.x - 8, c.y - 6}, 8, 0xF0B0C4);
            drawTree(map, {c.x + 16, c.y - 2}, 7, 0xE8A4BC);
            break;
        case Sight::Station:
            fillRoundRect(map, {int(c.x) - 40, int(c.y) - 30, 80, 22}, 4, 0xE6E2D8);  // square
            drawHouse(map, {c.x, c.y - 4}, 52, 18, 0xF0ECE4, 0x7A8A9A);
            // The platform lies along the railway, which passes about 8 pixels below the station's
            // centre at (456, 608).
            map.fillRect({int(c.x) - 46, int(c.y) + 10, 92, 5}, 0xA0A4A8);  // the platform
            map.fillRect({int(c.x) - 6, int(c.y) - 6, 12, 6}, 0x6A7A8A);
            break;
        case Sight::Florist:
            drawShop(map, c, 30, 0xFFF2F0, 0xB86A7A, 0xE87AA0);
            // Six flowers, spread evenly from 14 pixels left of the centre to 14 right, in three
            // repeating colours.
            for (int i = 0; i < 6; ++i)
                fillEllipse(map, c.x - 14 + 5.6 * i, c.y + 16, 2.2, 2.2,
                            i % 3 == 0   ? 0x8A7AD8
                            : i % 3 == 1 ? 0xF0C040
                                         : 0xE05A6A);
            break;
        case Sight::Seawall: {
            // Steps down to the water and a short pier with a small lighthouse.
            const double shore = coastY(c.x);
            // Four treads of 2 pixels, 3 apart, from 9 pixels above the shore down to its edge,
            // light and dark in turn.
            for (int i = 0; i < 4; ++i)
                map.fillRect({int(c.x) - 10, int(shore) - 9 + 3 * i, 20, 2},
                             i % 2 ? 0x7A7C78 : 0xE8E8E0);
            // The pier is 46 pixels east of the steps, so it takes the shore's height there and
            // not at c.x.
            const double pier = c.x + 46;
            map.fillRect({int(pier) - 4, int(coastY(pier)) - 6, 8, 40}, 0xC8C8C0);
            map.fillRect({int(pier) - 3, int(coastY(pier)) + 26, 6, 10}, 0xE04A3A);
            fillEllipse(map, pier, coastY(pier) + 25, 3, 2, 0xFFF0A0);
            break;
        }
    }
}

struct PlacedLandmark {
    // Points into kLandmarks, which lives as long as the program, so nobody has to free it or keep
    // it alive.
    const Landmark* landmark;
    PointF centre;
    TownLabel label;
};

// Pairs the landmarks with the objects of the same name and works out centre, CP932 title and
// plate for each pair. Both the drawn map and townLabels go through here, so their plates agree.
// It returns false for a grid name that does not exist; placed may then be partly filled.
bool placeLandmarks(const std::vector<TownObject>& objects, std::vector<PlacedLandmark>& placed) {
    placed.clear();
    for (const Landmark& l : kLandmarks) {
        const auto object = std::ranges::find(objects, std::string_view(l.object),
                                              [](const TownObject& o) { return o.name; });
        // A data set of other places keeps the town's scenery, unnamed.
        if (object == objects.end()) continue;
        const auto centre = landmarkCentre(l);
        if (!centre)
            return failPicture(std::string("the town map puts ") + l.object + " off the grid");
        // Converted once, before measuring, so the plate is sized from the same bytes that
        // drawPlate prints.
        const std::string title = platform::utf8ToCp932(object->title);
        placed.push_back({&l, *centre, {l.object, title, plateFor(*centre, l.label, title)}});
    }
    return true;
}

// A shifted shadow, a brown card and a cream card 1 pixel smaller on all sides, which leaves a
// thin border.
void drawPlate(Bitmap& map, LabelPainter& labels, const TownLabel& label) {
    fillRoundRect(map, label.plate.translated(1, 2), 5, 0x4A4030, 0.35);
    fillRoundRect(map, label.plate, 5, 0x8A6A4A);
    fillRoundRect(
        map, {label.plate.x + 1, label.plate.y + 1, label.plate.width - 2, label.plate.height - 2},
        4, 0xFFF8E8);
    labels.centredCp932(map, label.plate, label.title, kTitleStyle);
}

// Places the landmarks before painting anything, because houses and trees must know what ground to
// leave free. On failure map keeps its former content.
bool townMap(PictureContext& ctx, const std::vector<TownObject>& objects, Bitmap& map) {
    std::vector<PlacedLandmark> placed;
    if (!placeLandmarks(objects, placed)) return false;
    std::vector<Rect> kept;
    for (const PlacedLandmark& p : placed) {
        // 60 x 40 pixels around the centre, for the sight itself; the plate gets its own
        // rectangle.
        kept.push_back({int(p.centre.x) - 30, int(p.centre.y) - 20, 60, 40});
        kept.push_back(p.label.plate);
    }
    map = Bitmap(kMapWidth, kMapHeight, 0xAED49C);
    // The order matters: roads cross over the river, the railway crosses over the roads, and the
    // sea comes after all of them so that it covers the river's end.
    drawGround(map);
    drawRiver(map);
    drawRoads(map);
    drawRailway(map);
    drawHouses(map, kept);
    drawTrees(map, kept);
    drawSea(map);
    drawCompass(map, ctx.labels);
    // Sights come after the sea, since the steps and the pier stand in it. The plates wait for a
    // second loop, so no sight can cover a neighbour's name.
    for (const PlacedLandmark& p : placed) drawSight(map, p.landmark->sight, p.centre);
    for (const PlacedLandmark& p : placed) drawPlate(map, ctx.labels, p.label);
    return true;
}

Bitmap mapFrame(PictureContext& ctx) {
    // The opening at (12, 10) is 192 x 120, the size of one cut of the town map; the light frame
    // lies 2 pixels outside it.
    Bitmap frameBitmap(216, 140);
    verticalGradient(frameBitmap, frameBitmap.bounds(), 0x8A6A4A, 0x5A4028);
    bevel(frameBitmap, frameBitmap.bounds(), 0x7A5A3A, false, 3);
    frameBitmap.fillRect({12, 10, 192, 120}, 0x203020);
    frame(frameBitmap, {10, 8, 196, 124}, 0xE8D8B0, 2);
    ctx.labels.centred(frameBitmap, {12, 60, 192, 20}, "羽森町",
                       {14, 0xC0D0C0, platform::FontFace::Gothic, 0});
    return frameBitmap;
}

Bitmap objectPicture(const std::string& label, int seed) {
    Bitmap picture(262, 96);
    // Twice the picture's size in both directions; the scenery is drawn large and then scaled down
    // to 262 x 96.
    Bitmap scene(524, 192);
    drawScenery(scene, settingFromCaption(label, {Place::Town, DayTime::Day}), seed);
    drawScaled(picture, scene, picture.bounds());
    frame(picture, picture.bounds(), 0xFFFFFF, 2);
    frame(picture, {2, 2, 258, 92}, 0x6A5A4A, 1);
    return picture;
}

// Accepts both spellings: 007 becomes OBJCG007, and an id that has the prefix stays as it is.
std::string objectName(const std::string& id) {
    return id.starts_with("OBJCG") ? id : "OBJCG" + id;
}

}  // namespace

bool readTownObjects(const std::filesystem::path& contentDir, std::vector<TownObject>& objects) {
    std::vector<ListLine> lines;
    if (!readContentList(contentDir / "objects.txt", lines)) return false;
    // The list starts with the town itself, so object 000 has a title even if the file does not
    // name it; a line for 000 replaces it.
    objects = {{"OBJCG000", "羽森町"}};
    for (const ListLine& line : lines) {
        const std::string name = objectName(line.key);
        // Five letters of prefix and three digits; 07 would give OBJCG07, 7 characters, and is
        // refused.
        if (name.size() != 8)
            return failPicture("objects.txt: " + line.key + " is not a three-digit object id");
        if (!namesOnePlace(line.text))
            return failPicture("objects.txt: the label of " + line.key +
                               " names two places; its picture shows one");
        // A repeated id keeps its first position and takes the last label.
        const auto listed = std::ranges::find(objects, name, &TownObject::name);
        if (listed == objects.end())
            objects.push_back({name, line.text});
        else
            listed->title = line.text;
    }
    return true;
}

// Gives the map's titles, in CP932, and their plates without painting the map. On failure labels
// stays as it was.
bool townLabels(const std::vector<TownObject>& objects, std::vector<TownLabel>& labels) {
    std::vector<PlacedLandmark> placed;
    if (!placeLandmarks(objects, placed)) return false;
    labels.clear();
    for (const PlacedLandmark& p : placed) labels.push_back(p.label);
    return true;
}

bool addObjectAndMapPictures(PictureContext& ctx) {
    std::vector<TownObject> objects;
    Bitmap town;
    // The conditions run from left to right and stop at the first failure, so the town is drawn
    // from a list that was read successfully. Both picture names must be known to findPicture, as
    // its result is dereferenced unchecked.
    if (!readTownObjects(ctx.contentDir, objects) || !townMap(ctx, objects, town) ||
        !ctx.put(*findPicture("PART_MAP"), mapFrame(ctx)) ||
        !ctx.put(*findPicture("VASK_MAP"), town))
        return false;

    int seed = 300;
    for (const TownObject& object : objects) {
        // The seed is raised before use, so the first object gets 301. It depends on the position
        // in the list: a new line in the middle gives the objects after it other seeds.
        const Bitmap picture = objectPicture(object.title, ++seed);
        const PictureLayout* layout = findPicture(object.name);
        // Objects without a layout of their own are stored by name in ObjCG.bid instead.
        if (!(layout ? ctx.put(*layout, picture) : ctx.putNamed("ObjCG.bid", object.name, picture)))
            return false;
    }
    return true;
}

}  // namespace demo

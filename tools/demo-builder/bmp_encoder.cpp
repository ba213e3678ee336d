// SPDX-License-Identifier: GPL-3.0-or-later
#include "bmp_encoder.h"

#include <algorithm>
#include <array>
#include <map>

namespace demo {
namespace {

using platform::Bitmap;
using platform::Color;

// Turns a picture into the bytes of a Windows bitmap, built front to back in one growing vector.
// True colour goes straight to pixel rows; the indexed forms first reduce the picture to a palette
// and one index per pixel, then write the table and the rows, plain or run-length encoded. The
// headers go out before the data length is known, so their two size fields start as zero and are
// overwritten once the last row is in place.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr std::uint32_t kRle8 = 1;

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// Overwrites four bytes in place, low byte first, so they must already have been written.
void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
}

// A colour table with the index of every pixel, rows top to bottom.
struct Indexed {
    std::vector<Color> palette;
    std::vector<std::uint8_t> pixels;
};

// Keeps the top five bits of each channel, red highest: (255, 128, 8) gives 31, 16, 1 and so the
// key 32257.
std::uint16_t key15(Color c) {
    return static_cast<std::uint16_t>(((platform::redOf(c) >> 3) << 10) |
                                      ((platform::greenOf(c) >> 3) << 5) |
                                      (platform::blueOf(c) >> 3));
}

// The pixels that share one 15-bit key. The sums hold the full 8-bit channel values, so an average
// taken from them keeps the detail the key drops.
struct Bucket {
    std::uint16_t key;
    std::uint32_t count;
    std::uint64_t sum[3];
    int channel(int c) const { return (key >> (10 - 5 * c)) & 31; }
};

// Median cut over 15-bit colour buckets: the box with the widest channel range is
// split at its weighted median until there are enough boxes.
std::vector<Color> medianCut(std::vector<Bucket> buckets, std::size_t colours) {
    // A half-open range of buckets. The boxes together cover the vector without overlap, and a
    // split reorders buckets inside its own range, which leaves the other boxes valid.
    struct Box {
        std::size_t begin, end;
    };
    std::vector<Box> boxes{{0, buckets.size()}};
    auto widest = [&](const Box& b, int& channel) {
        // Starting below zero makes even a range of 0 set the channel; ties go to the earlier one,
        // red before green before blue.
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 31, hi = 0;
            for (std::size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, buckets[i].channel(c));
                hi = std::max(hi, buckets[i].channel(c));
            }
            if (hi - lo > best) best = hi - lo, channel = c;
        }
        return best;
    };
    while (boxes.size() < colours) {
        int bestRange = 0, bestChannel = 0;
        // One past the last box means that none with a range above 0 was found.
        std::size_t bestBox = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int channel = 0;
            const int range = widest(boxes[i], channel);
            if (range > bestRange) bestRange = range, bestChannel = channel, bestBox = i;
        }
        if (bestBox == boxes.size()) break;  // every box holds a single bucket colour
        Box& box = boxes[bestBox];
        auto first = buckets.begin() + static_cast<std::ptrdiff_t>(box.begin);
        auto last = buckets.begin() + static_cast<std::ptrdiff_t>(box.end);
        // A stable sort leaves buckets with equal channel values in their previous order, so the
        // result does not hang on the library's sorting method.
        std::stable_sort(first, last, [&](const Bucket& a, const Bucket& b) {
            return a.channel(bestChannel) < b.channel(bestChannel);
        });
        std::uint64_t total = 0, half = 0;
        for (auto it = first; it != last; ++it) total += it->count;
        // Moves buckets to the lower half while their pixel count stays within half the total.
        // Counts 2, 3, 5 have the limit 5, so the split falls after the 3. The loop bound leaves
        // at least one bucket for the upper half.
        std::size_t split = box.begin;
        while (split + 1 < box.end && half + buckets[split].count <= total / 2)
            half += buckets[split++].count;
        // A first bucket holding more than half the pixels stops the loop at once; the lower half
        // still has to get one bucket.
        split = std::max(split, box.begin + 1);
        // Copied out before box.end changes, and box is not used after push_back, which may move
        // the boxes and leave the reference dangling.
        const Box upper{split, box.end};
        box.end = split;
        boxes.push_back(upper);
    }
    std::vector<Color> palette;
    for (const Box& b : boxes) {
        std::uint64_t n = 0, s[3] = {0, 0, 0};
        for (std::size_t i = b.begin; i < b.end; ++i) {
            n += buckets[i].count;
            for (int c = 0; c < 3; ++c) s[c] += buckets[i].sum[c];
        }
        // The average is weighted by pixels. n cannot be 0, since boxes are never empty and the
        // caller passes only buckets with a count.
        palette.push_back(platform::rgb(static_cast<std::uint8_t>(s[0] / n),
                                        static_cast<std::uint8_t>(s[1] / n),
                                        static_cast<std::uint8_t>(s[2] / n)));
    }
    return palette;
}

// Squared distance with green weighted most and blue least. Its largest value, 9 * 255 * 255 =
// 585225, fits an int.
int distance(Color a, Color b) {
    const int dr = platform::redOf(a) - platform::redOf(b);
    const int dg = platform::greenOf(a) - platform::greenOf(b);
    const int db = platform::blueOf(a) - platform::blueOf(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

Indexed indexColours(const Bitmap& picture) {
    Indexed result;
    const std::size_t count = static_cast<std::size_t>(picture.width()) * picture.height();
    const Color* px = picture.data();

    std::map<Color, std::uint8_t> exact;
    // Stops at the 257th distinct colour, which is enough to rule out an exact table.
    for (std::size_t i = 0; i < count && exact.size() <= 256; ++i) exact.emplace(px[i], 0);
    if (exact.size() <= 256) {
        // The map runs in ascending colour order, so the table depends on which colours occur and
        // not on where they stand.
        for (auto& [colour, index] : exact) {
            index = static_cast<std::uint8_t>(result.palette.size());
            result.palette.push_back(colour);
        }
        result.pixels.reserve(count);
        for (std::size_t i = 0; i < count; ++i) result.pixels.push_back(exact.at(px[i]));
        return result;
    }

    std::vector<Bucket> table(1 << 15);
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = {static_cast<std::uint16_t>(k), 0, {0, 0, 0}};
    for (std::size_t i = 0; i < count; ++i) {
        Bucket& b = table[key15(px[i])];
        ++b.count;
        b.sum[0] += platform::redOf(px[i]);
        b.sum[1] += platform::greenOf(px[i]);
        b.sum[2] += platform::blueOf(px[i]);
    }
    // Empty buckets would widen the boxes and bring zero counts into the averages. Fewer than 256
    // may remain, as several exact colours can share a key; the palette is then shorter.
    std::vector<Bucket> used;
    for (const Bucket& b : table)
        if (b.count) used.push_back(b);
    result.palette = medianCut(std::move(used), 256);

    // Caches the palette index per 15-bit key, -1 meaning not searched yet. The first pixel with a
    // key decides for all later ones with it, which spares a palette search per pixel.
    std::vector<int> nearest(1 << 15, -1);
    result.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        int& n = nearest[key15(px[i])];
        if (n < 0) {
            int best = 0, bestDistance = distance(px[i], result.palette[0]);
            for (std::size_t p = 1; p < result.palette.size(); ++p) {
                const int d = distance(px[i], result.palette[p]);
                if (d < bestDistance) bestDistance = d, best = static_cast<int>(p);
            }
            n = best;
        }
        result.pixels.push_back(static_cast<std::uint8_t>(n));
    }
    return result;
}

// One row in the run-length form: runs as (count, index), stretches of differing
// indices as absolute blocks padded to an even length.
void encodeRleRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    int x = 0;
    // Length of the run starting at a pixel, from 1 to 255, the most a count byte holds.
    auto runAt = [&](int at) {
        int n = 1;
        while (at + n < width && n < 255 && row[at + n] == row[at]) ++n;
        return n;
    };
    while (x < width) {
        const int run = runAt(x);
        // An absolute block needs at least three pixels, because 0 followed by 0, 1 or 2 is an
        // escape code. One or two leftover pixels therefore go out as runs.
        if (run >= 3 || width - x < 3) {
            const int n = std::min(run, width - x);
            out.push_back(static_cast<std::uint8_t>(n));
            out.push_back(row[x]);
            x += n;
            continue;
        }
        // The stretch ends where a run of three or more begins, at 255 pixels or at the row's end.
        int end = x;
        while (end < width && end - x < 255 && runAt(end) < 3) ++end;
        const int n = end - x;
        // Too short for an absolute block, so written as runs of one: 7 8 9 9 9 becomes 1 7, 1 8,
        // 3 9.
        if (n < 3) {
            for (; x < end; ++x) out.insert(out.end(), {1, row[x]});
            continue;
        }
        // Five differing pixels 1 2 3 4 5 become 0 5 1 2 3 4 5 0, the last 0 being the padding.
        out.insert(out.end(), {0, static_cast<std::uint8_t>(n)});
        out.insert(out.end(), row + x, row + end);
        if (n % 2) out.push_back(0);
        x = end;
    }
    // The end-of-line code.
    out.insert(out.end(), {0, 0});
}

// Answers where the pixel rows start.
std::size_t putHeaders(std::vector<std::uint8_t>& out, const Bitmap& picture, int bits,
                       std::uint32_t compression, std::size_t colours, const char signature[2]) {
    // With a full table of 256 colours this is 14 + 40 + 1024 = 1078.
    const std::size_t pixelStart = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
    out.push_back(static_cast<std::uint8_t>(signature[0]));
    out.push_back(static_cast<std::uint8_t>(signature[1]));
    put32(out, 0);  // file size, patched at the end
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(pixelStart));
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(picture.width()));
    // A positive height tells readers that the rows run bottom-up, as encodeBmp writes them.
    put32(out, static_cast<std::uint32_t>(picture.height()));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bits));
    put32(out, compression);
    put32(out, 0);     // image size, patched at the end
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, static_cast<std::uint32_t>(colours));
    put32(out, 0);
    return pixelStart;
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Bitmap& picture, BmpFormat format,
                                    const char signature[2]) {
    std::vector<std::uint8_t> out;
    std::size_t pixelStart = 0;
    const int w = picture.width(), h = picture.height();
    if (format == BmpFormat::Rgb24) {
        pixelStart = putHeaders(out, picture, 24, 0, 0, signature);
        // Five pixels take 15 bytes and get 1 of padding; the outer remainder turns a padding of 4
        // into 0.
        const int pad = (4 - (w * 3) % 4) % 4;
        for (int y = h - 1; y >= 0; --y) {
            const Color* row = picture.row(y);
            for (int x = 0; x < w; ++x)
                out.insert(out.end(), {platform::blueOf(row[x]), platform::greenOf(row[x]),
                                       platform::redOf(row[x])});
            out.insert(out.end(), static_cast<std::size_t>(pad), 0);
        }
    } else {
        const Indexed indexed = indexColours(picture);
        const bool rle = format == BmpFormat::Indexed8Rle;
        pixelStart =
            putHeaders(out, picture, 8, rle ? kRle8 : 0, indexed.palette.size(), signature);
        for (Color c : indexed.palette)
            out.insert(out.end(),
                       {platform::blueOf(c), platform::greenOf(c), platform::redOf(c), 0});
        // Used for plain rows; run-length rows end with their own code instead.
        const int pad = (4 - w % 4) % 4;
        for (int y = h - 1; y >= 0; --y) {
            const std::uint8_t* row = indexed.pixels.data() + static_cast<std::size_t>(y) * w;
            if (rle) {
                encodeRleRow(row, w, out);
            } else {
                out.insert(out.end(), row, row + w);
                out.insert(out.end(), static_cast<std::size_t>(pad), 0);
            }
        }
        // The end-of-bitmap code, after the last row's end-of-line.
        if (rle) out.insert(out.end(), {0, 1});
    }
    set32(out, 2, static_cast<std::uint32_t>(out.size()));
    // Offset 34 is the 14-byte file header plus 20 bytes into the info header. The size counts the
    // rows as stored, with padding or run-length codes.
    set32(out, 34, static_cast<std::uint32_t>(out.size() - pixelStart));
    return out;
}

}  // namespace demo

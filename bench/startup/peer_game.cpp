// SPDX-License-Identifier: GPL-3.0-or-later
#include "peer_game.h"

#include <iconv.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The engine reads its script in CP932.
std::string toCp932(const std::string& utf8) {
    iconv_t convert = iconv_open("CP932", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in = utf8;
    std::string out(in.size() * 2, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size(), toLeft = out.size();
    const bool whole = iconv(convert, &from, &fromLeft, &to, &toLeft) != static_cast<size_t>(-1);
    iconv_close(convert);
    if (!whole) return {};
    out.resize(out.size() - toLeft);
    return out;
}

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 24-bit bottom-up BMP: a sky fading into a green hill, a picture with detail in every
// row so that no encoder or blitter can take a short cut over it.
std::vector<std::uint8_t> picture() {
    constexpr std::uint32_t rowBytes = kWidth * 3;  // already a multiple of 4
    constexpr std::uint32_t pixelBytes = rowBytes * kHeight;
    std::vector<std::uint8_t> bytes = {'B', 'M'};
    putLittleEndian(bytes, 54 + pixelBytes, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 54, 4);
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, kWidth, 4);
    putLittleEndian(bytes, kHeight, 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 24, 2);
    for (int i = 0; i < 6; ++i) putLittleEndian(bytes, 0, 4);
    for (int row = kHeight - 1; row >= 0; --row) {
        for (int x = 0; x < kWidth; ++x) {
            const int dx = x - kWidth / 2;
            const bool hill = row > 300 + dx * dx / 900;
            const auto shade = static_cast<std::uint8_t>((x + row) % 32);
            if (hill) {
                bytes.insert(bytes.end(), {static_cast<std::uint8_t>(40 + shade),
                                           static_cast<std::uint8_t>(150 + shade), 60});
            } else {
                bytes.insert(bytes.end(), {230, static_cast<std::uint8_t>(120 + row / 4),
                                           static_cast<std::uint8_t>(60 + row / 6 + shade)});
            }
        }
    }
    return bytes;
}

}  // namespace

bool writePeerGame(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // !s0 draws the text at once; \ waits for a click at the end of the page.
    const std::string script = toCp932(
        "*define\r\n"
        "game\r\n"
        "*start\r\n"
        "!s0\r\n"
        "bg \"pic.bmp\",1\r\n"
        "丘の上から町が見える。今日はどこへ行こうか。\\\r\n"
        "end\r\n");
    if (script.empty()) return false;
    std::ofstream scriptFile(folder / "0.txt", std::ios::binary);
    scriptFile << script;
    const std::vector<std::uint8_t> bytes = picture();
    std::ofstream pictureFile(folder / "pic.bmp", std::ios::binary);
    pictureFile.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
    return scriptFile.good() && pictureFile.good();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real program with --headless --drive, as a scenario author would.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "korva_program.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture_decoder.h"
#include "resources/bind_file.h"

namespace {

namespace fs = std::filesystem;

// One run of korva in a fresh folder with its own home; the drive file is `script`.
class DriveRun {
  public:
    // mkdtemp replaces the XXXXXX inside the string's own buffer, so after success the pattern
    // itself holds the path of the new folder. folder_ is set only then, which means the
    // destructor can remove only a folder that this object created.
    DriveRun() {
        std::string pattern = (fs::temp_directory_path() / "korva-drive-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor,
    // which would end the whole test program.
    ~DriveRun() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // A copy would hold the same path, and whichever object died first would delete the folder
    // under the other.
    DriveRun(const DriveRun&) = delete;
    DriveRun& operator=(const DriveRun&) = delete;

    const fs::path& folder() const { return folder_; }

    // Writes the script in binary, so its UTF-8 text and line ends reach the program unaltered.
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the program starts. driveArgument goes into the command line unquoted, which lets
    // ReadsStandardInput put a shell redirection there. A second call on the same object
    // overwrites game.drive but keeps the home that the first run left.
    ProgramRun run(const std::string& script, const std::string& options = "",
                   const std::string& driveArgument = "game.drive") {
        std::ofstream(folder_ / "game.drive", std::ios::binary) << script;
        return RunKorva(folder_, "--headless " + options + " --drive " + driveArgument);
    }

  private:
    fs::path folder_;
};

// Returns nothing when the picture cannot be read or converted. The conversion gives every pixel
// one 32-bit word whatever format the PNG was stored in, so the loop below needs no case for each
// format.
std::optional<platform::Bitmap> LoadPng(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return std::nullopt;
    platform::Bitmap bitmap(rgb->w, rgb->h);
    for (int y = 0; y < rgb->h; ++y) {
        // Rows lie pitch bytes apart, which may be more than four times the width, so the step is
        // taken in bytes before the cast to words.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(rgb->pixels) + y * rgb->pitch);
        // The top byte of this format carries no colour. Masking it off lets equal colours compare
        // equal to the pixels of the decoded strip.
        for (int x = 0; x < rgb->w; ++x) bitmap.setPixel(x, y, row[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(rgb);
    return bitmap;
}

// Takes the title strip straight from the demo's archive, so the screenshot is compared with the
// source picture and not with a stored copy of an earlier screenshot. A missing archive or an
// entry without length gives nothing.
std::optional<platform::Bitmap> TitleStrip() {
    CBindFile parts;
    if (!parts.Open(DemoFolder() / "BINDDATA" / "Parts.bid")) return std::nullopt;
    const std::int32_t length = parts.FindLength("PRO_ALLD.KVC");
    if (length <= 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    parts.ReadEntry("PRO_ALLD.KVC", bytes.data(), bytes.size());
    auto decoded = platform::decodePicture(bytes, {.ignoreSignature = true});
    return std::move(decoded.bitmap);
}

// The view's desktop position, from the VIEW entry of a state line.
std::optional<platform::Point> ViewOrigin(const std::string& stateLine) {
    // The text ends just after the opening bracket of the rectangle, so the numbers start at its
    // end: for "rect":[12,34 the origin becomes 12, 34. It also fixes the order of the keys, so a
    // state line that put panel before section would no longer be found.
    static constexpr std::string_view kView = R"("section":"VIEW","panel":"picture area","rect":[)";
    const auto at = stateLine.find(kView);
    platform::Point origin;
    // sscanf counts the values it read, so anything but 2 means that the rectangle did not begin
    // with two numbers.
    if (at == std::string::npos ||
        std::sscanf(stateLine.c_str() + at + kView.size(), "%d,%d", &origin.x, &origin.y) != 2)
        return std::nullopt;
    return origin;
}

// Two runs in separate folders, each with a fresh home, must write the same bytes. That holds only
// while the picture depends on the script's time and not on the real clock or on what an earlier
// run saved.
TEST(DriveProgram, TitleScreenshotShowsWallpaperAndCaptionTheSameEachTime) {
    const std::string script =
        "# ten seconds of title, then the first caption and its text\n"
        "advance 13000\n"
        "state\n"
        "shot title.png\n";
    DriveRun first, second;
    const auto one = first.run(script);
    const auto two = second.run(script);
    ASSERT_EQ(one.status, 0) << one.errors;
    ASSERT_EQ(two.status, 0) << two.errors;
    const std::string png = readBytes(first.folder() / "title.png");
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png, readBytes(second.folder() / "title.png"));
    // The saved files belong in the home inside the scratch folder, so a run leaves the user's own
    // settings alone.
    EXPECT_TRUE(fs::exists(first.folder() / "home" / "Korva.dat"));
    EXPECT_TRUE(fs::exists(first.folder() / "home" / "settings.ini"));

    const auto shot = LoadPng(first.folder() / "title.png");
    ASSERT_TRUE(shot);
    const auto origin = ViewOrigin(one.output);
    ASSERT_TRUE(origin) << one.output;

    // Left of the game window, below the menu bar: the wallpaper, not an empty desktop.
    std::set<platform::Color> wallpaper;
    // Samples a coarse grid that stops two pixels short of the view's left edge. A set keeps each
    // colour once, so an area of a single colour gives size 1 and fails below.
    for (int y = 40; y < shot->height(); y += 7)
        for (int x = 0; x < origin->x - 2; x += 5) wallpaper.insert(shot->pixel(x, y));
    EXPECT_GT(wallpaper.size(), 1u);

    // The caption block of the title strip, copied whole to its place in the picture.
    const auto strip = TitleStrip();
    ASSERT_TRUE(strip);
    int differing = 0;
    // Compares 470 x 130 pixels, placed 92 right of and 96 below the view's corner. Counting the
    // differences gives one failure with a number instead of up to 61100 separate ones.
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 470; ++x)
            if (shot->pixel(origin->x + 92 + x, origin->y + 96 + y) != strip->pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(DriveProgram, StateNamesEveryWindowAndTheTitleMusicIsNoVoice) {
    DriveRun run;
    const auto result = run.run("advance 3000\nstate\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::pair<const char*, const char*> windows[] = {
        {"VIEW", "picture area"},    {"ANOUNCE", "announce window"}, {"POKEBELL", "pager"},
        {"TOPIC", "top window"},     {"TIMEISUP", "time-up window"}, {"PROFILE", "profile"},
        {"DIARY", "diary"},          {"CATALOG", "photo"},           {"TWOSHOT", "command window"},
        {"SELECT", "select window"}, {"MESSAGE", "message window"},  {"ANSWER", "answer window"},
        {"TICKET", "date window"},   {"PLACE", "town guide"},        {"MAP", "town map"},
        {"ALBUM", "album"}};
    for (const auto& [section, panel] : windows) {
        // Builds the section and the panel as one piece, such as "section":"MAP","panel":"town
        // map", so a window listed under another's panel name is not accepted.
        const std::string entry =
            std::string(R"("section":")") + section + R"(","panel":")" + panel + '"';
        EXPECT_NE(result.output.find(entry), std::string::npos) << entry;
    }
    // The title music plays; no voice clip does.
    EXPECT_EQ(result.output.find(R"("bgmFile":"")"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(R"("voicePlaying":0)"), std::string::npos) << result.output;
}

TEST(DriveProgram, RefusesBadLinesNamingThemAndStops) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"advance 10\n\nclikc 1 2\nshot never.png\n", "line 3: unknown command 'clikc'\n"},
        {"# window names are settings sections\nclick NOPE 1 2\nshot never.png\n",
         "line 2: no window 'NOPE' (there are: VIEW, MAP,"},
        {"advance ten\nshot never.png\n", "line 1: expected 'advance MS', got 'advance ten'\n"},
    };
    for (const auto& c : cases) {
        DriveRun run;
        const auto result = run.run(c.script);
        EXPECT_EQ(result.status, 2) << c.script;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The second case needs it, because its text breaks off inside the list of windows.
        EXPECT_EQ(result.errors.rfind(c.error, 0), 0u) << result.errors;
        EXPECT_FALSE(fs::exists(run.folder() / "never.png"));
    }
}

// The click comes first because a segment is refused while the title shows. The second segment
// does not exist, so the status is 2 and the last state never runs, yet what the first state
// printed must still arrive.
TEST(DriveProgram, PlaysASegmentInTheMessageWindow) {
    DriveRun run;
    const auto result = run.run(
        "click VIEW 320 240\n"
        "segment 0 0519 再会\n"
        "advance 3000\n"
        "state\n"
        "segment 0 0519 ない場面\n"
        "state\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors, "line 5: no segment 'ない場面' in SC000519.sin\n");
    ASSERT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    EXPECT_NE(result.output.find("\"message\":\"悠太郎、お隣の春菜ちゃんが迎えに来てるわよ。\""),
              std::string::npos)
        << result.output;
    // The message window is up to show the line.
    const auto message = result.output.find(R"("section":"MESSAGE")");
    ASSERT_NE(message, std::string::npos);
    // Cuts the line from the section name to the next closing brace, so the visible flag checked
    // is that of the message window and not of a later one.
    const std::string window =
        result.output.substr(message, result.output.find('}', message) - message);
    EXPECT_NE(window.find(R"("visible":true)"), std::string::npos) << window;
}

// The backlog the wheel opens is no panel of its own: it shows as every panel giving
// up the activation to it.
TEST(DriveProgram, TheWheelUpOverTheMessageWindowOpensTheBacklogOverIt) {
    DriveRun run;
    const auto result = run.run(
        "click VIEW 320 240\n"
        "segment 0 0519 再会\n"
        "advance 3000\n"
        "wheel MESSAGE 200 60 down\n"
        "state\n"
        "wheel MESSAGE 200 60 up\n"
        "state\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    // Offset of the second state line. The first was printed after the wheel went down, the second
    // after it went up.
    const auto secondLine = result.output.find('\n') + 1;
    ASSERT_LT(secondLine, result.output.size()) << result.output;
    constexpr std::string_view kActive = R"("active":true)";
    // Without an active panel find returns npos, which is larger than any offset, so this also
    // fails when the first line has none.
    EXPECT_LT(result.output.find(kActive), secondLine) << result.output;
    EXPECT_EQ(result.output.find(kActive, secondLine), std::string::npos) << result.output;
}

TEST(DriveProgram, ASegmentWaitsUntilTheTitleIsGone) {
    DriveRun run;
    const auto result = run.run("segment 0 0519 再会\nstate\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors, "line 1: the title screen still shows: click it first\n");
}

TEST(DriveProgram, ReadsStandardInput) {
    DriveRun run;
    // The dash takes the place of the file name, and the shell feeds the same game.drive to
    // standard input.
    const auto result = run.run("state\n", "", "- < game.drive");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output.rfind("{\"game\":{\"dayIndex\":0,", 0), 0u) << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1);
}

TEST(DriveProgram, AnswersABoxThatWaitsAtStartUp) {
    // A desktop below 800 x 600 is warned about before the title; the first line of
    // the file answers that box while it waits.
    DriveRun run;
    const auto result = run.run("answer ok\nstate\n", "--size 640x480");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.output.find("\"messageBox\":\"画面サイズ 800X600"), std::string::npos)
        << result.output;
    // Start-up must go on to the title once the box has been answered.
    EXPECT_NE(result.output.find("\"titleShown\":1"), std::string::npos);
}

TEST(DriveProgram, DriveNeedsTheHeadlessHost) {
    // Leaves out --headless, which DriveRun would add, so the command is put together here.
    const std::string command = ShellQuoted(KORVA_PROGRAM) + " --drive x.drive >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    // system returns a wait status, not the exit code. A program killed by a signal has no exit
    // code and becomes -1, which cannot pass for the expected 2.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/game_harness.h"

#include <cstdlib>
#include <fstream>

#include "app/drive/key_chord.h"
#include "app/pict_app.h"
#include "platform/audio/fake_media_device.h"
#include "platform/text/cp932.h"

namespace harness {
namespace {

// Gives an empty path when the directory cannot be made.
std::filesystem::path MakeTemporaryHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korva-harness-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real path.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

std::filesystem::path DemoDataFolder() {
    const char* binaryDir = std::getenv("KORVA_BINARY_DIR");
    return std::filesystem::path(binaryDir ? binaryDir : ".") / "demo";
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : home_(MakeTemporaryHome()), host_(options.desktopSize) {
    // Copied into a string before the setenv below, which may invalidate the pointer getenv
    // returned.
    if (const char* previous = std::getenv("KORVA_HOME")) previousHome_ = previous;
    // The game finds its home through the environment, like the real program.
    setenv("KORVA_HOME", home_.c_str(), 1);
    for (const auto& [relative, contents] : options.homeFiles) {
        const auto path = home_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps CR LF and CP932 bytes unchanged. The temporary stream closes at the
        // end of the statement, so the file is complete before the game starts.
        std::ofstream(path, std::ios::binary) << contents;
    }
    GameSession::Options game{
        .dataFolder = options.dataFolder.value_or(DemoDataFolder()),
        .operands = std::move(options.operands),
        .reporter = nullptr,
        .firstRun = options.firstRun ? FirstRun::AskThePlayer : FirstRun::DefaultNames,
        .startupLogo = options.startupLogo};
    target_ = std::make_unique<drive::GameDriveTarget>(host_, std::move(game), errors_);
    started_ = target_->start(nullptr);
}

GameHarness::~GameHarness() {
    // The game must be gone before its home is deleted and the variable changes under it.
    target_.reset();
    if (previousHome_)
        setenv("KORVA_HOME", previousHome_->c_str(), 1);
    else
        unsetenv("KORVA_HOME");
    // With an error code, remove_all reports a failed deletion there instead of throwing a
    // filesystem error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

void GameHarness::advance(platform::Millis ms) {
    target_->advance(ms);
}

bool GameHarness::click(const std::string& section, platform::Point client) {
    return target_->pointer(drive::PointerAction::Click, section, client);
}

bool GameHarness::press(const std::string& section, platform::Point client) {
    return target_->pointer(drive::PointerAction::Press, section, client);
}

bool GameHarness::release(const std::string& section, platform::Point client) {
    return target_->pointer(drive::PointerAction::Release, section, client);
}

void GameHarness::clickDesktop(platform::Point desktop) {
    // No section means that the point is already in desktop coordinates.
    target_->pointer(drive::PointerAction::Click, std::nullopt, desktop);
}

bool GameHarness::key(const std::string& chord) {
    const auto parsed = drive::parseKeyChord(chord);
    // False tells that the chord did not parse, and then nothing is sent; true does not tell
    // whether the game reacted to the key.
    if (!parsed) return false;
    target_->key(*parsed);
    return true;
}

void GameHarness::type(const std::string& utf8) {
    target_->type(utf8);
}

void GameHarness::answerNextMessageBox(platform::MessageBoxAnswer answer) {
    target_->answerMessageBox(answer);
}

void GameHarness::chooseNextFile(const std::filesystem::path& path) {
    target_->chooseFile(path.string());
}

drive::DriveSnapshot GameHarness::state() {
    return target_->snapshot();
}

std::optional<drive::WindowFields> GameHarness::window(const std::string& section) {
    // The snapshot lives until the loop ends, so the match is returned as a copy.
    for (auto& fields : state().windows)
        if (fields.section == section) return fields;
    return std::nullopt;
}

platform::Color GameHarness::pixel(const std::string& section, platform::Point client) {
    const platform::Window* window = target_->windowFor(section);
    // Without such a window the point is taken as desktop coordinates.
    const platform::Point at = window ? window->clientToScreen(client) : client;
    return picture().pixel(at.x, at.y);
}

bool GameHarness::startSegment(int character, std::string_view segment) {
    std::string why;
    return target_->playSegment(character, document().dayIndex, platform::cp932ToUtf8(segment),
                                why);
}

void GameHarness::quit() {
    target_->finish();
}

CPictApp& GameHarness::app() {
    return target_->session()->App();
}

CPictView& GameHarness::view() {
    return target_->session()->View();
}

CPictDoc& GameHarness::document() {
    return app().Document();
}

platform::FakeMediaDevice& GameHarness::soundDevice() {
    // The harness never asks for the speakers, so the game plays on the virtual device.
    return static_cast<platform::FakeMediaDevice&>(target_->session()->SoundDevice());
}

}  // namespace harness

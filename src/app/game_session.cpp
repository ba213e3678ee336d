// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_session.h"

#include <memory>

#include "platform/audio/fake_media_device.h"
#include "platform/audio/journaled_media_device.h"
#include "platform/audio/mixer_media_device.h"
#include "platform/host/host.h"
#include "platform/host/play_journal.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/environment.h"
#include "platform/text/cp932.h"

namespace {

// Builds a session on a host: settles the data folder, makes the optional play journal and the
// sound device, then starts the application on top of them. Boot hands out a session only after
// that start; its early exits fill in the failure and return null. The application and the
// journaled device borrow the journal by pointer, so the session takes over all three, and moving
// the owners leaves the objects where they are.
std::vector<std::filesystem::path> DataFolderFallbacks() {
    std::vector<std::filesystem::path> fallbacks;
    if (const auto program = platform::programFolder()) {
        fallbacks.push_back(*program / "../share/korva");
        fallbacks.push_back(*program / "demo");
        fallbacks.push_back(*program / "../demo");
    }
    return fallbacks;
}

// The sound card's progress is the outside: what the game reads of it goes through the
// journal, and a replay plays unheard. The virtual device keeps to the loop's clock
// and needs neither.
std::unique_ptr<platform::MediaDevice> OpenSound(GameSession::Sound sound,
                                                 platform::EventLoop& loop,
                                                 platform::PlayJournal* journal) {
    if (sound != GameSession::Sound::Speakers)
        return std::make_unique<platform::FakeMediaDevice>(loop);
    auto mixer = std::make_unique<platform::MixerMediaDevice>(loop);
    if (!journal) return mixer;
    // The wrapper takes over the mixer but only borrows the journal, which must therefore outlive
    // it.
    auto device = std::make_unique<platform::JournaledMediaDevice>(
        std::move(mixer), [journal](platform::Millis live) { return journal->answer(live); });
    // Both hooks keep a bare pointer to the device, so the journal must not call them once the
    // device is gone.
    journal->setReplayHook([quiet = device.get()](bool replaying) { quiet->setQuiet(replaying); });
    journal->setOriginHook([counted = device.get()] { counted->numberPlaysAfresh(); });
    return device;
}

// The folder the player named, or where they may name one.
std::string NoDataMessage(const std::optional<std::filesystem::path>& named,
                          const platform::Environment& env) {
    // The option wins over the variable even when it is empty: an empty option skips KORVA_DATA
    // and gets the general message below.
    std::optional<std::string> folder = named ? std::optional(named->string()) : env("KORVA_DATA");
    if (folder && !folder->empty())
        return platform::utf8ToCp932(*folder + "\nはゲームのデータのフォルダーではありません。");
    return platform::utf8ToCp932(
        "ゲームのデータが見つかりません。\n--data か KORVA_DATA でフォルダーを指定してください。");
}

}  // namespace

GameSession::GameSession(std::unique_ptr<platform::PlayJournal> journal,
                         std::unique_ptr<platform::MediaDevice> sound,
                         std::unique_ptr<CPictApp> app)
    : journal_(std::move(journal)), sound_(std::move(sound)), app_(std::move(app)) {}

std::unique_ptr<GameSession> GameSession::Boot(platform::Host& host, Options options,
                                               BootFailure& failure) {
    const platform::Environment env = platform::processEnvironment();
    const platform::DataFolderChoice data =
        platform::chooseDataFolder(options.dataFolder, env, DataFolderFallbacks());
    if (!data.found()) {
        failure = {data.error, NoDataMessage(options.dataFolder, env), false};
        return nullptr;
    }
    StartOptions start{.dataFolder = data.folder,
                       .userPaths = platform::findUserPaths(env),
                       .operands = std::move(options.operands),
                       .reporter = options.reporter,
                       .firstRun = options.firstRun,
                       .startupLogo = options.startupLogo,
                       .pictureCacheBytes = options.pictureCacheBytes,
                       .text = options.text};
    // Without a journal the pointer stays null, and OpenSound then returns the plain mixer for the
    // speakers.
    auto journal = options.savesAnywhere ? std::make_unique<platform::PlayJournal>(host) : nullptr;
    start.journal = journal.get();
    std::unique_ptr<platform::MediaDevice> sound =
        OpenSound(options.sound, host.loop(), journal.get());
    auto app = std::make_unique<CPictApp>(host.desktop(), *sound, std::move(start));
    if (app->InitInstance() == CPictApp::Start::AlreadyRunning) {
        // The player's text stays empty and the flag is true, so the caller can tell this from a
        // failure worth a box. Returning destroys the application first, then the sound, then the
        // journal.
        failure = {"another copy of the game is already running", {}, true};
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GameSession>(
        new GameSession(std::move(journal), std::move(sound), std::move(app)));
}

// Defined here, where the journal and device types are complete; the header only declares them,
// and unique_ptr needs the full type to delete.
GameSession::~GameSession() = default;

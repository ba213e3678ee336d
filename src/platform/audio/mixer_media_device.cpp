#include "platform/audio/mixer_media_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/audio/media_file.h"
#include "platform/audio/sound_font_finder.h"
#include "platform/core/event_loop.h"
#include "platform/core/message_target.h"

namespace platform {

namespace {

// SDL_mixer's finished hook takes no user data, so the one device that installed it
// is reached through this. The hook may run on the audio thread: it only hands over.
struct FinishedRelay {
    EventLoop* loop = nullptr;
    std::uint64_t target = 0;
    std::atomic<std::uint64_t> playing{0};  // serial of the play in progress, 0 for none
};
std::atomic<FinishedRelay*> installedRelay{nullptr};

void SDLCALL musicStopped() {
    if (FinishedRelay* relay = installedRelay.load()) {
        const auto serial = static_cast<std::intptr_t>(relay->playing.load());
        relay->loop->postFromAnyThread(relay->target, {kMusicStoppedMessage, serial, 0});
    }
}

Millis toMillis(double seconds) {
    return seconds < 0 ? -1 : static_cast<Millis>(std::llround(seconds * 1000.0));
}

}  // namespace

struct MixerMediaDevice::Impl final : MessageTarget {
    explicit Impl(EventLoop& loop);
    ~Impl() override;

    void onMessage(const Message& message) override;
    void endPlay(PlayEnd end);
    void closeFile();

    bool subsystemStarted = false;
    bool audioOpen = false;
    int waveOutputs = 0;
    int midiOutputs = 0;
    Mix_Music* music = nullptr;
    std::uint64_t notifyTarget = 0;
    std::uint64_t lastSerial = 0;
    FinishedRelay relay;
};

MixerMediaDevice::Impl::Impl(EventLoop& eventLoop) : MessageTarget(eventLoop) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystemStarted = true;
    // A soundfont the user named wins; otherwise the system's General MIDI one.
    if (!std::getenv("SDL_SOUNDFONTS")) {
        if (const std::optional<std::string> font = findSoundFont()) {
            Mix_SetSoundFonts(font->c_str());
        }
    }
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_Log("No sound: %s", Mix_GetError());
        return;
    }
    audioOpen = true;
    waveOutputs = Mix_HasMusicDecoder("WAVE") ? 1 : 0;
    midiOutputs = Mix_HasMusicDecoder("MIDI") && Mix_GetSoundFonts() ? 1 : 0;
    relay.loop = &eventLoop;
    relay.target = targetId();
    installedRelay.store(&relay);
    Mix_HookMusicFinished(musicStopped);
}

MixerMediaDevice::Impl::~Impl() {
    if (audioOpen) {
        Mix_HookMusicFinished(nullptr);
        installedRelay.store(nullptr);
        notifyTarget = 0;  // nobody is told about plays cut short by the device going
        closeFile();
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerMediaDevice::Impl::onMessage(const Message& message) {
    if (message.id != kMusicStoppedMessage) return;
    // A stop we asked for was reported already; only the running play's own end counts.
    const auto serial = static_cast<std::uint64_t>(message.param1);
    if (serial == 0 || serial != relay.playing.load()) return;
    relay.playing.store(0);
    if (notifyTarget != 0) {
        loop().postFromAnyThread(notifyTarget, {kMediaPlayEndedMessage,
                                                static_cast<std::intptr_t>(PlayEnd::Completed), 0});
    }
    notifyTarget = 0;
}

void MixerMediaDevice::Impl::endPlay(PlayEnd end) {
    // Cleared first, so that the hook the halt runs reports no play.
    relay.playing.store(0);
    Mix_HaltMusic();
    if (notifyTarget != 0) {
        loop().postFromAnyThread(notifyTarget,
                                 {kMediaPlayEndedMessage, static_cast<std::intptr_t>(end), 0});
    }
    notifyTarget = 0;
}

void MixerMediaDevice::Impl::closeFile() {
    if (!music) return;
    if (relay.playing.load() != 0) endPlay(PlayEnd::Aborted);
    Mix_FreeMusic(music);
    music = nullptr;
}

MixerMediaDevice::MixerMediaDevice(EventLoop& loop) : impl_(std::make_unique<Impl>(loop)) {}

MixerMediaDevice::~MixerMediaDevice() = default;

int MixerMediaDevice::waveOutputs() const {
    return impl_->waveOutputs;
}

int MixerMediaDevice::midiOutputs() const {
    return impl_->midiOutputs;
}

bool MixerMediaDevice::open(const std::string& path) {
    impl_->closeFile();
    if (!impl_->audioOpen) return false;
    const MediaKind kind = mediaKindOfFile(path);
    const bool hasOutput = (kind == MediaKind::Wave && impl_->waveOutputs > 0) ||
                           (kind == MediaKind::Midi && impl_->midiOutputs > 0);
    if (!hasOutput) return false;
    // Loading a MIDI file builds its synthesizer, which takes a while: done here, not in play.
    impl_->music = Mix_LoadMUS(path.c_str());
    return impl_->music != nullptr;
}

bool MixerMediaDevice::isOpen() const {
    return impl_->music != nullptr;
}

void MixerMediaDevice::play(MessageTarget* notify) {
    if (!impl_->music) return;
    if (impl_->relay.playing.load() != 0) impl_->endPlay(PlayEnd::Aborted);
    impl_->notifyTarget = notify ? notify->targetId() : 0;
    impl_->relay.playing.store(++impl_->lastSerial);
    if (Mix_PlayMusic(impl_->music, 0) != 0) impl_->endPlay(PlayEnd::Aborted);
}

void MixerMediaDevice::stop() {
    if (impl_->relay.playing.load() != 0) impl_->endPlay(PlayEnd::Aborted);
}

void MixerMediaDevice::close() {
    impl_->closeFile();
}

Millis MixerMediaDevice::position() const {
    return impl_->music ? toMillis(Mix_GetMusicPosition(impl_->music)) : -1;
}

Millis MixerMediaDevice::length() const {
    return impl_->music ? toMillis(Mix_MusicDuration(impl_->music)) : -1;
}

}  // namespace platform

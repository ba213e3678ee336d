// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/mixer_media_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/audio/media_file.h"
#include "platform/audio/midi_file.h"
#include "platform/audio/midi_synth.h"
#include "platform/audio/quiet_alsa.h"
#include "platform/audio/sound_font_finder.h"
#include "platform/core/event_loop.h"
#include "platform/core/message_target.h"
#include "platform/sys/regular_file.h"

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

// The soundfonts the user named in SDL_SOUNDFONTS (separated by ';'), else the
// system's General MIDI one; only those that exist.
std::vector<std::string> soundFontsToLoad() {
    std::vector<std::string> fonts;
    if (const char* named = std::getenv("SDL_SOUNDFONTS")) {
        std::string_view rest = named;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(';'), rest.size());
            fonts.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    } else if (const std::optional<std::string> font = findSoundFont()) {
        fonts.push_back(*font);
    }
    std::error_code error;
    std::erase_if(
        fonts, [&](const std::string& f) { return !std::filesystem::is_regular_file(f, error); });
    return fonts;
}

}  // namespace

struct MixerMediaDevice::Impl final : MessageTarget {
    explicit Impl(EventLoop& loop);
    ~Impl() override;

    void onMessage(const Message& message) override;
    bool openMidi(const std::string& path);
    void endPlay(PlayEnd end);
    void closeFile();
    bool isOpen() const { return music || midi; }
    // Audio thread: adds the synthesizer's output to what SDL_mixer mixed.
    void mixMidi(Uint8* stream, int bytes);
    MidiSynth* startSynth();

    // Declared first: it outlives SDL's use of ALSA.
    QuietAlsa quietAlsa;
    bool subsystemStarted = false;
    bool audioOpen = false;
    int waveOutputs = 0;
    int midiOutputs = 0;
    int outputFrequency = MIX_DEFAULT_FREQUENCY;
    int outputChannels = 2;
    SDL_AudioFormat outputFormat = AUDIO_S16SYS;
    std::string openPath;
    Mix_Music* music = nullptr;       // an open WAV file
    std::shared_ptr<MidiPiece> midi;  // an open MIDI file
    std::vector<std::string> soundFonts;
    std::unique_ptr<MidiSynth> synth;  // from the first MIDI file to the end of the run
    std::vector<float> midiFrames;     // the audio thread's own
    // The synthesizer's share of the volume, read on the audio thread.
    std::atomic<float> midiGain{1.0f};
    std::uint64_t notifyTarget = 0;
    std::uint64_t lastSerial = 0;
    FinishedRelay relay;
};

MixerMediaDevice::Impl::Impl(EventLoop& eventLoop) : MessageTarget(eventLoop) {
    // One line for the player, whichever step finds no sound card.
    const auto playSilently = [] {
        SDL_Log("No sound device (%s): the game plays silently.", SDL_GetError());
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        playSilently();
        return;
    }
    subsystemStarted = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        playSilently();
        return;
    }
    audioOpen = true;
    waveOutputs = Mix_HasMusicDecoder("WAVE") ? 1 : 0;
    relay.loop = &eventLoop;
    relay.target = targetId();
    installedRelay.store(&relay);
    Mix_HookMusicFinished(musicStopped);

    int frequency = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    outputFormat = format;
    outputFrequency = frequency;
    soundFonts = soundFontsToLoad();
    const bool mixable = (format == AUDIO_S16SYS || format == AUDIO_F32SYS) && outputChannels >= 1;
    midiOutputs = !soundFonts.empty() && mixable ? 1 : 0;
}

MidiSynth* MixerMediaDevice::Impl::startSynth() {
    // Started by the first MIDI file, so that a run with MIDI music off never loads it.
    if (!synth && midiOutputs > 0) {
        synth = std::make_unique<MidiSynth>(soundFonts, outputFrequency, loop(), targetId());
        Mix_SetPostMix([](void* self, Uint8* stream,
                          int bytes) { static_cast<Impl*>(self)->mixMidi(stream, bytes); },
                       this);
    }
    return synth.get();
}

MixerMediaDevice::Impl::~Impl() {
    if (audioOpen) {
        Mix_SetPostMix(nullptr, nullptr);  // waits for a mix in progress
        Mix_HookMusicFinished(nullptr);
        installedRelay.store(nullptr);
        notifyTarget = 0;  // nobody is told about plays cut short by the device going
        closeFile();
        Mix_CloseAudio();
    }
    synth.reset();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerMediaDevice::Impl::onMessage(const Message& message) {
    if (message.id != kMusicStoppedMessage) return;
    // A stop we asked for was reported already; only the running play's own end counts.
    const auto serial = static_cast<std::uint64_t>(message.param1);
    if (serial == 0 || serial != relay.playing.load()) return;
    relay.playing.store(0);
    // A MIDI play that could not start because the soundfonts failed did not complete.
    const PlayEnd end = midi && synth->failed() ? PlayEnd::Aborted : PlayEnd::Completed;
    if (notifyTarget != 0) {
        loop().postFromAnyThread(notifyTarget,
                                 {kMediaPlayEndedMessage, static_cast<std::intptr_t>(end), 0});
    }
    notifyTarget = 0;
}

bool MixerMediaDevice::Impl::openMidi(const std::string& path) {
    if (!startSynth() || synth->failed()) return false;
    const std::optional<std::string> file = readRegularFile(path).bytes;
    if (!file) return false;
    auto piece = std::make_shared<MidiPiece>();
    piece->smf = standardMidiBytes(*file);
    const std::optional<MidiSummary> summary = readMidiSummary(piece->smf);
    if (!summary) return false;
    piece->summary = *summary;
    synth->prepare(piece);
    midi = std::move(piece);
    return true;
}

void MixerMediaDevice::Impl::endPlay(PlayEnd end) {
    // Cleared first, so that the hook the halt runs reports no play.
    relay.playing.store(0);
    if (music) Mix_HaltMusic();
    if (midi) synth->stop();
    if (notifyTarget != 0) {
        loop().postFromAnyThread(notifyTarget,
                                 {kMediaPlayEndedMessage, static_cast<std::intptr_t>(end), 0});
    }
    notifyTarget = 0;
}

void MixerMediaDevice::Impl::closeFile() {
    if (!isOpen()) return;
    if (relay.playing.load() != 0) endPlay(PlayEnd::Aborted);
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    midi.reset();
    openPath.clear();
}

void MixerMediaDevice::Impl::mixMidi(Uint8* stream, int bytes) {
    const int sampleBytes = SDL_AUDIO_BITSIZE(outputFormat) / 8;
    const int frames = bytes / (sampleBytes * outputChannels);
    midiFrames.resize(static_cast<std::size_t>(frames) * 2);
    if (!synth->render(midiFrames.data(), frames)) return;
    const int mixed = std::min(outputChannels, 2);
    const float gain = midiGain.load();
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < outputChannels; ++channel) {
            // A mono output takes the left channel; outputs past stereo stay as they are.
            if (channel >= mixed) break;
            const float value = gain * midiFrames[static_cast<std::size_t>(frame * 2 + channel)];
            const int at = frame * outputChannels + channel;
            if (outputFormat == AUDIO_F32SYS) {
                reinterpret_cast<float*>(stream)[at] += value;
            } else {
                Sint16& sample = reinterpret_cast<Sint16*>(stream)[at];
                const float sum = static_cast<float>(sample) + value * 32767.0f;
                sample = static_cast<Sint16>(std::clamp(sum, -32768.0f, 32767.0f));
            }
        }
    }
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
    // The open file stays: opening it again only stops its play, and reads nothing.
    if (impl_->isOpen() && path == impl_->openPath) {
        if (impl_->relay.playing.load() != 0) impl_->endPlay(PlayEnd::Aborted);
        return true;
    }
    impl_->closeFile();
    if (!impl_->audioOpen) return false;
    // Unknown for anything but a regular file: SDL_mixer never opens a FIFO.
    const MediaKind kind = mediaKindOfFile(path);
    if (kind == MediaKind::Wave && impl_->waveOutputs > 0) {
        impl_->music = Mix_LoadMUS(path.c_str());
    } else if (kind == MediaKind::Midi && impl_->midiOutputs > 0) {
        impl_->openMidi(path);
    }
    if (impl_->isOpen()) impl_->openPath = path;
    return impl_->isOpen();
}

bool MixerMediaDevice::isOpen() const {
    return impl_->isOpen();
}

void MixerMediaDevice::play(MessageTarget* notify, PlayRepeat repeat) {
    if (!impl_->isOpen()) return;
    if (impl_->relay.playing.load() != 0) impl_->endPlay(PlayEnd::Aborted);
    impl_->notifyTarget = notify ? notify->targetId() : 0;
    const std::uint64_t serial = ++impl_->lastSerial;
    impl_->relay.playing.store(serial);
    if (impl_->midi) {
        impl_->synth->play(impl_->midi, serial, repeat);
    } else if (Mix_PlayMusic(impl_->music, repeat == PlayRepeat::Forever ? -1 : 0) != 0) {
        impl_->endPlay(PlayEnd::Aborted);
    }
}

void MixerMediaDevice::numberPlaysAfresh() {
    // Far above the plays before any origin, so that the end of one still running is
    // never taken for a new play's.
    constexpr std::uint64_t kFirstAfterAnOrigin = std::uint64_t{1} << 40;
    impl_->lastSerial = kFirstAfterAnOrigin;
}

void MixerMediaDevice::stop() {
    if (impl_->relay.playing.load() != 0) impl_->endPlay(PlayEnd::Aborted);
}

void MixerMediaDevice::close() {
    impl_->closeFile();
}

Millis MixerMediaDevice::position() const {
    if (impl_->midi) return impl_->synth->position();
    return impl_->music ? toMillis(Mix_GetMusicPosition(impl_->music)) : -1;
}

Millis MixerMediaDevice::length() const {
    if (impl_->midi) return impl_->midi->summary.length;
    return impl_->music ? toMillis(Mix_MusicDuration(impl_->music)) : -1;
}

void MixerMediaDevice::setVolume(int percent) {
    const int level = std::clamp(percent, 0, kFullVolume);
    impl_->midiGain.store(static_cast<float>(level) / kFullVolume);
    if (impl_->audioOpen) Mix_VolumeMusic(level * MIX_MAX_VOLUME / kFullVolume);
}

}  // namespace platform

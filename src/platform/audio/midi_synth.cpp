// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/midi_synth.h"

#include <fluidsynth.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/core/event_loop.h"

namespace platform {

namespace {

// Channels 1-16 are the player's; the ones above hold a decoded instrument each.
constexpr int kPlayerChannels = 16;
// Together with the player's 16 this makes 256 channels, so the holding ones are numbered 16 to
// 255.
constexpr int kHoldChannels = 240;
constexpr int kDrumBank = 128;
constexpr int kResetControllers = 121;

enum class LoadState { Loading, Ready, Failed };

struct Command {
    enum class Kind { None, Play, Stop };
    Kind kind = Kind::None;
    std::shared_ptr<MidiPiece> piece;
    std::uint64_t serial = 0;
    PlayRepeat repeat = PlayRepeat::Once;
};

}  // namespace

struct MidiSynth::Impl {
    Impl(std::vector<std::string> fonts, int rate, EventLoop& eventLoop, std::uint64_t target)
        : soundFonts(std::move(fonts)), sampleRate(rate), loop(eventLoop), endTarget(target) {
        // Started in the body, not the initializer list, because work() uses the mutex, the queue
        // and other members declared after the thread.
        worker = std::thread([this] { work(); });
    }
    ~Impl();

    // Worker thread.
    void work();
    bool loadSoundFonts();
    void hold(const MidiPiece& piece);
    bool holdInstrument(MidiInstrument instrument);

    // Audio thread.
    void apply(Command command);
    void startPlay(const Command& command);
    void endPlay();

    const std::vector<std::string> soundFonts;
    const int sampleRate;
    EventLoop& loop;
    const std::uint64_t endTarget;

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::atomic<LoadState> state{LoadState::Loading};

    std::thread worker;
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<std::shared_ptr<MidiPiece>> toPrepare;
    bool quitting = false;
    // Also contains instruments that could not be selected, so each is tried only once.
    std::set<MidiInstrument> held;  // worker's own
    // Only grows, as a channel is not given back; 256 means none is left.
    int nextHoldChannel = kPlayerChannels;

    std::mutex commandMutex;
    // One slot, not a queue: a newer play or stop overwrites one not yet taken.
    Command pending;

    // The audio thread's own.
    fluid_player_t* player = nullptr;
    std::shared_ptr<MidiPiece> playing;
    std::uint64_t playingSerial = 0;
    bool endReported = false;
    std::atomic<std::int64_t> framesPlayed{0};
    // The piece's length while it repeats (the position goes round with it), else 0.
    std::atomic<Millis> playingLength{0};
};

// The worker uses the synthesizer, so it is joined before anything is deleted; a piece being
// decoded is finished first, and those still queued are dropped. The player goes before the
// synthesizer it plays on, and the settings go last.
MidiSynth::Impl::~Impl() {
    {
        std::lock_guard lock(queueMutex);
        quitting = true;
    }
    queueChanged.notify_all();
    worker.join();
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
}

void MidiSynth::Impl::work() {
    // Stored only after `synth` is fully set up, since this is what lets the audio thread use it.
    state.store(loadSoundFonts() ? LoadState::Ready : LoadState::Failed);
    for (;;) {
        std::shared_ptr<MidiPiece> piece;
        {
            std::unique_lock lock(queueMutex);
            queueChanged.wait(lock, [this] { return quitting || !toPrepare.empty(); });
            if (quitting) return;
            piece = std::move(toPrepare.front());
            toPrepare.pop_front();
        }
        // Runs without the queue lock, so prepare() does not wait for decoding. After a failed
        // load there may be no synthesizer, so the piece is only marked.
        if (state.load() == LoadState::Ready) hold(*piece);
        piece->prepared.store(true);
    }
}

bool MidiSynth::Impl::loadSoundFonts() {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    settings = new_fluid_settings();
    if (!settings) return false;
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings, "synth.midi-channels", kPlayerChannels + kHoldChannels);
    // Only the instruments a piece selects are decoded.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // A reset between pieces would reset the holding channels too.
    fluid_settings_setint(settings, "player.reset-synth", 0);
    // The effects cost more than all the voices of a piece: the music plays dry, so
    // that an idle screen with music stays cheap.
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    synth = new_fluid_synth(settings);
    if (!synth) return false;
    // The gain of full music volume, where the synthesizer does not clip.
    fluid_synth_set_gain(synth, 1.0f);
    // Background music at a game's volume: linear interpolation costs half the
    // default's time for a difference nobody hears under dialogue.
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    int loaded = 0;
    for (const std::string& font : soundFonts) {
        // No preset is selected yet, so nothing is decoded here.
        if (fluid_synth_sfload(synth, font.c_str(), 0) != FLUID_FAILED) ++loaded;
    }
    // One loaded soundfont is enough; an empty list counts as a failure.
    return loaded > 0;
}

// A preset selected on a holding channel keeps its samples loaded, so the player's later program
// change to it finds them decoded. For example, a missing bank 8, program 5 is replaced by bank 0,
// program 5, and a missing drum kit by kit 0.
void MidiSynth::Impl::hold(const MidiPiece& piece) {
    for (const MidiInstrument& instrument : piece.summary.instruments) {
        if (held.contains(instrument)) continue;
        // A missing instrument falls back as a channel's program change would.
        const MidiInstrument fallback = instrument.bank == kDrumBank
                                            ? MidiInstrument{kDrumBank, 0}
                                            : MidiInstrument{0, instrument.program};
        if (!holdInstrument(instrument)) holdInstrument(fallback);
        held.insert(instrument);
    }
}

bool MidiSynth::Impl::holdInstrument(MidiInstrument instrument) {
    if (nextHoldChannel == kPlayerChannels + kHoldChannels) return false;
    // The top soundfont first, as the player's channels look them up.
    for (int i = 0; i < fluid_synth_sfcount(synth); ++i) {
        fluid_sfont_t* font = fluid_synth_get_sfont(synth, i);
        if (fluid_synth_program_select(synth, nextHoldChannel, fluid_sfont_get_id(font),
                                       instrument.bank, instrument.program) == FLUID_OK) {
            // Advanced only on success, so a failed lookup leaves the channel for the next
            // instrument.
            ++nextHoldChannel;
            return true;
        }
    }
    return false;
}

void MidiSynth::Impl::apply(Command command) {
    switch (command.kind) {
        case Command::Kind::None:
            return;
        case Command::Kind::Stop:
            endPlay();
            return;
        case Command::Kind::Play:
            startPlay(command);
            return;
    }
}

void MidiSynth::Impl::startPlay(const Command& command) {
    const std::shared_ptr<MidiPiece>& piece = command.piece;
    endPlay();
    for (int channel = 0; channel < kPlayerChannels; ++channel) {
        fluid_synth_cc(synth, channel, kResetControllers, 0);
        fluid_synth_bank_select(synth, channel, 0);
        // Channels that sound before choosing start on their default instrument.
        if (piece->summary.defaultChannels & (1u << channel))
            fluid_synth_program_change(synth, channel, 0);
    }
    player = new_fluid_player(synth);
    // The player's own loop goes back to the start within the tick of the end, while
    // the notes still ringing ring on over it.
    if (player && command.repeat == PlayRepeat::Forever) fluid_player_set_loop(player, -1);
    if (!player || fluid_player_add_mem(player, piece->smf.data(), piece->smf.size()) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK) {
        endPlay();
        loop.postFromAnyThread(endTarget, {kMusicStoppedMessage,
                                           static_cast<std::intptr_t>(command.serial), 0});
        return;
    }
    playing = piece;
    playingSerial = command.serial;
    endReported = false;
    framesPlayed.store(0);
    playingLength.store(command.repeat == PlayRepeat::Forever ? piece->summary.length : 0);
}

void MidiSynth::Impl::endPlay() {
    if (player) {
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
    }
    // Deleting the player does not silence notes already sounding; -1 means every channel. This
    // also cuts the fading notes of a piece that had finished.
    fluid_synth_all_sounds_off(synth, -1);
    playing.reset();
    playingSerial = 0;
}

MidiSynth::MidiSynth(std::vector<std::string> soundFonts, int sampleRate, EventLoop& loop,
                     std::uint64_t endTarget)
    : impl_(std::make_unique<Impl>(std::move(soundFonts), sampleRate, loop, endTarget)) {}

MidiSynth::~MidiSynth() = default;

bool MidiSynth::failed() const {
    return impl_->state.load() == LoadState::Failed;
}

void MidiSynth::prepare(std::shared_ptr<MidiPiece> piece) {
    {
        std::lock_guard lock(impl_->queueMutex);
        impl_->toPrepare.push_back(std::move(piece));
    }
    impl_->queueChanged.notify_one();
}

void MidiSynth::play(std::shared_ptr<MidiPiece> piece, std::uint64_t serial, PlayRepeat repeat) {
    std::lock_guard lock(impl_->commandMutex);
    impl_->pending = {Command::Kind::Play, std::move(piece), serial, repeat};
}

void MidiSynth::stop() {
    std::lock_guard lock(impl_->commandMutex);
    impl_->pending = {Command::Kind::Stop, nullptr, 0};
}

Millis MidiSynth::position() const {
    const Millis played = impl_->framesPlayed.load() * 1000 / impl_->sampleRate;
    const Millis length = impl_->playingLength.load();
    return length > 0 ? played % length : played;
}

bool MidiSynth::render(float* stereo, int frames) {
    Impl& s = *impl_;
    const LoadState state = s.state.load();
    // A command given while loading stays in its slot for a later call.
    if (state == LoadState::Loading) return false;
    Command command;
    {
        std::lock_guard lock(s.commandMutex);
        // A play waits in its slot until its instruments are ready.
        const bool waiting = s.pending.kind == Command::Kind::Play && !s.pending.piece->prepared &&
                             state == LoadState::Ready;
        // While a play waits, `command` stays None and the previous piece goes on sounding. Taking
        // the command empties the slot, so it is carried out once.
        if (!waiting) command = std::exchange(s.pending, {});
    }
    if (state == LoadState::Failed) {
        // Nothing can play: a play asked for ends at once.
        if (command.kind == Command::Kind::Play) {
            s.loop.postFromAnyThread(
                s.endTarget, {kMusicStoppedMessage, static_cast<std::intptr_t>(command.serial), 0});
        }
        return false;
    }
    s.apply(std::move(command));
    // Without a player, rendering goes on until the last voice has died away.
    if (!s.player && fluid_synth_get_active_voice_count(s.synth) == 0) return false;
    // Both channels share one buffer: left starts at 0, right at 1, each in steps of 2, so frame 3
    // fills indices 6 and 7.
    fluid_synth_write_float(s.synth, frames, stereo, 0, 2, stereo, 1, 2);
    if (s.player && !s.endReported) {
        // Counted only until the end is reported, so the position does not run on through the
        // fading notes.
        s.framesPlayed.fetch_add(frames);
        if (fluid_player_get_status(s.player) == FLUID_PLAYER_DONE) {
            s.endReported = true;
            s.loop.postFromAnyThread(s.endTarget, {kMusicStoppedMessage,
                                                   static_cast<std::intptr_t>(s.playingSerial), 0});
        }
    }
    return true;
}

}  // namespace platform

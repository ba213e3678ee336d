// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "resources/name_table.h"
#include "script/game_messages.h"
#include "script/script_host.h"
#include "script/script_interpreter.h"

// Fakes of everything the interpreter drives. Each call is written to one shared log,
// in the order made, so a test can compare the exact sequence of calls and posts.
using CallLog = std::vector<std::string>;

// FakeWindow and the tests both build the entry here, so an expected post and a recorded one
// cannot differ in wording. The id is written in decimal: an id of 1025 gives "window.Post 1025".
inline std::string PostedToWindow(platform::MessageId id) {
    return "window.Post " + std::to_string(id);
}
inline std::string PostedToView(platform::MessageId id) {
    return "view.Post " + std::to_string(id);
}

// Stands in for the message window: calls go to the log, while the actor slots and the count of
// pending resumes are kept as state. The log and the name table are held by reference, so both
// must outlive the fake.
class FakeWindow : public MessageSurface {
  public:
    FakeWindow(CallLog& log, const NameTable& names) : log_(log), names_(names) {}

    void ShowTextLine(const std::string& text) override { log_.push_back("window.Text " + text); }
    // Every face line succeeds, so no test can reach a failed face through this fake.
    bool ShowFaceLine(const std::string& line) override {
        log_.push_back("window.Face " + line);
        return true;
    }
    // Finds the character's slot or takes the first free one, as the message window does.
    int ActorSlot(int nameIndex) override {
        // Logged before the search, so a request that finds no slot still leaves its entry.
        log_.push_back("window.ActorSlot " + std::to_string(nameIndex));
        const std::string& name = names_.Name(nameIndex);
        // The scan ends at the first match or the first empty slot, whichever comes first, so
        // names must fill the slots from the front without gaps. With "A", "", "B" in the slots,
        // asking for B would write it a second time, into slot 1.
        for (int s = 0; s < 4; ++s) {
            if (actors[static_cast<std::size_t>(s)] == name) return s;
            if (actors[static_cast<std::size_t>(s)].empty()) {
                actors[static_cast<std::size_t>(s)] = name;
                return s;
            }
        }
        // All four slots hold other names.
        return -1;
    }
    // The slot must be 0 to 3: the index is not checked, so a caller has to deal with the -1 of
    // ActorSlot first.
    std::string Actor(int slot) const override { return actors[static_cast<std::size_t>(slot)]; }
    // Changes made here are not logged; tests compare the actors array instead. Storing an empty
    // name frees the slot.
    void SetActor(int slot, const std::string& name) override {
        actors[static_cast<std::size_t>(slot)] = name;
    }
    void LoadFaceStrips() override { log_.push_back("window.LoadFaceStrips"); }
    void Show() override { log_.push_back("window.Show"); }
    void Hide() override { log_.push_back("window.Hide"); }
    void UpdateNow() override { log_.push_back("window.Update"); }
    void Activate() override { log_.push_back("window.Activate"); }
    void PostToWindow(platform::MessageId message) override {
        log_.push_back(PostedToWindow(message));
        // Only resume messages are counted, because the test fixture turns each one into a step.
        // Other messages end in the log.
        if (message == WM_RESUME_SCRIPT) ++pendingResumes;
    }

    // An empty string marks a free slot.
    std::array<std::string, 4> actors;
    int pendingResumes = 0;

  private:
    CallLog& log_;
    const NameTable& names_;
};

// Actions are logged, but the getters are not, so the number of times the interpreter asks for a
// state does not affect an expected log.
class FakeView : public ViewOperations {
  public:
    explicit FakeView(CallLog& log) : log_(log) {}

    void ShowPicture(const std::string& name) override { log_.push_back("view.Picture " + name); }
    void UpdateMainWindow() override { log_.push_back("view.Update"); }
    void PostToView(platform::MessageId message) override { log_.push_back(PostedToView(message)); }
    int PlayMusic(const std::string& name, int kind) override {
        log_.push_back("view.PlayMusic " + name + " " + std::to_string(kind));
        voicePlaying = 1;
        return 1;
    }
    void StopMusic() override {
        log_.push_back("view.StopMusic");
        voicePlaying = 0;
    }
    // A clip that opens leaves voicePlaying set until its end-of-playback notice.
    int PlayVoiceAndWait(const std::string& name, int thenResume) override {
        log_.push_back("view.PlayVoice " + name + " " + std::to_string(thenResume));
        voicePlaying = 1;
        // Clearing voiceOpens lets a test take the path where the clip cannot start.
        return voiceOpens ? 1 : 0;
    }
    int VoiceInstalled() const override { return voiceInstalled; }
    int BgmDevice() const override { return bgmDevice; }
    int BgmMode() const override { return bgmMode; }
    int VoicePlaying() const override { return voicePlaying; }
    // This and SetKeepMusic keep just the last value and write no log entry; tests read the
    // members.
    void SetVoicePending(int pending) override { voicePending = pending; }
    void SetKeepMusic(int keep) override { keepMusic = keep; }

    // The defaults describe a machine with voices installed and music on, so voice commands act
    // unless a test turns one of the three off.
    int voiceInstalled = 1;
    int bgmDevice = 1;
    int bgmMode = 2;
    int voicePlaying = 0;
    int voicePending = 0;
    int keepMusic = 0;
    bool voiceOpens = true;

  private:
    CallLog& log_;
};

// Panel calls are logged, while the answer code is real state: one command writes it and a later
// one, such as a branch, reads it.
class FakePanels : public PanelOperations {
  public:
    explicit FakePanels(CallLog& log) : log_(log) {}

    std::string AnswerCode() const override { return answerCode; }
    void SetAnswerCode(std::string_view code) override { answerCode = code; }
    void AskQuestion(const std::string& first, const std::string& second,
                     const std::string& third) override {
        // The bar keeps empty answers visible: "a", "" and "c" are logged as "a||c".
        log_.push_back("panels.Ask " + first + "|" + second + "|" + third);
    }
    void ShowDateTicket(int kind) override {
        log_.push_back("panels.DateTicket " + std::to_string(kind));
    }
    void ShowGuideObject(const std::string& pictureName) override {
        log_.push_back("panels.GuideObject " + pictureName);
    }
    void ShowMapLocation(const std::string& column, const std::string& row) override {
        log_.push_back("panels.MapLocation " + column + "|" + row);
    }
    void ShowWithoutActivation(Panel panel) override {
        log_.push_back("panels.ShowInactive " + PanelName(panel));
    }
    void Hide(Panel panel) override { log_.push_back("panels.Hide " + PanelName(panel)); }

    // The switch has no default, so a compiler can warn when a new panel is not listed. The "?" is
    // reached just for a value outside the listed ones.
    static std::string PanelName(Panel panel) {
        switch (panel) {
            case Panel::Profile:
                return "Profile";
            case Panel::Guide:
                return "Guide";
            case Panel::Photo:
                return "Photo";
            case Panel::Diary:
                return "Diary";
            case Panel::Map:
                return "Map";
        }
        return "?";
    }

    std::string answerCode;

  private:
    CallLog& log_;
};

class FakeMachine : public MachineRecords {
  public:
    explicit FakeMachine(CallLog& log) : log_(log) {}

    // Returns a reference to the member, so a surname assigned by a test is seen at the next call.
    const std::string& Surname() const override { return surname; }
    void MarkFirstSeriesSeen(int character, int picture) override {
        // Numbers are logged without padding: character 3 and picture 5 give "machine.FirstSeen 3
        // 5".
        log_.push_back("machine.FirstSeen " + std::to_string(character) + " " +
                       std::to_string(picture));
    }
    void MarkSecondSeriesSeen(int character, int picture) override {
        log_.push_back("machine.SecondSeen " + std::to_string(character) + " " +
                       std::to_string(picture));
    }

    std::string surname;

  private:
    CallLog& log_;
};

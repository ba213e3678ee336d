// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pict_app.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/data_names.h"
#include "app/first_run_notice_dlg.h"
#include "app/main_frame.h"
#include "app/name_entry_dlg.h"
#include "app/pict_frame.h"
#include "app/player_file_messages.h"
#include "app/saves_anywhere.h"
#include "app/settings_dlg.h"
#include "builtin/texts.h"
#include "panels/album_dlg.h"
#include "panels/announce_dlg.h"
#include "panels/command_dlg.h"
#include "panels/diary_dlg.h"
#include "panels/guide_dlg.h"
#include "panels/map_dlg.h"
#include "panels/message_dlg.h"
#include "panels/pager_dlg.h"
#include "panels/photo_dlg.h"
#include "panels/profile_dlg.h"
#include "panels/select_dlg.h"
#include "panels/time_up_dlg.h"
#include "panels/top_dlg.h"
#include "platform/sys/atomic_file.h"
#include "platform/ui/desktop.h"
#include "platform/ui/widgets/message_box.h"
#include "sound/sound_player.h"

namespace {

constexpr platform::Size kSmallestDesktop{800, 600};
constexpr int kPalettedDepth = 8;  // and below: too few colours for the pictures

// Sets a picture's byte in one series of the cross-play record; a character or
// picture outside the tables records nothing.
template <typename Series>
void MarkSeen(std::array<Series, kCharacterCount>& flags, int character, int picture) {
    // The picture limit comes from the array type: picture 8 is marked in the first series, which
    // has 20 per character, but ignored in the second, which has 8.
    if (character < 0 || character >= kCharacterCount || picture < 0 ||
        picture >= static_cast<int>(std::tuple_size_v<Series>))
        return;
    flags[static_cast<std::size_t>(character)][static_cast<std::size_t>(picture)] = kPictureSeen;
}

}  // namespace

CPictApp::CPictApp(platform::Desktop& desktop, platform::MediaDevice& sound, StartOptions options)
    : archives(options.reporter ? options.reporter : this),
      desktop_(desktop),
      sound_(sound),
      options_(std::move(options)),
      ownText_(options_.text ? nullptr : std::make_unique<platform::TextRenderer>()),
      text_(options_.text ? *options_.text : *ownText_),
      pictures_(options_.pictureCacheBytes),
      settings_(platform::Settings::open(options_.userPaths.settingsFile)),
      document_(archives.seenArchive) {}

// Taking the windows down here, in the destructor's body, means that the archives, settings and
// text renderer they were given still exist.
CPictApp::~CPictApp() {
    ExitInstance();
}

void CPictApp::Report(std::string_view cp932Text) {
    platform::MessageBox::ask(desktop_, texts::kApplicationTitle, cp932Text,
                              platform::MessageBoxButtons::Ok, mainFrame_.get());
}

CPictApp::Start CPictApp::InitInstance() {
    platform::InstanceLock::Attempt lock =
        platform::InstanceLock::acquire(options_.userPaths.lockFile);
    if (lock.heldElsewhere) return Start::AlreadyRunning;
    // A lock file that cannot be used at all (a read-only home) must not keep the
    // player out; the game then simply runs unguarded.
    instanceLock_ = std::move(lock.lock);
    // No other copy writes here now: a temporary left in the player's folders is what
    // a killed write left behind. Saves are written the same way.
    for (const std::filesystem::path& folder :
         {options_.userPaths.home, options_.userPaths.settingsFile.parent_path(),
          options_.userPaths.saves, StoredSaveFolder(settings_)}) {
        if (!folder.empty()) platform::removeStaleTemporaries(folder);
    }
    desktop_.setTextRenderer(&text_);
    if (const std::optional<int> why = settings_.unreadable())
        Reporter().Report(UnreadablePlayerFileMessage(settings_.file(), *why));

    CheckDisplay();
    archives.OpenAll(options_.dataFolder);
    LoadDataFolderNames(options_.dataFolder, names, Reporter());
    // Without a budget the surfaces keep their own pictures, as they always did.
    const SurfaceServices surfaces{&Reporter(), &text_,
                                   options_.pictureCacheBytes ? &pictures_ : nullptr};
    TakeMachineFile();

    mainFrame_ = std::make_unique<CMainFrame>(desktop_, surfaces);
    mainFrame_->Wallpaper().Prepare(options_.dataFolder, desktop_.size());
    mainFrame_->SetClosing([this] {
        if (slotCommands_) slotCommands_->AutosaveAtExit();
        SavePlayerFiles();
    });
    desktop_.setMainWindow(mainFrame_.get());
    ShowStartupLogo();

    pictFrame_ = std::make_unique<CPictFrame>(*mainFrame_, settings_);
    const ViewResources resources{.cgArchives = archives.cgArchives,
                                  .backArchive = archives.backArchive,
                                  .objCgArchive = archives.objCgArchive,
                                  .objTxtArchive = archives.objTxtArchive,
                                  .partsArchive = archives.partsArchive,
                                  .scenarioArchive = archives.seenArchive,
                                  .names = names,
                                  .surfaces = surfaces,
                                  .sound = sound_,
                                  .settings = settings_,
                                  .dataFolder = options_.dataFolder};
    view_ = std::make_unique<CPictView>(*pictFrame_, *mainFrame_, document_, *this, resources);
    view_->show();
    pictFrame_->show();
    view_->OnInitialUpdate();
    AttachComforts();
    fileCommands_ = std::make_unique<CFileCommands>(
        FileCommandLinks{.desktop = desktop_,
                         .owner = *mainFrame_,
                         .doc = document_,
                         .view = *view_,
                         .settings = settings_,
                         .record = record,
                         .storeMachineFile = [this] { StoreMachineFile(); },
                         .defaultSaveFolder = options_.userPaths.saves,
                         .reporter = Reporter()});
    view_->SetDropHandler(
        [this](const std::vector<std::string>& paths) { fileCommands_->OpenDropped(paths); });
    if (options_.journal) {
        saves_ = std::make_unique<CSavesAnywhere>(SavesAnywhereLinks{
            .journal = *options_.journal,
            .desktop = desktop_,
            .mainFrame = *mainFrame_,
            .doc = document_,
            .view = *view_,
            .files = *fileCommands_,
            .comforts = comforts_,
            .applyOptions = [this](const PlayerOptions& options) { ApplyOptions(options); },
            .saveFolder = options_.userPaths.saves,
            .reporter = Reporter()});
        mainFrame_->SetPlaySaves(saves_.get());
    }
    slotCommands_ =
        std::make_unique<CSlotCommands>(SlotCommandLinks{.desktop = desktop_,
                                                         .owner = *mainFrame_,
                                                         .view = *view_,
                                                         .names = names,
                                                         .folder = options_.userPaths.saves,
                                                         .reporter = Reporter()});
    if (saves_) slotCommands_->SetSaves(saves_.get());
    // A day's start is the origin of the saves made that day, then the autosave's.
    if (DayFlow* flow = view_->Flow()) {
        flow->dayStarted = [this] {
            if (saves_) saves_->DayStarted();
            slotCommands_->AutosaveAtDayStart();
        };
    }
    mainFrame_->SetFileCommands(fileCommands_.get());
    mainFrame_->SetSlotCommands(slotCommands_.get());
    mainFrame_->SetOptionCommands(this);
    mainFrame_->setAcceptsFiles(true);

    // A saved game named on the command line wins over the machine file's, and without
    // one the title click takes the machine file's again.
    record.lastFile = LastFileFromArguments(options_.operands);
    if (record.lastFile.find_first_of("\r\n") != std::string::npos) {
        // A line break would split the machine file's line and spoil the whole file.
        record.lastFile.clear();
        Reporter().Report(UnusableLastFileMessage());
    }
    lastFileNamed_ = !record.lastFile.empty();
    mainFrame_->show();
    mainFrame_->update();
    return Start::Running;
}

void CPictApp::CheckDisplay() {
    const platform::Size size = desktop_.size();
    if (size.width < kSmallestDesktop.width || size.height < kSmallestDesktop.height ||
        desktop_.colorDepth() <= kPalettedDepth)
        Reporter().Report(texts::kSmallDisplay);
}

void CPictApp::TakeMachineFile() {
    MachineFileFailure failure;
    if (::ReadMachineFile(options_.userPaths.machineFile, record, &failure)) return;
    if (failure.kind != MachineFileFailure::Kind::Unreadable) {
        RegisterPlayer();
        return;
    }
    // The player's names and pictures are in there: this run plays under the default
    // names and leaves the file alone, and a later start, once it can be read, goes on
    // with it.
    Reporter().Report(
        UnreadablePlayerFileMessage(options_.userPaths.machineFile, failure.errorNumber));
    record.surname = names.DefaultSurname();
    record.givenName = names.DefaultGivenName();
    MarkNothingSeen(record);
    machineFileKept_ = true;
}

void CPictApp::RegisterPlayer() {
    record.surname = names.DefaultSurname();
    record.givenName = names.DefaultGivenName();
    if (options_.firstRun == FirstRun::AskThePlayer) {
        CFirstRunNoticeDlg(desktop_).DoModal();
        CNameEntryDlg entry(desktop_, archives.partsArchive, {&Reporter(), &text_},
                            texts::kApplicationTitle);
        if (!entry.DoModal()) {
            // The program is closing before the player gave a name: this run goes on
            // under the default names and writes nothing, so the next start asks again.
            machineFileKept_ = true;
            return;
        }
        record.surname = entry.surname;
        record.givenName = entry.givenName;
    }
    CreateMachineFile(options_.userPaths.machineFile, record);
}

void CPictApp::ShowStartupLogo() {
    // Once a run, over the main frame as soon as it exists.
    if (!options_.startupLogo || logo_) return;
    logo_ =
        std::make_unique<CStartupLogoWnd>(desktop_, *mainFrame_, record.surname, record.givenName);
    logo_->Show();
}

void CPictApp::ExitInstance() {
    if (mainFrame_) {
        mainFrame_->SetFileCommands(nullptr);
        mainFrame_->SetSlotCommands(nullptr);
        mainFrame_->SetOptionCommands(nullptr);
        mainFrame_->SetPlaySaves(nullptr);
    }
    saves_.reset();
    if (view_) view_->SetDropHandler(nullptr);
    if (DayFlow* flow = view_ ? view_->Flow() : nullptr) flow->dayStarted = nullptr;
    slotCommands_.reset();
    fileCommands_.reset();
    if (view_) {
        view_->OnDestroy();
        view_.reset();
    }
    pictFrame_.reset();
    logo_.reset();
    if (mainFrame_) {
        desktop_.setMainWindow(nullptr);
        mainFrame_.reset();
        settings_.save();
    }
    desktop_.setTextRenderer(nullptr);
    instanceLock_.reset();
}

bool CPictApp::SavePlayerFiles() {
    std::vector<RefusedFolder> refused;
    auto note = [&refused](const std::filesystem::path& file, int errorNumber) {
        const RefusedFolder folder{file.parent_path(), errorNumber};
        if (std::ranges::find(refused, folder) == refused.end()) refused.push_back(folder);
    };
    if (const platform::WriteResult written = WriteMachineFile(); !written)
        note(options_.userPaths.machineFile, written.errorNumber());
    // These two writers answer only whether they wrote; errno says why not.
    if (!settings_.save()) note(settings_.file(), errno);
    if (comforts_.readLines.Changed() && !comforts_.readLines.Save(ReadLinesFile()))
        note(ReadLinesFile(), errno);
    if (!refused.empty()) Reporter().Report(UnsavedPlayerFilesMessage(refused));
    return refused.empty();
}

void CPictApp::StoreMachineFile() {
    if (const platform::WriteResult written = WriteMachineFile(); !written)
        Reporter().Report(UnsavedPlayerFilesMessage(
            {{options_.userPaths.machineFile.parent_path(), written.errorNumber()}}));
}

std::filesystem::path CPictApp::ReadLinesFile() const {
    return options_.userPaths.home / "ReadLines.dat";
}

void CPictApp::AttachComforts() {
    comforts_.options = PlayerOptions::Load(settings_);
    comforts_.readLines.Load(ReadLinesFile());
    if (const std::optional<int> why = comforts_.readLines.Unreadable())
        Reporter().Report(UnreadablePlayerFileMessage(ReadLinesFile(), *why));
    comforts_.openSettings = [this] { ShowSettings(); };
    PanelStage& stage = *view_;
    CMessageDlg& message = stage.Message();
    const std::array<CPanelDlg*, 15> panels = {
        &stage.Map(),     &stage.Guide(),       &stage.Select(),
        &stage.Diary(),   &stage.Photo(),       &message,
        &stage.Profile(), &stage.Command(),     &stage.Announce(),
        &stage.Top(),     &stage.Pager(),       &stage.TimeUp(),
        &stage.Album(),   &message.AnswerDlg(), &message.DateDlg()};
    for (CPanelDlg* panel : panels) panel->SetComforts(&comforts_);
    if (CSoundPlayer* sound = view_->Sound())
        sound->SetVolumes(comforts_.options.musicVolume, comforts_.options.voiceVolume);
}

void CPictApp::SetPlaySaves(PlaySaves* saves) {
    if (slotCommands_) slotCommands_->SetSaves(saves);
}

void CPictApp::ApplyOptions(const PlayerOptions& options) {
    // The shared copy is updated before OnSkipChanged, so the message panel finds the new values
    // when it is told. Store only hands them to settings_; the calls to save() are in
    // SavePlayerFiles and ExitInstance.
    comforts_.options = options;
    options.Store(settings_);
    if (!view_) return;
    if (CSoundPlayer* sound = view_->Sound())
        sound->SetVolumes(options.musicVolume, options.voiceVolume);
    view_->Message().OnSkipChanged();
}

void CPictApp::ShowSettings() {
    CSettingsDlg dialog(desktop_, mainFrame_.get(), comforts_.options);
    // An empty result leaves the options, the settings and the volumes as they were.
    if (const std::optional<PlayerOptions> chosen = dialog.Run()) ApplyOptions(*chosen);
}

void CPictApp::ToggleSkip() {
    // Skipping is kept beside the player's options, not among them, so toggling it puts nothing
    // into the settings.
    comforts_.skipping = !comforts_.skipping;
    if (view_) view_->Message().OnSkipChanged();
}

bool CPictApp::ReadMachineFile() {
    // The leading :: is needed: inside the class, the member of the same name hides the free
    // function.
    return ::ReadMachineFile(options_.userPaths.machineFile, record);
}

platform::WriteResult CPictApp::WriteMachineFile() {
    // Nothing to write is no failure.
    if (machineFileKept_) return platform::WriteResult::done();
    return ::WriteMachineFile(options_.userPaths.machineFile, record);
}

bool CPictApp::LoadGame(const std::string& path) {
    // The game named on the command line is asked for by the player: if it is not
    // there, they hear so; the machine file's may have been deleted since, silently.
    const bool named = std::exchange(lastFileNamed_, false) && path == record.lastFile;
    return fileCommands_ &&
           fileCommands_->LoadGame(path, named ? CFileCommands::MissingFile::Report
                                               : CFileCommands::MissingFile::Silent);
}

void CPictApp::UpdateMainWindow() {
    if (mainFrame_) mainFrame_->update();
}

// Changes only the record in memory; the mark reaches the disk with the next WriteMachineFile.
void CPictApp::MarkFirstSeriesSeen(int character, int picture) {
    MarkSeen(record.seenFirstSeriesFlags, character, picture);
}

void CPictApp::MarkSecondSeriesSeen(int character, int picture) {
    MarkSeen(record.seenSecondSeriesFlags, character, picture);
}

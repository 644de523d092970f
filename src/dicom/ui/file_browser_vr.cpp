#include "dicom/ui/file_browser_vr.h"

#include "anatomy/presentation/info_buble_handler.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
#include "engine/ui/ui.h"
#include "foundation/localization/localization_manager.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

/// The files before "Show more", and the entries made in one frame.
constexpr std::size_t FirstFiles = 51, BatchSize = 101;

struct Contents {
    std::vector<Path> folders, files;
};

/// What the program keeps in its data folder beside the scans: saved scenes and preferences, and those set aside as
/// damaged.
bool IsOwnFile(const std::string& name) {
    return name == "Save" || name == "preferences.json" ||
           (name.starts_with("preferences") && name.ends_with(".damaged"));
}

/// In name order, without what is hidden.
Contents ContentsOf(const Path& directory, const Path& dataFolder) {
    Contents contents;
    if (!fs::is_directory(directory)) return contents;
    std::error_code unreadable;
    const bool isDataFolder = fs::equivalent(directory, dataFolder, unreadable);
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') || (isDataFolder && IsOwnFile(name))) continue;
        if (entry.is_directory(unreadable)) contents.folders.push_back(entry);
        // Opening a pipe or a device could block for good.
        if (entry.is_regular_file(unreadable)) contents.files.push_back(entry);
    }
    std::ranges::sort(contents.folders, {}, &Path::native);
    std::ranges::sort(contents.files, {}, &Path::native);
    return contents;
}

/// Each folder on the way to `directory`, and that itself.
std::vector<Path> StepsTo(const Path& directory) {
    std::vector<Path> steps;
    Path reached = directory.root_path();
    for (const Path& segment : directory.relative_path())
        if (!segment.empty()) steps.push_back(reached /= segment);
    return steps;
}

/// When the folder last gained or lost an entry: none for one that cannot be read, and always the same for the top.
std::optional<fs::file_time_type> ChangeTimeOf(const std::string& directory) {
    std::error_code unreadable;
    const auto time = directory.empty() ? fs::file_time_type() : fs::last_write_time(directory, unreadable);
    return unreadable ? std::nullopt : std::optional(time);
}

} // namespace

void FileBrowserVR::OnFirstFrame() {
    _currentDirectory.Subscribe([this](const std::string& directory) { Show(directory); }).AddTo(Disposable());
    // Files copied in while the browser is open appear as they come, without Up and back.
    Interval(1s, TimeBase::Unscaled)
        .Where([this] { return GetNode().IsActiveInHierarchy(); })
        .Subscribe([this] {
            if (ChangeTimeOf(_currentDirectory.Value()) != _listedChange) Refresh();
        })
        .AddTo(Disposable());
    LeadTo(*_setup.drawDirectoryButton, {});
    _setup.importButton->OnClickAsObservable()
        .Subscribe([this] {
            // At the top there is no folder yet, only the way home.
            if (!_currentDirectory.Value().empty()) _setup.importer->Import(_currentDirectory.Value());
        })
        .AddTo(Disposable());
    _setup.prevPath->OnClickAsObservable()
        .Subscribe([this] {
            const std::vector<Path> steps = StepsTo(_currentDirectory.Value());
            _currentDirectory.SetValue(steps.size() < 2 ? "" : steps[steps.size() - 2].string());
        })
        .AddTo(Disposable());
}

void FileBrowserVR::Show(const std::string& directory) {
    _listing = CancellationSource();
    _listedChange = ChangeTimeOf(directory);
    CreateDirectoryPath(directory);
    EmptyList(*_setup.directoryList);
    if (directory.empty())
        LeadTo(AddEntry(Localization::Translate("Dicom_Home"), "home"), World::Current().DataFolder());
    else
        DrawDirectoryView(directory, _listing.Token());
}

void FileBrowserVR::CreateDirectoryPath(const Path& directory) {
    EmptyList(*_setup.pathList);
    Node& row = _setup.pathList->Content().GetNode();
    for (bool arrow = false; const Path& step : StepsTo(directory))
        LeadTo(_setup.pathButton(row, step.filename().string(), std::exchange(arrow, true)), step);
    _setup.pathList->SetHorizontalPosition(1);
}

Task<> FileBrowserVR::DrawDirectoryView(Path directory, CancellationToken token) {
    Contents contents =
        co_await RunOnWorker([directory, data = World::Current().DataFolder()] { return ContentsOf(directory, data); });
    token.ThrowIfCancellationRequested();
    co_await SpawnEach(std::move(contents.folders), &FileBrowserVR::SpawnFolder, token);

    const auto split = contents.files.begin() + std::min(contents.files.size(), FirstFiles);
    co_await SpawnEach({contents.files.begin(), split}, &FileBrowserVR::SpawnFile, token);
    if (split == contents.files.end()) co_return;
    Button& more = AddEntry(Localization::Translate("Dicom_ShowMore"), "more_horiz");
    more.OnClickAsObservable()
        .Subscribe([this, &more, rest = std::vector(split, contents.files.end()), token] {
            more.OuterNode().SetActive(false).Destroy();
            SpawnEach(rest, &FileBrowserVR::SpawnFile, token);
        })
        .AddTo(more.Disposable());
}

Task<> FileBrowserVR::SpawnEach(std::vector<Path> paths, void (FileBrowserVR::*spawn)(const Path&),
                                CancellationToken token) {
    for (std::size_t made = 0; const Path& path : paths) {
        (this->*spawn)(path);
        if (++made % BatchSize != 0) continue;
        co_await NextFrame();
        token.ThrowIfCancellationRequested();
    }
}

void FileBrowserVR::SpawnFolder(const Path& folder) {
    LeadTo(AddEntry(folder.filename().string(), "folder"), folder);
}

void FileBrowserVR::SpawnFile(const Path& file) {
    Button& entry = AddEntry(file.filename().string(), "insert_drive_file");
    entry.OnClickAsObservable()
        .Subscribe([file] {
            // One that has gone since the listing, or that this user may not read, cannot be opened either.
            bool isDicom = false;
            try {
                isDicom = Dicom::Scene::SeriesImport::DicomReader().IsDicomFile(file);
            } catch (const std::exception& error) {
                Log::Warning("{}", error.what());
            }
            InfoBubleHandler::Instance()->DisplayModalInfoBubble(isDicom ? "Dicom_ClickOpen" : "Dicom_NotDicom", 3s);
            Log::Info("{}", file.string());
        })
        .AddTo(entry.Disposable());
}

FileBrowserVR::Button& FileBrowserVR::AddEntry(const std::string& text, const std::string& icon) const {
    return _setup.directoryButton(_setup.directoryList->Content().GetNode(), text, icon);
}

void FileBrowserVR::LeadTo(Button& button, const Path& directory) {
    button.OnClickAsObservable()
        .Subscribe([this, directory] { _currentDirectory.SetValue(directory.string()); })
        .AddTo(button.Disposable());
}

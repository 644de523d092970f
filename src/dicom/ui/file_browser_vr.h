#pragma once

#include "dicom/ui/series_import_panel.h"
#include "engine/reactive/subject.h"

namespace Engine::Ui {
class ScrollView;
}

/// Browses the folders of this machine for scans, and hands the one that the user opens to the `SeriesImportPanel`.
class FileBrowserVR final : public Engine::Component {
public:
    using Button = Views::UI::InteractiveMenuButton;
    struct Setup {
        /// Empty stands for the home view, whose one entry leads to the user's data folder.
        std::string currentDirectory;
        Engine::Ref<SeriesImportPanel> importer;
        Engine::Ref<Engine::Ui::ScrollView> directoryList, pathList;
        /// Each adds a key to a list. `icon` is a Material name; all elements of a path but the first have an arrow.
        std::function<Button&(Engine::Node& parent, const std::string& text, const std::string& icon)> directoryButton;
        std::function<Button&(Engine::Node& parent, const std::string& text, bool arrow)> pathButton;
        Engine::Ref<Button> drawDirectoryButton, prevPath, importButton;
    };
    explicit FileBrowserVR(Setup setup) : _setup(std::move(setup)), _currentDirectory(_setup.currentDirectory) {}

    Engine::ReactiveProperty<std::string>& CurrentDirectory() { return _currentDirectory; }
    /// Lists the present folder again.
    void Refresh() { _currentDirectory.SetValueAndForceNotify(_currentDirectory.Value()); }

private:
    void OnFirstFrame() override;
    void Show(const std::string& directory);
    void CreateDirectoryPath(const Engine::Path& directory);
    Engine::Task<> DrawDirectoryView(Engine::Path directory, Engine::CancellationToken token);
    Engine::Task<> SpawnEach(std::vector<Engine::Path> paths, void (FileBrowserVR::*spawn)(const Engine::Path&),
                             Engine::CancellationToken token);
    void SpawnFolder(const Engine::Path& folder);
    void SpawnFile(const Engine::Path& file);
    Button& AddEntry(const std::string& text, const std::string& icon) const;
    void LeadTo(Button& button, const Engine::Path& directory);

    Setup _setup;
    Engine::ReactiveProperty<std::string> _currentDirectory;
    Engine::CancellationSource _listing;
    /// The listed folder's time of change, as it was listed.
    std::optional<std::filesystem::file_time_type> _listedChange;
};

#pragma once

#include "dicom/ui/series_import_panel.h"

namespace Engine::Ui {
class ScrollView;
}

/// Browses the folders of this machine for scans, and hands the one that the user opens to the `SeriesImportPanel`.
class FileBrowserVR final : public Component {
public:
    using Button = Views::UI::InteractiveMenuButton;
    struct Setup {
        /// Empty stands for the home view, whose one entry leads to the user's data folder.
        std::string currentDirectory;
        Ref<SeriesImportPanel> importer;
        Ref<Ui::ScrollView> directoryList, pathList;
        /// Each adds a key to a list. `icon` is a Material name; all elements of a path but the first have an arrow.
        std::function<Button&(Node& parent, const std::string& text, const std::string& icon)> directoryButton;
        std::function<Button&(Node& parent, const std::string& text, bool arrow)> pathButton;
        Ref<Button> drawDirectoryButton, prevPath, importButton;
    };
    explicit FileBrowserVR(Setup setup) : _setup(std::move(setup)), _currentDirectory(_setup.currentDirectory) {}

    ReactiveProperty<std::string>& CurrentDirectory() { return _currentDirectory; }
    /// Lists the present folder again.
    void Refresh() { _currentDirectory.SetValueAndForceNotify(_currentDirectory.Value()); }

private:
    void OnFirstFrame() override;
    void Show(const std::string& directory);
    void CreateDirectoryPath(const Path& directory);
    Task<> DrawDirectoryView(Path directory, CancellationToken token);
    Task<> SpawnEach(std::vector<Path> paths, void (FileBrowserVR::*spawn)(const Path&), CancellationToken token);
    void SpawnFolder(const Path& folder);
    void SpawnFile(const Path& file);
    Button& AddEntry(const std::string& text, const std::string& icon) const;
    void LeadTo(Button& button, const Path& directory);

    Setup _setup;
    ReactiveProperty<std::string> _currentDirectory;
    CancellationSource _listing;
};

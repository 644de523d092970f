#pragma once

#include "dicom/volume/series_import.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "vr_ui/widgets/screen/range_slider_limiter.h"

// clang-format off
namespace Engine::Ui { class Image; class ScrollView; class Text; }
namespace Modules { class NetworkModuleProviderFactory; }
namespace Utilities { class RangeSliderValueDisplay; }
namespace Views::UI { class InteractiveMenuButton; class InteractiveMenuToggle; }
// clang-format on

/// The parts of one row in the list of series.
struct SeriesRowUiElement {
    /// `note` says whether the volume will be resampled, or why there is none.
    Engine::Ref<Engine::Ui::Text> name, filesCount, note;
    Engine::Ref<Engine::Node> dicomImages;
    /// In one radio group with those of the other rows.
    Engine::Ref<Views::UI::InteractiveMenuToggle> seriesBgToggle;
};

namespace VR::DICOM {
/// The page that stands in for the others while a worker is busy.
struct LoadingProgressBar {
    Engine::Ref<Engine::Node> panel;
    Engine::Ref<Engine::Ui::Text> loadingText;
    Engine::Ref<Engine::Ui::Image> loadingProgressBarImage;
};
} // namespace VR::DICOM

/// The way from a folder to a volume in the scene: its studies, their series, a range of slices and a reduction.
/// It shows one of the file browser's pages at a time, and does all reading on workers.
class SeriesImportPanel final : public Engine::Component {
public:
    using Button = Views::UI::InteractiveMenuButton;
    using DicomFiles = Dicom::Scene::SeriesImport::DicomFiles;
    struct Setup {
        Engine::Ref<Modules::NetworkModuleProviderFactory> networkModuleProviderFactory;
        Engine::Ref<Engine::Node> fileBrowserPanel, studysParentPanel, seriesParentPanel;
        VR::DICOM::LoadingProgressBar loadingProgressBar;
        Engine::Ref<Engine::Ui::Text> dicomStudyLabel, dicomSeriesLabel;
        Engine::Ref<Engine::Ui::ScrollView> studyList, seriesList;
        std::function<Button&(Engine::Node& parent, const std::string& text)> studyButton;
        std::function<SeriesRowUiElement(Engine::Node& parent)> seriesRow;
        std::function<void(Engine::Node& parent, std::shared_ptr<Engine::Texture> picture)> thumbnail;
        Engine::Ref<Button> backToFileBrowser, backToStudys, viewIn3DButton;
        Engine::Ref<Views::UI::InteractiveMenuToggle> scaleFactor1, scaleFactor2, scaleFactor4;
        Engine::Ref<Engine::Ui::RangeSlider> seriesOffsetSlider;
        Engine::Ref<Utilities::RangeSliderValueDisplay> seriesOffsetValueDisplay;
    };
    explicit SeriesImportPanel(Setup setup);

    /// A series as a row offers it.
    struct SeriesChoice {
        DicomFiles files;
        /// Why it gives no volume, if it does not.
        std::string refusal;
    };

    /// Goes on to the folder's studies, or, if it has just one, to its series.
    Engine::Task<> Import(Engine::Path folder);

    /// The most slices that one volume is built from.
    static int GetRangeLimit(int scaleFactor) { return 50 * scaleFactor; }

private:
    /// A share from 0 to 1 that a worker writes and the main thread polls.
    using ProgressValue = std::shared_ptr<std::atomic<float>>;

    void OnFirstFrame() override;
    void ShowPage(const Engine::Ref<Engine::Node>& page);
    ProgressValue ShowLoading(std::string_view textKey = "Dicom_Loading");
    /// Tells the user and the log, and returns to `page`.
    void Fail(const std::exception& error, const Engine::Ref<Engine::Node>& page);

    void DisplayStudies(const Engine::Path& folder, const std::vector<std::string>& studies);
    Engine::Task<> DisplaySeries(Engine::Path folder, std::string study);
    Engine::Ref<Engine::Node> PageBeforeSeries() const;

    int ScaleFactor() const;
    /// The finest detail at which the whole series fits in one volume, or else the coarsest.
    void ChooseScaleFactor();
    void SetSelectedSeriesRow(SeriesChoice choice);
    void SetSliderUi();
    Engine::Task<> Visualize3D();

    Setup _setup;
    UI::Utilities::RangeSliderLimiter _seriesOffsetRangeLimiter;
    DicomFiles _selectedSeriesRow;
    std::string _selectedRefusal;
    bool _moreThanOneStudyOpen = false;
    Engine::SerialDisposable _loadingProgressDisposable;
    Engine::CancellationSource _disposeCancellationTokenSource;
};

/// Removes a list's entries from view at once, and scrolls it to its start.
void EmptyList(Engine::Ui::ScrollView& list);

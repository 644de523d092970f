#pragma once

#include "dicom/volume/series_import.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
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
    Ref<Ui::Text> name, filesCount, note;
    Ref<Node> dicomImages;
    /// In one radio group with those of the other rows.
    Ref<Views::UI::InteractiveMenuToggle> seriesBgToggle;
};

namespace VR::DICOM {
/// The page that stands in for the others while a worker is busy.
struct LoadingProgressBar {
    Ref<Node> panel;
    Ref<Ui::Text> loadingText;
    Ref<Ui::Image> loadingProgressBarImage;
};
} // namespace VR::DICOM

/// The way from a folder to a volume in the scene: its studies, their series, a range of slices and a reduction.
/// It shows one of the file browser's pages at a time, and does all reading on workers.
class SeriesImportPanel final : public Component {
public:
    using Button = Views::UI::InteractiveMenuButton;
    using DicomFiles = Dicom::Scene::SeriesImport::DicomFiles;
    struct Setup {
        Ref<Modules::NetworkModuleProviderFactory> networkModuleProviderFactory;
        Ref<Node> fileBrowserPanel, studysParentPanel, seriesParentPanel;
        VR::DICOM::LoadingProgressBar loadingProgressBar;
        Ref<Ui::Text> dicomStudyLabel, dicomSeriesLabel;
        Ref<Ui::ScrollView> studyList, seriesList;
        std::function<Button&(Node& parent, const std::string& text)> studyButton;
        std::function<SeriesRowUiElement(Node& parent)> seriesRow;
        std::function<void(Node& parent, std::shared_ptr<Texture> picture)> thumbnail;
        Ref<Button> backToFileBrowser, backToStudys, viewIn3DButton;
        Ref<Views::UI::InteractiveMenuToggle> scaleFactor2, scaleFactor4;
        Ref<Ui::RangeSlider> seriesOffsetSlider;
        Ref<Utilities::RangeSliderValueDisplay> seriesOffsetValueDisplay;
    };
    explicit SeriesImportPanel(Setup setup);

    /// A series as a row offers it.
    struct SeriesChoice {
        DicomFiles files;
        /// Why it gives no volume, if it does not.
        std::string refusal;
    };

    /// Goes on to the folder's studies, or, if it has just one, to its series.
    Task<> Import(Path folder);

    /// The most slices that one volume is built from.
    static int GetRangeLimit(int scaleFactor) { return 50 * scaleFactor; }

private:
    /// A share from 0 to 1 that a worker writes and the main thread polls.
    using ProgressValue = std::shared_ptr<std::atomic<float>>;

    void OnFirstFrame() override;
    void ShowPage(const Ref<Node>& page);
    ProgressValue ShowLoading(std::string_view textKey = "Dicom_Loading");
    /// Tells the user and the log, and returns to `page`.
    void Fail(const std::exception& error, const Ref<Node>& page);

    void DisplayStudies(const Path& folder, const std::vector<std::string>& studies);
    Task<> DisplaySeries(Path folder, std::string study);
    Ref<Node> PageBeforeSeries() const;

    int ScaleFactor() const;
    void SetSelectedSeriesRow(SeriesChoice choice);
    void SetSliderUi();
    Task<> Visualize3D();

    Setup _setup;
    UI::Utilities::RangeSliderLimiter _seriesOffsetRangeLimiter;
    DicomFiles _selectedSeriesRow;
    std::string _selectedRefusal;
    bool _moreThanOneStudyOpen = false;
    SerialDisposable _loadingProgressDisposable;
    CancellationSource _disposeCancellationTokenSource;
};

/// Removes a list's entries from view at once, and scrolls it to its start.
void EmptyList(Ui::ScrollView& list);

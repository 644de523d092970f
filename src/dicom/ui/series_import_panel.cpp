/*
 * Takes a folder from its studies through their series to a volume in the scene, with one page
 * shown at a time. Import() leads to DisplayStudies() or straight to DisplaySeries(), whose rows
 * set the selection that Visualize3D() later builds from. Listing and building run on workers,
 * which report through a shared atomic that the main thread polls. _moreThanOneStudyOpen must be
 * set before DisplaySeries() runs, since it decides where a failure or the back button leads.
 */
#include "dicom/ui/series_import_panel.h"

#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/modules/view_modules.h"
#include "dicom/reader/dicom_error.h"
#include "dicom/scene/dicom_scene_manager.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/texture.h"
#include "engine/tasks/waits.h"
#include "engine/ui/ui.h"
#include "foundation/localization/localization_manager.h"
#include "vr_shell/components/range_slider_value_display.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

using namespace Dicom::Scene::SeriesImport;
using Dicom::Scene::IDicomSceneManager;
using Localization::Translate;
using Tarvik::Dicom::Reader::Model::DicomError;
using Tarvik::Dicom::Reader::Model::IDicomFile;

namespace {

/// In the user's language where the reader says what the files are; else as the error says it.
std::string ReasonOf(const std::exception& error) {
    // A plain exception, or a DicomError with an empty key, falls back to what(), so there is text
    // to show even without a translation.
    const auto* refusal = dynamic_cast<const DicomError*>(&error);
    return refusal && !refusal->key.empty() ? Translate(refusal->key, refusal->arguments) : error.what();
}

// Compared with the scene manager's count before any slice is read, so a third volume is refused
// without the cost of building it.
constexpr std::size_t MostVolumes = 2;
constexpr int ThumbnailSide = 128;

/// Small, and the right way up: a texture's first row is its bottom one.
std::shared_ptr<Texture> CreateImage(const Thumbnail& slice) {
    // The longer side divided by ThumbnailSide, rounded up: 512 gives 511 / 128 + 1 = 4, 129 gives
    // 2, and 128 or less gives 1, so small slices are not enlarged.
    const int step = (std::max(slice.columns, slice.rows) - 1) / ThumbnailSide + 1;
    // Rounding up counts the last partial step, yet keeps the last sample inside the slice: 129
    // columns at step 2 give 65 pixels, the last of which reads column 128.
    Image image((slice.columns - 1) / step + 1, (slice.rows - 1) / step + 1);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The step multiplies row and column alike, so this reads row y * step, column x *
            // step. The shift keeps the high byte: 32768 becomes 128.
            const auto grey = std::uint8_t(slice.samples[(std::size_t(y) * slice.columns + x) * step] >> 8);
            image.At(x, y) = {grey, grey, grey};
        }
    }
    image.FlipRows();
    return std::make_shared<Texture>(image, TextureFilter::Mipmapped);
}

struct SeriesRow {
    SeriesImportPanel::SeriesChoice choice;
    /// The key of what the row says beside its count of files, if anything.
    std::string name, noteKey;
    std::vector<std::shared_ptr<Texture>> pictures;
};

/// Whether the volume will be resampled, or why there is none.
std::string NoteKeyOf(const ListedSeries& series) {
    // The first match wins, as a row has room for one note. A refusal comes first because the
    // later notes are about volumes that can be built, and front() below needs a file.
    if (!series.refusal.empty()) return series.files.size() < 2 ? "Dicom_OneSlice" : "Dicom_SamePlace";
    if (!Tarvik::Dicom::Reader::Model::Series::GetPixelSpacing(*series.files.front())) return "Dicom_NoSpacing";
    if (series.layout.isTilted) return "Dicom_Tilted";
    if (series.layout.isUneven) return "Dicom_Uneven";
    return "";
}

/// Throws if there is no row to show.
std::vector<SeriesRow> RowsOf(Listing listing) {
    // Problems count only when no series was found at all; beside a usable series they are dropped
    // here. The first one stands for the rest.
    if (listing.series.empty())
        throw listing.problems.empty() ? DicomError("The study holds no uncompressed images.", "Dicom_NoImages")
                                       : listing.problems.front();
    std::vector<SeriesRow> rows;
    for (ListedSeries& series : listing.series) {
        // The note must be worked out here, while the series still has its files and refusal; both
        // are moved away two statements later.
        SeriesRow& row = rows.emplace_back(SeriesRow{.name = series.name, .noteKey = NoteKeyOf(series)});
        std::ranges::transform(series.thumbnails, std::back_inserter(row.pictures), CreateImage);
        row.choice = {std::move(series.files), std::move(series.refusal)};
    }
    return rows;
}

/// Starts a new volume at the window that its files suggest, if they do and it shows any of the volume's values; it is
/// shared as any other change of the window is.
Task<> StartAtOwnWindow(Ref<Modules::NetworkModuleProviderFactory> modules, Dicom::VolumeRef volume,
                        std::shared_ptr<IDicomFile> file, CancellationToken token) {
    using namespace Dicom::Modules;
    // A window is a centre and a width in the scanner's values: centre 40 and width 400 reach from
    // -160 to 240.
    const auto window = file->Window();
    const auto windowing = modules->NetworkModuleProvider().GetModule<IWindowingModule>();
    const auto coloring = modules->ModuleProvider().GetModule<IColoringModule>();
    if (!window || !volume || !windowing || !coloring) co_return;
    const float centre = float(window->first.ToDouble()), width = float(window->second.ToDouble());
    const WindowingData shares =
        WindowOf({centre - width / 2, centre + width / 2}, WindowRange(*volume, coloring->GetColoringMode(volume)));
    // Clamped to the volume's own range, where 0 is its lowest value and 1 its highest. A window
    // wholly above it, say 1.2 to 1.5, becomes 1.2 to 1, so the test below leaves the volume's
    // window alone.
    const WindowingData shown{std::max(shares.min, 0.f), std::min(shares.max, 1.f)};
    if (shown.min >= shown.max) co_return;
    // The volume is already in the scene by now, so a failure here costs the suggested window and
    // not the import.
    try {
        co_await windowing->SetWindowingData(volume, shown, token);
    } catch (const std::exception& error) {
        Log::Warning("The scan keeps its whole range of values: {}", error.what());
    }
}

std::string NameOf(const Path& folder) {
    // A path that ends in a separator has no filename: "scans/ct/" first becomes "scans/ct", then
    // "ct".
    return (folder.has_filename() ? folder : folder.parent_path()).filename().string();
}

} // namespace

void EmptyList(Ui::ScrollView& list) {
    for (const Ref<Node>& entry : list.Content().GetNode().Children()) entry->SetActive(false).Destroy();
    list.SetVerticalPosition(1);
}

// The limiter is built from a slider inside _setup, which works because _setup is declared before
// it and so is initialised first.
SeriesImportPanel::SeriesImportPanel(Setup setup)
    : _setup(std::move(setup)), _seriesOffsetRangeLimiter(*_setup.seriesOffsetSlider, GetRangeLimit(1)) {
    ShowPage(_setup.fileBrowserPanel);
}

void SeriesImportPanel::OnFirstFrame() {
    const auto onClick = [this](const Ref<Button>& button, auto act) {
        button->OnClickAsObservable().Subscribe(act).AddTo(Disposable());
    };
    onClick(_setup.backToFileBrowser, [this] { ShowPage(_setup.fileBrowserPanel); });
    onClick(_setup.backToStudys, [this] { ShowPage(PageBeforeSeries()); });
    onClick(_setup.viewIn3DButton, [this] { Visualize3D(); });
    // Polls the factor instead of listening to three toggles. A change made by the user or by
    // ChooseScaleFactor() resets the range, because the cap on slices depends on the factor.
    Watch(*this, [this] { return ScaleFactor(); }).Subscribe([this](int) { SetSliderUi(); }).AddTo(Disposable());
}

void SeriesImportPanel::ShowPage(const Ref<Node>& page) {
    // Leaving a loading page ends the polling of its progress, so an old task can't move the bar
    // of a later one.
    _loadingProgressDisposable.Clear();
    for (const Ref<Node>& each :
         {_setup.fileBrowserPanel, _setup.studysParentPanel, _setup.seriesParentPanel, _setup.loadingProgressBar.panel})
        each->SetActive(each == page);
}

SeriesImportPanel::ProgressValue SeriesImportPanel::ShowLoading(std::string_view textKey) {
    const VR::DICOM::LoadingProgressBar& overlay = _setup.loadingProgressBar;
    // Has to come before the new subscription is stored, since ShowPage() clears
    // _loadingProgressDisposable.
    ShowPage(overlay.panel);
    overlay.loadingText->SetText(Translate(textKey));
    // Shared between the worker and the poll, so the worker may go on writing after the page has
    // changed and the poll is gone.
    const auto progress = std::make_shared<std::atomic<float>>(0.f);
    _loadingProgressDisposable =
        Watch(*this, [progress] {
            return progress->load();
        }).Subscribe([bar = overlay.loadingProgressBarImage](float share) { bar->SetFillAmount(share); });
    return progress;
}

void SeriesImportPanel::Fail(const std::exception& error, const Ref<Node>& page) {
    ShowPage(page);
    Log::Error("The scan cannot be imported: {}", error.what());
    InfoBubleHandler::Instance()->DisplayModalInfoBubble(Translate("Dicom_Failed") + "\n" + ReasonOf(error), 8s);
}

Task<> SeriesImportPanel::Import(Path folder) {
    ShowLoading();
    try {
        // Why there is none matters only if there is none.
        const auto [studies, why] = co_await RunOnWorker([folder] {
            const DicomReader reader;
            auto studies = reader.GetDicomStudies(folder);
            return std::pair(studies, studies.empty() ? reader.WhyNoStudy(folder) : std::nullopt);
        });
        // Set before either branch, because PageBeforeSeries() reads it if listing the series
        // fails.
        _moreThanOneStudyOpen = studies.size() > 1;
        if (studies.empty()) {
            ShowPage(_setup.fileBrowserPanel);
            // What the files are tells the user what to do about them.
            const bool isTold = why && !why->key.empty();
            InfoBubleHandler::Instance()->DisplayModalInfoBubble(isTold ? ReasonOf(*why) : Translate("Dicom_NoStudy"),
                                                                 isTold ? 10s : 3s);
            Log::Warning("No study found{}", why ? std::string(": ") + why->what() : "");
        } else if (_moreThanOneStudyOpen) {
            DisplayStudies(folder, studies);
        } else {
            // DisplaySeries() handles errors of the reading itself; awaiting it here lets what
            // goes wrong while the rows are built reach the catch below.
            co_await DisplaySeries(folder, studies.front());
        }
    } catch (const std::exception& error) {
        Fail(error, _setup.fileBrowserPanel);
    }
}

void SeriesImportPanel::DisplayStudies(const Path& folder, const std::vector<std::string>& studies) {
    _setup.dicomStudyLabel->SetText(NameOf(folder));
    EmptyList(*_setup.studyList);
    for (int number = 1; const std::string& study : studies) {
        Button& entry = _setup.studyButton(_setup.studyList->Content().GetNode(),
                                           Translate("Dicom_Study", {std::to_string(number++)}));
        // Folder and study are captured by value, as the click comes long after this method has
        // returned. The subscription ends with its entry when the list is emptied.
        entry.OnClickAsObservable()
            .Subscribe([this, folder, study] { DisplaySeries(folder, study); })
            .AddTo(entry.Disposable());
    }
    ShowPage(_setup.studysParentPanel);
}

Task<> SeriesImportPanel::DisplaySeries(Path folder, std::string study) {
    // Drops the former selection first: with no files selected, Visualize3D() returns at once, so
    // a series of the previous study can't be built meanwhile.
    SetSelectedSeriesRow({});
    EmptyList(*_setup.seriesList);
    _setup.dicomSeriesLabel->SetText(NameOf(folder));
    std::vector<SeriesRow> rows;
    try {
        // ShowLoading() runs in the capture, thus before the work is handed to the worker; the
        // worker itself touches just the atomic.
        rows = co_await RunOnWorker([folder, study, progress = ShowLoading()] {
            return RowsOf(ListSeries(DicomReader(), folder, study, [&](float share) { *progress = share; }));
        });
    } catch (const std::exception& error) {
        co_return Fail(error, PageBeforeSeries());
    }

    for (int number = 0; const SeriesRow& series : rows) {
        const SeriesRowUiElement row = _setup.seriesRow(_setup.seriesList->Content().GetNode());
        row.name->SetText(series.name.empty() ? Translate("Dicom_Series", {std::to_string(number + 1)}) : series.name);
        row.filesCount->SetText(Translate("Dicom_Files", {std::to_string(series.choice.files.size())}));
        row.note->SetText(series.noteKey.empty() ? "" : Translate(series.noteKey));
        for (const auto& picture : series.pictures) _setup.thumbnail(*row.dicomImages, picture);
        // Switching a row off is ignored: in a radio group another row goes on at the same time,
        // and that one sets the selection.
        row.seriesBgToggle->OnValueChangedAsObservableInstant()
            .Subscribe([this, choice = series.choice](bool on) {
                if (on) SetSelectedSeriesRow(choice);
            })
            .AddTo(row.seriesBgToggle->Disposable());
        // Comes after the subscription, so that switching on the first row selects its series and
        // the page opens with a choice made.
        if (number++ == 0) row.seriesBgToggle->SetIsOn(true);
    }
    ShowPage(_setup.seriesParentPanel);
}

Ref<Node> SeriesImportPanel::PageBeforeSeries() const {
    return _moreThanOneStudyOpen ? _setup.studysParentPanel : _setup.fileBrowserPanel;
}

int SeriesImportPanel::ScaleFactor() const {
    // With neither 2 nor 4 on, the factor is 1, so the toggle for 1 need not be read.
    return _setup.scaleFactor2->IsOn() ? 2 : _setup.scaleFactor4->IsOn() ? 4 : 1;
}

void SeriesImportPanel::SetSelectedSeriesRow(SeriesChoice choice) {
    _selectedSeriesRow = std::move(choice.files);
    _selectedRefusal = std::move(choice.refusal);
    // A series that gives no volume is not offered in 3D; its row says why.
    _setup.viewIn3DButton->SetInteractable(_selectedRefusal.empty());
    // The factor goes first, as the slider's cap follows from it. The slider is then set
    // explicitly, because the watcher stays quiet when two series in turn get the same factor.
    ChooseScaleFactor();
    SetSliderUi();
}

void SeriesImportPanel::ChooseScaleFactor() {
    if (_selectedSeriesRow.empty() || !_setup.scaleFactor1) return;
    // With limits of 50, 100 and 200 slices, 40 slices give 1, 100 give 2 and 120 give 4. A series
    // of 500 also stops at 4 and must be shown in part.
    int factor = 1;
    while (factor < 4 && int(_selectedSeriesRow.size()) > GetRangeLimit(factor)) factor *= 2;
    const std::pair<const Ref<Views::UI::InteractiveMenuToggle>&, int> toggles[] = {
        {_setup.scaleFactor1, 1}, {_setup.scaleFactor2, 2}, {_setup.scaleFactor4, 4}};
    // Sets all three, off as well as on: ScaleFactor() asks for 2 before 4, so a 2 left on would
    // hide a chosen 4.
    for (const auto& [toggle, each] : toggles) toggle->SetIsOn(each == factor);
}

void SeriesImportPanel::SetSliderUi() {
    if (_selectedSeriesRow.empty()) return;
    // 300 slices at factor 2 give a cap of 100: the slider spans 0 to 300 and starts with 0 to 100
    // chosen.
    const float count = _selectedSeriesRow.size(), cap = std::min<float>(count, GetRangeLimit(ScaleFactor()));
    // Both calls are silent, so the display and the limiter are brought up to date by hand below.
    _setup.seriesOffsetSlider->SetLimits({0, count}, Ui::Notify::No);
    _setup.seriesOffsetSlider->SetValues({0, cap}, Ui::Notify::No);
    _setup.seriesOffsetValueDisplay->SetDisplayValueRange(0, count);
    _seriesOffsetRangeLimiter.SetRange(cap);
}

Task<> SeriesImportPanel::Visualize3D() {
    if (_selectedSeriesRow.empty() || !_selectedRefusal.empty()) co_return;
    // Looked up afresh at each use, since the module may have gone by the time the volume is
    // built.
    const auto volumes = [providers = _setup.networkModuleProviderFactory] {
        return providers->NetworkModuleProvider().GetModule<IDicomSceneManager>();
    };
    const auto bubble = InfoBubleHandler::Instance();
    // A room whose service never answered has no volumes to share them with.
    if (!volumes()) co_return bubble->DisplayModalInfoBubble(Translate("Dicom_NotShared"), 8s);
    if (volumes()->GetAllInstances().size() >= MostVolumes) {
        co_return bubble->DisplayInfoBuble(
            Translate("Dicom_TooMany"), [bubble] { bubble->HideInfoBubble(); }, {}, 7s, false, Translate("Dicom_Ok"));
    }

    const auto [low, high] = _setup.seriesOffsetSlider->Values();
    // The upper end is exclusive: 10 and 60 take slices 10 to 59. The files are copied into their
    // own list, so choosing another row later does not disturb the build.
    const DicomFiles slices(_selectedSeriesRow.begin() + int(low), _selectedSeriesRow.begin() + int(high));
    // The range's two ends may meet: the user has chosen nothing to show, which is said, and is no failure.
    if (slices.empty()) {
        Log::Warning("The chosen range of the series holds no slice");
        co_return bubble->DisplayModalInfoBubble(Translate("Dicom_Failed") + "\n" + Translate("Dicom_NoSlices"), 6s);
    }
    try {
        auto data = co_await RunOnWorker([slices, scaleFactor = ScaleFactor(), progress = ShowLoading()] {
            // Slices count from 0, hence the added one: of 50, the first reports 0.02 and the last
            // 1.
            return std::make_shared<Dicom::Scene::Dicom3dData>(
                BuildVolume(slices, scaleFactor, [&](int slice) { *progress = float(slice + 1) / slices.size(); }));
        });
        // Asked again after the wait; if it is gone, the throw ends in Fail(), which returns to
        // the series page.
        const auto manager = volumes();
        if (!manager) throw std::runtime_error(Translate("Dicom_NotShared"));
        // Stays empty without networking, when there is no upload to report. Otherwise
        // ShowLoading() in the capture swaps in a new page text and a fresh progress value right
        // away.
        IDicomSceneManager::Progress placing;
        if (Modules::NetworkModuleProviderFactory::NetworkingActive())
            placing = [this, progress = ShowLoading("Dicom_Uploading")](int percent) {
                *progress = percent / 100.f;
                _setup.loadingProgressBar.loadingText->SetText(
                    fmt::format("{} {} %", Translate("Dicom_Uploading"), percent));
            };
        const CancellationToken token = _disposeCancellationTokenSource.Token();
        const std::string id = co_await manager->CreateAndAddNewInstance(std::move(data), placing, token);
        // Needs the id, so it follows the placing. The window is that of the first chosen slice,
        // and a volume that can't be found is skipped inside.
        co_await StartAtOwnWindow(_setup.networkModuleProviderFactory, manager->GetInstance(id), slices.front(), token);
        ShowPage(_setup.seriesParentPanel);
    } catch (const OperationCancelled&) {
        // The room has not answered in time; the panel itself may be going.
        if (_disposeCancellationTokenSource.IsCancellationRequested()) co_return;
        Log::Warning("The room did not answer the shared scan in time");
        ShowPage(_setup.seriesParentPanel);
        bubble->DisplayModalInfoBubble(Translate("Dicom_RoomSilent"), 8s);
    } catch (const std::exception& error) {
        Fail(error, _setup.seriesParentPanel);
    }
}

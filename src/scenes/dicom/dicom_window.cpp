/*
 * Builds the two stacked panels of the DICOM window, the file browser above and the scan controls
 * below, and connects their widgets to the components that run them. The page builders fill the
 * fields of a Setup, which is moved into its component once the widgets it refers to exist. The
 * import panel holds the folder, studies, series and loading pages and becomes the file browser's
 * importer, so it is made before the browser. Both panels reach the volumes through the same
 * module factory. The browser is refreshed when the sample scans have been unpacked.
 */
#include "dicom/ui/dicom_window.h"

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "dicom/scene/dicom_local_android_provider.h"
#include "dicom/ui/append_text_animation.h"
#include "dicom/ui/dicom_ui_presenter.h"
#include "dicom/ui/file_browser_vr.h"
#include "scenes/dicom/dicom_viewer.h"
#include "scenes/kit/kit.h"
#include "vr_shell/components/range_slider_value_display.h"
#include "vr_shell/components/scroll_view_mod.h"

using namespace Engine;

namespace Scenes {
namespace {

using Kit::KeyShape;
using Button = Views::UI::InteractiveMenuButton;
using Providers = Modules::NetworkModuleProviderFactory;

// Together the two panels fill the height of a window, to the right of a volume.
constexpr float Width = 800, BrowserHeight = 660, ControlsHeight = 432;
// Half the height of the stack, which centres it on the window's node. With a gap of 8 it would be
// 550: the browser reaches from 550 to -110, and the controls from -118 to -550.
constexpr float Top = (BrowserHeight + Theme::Gap + ControlsHeight) / 2;
constexpr float EntryHeight = 50, ThumbnailSide = 80;

// These texts come from folders and scans, so rich text is off and a tag-like piece of a name
// shows as written.
const Kit::TextLook FileName{.fontSize = 28, .bold = true, .flex = 1, .rich = false};

Node& HangPanel(Node& window, const std::string& name, float top, Kit::PanelLook look) {
    // The pivot is the top right corner, so `top` is the height of the panel's upper edge, and a
    // taller panel grows downwards from it. Nodes are placed in metres and panels measured in
    // units, hence the factor.
    look.pivot = {1, 1};
    return Kit::Panel(window.AddChild(name).SetLocalPosition({0, top * Theme::MetresPerUnit, 0}), name + " panel",
                      look);
}

Node& BarRow(Node& parent, std::string name) {
    return Kit::Row(parent, std::move(name), {.size = {0, Theme::BarHeight}});
}

// The text is a name from the disk, so it goes in as a literal and not as the key of a translated
// caption, as "Dicom_Open" is.
Button& Entry(Node& list, const std::string& text, const std::string& icon) {
    return Kit::MenuButton(
        list, "Entry",
        {.icon = icon, .caption = Kit::Literal(text), .shape = KeyShape::Entry, .size = {0, EntryHeight}});
}

Button& PathElement(Node& row, const std::string& text, bool arrow) {
    // The arrow is a sibling in front of the key, not a part of it, so the returned button does
    // not hold it.
    if (arrow) Kit::IconImage(row, "chevron_right", 24, Theme::TextMuted);
    return Kit::MenuButton(row, "Path element", {.caption = Kit::Literal(text), .size = {0, 44}});
}

Ui::ScrollView& PathList(Node& parent) {
    Node& viewport = Ui::AddRect(parent, "Path", {.flex = 1});
    viewport.Add<Ui::Mask>();
    // Draws nothing, but lets the pointer hit the viewport where no key lies.
    viewport.Add<Ui::Image>({.color = Colors::Clear, .raycastTarget = true});
    Node& content = Kit::Row(viewport, "Content", {.spacing = 0});
    // The browser keeps the deepest folder in view; a drag on it would be meant for a folder's key.
    return viewport.Add<Utils::ScrollViewMod>(
        {.content = content.Get<Ui::RectTransform>(), .horizontal = true, .vertical = false});
}

struct LabelledRange {
    Ref<Ui::RangeSlider> slider;
    Ref<Utilities::RangeSliderValueDisplay> display;
};

/// A caption and the chosen range, over a slider and its scale.
LabelledRange AddRange(Node& parent, const std::string& name, Kit::Words caption, bool wholeNumbers) {
    Node& column = Kit::Column(parent, name + " range", {.spacing = 0});
    Node& heading = Kit::Row(column, "Heading", {.size = {0, 30}, .spacing = 8});
    Kit::Caption(heading, "Caption", caption, {.color = Theme::TextMuted, .flex = 1});
    // The labels are collected here first, and the display is added to the column at the end, when
    // they all exist.
    Utilities::RangeSliderValueDisplay::Setup labels;
    labels.minValueText = Kit::Caption(heading, "From", {}, {.bold = true});
    Kit::Caption(heading, "Dash", Kit::Literal("…"), {.color = Theme::TextMuted});
    labels.maxValueText = Kit::Caption(heading, "To", {}, {.bold = true});
    labels.rangeSlider = Kit::RangeSlider(column, name, {}, wholeNumbers);
    // Whole numbers count slices, the first of which is the first.
    labels.countsFromOne = wholeNumbers;

    Node& scale = Kit::Row(column, "Scale", {.size = {0, 22}, .spacing = 0});
    // Middle marks are twice as wide as the end ones, which puts their centres on the quarters.
    // Five marks share the row as 1 + 2 + 2 + 2 + 1 = 8 parts, so the middle ones are centred at
    // 2/8, 4/8 and 6/8, while the end ones align with the row's edges. Any spacing in the row
    // would shift them.
    const auto mark = [&scale](Align align) -> Ui::Text& {
        return Kit::Caption(scale, "Mark", {},
                            {.fontSize = Theme::SmallSize,
                             .align = align,
                             .color = Theme::TextMuted,
                             .flex = align == Align::Center ? 2.f : 1.f});
    };
    // The marks stand in the order of these calls, so the lowest comes first.
    labels.minValue = mark(Align::Left);
    // The quarters of a count of slices would be fractions.
    if (!wholeNumbers) {
        labels.minMidValue = mark(Align::Center);
        labels.midValue = mark(Align::Center);
        labels.maxMidValue = mark(Align::Center);
    }
    labels.maxValue = mark(Align::Right);
    return {labels.rangeSlider, column.Add<Utilities::RangeSliderValueDisplay>(labels)};
}

// Leaves `importer` unset: AddBrowser fills it in once the import panel exists, which in turn
// needs this page's node.
FileBrowserVR::Setup AddFolderPage(Node& page) {
    FileBrowserVR::Setup setup{.currentDirectory = World::Current().DataFolder().string(),
                               .directoryButton = Entry,
                               .pathButton = PathElement};
    Node& bar = BarRow(page, "Location");
    setup.drawDirectoryButton = Kit::MenuButton(bar, "Home", {.icon = "home", .shape = KeyShape::Compact});
    setup.prevPath = Kit::MenuButton(bar, "Up", {.icon = "arrow_upward", .shape = KeyShape::Compact});
    setup.pathList = PathList(bar);
    setup.directoryList = Kit::ScrollList(page, "Folder list", {.flex = 1, .spacing = 6});
    Node& footer = BarRow(page, "Footer");
    Kit::Caption(footer, "Hint", "Dicom_FolderHint",
                 {.fontSize = Theme::SmallSize, .color = Theme::TextMuted, .flex = 2});
    setup.importButton = Kit::MenuButton(footer, "Open", {.icon = "folder_open", .caption = "Dicom_Open", .flex = 1});
    return setup;
}

void AddStudiesPage(Node& page, SeriesImportPanel::Setup& setup) {
    Node& bar = BarRow(page, "Location");
    setup.backToFileBrowser = Kit::MenuButton(bar, "Back", {.icon = "arrow_back", .caption = "Dicom_Back"});
    setup.dicomStudyLabel = Kit::Caption(bar, "Folder", {}, FileName);
    setup.studyList = Kit::ScrollList(page, "Study list", {.flex = 1, .spacing = 6});
    // Wraps Entry to fix the icon, as the panel passes just the list and the text.
    setup.studyButton = [](Node& list, const std::string& text) -> Button& { return Entry(list, text, "assignment"); };
}

// A row is 80 + 50 + 8 = 138 units high: the thumbnails, the line of the name and some room
// between them. Rows given the same group are switched as one set.
SeriesRowUiElement SeriesRow(Node& list, Views::UI::ToggleGroupUiElements& group) {
    // The name has the row's whole width, as a long one needs; under it the count and a note of two lines beside the
    // thumbnails.
    auto& toggle = Kit::MenuToggle(
        list, "Series row", {.shape = KeyShape::Entry, .size = {0, ThumbnailSide + EntryHeight + 8}}, {.group = group});
    Node& lines = Kit::Column(toggle.GetNode(), "Lines", {.flex = 1, .spacing = 4, .padding = {0, 6}});
    // The toggle's own text becomes the first line of the column, so it is moved before the
    // details are added below it.
    toggle.Text()->GetNode().SetParent(lines, Keep::LocalPose);
    Node& details = Kit::Row(lines, "Details", {.size = {0, ThumbnailSide}, .spacing = 6});
    Node& words = Kit::Column(details, "Words", {.flex = 1, .spacing = 0});
    return {.name = toggle.Text(),
            .filesCount = Kit::Caption(words, "Files", {}, {.color = Theme::TextMuted}),
            .note = Kit::Caption(words, "Note", {}, {.fontSize = Theme::SmallSize, .color = Theme::Accent, .flex = 1}),
            .dicomImages = Kit::Row(details, "Thumbnails", {.spacing = 6}),
            .seriesBgToggle = toggle};
}

void AddSeriesPage(Node& page, SeriesImportPanel::Setup& setup) {
    Node& bar = BarRow(page, "Location");
    setup.backToStudys = Kit::MenuButton(bar, "Back", {.icon = "arrow_back", .caption = "Dicom_Back"});
    setup.dicomSeriesLabel = Kit::Caption(bar, "Folder", {}, FileName);
    setup.seriesList = Kit::ScrollList(page, "Series list", {.flex = 1, .spacing = 6});
    // The group is made once, with the page, and every row made later joins it. The lambda holds
    // it by Ref because it outlives this function.
    setup.seriesRow = [group = Ref(Kit::ToggleGroup(page, false))](Node& list) { return SeriesRow(list, *group); };
    setup.thumbnail = [](Node& row, std::shared_ptr<Texture> picture) {
        Kit::Picture(row, "Thumbnail", {.size = Vec2(ThumbnailSide)}, std::move(picture));
    };

    const LabelledRange range = AddRange(page, "Slices", "Dicom_Slices", true);
    setup.seriesOffsetSlider = range.slider;
    setup.seriesOffsetValueDisplay = range.display;

    Node& details = BarRow(page, "Detail");
    const Ref group = Kit::ToggleGroup(details, false);
    const auto detail = [&](const char* name, const char* icon, const char* caption, bool on) -> auto& {
        return Kit::MenuToggle(details, name, {.icon = icon, .caption = caption, .flex = 1},
                               {.group = group, .on = on});
    };
    // Full detail starts on and the other two off, in one group.
    setup.scaleFactor1 = detail("Full detail", "apps", "Dicom_FullDetail", true);
    setup.scaleFactor2 = detail("Half detail", "grid_view", "Dicom_HalfDetail", false);
    setup.scaleFactor4 = detail("Quarter detail", "crop_square", "Dicom_QuarterDetail", false);

    Node& footer = BarRow(page, "Footer");
    Kit::Caption(footer, "Hint", "Dicom_SeriesHint",
                 {.fontSize = Theme::SmallSize, .color = Theme::TextMuted, .flex = 2});
    setup.viewIn3DButton =
        Kit::MenuButton(footer, "View in 3D", {.icon = "view_in_ar", .caption = "Dicom_View3D", .flex = 1});
}

VR::DICOM::LoadingProgressBar AddLoadingPage(Node& panel) {
    Node& page =
        Kit::Column(panel, "Loading page", {.flex = 1, .spacing = 24, .padding = {120, 0}, .align = Align::Center});
    Node& line = Kit::Row(page, "Line", {.size = {0, Theme::BarHeight}, .spacing = 0});
    auto& text = Kit::Title(line, "Text", {});
    // The dots have a text of their own with a fixed width, so animating them does not shift the
    // words before them.
    auto& dots = Kit::Caption(line, "Dots", {}, {.fontSize = Theme::TitleSize, .bold = true, .size = {40, 0}});
    page.Add<VR::DICOM::AppendTextAnimation>({.text = dots});
    return {page, text, Kit::ProgressBar(page, "Progress")};
}

FileBrowserVR& AddBrowser(Node& window, Providers& modules) {
    Node& panel = HangPanel(window, "File browser", Top,
                            {.size = {Width, BrowserHeight}, .title = "Menu_Dicom", .icon = "folder_open"});
    // The key goes into the header that the panel made, found by the name "Header", so a new name
    // there must be followed here. Closing switches the window off without destroying it, and the
    // subscription ends with the window it captures.
    Kit::MenuButton(*panel.FindChild("Header"), "Close", {.icon = "close", .shape = KeyShape::Compact})
        .OnClickAsObservable()
        .Subscribe([&window] { window.SetActive(false); })
        .AddTo(window.Disposable());

    SeriesImportPanel::Setup pages{.networkModuleProviderFactory = modules,
                                   .fileBrowserPanel = Kit::Column(panel, "Folder page", {.flex = 1}),
                                   .studysParentPanel = Kit::Column(panel, "Studies page", {.flex = 1}),
                                   .seriesParentPanel = Kit::Column(panel, "Series page", {.flex = 1}),
                                   .loadingProgressBar = AddLoadingPage(panel)};
    FileBrowserVR::Setup browser = AddFolderPage(*pages.fileBrowserPanel);
    AddStudiesPage(*pages.studysParentPanel, pages);
    AddSeriesPage(*pages.seriesParentPanel, pages);
    // Both page builders write to `pages`, so they must run before it is moved away here.
    browser.importer = window.Add<SeriesImportPanel>(std::move(pages));
    return window.Add<FileBrowserVR>(std::move(browser));
}

void AddControls(Node& window, Providers& modules) {
    // The height is given as 0, and ControlsHeight counts only towards Top. When rows are added or
    // removed here, that constant has to follow, or the stack is no longer centred.
    Node& panel = HangPanel(window, "Scan controls", Top - BrowserHeight - Theme::Gap, {.size = {Width, 0}});
    // The panel starts hidden. The presenter goes on the window and not on this panel, so
    // switching the panel off does not switch off the presenter with it.
    DicomUiPresenter::Setup setup{.networkModuleProviderFactory = modules,
                                  .dicomSettingsPanel = panel.SetActive(false)};
    const auto key = [](const char* icon, const char* caption) {
        return Kit::KeyLook{.icon = icon, .caption = caption, .flex = 1};
    };

    Node& header = BarRow(panel, "Header");
    setup.labelType =
        Kit::Caption(header, "Modality", {}, {.fontSize = 28, .color = Theme::Accent, .bold = true, .rich = false});
    setup.labelName = Kit::Caption(header, "Name", {}, FileName);
    setup.sliceAxial = Kit::MenuToggle(header, "Cut", {.icon = "content_cut", .caption = "Dicom_Slice"});
    setup.removeObjectButton = Kit::MenuButton(header, "Remove", {.icon = "delete", .caption = "Dicom_Remove"});

    const LabelledRange range = AddRange(panel, "Window", "Dicom_Window", false);
    setup.windowingSlider = range.slider;
    setup.rangeSliderValueDisplay = range.display;

    // The assignment keeps the row in the setup and gives it back to be filled, so the presenter
    // has the whole row at hand as well as its keys.
    Node& presets = *(setup.systemRangePanel = BarRow(panel, "Presets"));
    setup.lungButton = Kit::MenuButton(presets, "Lung", key("air", "Dicom_Lung"));
    setup.heartButton = Kit::MenuButton(presets, "Heart", key("favorite", "Dicom_Heart"));
    setup.boneButton = Kit::MenuButton(presets, "Bone", key("accessibility_new", "Dicom_Bone"));

    Node& colouring = *(setup.colorSpaceParent = BarRow(panel, "Colouring"));
    // Unlike the detail keys of the series page, these and the quality toggles are given no group
    // here; the presenter receives them one by one.
    setup.grayScaleColorSpaceToggle = Kit::MenuToggle(colouring, "Grey", key("tonality", "Dicom_Grey"));
    setup.rgbColorSpaceToggle = Kit::MenuToggle(colouring, "Colour", key("palette", "Dicom_Colour"));

    Node& quality = BarRow(panel, "Quality");
    setup.lowQualityToggle = Kit::MenuToggle(quality, "Low", key("star_border", "Dicom_Low"));
    setup.mediumQualityToggle = Kit::MenuToggle(quality, "Medium", key("star_half", "Dicom_Medium"));
    setup.highQualityToggle = Kit::MenuToggle(quality, "High", key("star", "Dicom_High"));
    window.Add<DicomUiPresenter>(std::move(setup));
}

} // namespace

Node& AddDicomWindow(Node& parent, Providers& modules) {
    Node& window = parent.AddChild("DICOM window").SetActive(false);
    // The component takes metres, while the layout's width is in units.
    window.Add<DicomWindow>(Width * Theme::MetresPerUnit);
    FileBrowserVR& browser = AddBrowser(window, modules);
    AddControls(window, modules);
    // The browser may have listed its folder before the samples are there, so it is refreshed
    // after they are unpacked. The subscription is tied to the browser, which its lambda captures
    // by reference.
    window
        .Add<Utilities::DicomLocalAndroidProvider>(
            {.archiveFolder = Folders::Share() / "samples", .zipFilePaths = {"Chest-CT", "Head-MR", "Two-Studies"}})
        .Extracted()
        .Subscribe([&browser] { browser.Refresh(); })
        .AddTo(browser.Disposable());
    return window;
}

} // namespace Scenes

// The keys of the `UiPresenter` that act on the body, and the ways in which they lock each other.

#include "anatomy/container/interactive_system_container.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/panels/systems_panel.h"

namespace Presenters {
namespace {

using namespace MenuKeys;
using Database::DatabaseType;
using Database::LocationType;

constexpr float MoveStep = 0.4f, TurnStep = 90, UprightTolerance = 0.01f;
constexpr Seconds OrientationSettleTime = 0.5s, AntModePause = 1.5s;

bool MayChangeAnatomy() {
    return !OsmiraApplicationController::IsRoomClient();
}

void PutAway(const Toggle& toggle, ReactiveProperty<bool>& enabled) {
    if (IsOn(toggle)) enabled.SetValue(false);
    // A click so recent that it has not reached the flag yet.
    Release(toggle);
}

} // namespace

void UiPresenter::BindContainer() {
    Systems::InteractiveSystemContainer& container = Anatomy().InteractiveAnatomyContainer();
    Clicks(_setup.moveUp)
        .SelectValue(MoveStep)
        .Merge(Clicks(_setup.moveDown).SelectValue(-MoveStep))
        .Where([this] { return !Anatomy().AntModeEnabled(); })
        .Subscribe([&container](float step) { container.DoMove(step); })
        .AddTo(Disposable());
    Clicks(_setup.rotateModel).Subscribe([&container] { container.DoRotate(TurnStep); }).AddTo(Disposable());

    Values(_setup.bodyOrientationToggle)
        .Subscribe([this](bool lying) { Anatomy().CmdSetBodyRotation(lying); })
        .AddTo(Disposable());
    const auto lying = Watch(container, [&container] { return container.GetNode().EulerAngles().x; })
                           .Throttle(OrientationSettleTime)
                           .Select([](float pitch) { return std::abs(DeltaAngle(0, pitch)) >= UprightTolerance; });
    Follow(_setup.bodyOrientationToggle, lying).AddTo(Disposable());
}

void UiPresenter::BindLocation() {
    if (!Anatomy().LocationsEnabled()) return Show(_setup.nonLocationButton, false);
    Clicks(_setup.nonLocationButton)
        .Subscribe([this] { Anatomy().CmdSetLocation(LocationType::None); })
        .AddTo(Disposable());
    Anatomy()
        .ReactiveModel()
        .ActiveLocation()
        .Where(&MayChangeAnatomy)
        .Subscribe([this](LocationType location) {
            Show(_setup.nonLocationButton, location != LocationType::None && !IsOn(_setup.microAnatomyToggle));
        })
        .AddTo(Disposable());
}

void UiPresenter::BindMoreTools() {
    Values(_setup.moreToolsToggle).Subscribe([this](bool shown) { ShowMoreTools(shown); }).AddTo(Disposable());
}

void UiPresenter::ShowMoreTools(bool shown) {
    if (_setup.secondaryToolsPanel) _setup.secondaryToolsPanel->SetActive(shown);
    if (const auto systems = SystemsPanel()) systems->GetNode().SetActive(!shown);
}

void UiPresenter::BindItemTools() {
    const auto offerWhileAny = [this](const Key& key, const VR::Models::VrAnatomyModel::ItemSet& items) {
        Watch(Anatomy(), [&items] {
            return !items.empty();
        }).Subscribe([key](bool any) {
              Show(key, any);
          }).AddTo(Disposable());
    };
    offerWhileAny(_setup.resetHighlightedItems, Anatomy().Model()->HighlightedAnatomyItems);
    offerWhileAny(_setup.resetHiddenItems, Anatomy().Model()->HiddenAnatomyItems);
    Clicks(_setup.resetHighlightedItems)
        .Subscribe([this] { Anatomy().CmdResetHighlightedItems(); })
        .AddTo(Disposable());
    Clicks(_setup.resetHiddenItems).Subscribe([this] { Anatomy().CmdResetHiddenItems(); }).AddTo(Disposable());

    Tie(_setup.hideToggle, _reactiveUiModel.HideEnabled()).AddTo(Disposable());
    Tie(_setup.highlightToggle, _reactiveUiModel.HighlightEnabled()).AddTo(Disposable());
    Clicks(_setup.sortItems).Subscribe([this] { Anatomy().CmdSortItems(); }).AddTo(Disposable());
    Clicks(_setup.returnAllButton).Subscribe([this] { Anatomy().CmdReturnAllItems(false); }).AddTo(Disposable());
}

void UiPresenter::SetHideInteractable(bool val) {
    PutAway(_setup.hideToggle, _reactiveUiModel.HideEnabled());
    SetInteractable(_setup.hideToggle, val);
}

void UiPresenter::SetHighlightInteractable(bool val) {
    PutAway(_setup.highlightToggle, _reactiveUiModel.HighlightEnabled());
    SetInteractable(_setup.highlightToggle, val);
}

void UiPresenter::BindAntMode() {
    const auto& antMode = Anatomy().ReactiveModel().AntModeEnabled();
    Values(_setup.antmanToggle).Subscribe([this](bool on) { OnAntModeToggled(on); }).AddTo(Disposable());
    Follow(_setup.antmanToggle, antMode).AddTo(Disposable());
    // A saved scene, or the teacher, can start ant mode without the key.
    antMode.Subscribe([this](bool on) { ShowAntModeKeys(on); }).AddTo(Disposable());
    _reactiveUiModel.MultiChooseTestEnabled()
        .Merge(_reactiveUiModel.PuzzleTestEnabled())
        .Subscribe([this] { UpdateAntModeLock(); })
        .AddTo(Disposable());
}

void UiPresenter::OnAntModeToggled(bool on) {
    _antModePause = Timer(AntModePause).Subscribe([this] {
        _antModePause.Clear();
        UpdateAntModeLock();
    });
    UpdateAntModeLock();
    Release(_setup.searchToggle);
    Release(_setup.saveHandlerToggle);
    if (on) Release(_setup.animationPanelToggle);
    ShowAntModeKeys(on);
    Anatomy().CmdSetAntModeEnabled(on);
}

void UiPresenter::ShowAntModeKeys(bool on) {
    Show(_setup.searchMoveToggle, on && _setup.searchWindow && MayChangeAnatomy());
    SetInteractable(_setup.sortItems, !on);
    SetInteractable(_setup.animationPanelToggle, !on);
}

void UiPresenter::UpdateAntModeLock() {
    SetInteractable(_setup.antmanToggle, !_antModePause && !QuizRunning() && !IsOn(_setup.animationPanelToggle));
}

void UiPresenter::BindDatabases() {
    if (!_setup.maleToggle || !_setup.femaleToggle || !_setup.microAnatomyToggle) return;
    _lastDatabaseType = Anatomy().ActiveDatabaseType();

    Observable<bool> settled;
    Observable<DatabaseType> chosen;
    for (const auto& [toggle, type] :
         {std::pair(_setup.maleToggle, DatabaseType::Male), std::pair(_setup.femaleToggle, DatabaseType::Female),
          std::pair(_setup.microAnatomyToggle, DatabaseType::Microanatomy)}) {
        settled = settled.Merge(Values(toggle));
        chosen = chosen.Merge(InstantValues(toggle).WhereIs(true).SelectValue(type));
    }
    settled
        .Subscribe([this] {
            if (Anatomy().ActiveDatabaseType() != DatabaseType::None) {
                _lastDatabaseType = Anatomy().ActiveDatabaseType();
                Release(_setup.animationPanelToggle);
            }
            if (!IsOn(_setup.maleToggle) && !IsOn(_setup.femaleToggle) && !IsOn(_setup.microAnatomyToggle))
                ShowDatabase(_lastDatabaseType, true);
        })
        .AddTo(Disposable());
    chosen.Where(&MayChangeAnatomy)
        .Subscribe([this](DatabaseType type) {
            if (type == Anatomy().ActiveDatabaseType())
                ShowMoreTools(false);
            else
                Anatomy().CmdToggleDatabaseTypeAsync(type);
            if (_setup.moreToolsToggle) _setup.moreToolsToggle->Mirror(false);
        })
        .AddTo(Disposable());
    Anatomy()
        .ReactiveModel()
        .ActiveDatabaseType()
        .Where(&MayChangeAnatomy)
        .Subscribe([this](DatabaseType type) {
            ShowDatabase(type, false);
            ShowMoreTools(IsOn(_setup.moreToolsToggle));
        })
        .AddTo(Disposable());
}

void UiPresenter::ShowDatabase(DatabaseType type, bool notify) {
    _setup.maleToggle->Mirror(type == DatabaseType::Male, notify);
    _setup.femaleToggle->Mirror(type == DatabaseType::Female, notify);
    _setup.microAnatomyToggle->Mirror(type == DatabaseType::Microanatomy, notify);
}

void UiPresenter::BindSlice() {
    if (!_setup.sliceToggle) return;
    const auto& slicing = Anatomy().ReactiveModel().SliceEnabled();
    Values(_setup.sliceToggle).Subscribe([this](bool on) { Anatomy().CmdSetSliceEnabled(on); }).AddTo(Disposable());
    Follow(_setup.sliceToggle, slicing).AddTo(Disposable());
    slicing
        .Subscribe([this](bool on) {
            SetHideInteractable(!on);
            SetHighlightInteractable(!on);
        })
        .AddTo(Disposable());
}

void UiPresenter::BindSliceLock() {
    const auto& model = Anatomy().ReactiveModel();
    _reactiveUiModel.MultiChooseTestEnabled()
        .Merge(_reactiveUiModel.PuzzleTestEnabled())
        .Merge(model.AntModeEnabled())
        .Merge(model.ActiveLocation().SelectValue(true))
        .Merge(model.ActiveDatabaseType().SelectValue(true))
        .Merge(Values(_setup.animationPanelToggle))
        .Subscribe([this] { UpdateSliceLock(); })
        .AddTo(Disposable());
}

void UiPresenter::UpdateSliceLock() {
    const auto& model = *Anatomy().Model();
    if (model.SliceEnabled && QuizRunning()) Anatomy().SetSliceEnabled(false);
    const bool blocked = QuizRunning() || model.AntModeEnabled || IsOn(_setup.animationPanelToggle);
    const bool nothingShown = Anatomy().LocationsEnabled() && model.ActiveDatabaseType != DatabaseType::Microanatomy &&
                              model.ActiveLocation == LocationType::None;
    SetInteractable(_setup.sliceToggle, !blocked && !nothingShown);
}

} // namespace Presenters

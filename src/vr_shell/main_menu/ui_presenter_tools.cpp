// The keys of the `UiPresenter` that act on the body, and the ways in which they lock each other.

#include "anatomy/container/interactive_system_container.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/reactive/frame_streams.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_ui/menus/panels/systems_panel.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

using namespace MenuKeys;
using Database::DatabaseType;
using Database::LocationType;

constexpr float MoveStep = 0.4f, TurnStep = 90, UprightTolerance = 0.01f;
constexpr Seconds OrientationSettleTime = 0.5s, AntModePause = 1.5s;

// Asked anew for each event. On a room client it is false, which stops three streams below: the
// active location, the choice of a database key and the active database.
bool MayChangeAnatomy() {
    return !OsmiraApplicationController::IsRoomClient();
}

// Call it before the toggle is locked, since a locked toggle keeps its value. The flag is cleared
// first, and the release then covers a toggle whose flag was still off.
void PutToolAway(const Toggle& toggle, ReactiveProperty<bool>& enabled) {
    if (IsOn(toggle)) enabled.SetValue(false);
    // A click so recent that it has not reached the flag yet.
    Release(toggle);
}

} // namespace

void UiPresenter::BindContainer() {
    // The callbacks below keep this reference, so the container has to outlive the subscriptions.
    Systems::InteractiveSystemContainer& container = Anatomy().InteractiveAnatomyContainer();
    // Both keys become one stream of signed steps, +0.4 for up and -0.4 for down, so a single
    // filter blocks them both in ant mode. Turning the model is not filtered.
    Clicks(KeyOf(MenuKey::MoveUp))
        .SelectValue(MoveStep)
        .Merge(Clicks(KeyOf(MenuKey::MoveDown)).SelectValue(-MoveStep))
        .Where([this] { return !Anatomy().AntModeEnabled(); })
        .Subscribe([&container](float step) { container.DoMove(step); })
        .AddTo(Disposable());
    Clicks(KeyOf(MenuKey::RotateModel)).Subscribe([&container] { container.DoRotate(TurnStep); }).AddTo(Disposable());

    Values(ToggleOf(MenuKey::BodyOrientation))
        .Subscribe([this](bool lying) { Anatomy().CmdSetBodyRotation(lying); })
        .AddTo(Disposable());
    // Reads the real pitch, so the key is right however the body came to be turned, and waits for
    // it to settle so that a turn in progress does not flip the key. `DeltaAngle` handles the wrap
    // at 360: a pitch of 359.995 is 0.005 away from 0, below the tolerance, and counts as upright,
    // while 90 counts as lying.
    const auto lying = Watch(container, [&container] { return container.GetNode().EulerAngles().x; })
                           .Throttle(OrientationSettleTime)
                           .Select([](float pitch) { return std::abs(DeltaAngle(0, pitch)) >= UprightTolerance; });
    Follow(ToggleOf(MenuKey::BodyOrientation), lying).AddTo(Disposable());
}

void UiPresenter::BindLocation() {
    Clicks(KeyOf(MenuKey::NonLocation))
        .Subscribe([this] { Anatomy().CmdSetLocation(LocationType::None); })
        .AddTo(Disposable());
    // Without locations there is nothing to leave, so the key is hidden for good and the model is
    // not followed.
    if (!Anatomy().LocationsEnabled()) return Show(KeyOf(MenuKey::NonLocation), false);
    Anatomy()
        .ReactiveModel()
        .ActiveLocation()
        .Where(&MayChangeAnatomy)
        .Subscribe([this](LocationType location) {
            // Offered only while a location is chosen, and not in microanatomy. It is worked out
            // when the location changes; switching the `MicroAnatomy` key does not by itself run
            // this.
            Show(KeyOf(MenuKey::NonLocation), location != LocationType::None && !IsOn(ToggleOf(MenuKey::MicroAnatomy)));
        })
        .AddTo(Disposable());
}

void UiPresenter::BindMoreTools() {
    Values(ToggleOf(MenuKey::MoreTools)).Subscribe([this](bool shown) { ShowMoreTools(shown); }).AddTo(Disposable());
}

// The two panels take turns: showing the tools hides the systems, and the reverse. Either may be
// absent from the scene.
void UiPresenter::ShowMoreTools(bool shown) {
    if (_setup.secondaryToolsPanel) _setup.secondaryToolsPanel->SetActive(shown);
    if (const auto systems = SystemsPanel()) systems->GetNode().SetActive(!shown);
}

void UiPresenter::BindItemTools() {
    // A locked student's request would be refused, so the key is not offered meanwhile.
    const auto offerWhileAny = [this](const Key& key, const VR::Models::VrAnatomyModel::ItemSet& items) {
        // The set is captured by reference so that the watch sees items come and go; a copy would
        // stay as it was at binding. The sets belong to the model and must outlive the watch.
        Watch(Anatomy(), [this, &items] {
            return !items.empty() && !LockedOut();
        }).Subscribe([key](bool offered) {
              Show(key, offered);
          }).AddTo(Disposable());
    };
    offerWhileAny(KeyOf(MenuKey::ResetHighlightedItems), Anatomy().Model()->HighlightedAnatomyItems);
    offerWhileAny(KeyOf(MenuKey::ResetHiddenItems), Anatomy().Model()->HiddenAnatomyItems);
    Clicks(KeyOf(MenuKey::ResetHighlightedItems))
        .Subscribe([this] { Anatomy().CmdResetHighlightedItems(); })
        .AddTo(Disposable());
    Clicks(KeyOf(MenuKey::ResetHiddenItems)).Subscribe([this] { Anatomy().CmdResetHiddenItems(); }).AddTo(Disposable());

    Tie(ToggleOf(MenuKey::Hide), _reactiveUiModel.HideEnabled()).AddTo(Disposable());
    Tie(ToggleOf(MenuKey::Highlight), _reactiveUiModel.HighlightEnabled()).AddTo(Disposable());
    Clicks(KeyOf(MenuKey::SortItems)).Subscribe([this] { Anatomy().CmdSortItems(); }).AddTo(Disposable());
    Clicks(KeyOf(MenuKey::ReturnAll)).Subscribe([this] { Anatomy().CmdReturnAllItems(false); }).AddTo(Disposable());
}

void UiPresenter::SetHideInteractable(bool val) {
    // Runs for both values of `val`, so unlocking the key also leaves the tool off. It must
    // precede the lock, which would otherwise hold the toggle on.
    PutToolAway(ToggleOf(MenuKey::Hide), _reactiveUiModel.HideEnabled());
    SetInteractable(ToggleOf(MenuKey::Hide), val);
}

void UiPresenter::SetHighlightInteractable(bool val) {
    PutToolAway(ToggleOf(MenuKey::Highlight), _reactiveUiModel.HighlightEnabled());
    SetInteractable(ToggleOf(MenuKey::Highlight), val);
}

void UiPresenter::BindAntMode() {
    const auto& antMode = Anatomy().ReactiveModel().AntModeEnabled();
    Values(ToggleOf(MenuKey::Antman)).Subscribe([this](bool on) { OnAntModeToggled(on); }).AddTo(Disposable());
    // The key follows the model, so it ends up showing the mode that really holds and not merely
    // the one asked for.
    Follow(ToggleOf(MenuKey::Antman), antMode).AddTo(Disposable());
    // A saved scene, or the teacher, can start ant mode without the key.
    antMode.Subscribe([this](bool on) { ShowAntModeKeys(on); }).AddTo(Disposable());
}

void UiPresenter::OnAntModeToggled(bool on) {
    // Assigning to the serial disposable drops the timer before it, so the pause counts from the
    // latest change. With changes at 0 s and 1 s, `Settling` ends at 2.5 s, not at 1.5 s.
    _antModePause = Timer(AntModePause).Subscribe([this] {
        _antModePause.Clear();
        SetState(MenuState::Settling, false);
    });
    SetState(MenuState::Settling, true);
    // Has to come before `ShowAntModeKeys`, which sets the state that locks these toggles.
    PutAway(MenuState::AntMode);
    // Done at once, without waiting for the model. When the model reports the change,
    // `BindAntMode` calls it again, so it must be harmless to repeat.
    ShowAntModeKeys(on);
    Anatomy().CmdSetAntModeEnabled(on);
}

void UiPresenter::ShowAntModeKeys(bool on) {
    SetState(MenuState::AntMode, on);
    Show(KeyOf(MenuKey::SearchMove), on && Offered(MenuKey::SearchMove));
}

void UiPresenter::BindDatabases() {
    // `ShowDatabase` uses the three toggles without a check, so all of them must exist before
    // anything here is bound.
    if (!ToggleOf(MenuKey::Male) || !ToggleOf(MenuKey::Female) || !ToggleOf(MenuKey::MicroAnatomy)) return;
    _lastDatabaseType = Anatomy().ActiveDatabaseType();

    Observable<bool> settled;
    Observable<DatabaseType> chosen;
    for (const auto& [toggle, type] : {std::pair(ToggleOf(MenuKey::Male), DatabaseType::Male),
                                       std::pair(ToggleOf(MenuKey::Female), DatabaseType::Female),
                                       std::pair(ToggleOf(MenuKey::MicroAnatomy), DatabaseType::Microanatomy)}) {
        // `settled` hears each key going on or off and only checks the outcome, while `chosen`
        // hears a key going on, through the instant stream, and carries its database type.
        settled = settled.Merge(Values(toggle));
        chosen = chosen.Merge(InstantValues(toggle).WhereIs(true).SelectValue(type));
    }
    settled
        .Subscribe([this] {
            // `None` is not remembered, so the last real database stays available as the one to
            // fall back on.
            if (Anatomy().ActiveDatabaseType() != DatabaseType::None) {
                _lastDatabaseType = Anatomy().ActiveDatabaseType();
                Release(ToggleOf(MenuKey::AnimationPanel));
            }
            // One of the three keys should stay on. Pressing `Male` while it is already on leaves
            // all three off, so the last type is put back, this time with notification.
            if (!IsOn(ToggleOf(MenuKey::Male)) && !IsOn(ToggleOf(MenuKey::Female)) &&
                !IsOn(ToggleOf(MenuKey::MicroAnatomy)))
                ShowDatabase(_lastDatabaseType, true);
        })
        .AddTo(Disposable());
    chosen.Where(&MayChangeAnatomy)
        .Subscribe([this](DatabaseType type) {
            // The database is already there, so nothing is loaded; choosing it again just brings
            // the systems panel back in place of the extra tools.
            if (type == Anatomy().ActiveDatabaseType())
                ShowMoreTools(false);
            else
                Anatomy().CmdToggleDatabaseTypeAsync(type);
            if (ToggleOf(MenuKey::MoreTools)) ToggleOf(MenuKey::MoreTools)->Mirror(false);
        })
        .AddTo(Disposable());
    Anatomy()
        .ReactiveModel()
        .ActiveDatabaseType()
        .Where(&MayChangeAnatomy)
        .Subscribe([this](DatabaseType type) {
            // No notification here: the keys only mirror a change that the model has already made,
            // and must not request it again.
            ShowDatabase(type, false);
            ShowMoreTools(IsOn(ToggleOf(MenuKey::MoreTools)));
        })
        .AddTo(Disposable());
}

// At most one key ends up on; a type that is none of the three, such as `None`, switches them all
// off.
void UiPresenter::ShowDatabase(DatabaseType type, bool notify) {
    ToggleOf(MenuKey::Male)->Mirror(type == DatabaseType::Male, notify);
    ToggleOf(MenuKey::Female)->Mirror(type == DatabaseType::Female, notify);
    ToggleOf(MenuKey::MicroAnatomy)->Mirror(type == DatabaseType::Microanatomy, notify);
}

void UiPresenter::BindSlice() {
    if (!ToggleOf(MenuKey::Slice)) return;
    const auto& slicing = Anatomy().ReactiveModel().SliceEnabled();
    Values(ToggleOf(MenuKey::Slice))
        .Subscribe([this](bool on) { Anatomy().CmdSetSliceEnabled(on); })
        .AddTo(Disposable());
    Follow(ToggleOf(MenuKey::Slice), slicing).AddTo(Disposable());
    // Tied to the model and not to the key, so a cut that a starting quiz removes also unlocks the
    // two tools. While the cut is on they are off and locked; afterwards they can be used but
    // remain off.
    slicing
        .Subscribe([this](bool on) {
            SetHideInteractable(!on);
            SetHighlightInteractable(!on);
        })
        .AddTo(Disposable());
}

void UiPresenter::BindSliceLock() {
    const auto& model = Anatomy().ReactiveModel();
    // The two streams differ in type, so each is reduced to a plain signal before merging. The
    // value is ignored and both facts are read fresh from the model.
    model.ActiveLocation()
        .SelectValue(true)
        .Merge(model.ActiveDatabaseType().SelectValue(true))
        .Subscribe([this] {
            const auto& shown = *Anatomy().Model();
            // With locations enabled, `Male` and no location sets the state; choosing a location
            // or going to microanatomy lifts it. Where locations are disabled it is not set at
            // all.
            SetState(MenuState::NoRegion, Anatomy().LocationsEnabled() &&
                                              shown.ActiveDatabaseType != DatabaseType::Microanatomy &&
                                              shown.ActiveLocation == LocationType::None);
        })
        .AddTo(Disposable());
}

} // namespace Presenters

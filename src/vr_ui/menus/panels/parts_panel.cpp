/*
 * Keeps the figure of locations and the location button in step with the anatomy's model, and
 * sends the user's choices back as commands. `StartAsync` wires the markers and the button, waits
 * for the anatomy and then subscribes to the body type and the location. A choice goes out through
 * `CmdSetLocation`, and the panel rearranges itself only when the model reports the new location.
 * The backdrop depends on both values, so both handlers end in `UpdateBackdrop`.
 */
#include "vr_ui/menus/panels/parts_panel.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/tasks/waits.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_ui/menus/entries/interactive_location_type_ui_component.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::UI {
namespace {

using Database::DatabaseType;
using Database::LocationType;

constexpr Seconds InitializeTimeout = 5s;

} // namespace

void PartsPanel::OnCreate() {
    // If either figure is missing, both are looked up by name, which also replaces one that was
    // set. The later methods use both without a check.
    if (!_setup.maleParts || !_setup.femaleParts) {
        _setup.maleParts = GetNode().FindChild("Male");
        _setup.femaleParts = GetNode().FindChild("Female");
    }
    // `None` matches neither figure, so both stay hidden until a body type is reported.
    OnDatabaseTypeChanged(DatabaseType::None);
}

Task<> PartsPanel::StartAsync() {
    const auto anatomy = _setup.anatomyPresenter;
    if (!anatomy->LocationsEnabled()) {
        GetNode().SetActive(false);
        LocationButton()->SetActive(false);
        co_return;
    }
    for (const auto& marker : AllMarkers()) SetupAreaToggle(*marker);
    if (OsmiraApplicationController::IsRoomClient()) LocationButton()->SetActive(false);
    LocationButton()
        ->OnClickAsObservable()
        .Subscribe([anatomy] { anatomy->CmdSetLocation(LocationType::None); })
        .AddTo(Disposable());

    CancellationSource timeout;
    timeout.CancelAfter(InitializeTimeout);
    // The timeout also satisfies the condition, so the wait ends normally either way, and the next
    // line tells the cases apart by asking the anatomy again.
    co_await WaitUntil([&] { return anatomy->Initialized() || timeout.IsCancellationRequested(); });
    if (!anatomy->Initialized()) co_return Log::Error("The parts panel gave up waiting for the anatomy");

    const auto& model = anatomy->ReactiveModel();
    model.ActiveDatabaseType()
        .Subscribe([this](DatabaseType type) { OnDatabaseTypeChanged(type); })
        .AddTo(Disposable());
    model.ActiveLocation()
        .Subscribe([this](LocationType location) { OnActiveLocationChanged(location); })
        .AddTo(Disposable());
}

void PartsPanel::SetupAreaToggle(InteractiveLocationTypeUiComponent& toggle) {
    // Only switching on counts, so releasing a marker sends nothing; clearing the location is the
    // location button's task. Whether this is a room client is asked at each change and not once
    // at set-up.
    toggle.OnValueChangedAsObservable()
        .Where([](bool on) { return on && !OsmiraApplicationController::IsRoomClient(); })
        .Subscribe([this, location = toggle.LocationType()] { _setup.anatomyPresenter->CmdSetLocation(location); })
        .AddTo(Disposable());
}

void PartsPanel::OnDatabaseTypeChanged(DatabaseType databaseType) {
    _setup.maleParts->SetActive(databaseType == DatabaseType::Male);
    _setup.femaleParts->SetActive(databaseType == DatabaseType::Female);
    UpdateBackdrop();
}

void PartsPanel::OnActiveLocationChanged(LocationType locationType) {
    _location = locationType;
    const bool choosing = locationType == LocationType::None;
    // The markers of both figures are set, not only those of the one shown, so a later change of
    // body finds them right.
    for (const auto& marker : AllMarkers()) {
        marker->SetClicked(marker->LocationType() == locationType, false, true);
        marker->SetActive(choosing);
    }
    // The button clears the location, so it shows only while one is chosen, in turn with the
    // markers.
    LocationButton()->SetActive(!choosing && !OsmiraApplicationController::IsRoomClient());
    if (choosing) GetNode().SetActive(true);
    UpdateBackdrop();
}

PartsPanel::Markers PartsPanel::AllMarkers() const {
    Markers all = _setup.maleLocationUiComponents;
    std::ranges::copy(_setup.femaleLocationUiComponents, std::back_inserter(all));
    return all;
}

void PartsPanel::UpdateBackdrop() {
    const bool hasFigure = _setup.maleParts->IsActiveSelf() || _setup.femaleParts->IsActiveSelf();
    // `_location` holds the last one reported, so a change of body while a location is chosen does
    // not bring the backdrop up.
    if (_setup.backdrop) _setup.backdrop->SetActive(hasFigure && _location == LocationType::None);
}

} // namespace Views::UI

/*
 * Binds one system's entry on the hand menu to the anatomy model in both directions. Presses
 * become commands to the anatomy presenter, and the model's changes come back to the entry's
 * toggles. Changes of the system, database, region, painting or puzzle state lead to `Refresh`,
 * which works out from the current state what shows. The subscriptions belong to the binding and
 * capture `this`, so they end with it.
 */
#include "vr_shell/main_menu/system_entry_binding.h"

#include "anatomy/model/reactive_ui_model.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "vr_shell/main_menu/menu_keys.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"

using namespace Engine;

namespace Presenters {
namespace {

using namespace MenuKeys;
using Database::DatabaseType;
using Database::LocationType;

constexpr int LastSubpartStep = int(SubpartOrder.size()) - 1;

// The index in `SubpartOrder`, so SP0 is step 2. A type that is not listed gives the array's size,
// one past `LastSubpartStep`.
int SubpartStep(Database::SubpartType type) {
    return int(std::ranges::find(SubpartOrder, type) - SubpartOrder.begin());
}

} // namespace

SystemEntryBinding::SystemEntryBinding(Views::UI::InteractiveSystemUiComponent& entry, AnatomyPresenter& anatomy,
                                       VR::Models::ReactiveUiModel& ui)
    : _entry(entry), _anatomy(anatomy), _ui(ui), _system(entry.SystemType()) {
    const auto& model = anatomy.ReactiveModel();
    // `at` throws for an unknown system, so the model must exist before the binding is made.
    const auto& system = model.AnatomySystemModels().at(_system);

    ui.PuzzleTestEnabled().Subscribe([this](bool runs) { _entry->SetInteractable(!runs); }).AddTo(Disposable());
    Values(_entry).Subscribe([this](bool on) { OnToggled(on); }).AddTo(Disposable());
    // Followed without `notify`, so a change that came from the model is not sent back to it as a
    // command.
    Follow(_entry, system.Active()).AddTo(Disposable());
    if (anatomy.LocationsEnabled())
        model.ActiveLocation().Subscribe([this](LocationType where) { OnLocationChanged(where); }).AddTo(Disposable());
    BindLevels();
    BindEffects();

    // The values are dropped, since `Refresh` reads everything afresh; a new condition in it needs
    // its source merged here too.
    system.Active()
        .SelectUnit()
        .Merge(system.CurrentStructureLevel().SelectUnit())
        .Merge(model.ActiveDatabaseType().SelectUnit())
        .Merge(model.ActiveLocation().SelectUnit())
        .Merge(model.ActiveSubpartType().SelectUnit())
        .Merge(ui.PuzzleTestEnabled().SelectUnit())
        .Subscribe([this] { Refresh(); })
        .AddTo(Disposable());
}

void SystemEntryBinding::BindLevels() {
    Clicks(_entry->LevelPlus())
        .Subscribe([this] {
            // Both calls are made on each press; `StepSubparts` returns at once for all but the
            // male skeleton.
            _anatomy->AddLevel(_system);
            StepSubparts(+1);
        })
        .AddTo(Disposable());
    Clicks(_entry->LevelMinus())
        .Subscribe([this] {
            _anatomy->SubLevel(_system);
            StepSubparts(-1);
        })
        .AddTo(Disposable());
}

void SystemEntryBinding::BindEffects() {
    const auto& system = _anatomy->ReactiveModel().AnatomySystemModels().at(_system);
    const Toggle fade = _entry->Fade(), highlight = _entry->Highlight();
    Values(fade).Subscribe([this](bool on) { _anatomy->CmdSetFaded(_system, on); }).AddTo(Disposable());
    Follow(fade, system.Faded()).AddTo(Disposable());
    Values(highlight).Subscribe([this](bool on) { _anatomy->CmdSetHighlighted(_system, on); }).AddTo(Disposable());
    Follow(highlight, system.Highlighted()).AddTo(Disposable());

    // An effect's toggle shows while the system is active and that effect's tool is on, so both
    // can show together. `system` is captured by reference and has to outlive the subscription.
    system.Active()
        .Merge(_ui->HideEnabled())
        .Merge(_ui->HighlightEnabled())
        .Subscribe([this, &system, fade, highlight] {
            const bool fading = system.Active().Value() && _ui->HideEnabled().Value();
            const bool highlighting = system.Active().Value() && _ui->HighlightEnabled().Value();
            // The parent serves both toggles, so it stays while either effect is offered;
            // whichever toggle exists leads to it.
            if (const Toggle& either = fade ? fade : highlight)
                either->OuterNode().Parent()->SetActive(fading || highlighting);
            Show(fade, fading);
            Show(highlight, highlighting);
        })
        .AddTo(Disposable());
}

// Without a region the press is refused: the entry is released as if clicked, and that second
// change arrives here with `on` false and takes the other branch.
void SystemEntryBinding::OnToggled(bool on) {
    if (on && NeedsLocation() && _anatomy->ActiveLocation() == LocationType::None) {
        Release(_entry);
        MenuPlayer::Advise("label_nolocation");
    } else {
        _anatomy->CmdSetSystemActiveAsync(_system, on);
    }
}

void SystemEntryBinding::OnLocationChanged(LocationType location) {
    MenuPlayer::DropHeldItems();
    // `IsOffered` reads the anatomy's active region, not `location`. Entries that need no region
    // keep their state.
    if (NeedsLocation() && (location == LocationType::None || !IsOffered())) _entry->Mirror(false);
}

void SystemEntryBinding::StepSubparts(int step) {
    if (!PaintsSubparts()) return;
    // The clamp stops at both ends instead of wrapping: from SP0, step 2, plus gives 3, which is
    // SP2, and a further plus stays at 3.
    const int next = std::clamp(SubpartStep(_anatomy->ActiveSubpartType()) + step, 0, LastSubpartStep);
    _anatomy->CmdSetSubpartType(SubpartOrder[next]);
}

void SystemEntryBinding::Refresh() {
    // With no database there is nothing to look the system up in, so the entry stays as it was.
    if (_anatomy->ActiveDatabaseType() == DatabaseType::None) return;
    _entry->SetActive(IsOffered());

    const auto& state = *_anatomy->GetSystemModel(_system);
    const auto* record = _anatomy->GetSystemData(_system, _anatomy->ActiveDatabaseType());
    const bool layered = record && Database::AnatomyDatabaseHelpers::IsLevelable(*record);
    _entry->LevelPanel()->SetActive(state.Active && (layered || PaintsSubparts()));

    // During a puzzle the level keys keep their state, though the visibility set above still
    // follows the model.
    if (_ui->PuzzleTestEnabled().Value()) return;
    // Painting takes precedence over layers. For layers, with a maximum of 5, a current level of 1
    // gives 5 and a level of 5 gives 1, so the shown number falls as the model's rises.
    if (PaintsSubparts())
        _entry->UpdateLevelButtons(SubpartStep(_anatomy->ActiveSubpartType()), 0, LastSubpartStep);
    else if (record) // The keys count the layers that show, and the model those that are peeled away.
        _entry->UpdateLevelButtons(record->MaxStructureLevel - state.CurrentStructureLevel + 1, 1,
                                   record->MaxStructureLevel);
}

bool SystemEntryBinding::NeedsLocation() const {
    return _anatomy->LocationsEnabled() && !_entry->IsSenzoric();
}

bool SystemEntryBinding::IsOffered() const {
    const DatabaseType database = _anatomy->ActiveDatabaseType();
    const LocationType location = _anatomy->ActiveLocation();
    // The database must list the system at all. Then availability in the whole body counts if no
    // region is chosen or the entry ignores regions; otherwise the active gender must have the
    // system in that region.
    if (std::ranges::count(Database::AnatomyDatabaseHelpers::GetSystemTypes(database), _system) == 0) return false;
    if (location == LocationType::None || _entry->IsSenzoric()) return _anatomy->IsSystemAvailable(_system, database);
    return _anatomy->ActiveGenderHasLocation(_system, location);
}

bool SystemEntryBinding::PaintsSubparts() const {
    return _system == Database::SystemType::Skeletal && _anatomy->ActiveDatabaseType() == DatabaseType::Male;
}

} // namespace Presenters

/*
 * Keeps the rows of the systems panel in step with the modules and carries taps back to them. Bind
 * stores the presenter and subscribes to the controls; from then on OnFrame copies the modules'
 * state into the rows. State is read through the presenter's Reading() and changed through its
 * Acting(). The count of switches on their way links the two directions: SwitchSystem raises and
 * lowers it, and OnFrame locks the toggles by it.
 */
#include "scenes/mobile/system_rows_binding.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/rect_transform.h"
#include "mobile/modules/mobile_module_interfaces.h"
using namespace Engine;

namespace Scenes {
namespace {

using Database::DatabaseType;
using Database::SubpartType;
using Database::SystemType;
using Mobile::Presenters::BindStep;
using Mobile::Presenters::MobileUiPresenter;

/// The order in which plus shows the painted regions of the bones.
constexpr SubpartType SubpartSteps[] = {SubpartType::None, SubpartType::SP1, SubpartType::SP0, SubpartType::SP2};

// OnFrame calls this for every row, so the node is touched only when its state differs.
void SetActive(Node& node, bool active) {
    if (node.IsActiveSelf() != active) node.SetActive(active);
}

} // namespace

void SystemRowsBinding::Bind(BindStep step, MobileUiPresenter& presenter) {
    // The presenter is stored only in this step, and until then OnFrame returns at once.
    if (step != BindStep::SystemToggles) return;
    _presenter = presenter;
    for (const auto& row : presenter.Template().systems.multisystems) {
        const SystemType system = row.system;
        // The system is captured by value, because the handler outlives the loop's row.
        row.toggle->ValueChanged().Subscribe([this, system](bool on) { SwitchSystem(system, on); }).AddTo(Disposable());
        if (system != SystemType::Skeletal) continue;
        row.levelPlus->Clicked().Subscribe([this] { StepSubparts(1); }).AddTo(Disposable());
        row.levelMinus->Clicked().Subscribe([this] { StepSubparts(-1); }).AddTo(Disposable());
    }
}

// Each database is asked once and its answer kept, since OnFrame needs it every frame. The
// returned reference stays valid when another database is added, as a std::map does not move its
// elements.
const std::set<SystemType>& SystemRowsBinding::Offered(DatabaseType database) {
    const auto found = _offered.find(database);
    if (found != _offered.end()) return found->second;
    std::set<SystemType>& offered = _offered[database];
    if (const auto records = _presenter->Reading().GetModule<::Modules::IAnatomyDatabaseModule>())
        for (const Database::AnatomySystem* system : records->GetAvailableSystems(database)) offered.insert(system->Id);
    return offered;
}

void SystemRowsBinding::OnFrame() {
    if (!_presenter) return;
    auto& reading = _presenter->Reading();
    const auto systems = reading.GetModule<::Modules::ISystemsModule>();
    const auto subparts = reading.GetModule<::Modules::ISubpartTypeModule>();
    if (!systems) return;
    const DatabaseType database = systems->ActiveDatabaseType();
    const auto& offered = Offered(database);
    // The regions are painted on the male skeleton only.
    const bool regions = database == DatabaseType::Male && systems->ActiveSystems().contains(SystemType::Skeletal);
    // Leaving the male skeleton clears the painted region. The test for None keeps this from being
    // sent again on every frame.
    if (!regions && subparts && subparts->ActiveSubpartType() != SubpartType::None)
        _presenter->Acting().GetModule<::Modules::ISubpartTypeModule>()->SetSubpartType(SubpartType::None);
    // The position in the steps decides which signs work: at None minus is locked, at SP2, the
    // last, plus is locked, and between them both are free.
    const auto step = std::ranges::find(SubpartSteps, subparts ? subparts->ActiveSubpartType() : SubpartType::None);
    for (const auto& row : _presenter->Template().systems.multisystems) {
        SetActive(*row.node, offered.contains(row.system));
        const bool on = systems->ActiveSystems().contains(row.system);
        // Set without notice: otherwise a change read from the module would come back through
        // ValueChanged as a new request to SwitchSystem.
        if (row.toggle->IsOn() != on) row.toggle->SetIsOn(on, Ui::Notify::No);
        // One switch on its way locks all the rows, not just its own.
        row.toggle->SetInteractable(_pending == 0);
        const bool signs = row.system == SystemType::Skeletal && regions;
        SetActive(row.minusSign->GetNode(), signs);
        SetActive(row.plusSign->GetNode(), signs);
        row.levelMinus->SetInteractable(signs && step != std::begin(SubpartSteps));
        row.levelPlus->SetInteractable(signs && step + 1 < std::end(SubpartSteps));
    }
}

Task<> SystemRowsBinding::SwitchSystem(SystemType system, bool on) {
    ++_pending;
    try {
        // A failure is caught here so that the count below still goes down; otherwise every toggle
        // would stay locked.
        co_await _presenter->Acting().GetModule<::Modules::ISystemsModule>()->SetSystemActiveAsync(system, on);
    } catch (const std::exception& error) {
        // The rows show what is true again, and are free.
        Log::Error("{} could not be switched {}: {}", Database::ToString(system), on ? "on" : "off", error.what());
    }
    --_pending;
}

void SystemRowsBinding::StepSubparts(int step) {
    const auto subparts = _presenter->Acting().GetModule<::Modules::ISubpartTypeModule>();
    const auto at = std::ranges::find(SubpartSteps, subparts->ActiveSubpartType());
    // Signed, so that a step below the first is seen as negative: None with -1 gives -1 and SP2
    // with 1 gives 4, and both are ignored, while None with 1 gives SP1.
    const std::ptrdiff_t index = std::distance(std::begin(SubpartSteps), at) + step;
    if (index < 0 || index >= std::ssize(SubpartSteps)) return;
    subparts->SetSubpartType(SubpartSteps[index]);
}

} // namespace Scenes

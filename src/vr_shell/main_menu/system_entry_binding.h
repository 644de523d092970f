#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/disposable_class.h"

// clang-format off
namespace Views::UI { class InteractiveSystemUiComponent; }
namespace VR::Models { class ReactiveUiModel; }
// clang-format on

namespace Presenters {

/// The order in which the male skeleton's plus key steps through the ways of painting bones.
inline constexpr std::array SubpartOrder{Database::SubpartType::None, Database::SubpartType::SP1,
                                         Database::SubpartType::SP0, Database::SubpartType::SP2};

/// Keeps one system's entry on the hand menu and that system in step. The `UiPresenter` owns one for each entry.
class SystemEntryBinding final : public DisposableClass {
public:
    /// The anatomy must have a model of the entry's system.
    SystemEntryBinding(Views::UI::InteractiveSystemUiComponent& entry, AnatomyPresenter& anatomy,
                       VR::Models::ReactiveUiModel& ui);

private:
    void BindLevels();
    void BindEffects();
    void OnToggled(bool on);
    void OnLocationChanged(Database::LocationType location);
    void StepSubparts(int step);
    /// Whether the entry and its level keys show, and which of those can be pressed.
    void Refresh();

    bool NeedsLocation() const;
    bool IsOffered() const;
    bool PaintsSubparts() const;

    Engine::Ref<Views::UI::InteractiveSystemUiComponent> _entry;
    Engine::Ref<AnatomyPresenter> _anatomy;
    Engine::Ref<VR::Models::ReactiveUiModel> _ui;
    Database::SystemType _system;
};

} // namespace Presenters

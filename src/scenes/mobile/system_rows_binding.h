#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/engine.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"

namespace Scenes {

/// Switches the systems from their rows of the systems panel: a row shows for each system of the shown database, its
/// switch follows the modules, read each frame, and stays locked while a switch is on its way. The skeleton's row
/// steps the painted regions of the bones with its signs. It sits on the interface's root beside the presenter.
class SystemRowsBinding final : public Engine::Component, public Mobile::Presenters::IMobileUiBinding {
public:
    void Bind(Mobile::Presenters::BindStep step, Mobile::Presenters::MobileUiPresenter& presenter) override;
    /// Whether a switch is on its way.
    bool IsChanging() const { return _pending > 0; }

private:
    void OnFrame() override;
    Engine::Task<> SwitchSystem(Database::SystemType system, bool on);
    void StepSubparts(int step);
    const std::set<Database::SystemType>& Offered(Database::DatabaseType database);

    Engine::Ref<Mobile::Presenters::MobileUiPresenter> _presenter;
    std::map<Database::DatabaseType, std::set<Database::SystemType>> _offered;
    int _pending = 0;
};

} // namespace Scenes

#include "vr_ui/menus/panels/tools_panel.h"

#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;

namespace Views::UI {

void ToolsPanel::OnFirstFrame() {
    if (!_setup.moreToolsToggle) return;
    // The state, and not the value: something else may have released the toggle quietly in the meantime.
    _setup.moreToolsToggle->OnValueChangedAsObservable()
        .Subscribe([this] { _setup.secondaryToolsPanel->SetActive(_setup.moreToolsToggle->IsOn()); })
        .AddTo(Disposable());
}

} // namespace Views::UI

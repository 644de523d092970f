#include "scenes/mobile/mobile_tools_binding.h"
#include "scenes/mobile/mobile_ui_templates.h"
#include "scenes/mobile/system_rows_binding.h"

using namespace Engine;

namespace Scenes {

// Each concern of the interface adds its binding here, one line each; the presenter calls them in its order.
void AddMobileUiBindings(Node& root, const Mobile::Presenters::MobileUiTemplate& /*ui*/,
                         Mobile::Presenters::UiMode /*mode*/) {
    root.Add<SystemRowsBinding>();
    root.Add<MobileToolsBinding>();
}

} // namespace Scenes

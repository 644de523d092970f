#include "mobile_ui/presenters/system_toggles_binding.h"
#include "scenes/mobile/mobile_tools_binding.h"
#include "scenes/mobile/mobile_ui_templates.h"
#include "scenes/mobile/room_screens.h"
#include "scenes/mobile/screen_kit.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {

// Each concern of the interface adds its binding here, one line each; the presenter calls them in its order.
void AddMobileUiBindings(Node& root, const Mobile::Presenters::MobileUiTemplate& ui, Mobile::Presenters::UiMode mode) {
    // A system without levels shows a mark where its plus would be.
    root.Add<Mobile::Presenters::SystemTogglesBinding>({.toggleOnButton = Theme::AccentDeep,
                                                        .toggleOffButton = ScreenKit::KeyFace,
                                                        .overwriteImage = Icon("check"),
                                                        .signSize = {36, 56},
                                                        .spacing = 4,
                                                        .backgroundImageColor = ScreenKit::KeyFace,
                                                        .signImageColor = Theme::Text});
    root.Add<MobileToolsBinding>();
    AddRoomScreens(root, ui, mode);
}

} // namespace Scenes

#pragma once

#include "engine/scene/scene.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"

namespace Scenes {

/// The phone's interface, in portrait: a header, the systems panel at the right, the item's panel rising from the
/// bottom above a bar of tools, and the settings from the left. Its root carries the presenter.
Engine::Node& BuildPhoneUi(Engine::Scene& scene);
/// The tablet's, in landscape: the item's panel slides in from the left, the tools stand in a bar at the bottom.
Engine::Node& BuildTabletUi(Engine::Scene& scene);

/// Hangs each concern's binding on a freshly built interface, beside its presenter.
void AddMobileUiBindings(Engine::Node& root, const Mobile::Presenters::MobileUiTemplate& ui,
                         Mobile::Presenters::UiMode mode);

} // namespace Scenes

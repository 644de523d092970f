#pragma once

#include "engine/scene/node.h"

// clang-format off
class ObjectDatabase;
namespace Modules { class NetworkModuleProviderFactory; }
// clang-format on

namespace Scenes {

/// What makes, shows and cuts the volumes of a scene.
Modules::NetworkModuleProviderFactory& AddDicomModules(Engine::Node& node, ObjectDatabase& objects);

/// The file browser over the control panel, closed. Opening it first unpacks the sample scans.
Engine::Node& AddDicomWindow(Engine::Node& parent, Modules::NetworkModuleProviderFactory& modules);

/// Both of them; gives the window, for the hand menu to switch.
Engine::Node& AddDicomViewer(Engine::Scene& scene, ObjectDatabase& objects);

} // namespace Scenes

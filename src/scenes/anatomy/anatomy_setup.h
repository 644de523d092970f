#pragma once

#include "foundation/application/scene_singleton_references.h"

namespace Scenes {

/// The body, standing on the floor at the origin and facing +z, with all that it takes to show and handle it: the
/// anatomy and interaction presenters, which it names in `references`, the object database, the system container, the
/// slicing tool and ant mode. It starts as the male skeleton.
Presenters::AnatomyPresenter& AddAnatomy(Engine::Scene& scene, SceneSingletonReferences::Setup& references);

} // namespace Scenes

#pragma once

#include "engine/scene/node.h"

namespace Scenes {

/// The handler that asks a returning user to rate the application, with its three answers, which it shows in the
/// modal panel. Rate opens the project's page, where a phone would open its store.
void AddAppRatingRequest(Engine::Scene& scene);

} // namespace Scenes

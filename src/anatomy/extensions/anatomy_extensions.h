#pragma once

#include "engine/scene/node.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/waits.h"

namespace Presenters {
class AnatomyPresenter;
class PlayerHandler;
} // namespace Presenters
namespace Views {
class IGrabable;
}

/// Small things that several parts of the application do.
namespace AnatomyExtensions {

// A presenter that dies meanwhile never gets there, so these two then wait until they are cancelled or dropped.
Engine::Wait WaitForModelLoaded(Engine::Ref<Presenters::AnatomyPresenter> presenter,
                                Engine::CancellationToken token = {});
Engine::Wait WaitForInitialized(Engine::Ref<Presenters::AnatomyPresenter> presenter,
                                Engine::CancellationToken token = {});

/// Every hand of the player that holds the item lets go of it.
void CmdDropItem(const Presenters::PlayerHandler& player, const Engine::Ref<Views::IGrabable>& item);

/// "/Root/Leaf".
std::string GetPath(const Engine::Component& component);
/// Letters and digits. Not for secrets.
std::string RandomString(std::size_t length);

} // namespace AnatomyExtensions

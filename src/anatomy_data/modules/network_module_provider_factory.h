#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "engine/net/session.h"
#include "engine/scene/world.h"
#include "foundation/application/room_route.h"

namespace Modules {

/// Hands out the single player's modules for reading, and for writing those that tell the room, while there is one.
class NetworkModuleProviderFactory final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<ModuleProviderBehaviour> singlePlayerModuleProvider, networkModuleProvider;
    };
    explicit NetworkModuleProviderFactory(Setup setup) : _setup(std::move(setup)) {}

    static bool NetworkingActive() { return InRoom(); }
    Modules::ModuleProvider& ModuleProvider() const { return _setup.singlePlayerModuleProvider->ModuleProvider(); }
    /// Ask each time: the answer changes as a room begins and ends.
    Modules::ModuleProvider& NetworkModuleProvider() const {
        return NetworkingActive() ? _setup.networkModuleProvider->ModuleProvider() : ModuleProvider();
    }

private:
    Setup _setup;
};

} // namespace Modules

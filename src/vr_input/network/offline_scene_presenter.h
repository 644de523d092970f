#pragma once

#include "engine/scene/node.h"

namespace Views {
class GrabableInteractiveItem;
}

/// In the scene that is shown before a room exists: looking at one item opens a room on this device, and looking at
/// another joins one. The first look at each does nothing, as it may be where the eyes happen to start.
class OfflineScenePresenter final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Views::GrabableInteractiveItem> server, client; ///< Either may be empty.
    };
    explicit OfflineScenePresenter(Setup setup) : _setup(std::move(setup)) {}

    void CreateLocalServer();
    /// A failure to start is logged, and does not reach the caller.
    void JoinLocalServer();

private:
    void OnFirstFrame() override;

    Setup _setup;
};

#pragma once

#include "engine/devices/ar_session.h"
#include "engine/scene/node.h"

#include <map>

/// Shows each surface that augmented reality tracks as a faint sheet on it, so that the user sees where a tap can
/// place the body. The sheets are its children, one for each surface, and go with their surfaces. It sits on a node
/// of the scene.
class ArTrackedPlanes final : public Engine::Component {
public:
    /// Whether a surface shows once it is found.
    bool ShowFound = true;
    /// The sheets of the surfaces tracked now.
    std::vector<Engine::Ref<Engine::Node>> Trackables() const;

private:
    void OnCreate() override;
    void OnPlanesChanged(const Engine::ArPlanesChanged& change);
    void Place(const Engine::ArPlane& plane);

    std::map<int, Engine::Ref<Engine::Node>> _sheets;
};

#pragma once

#include "engine/ui/events/raycaster.h"

namespace Utilities::EventSystemHelpers {

/// Finds nothing. It only lets an event that no canvas gave rise to name the player's camera.
class BlankRaycaster final : public Engine::Ui::Raycaster {
public:
    /// A pointer record whose press was made through `camera`, on whose node one of these is kept.
    static Engine::Ui::PointerEventData PointerFor(Engine::Camera& camera);

    const Engine::Ref<Engine::Camera>& PlayerCamera() const { return _playerCamera; }
    void SetPlayerCamera(Engine::Ref<Engine::Camera> camera) { _playerCamera = std::move(camera); }

    void Raycast(const Engine::Ui::PointerEventData&, std::vector<Engine::Ui::RaycastResult>&) override {}
    Engine::Ref<Engine::Camera> EventCamera() const override { return _playerCamera; }

private:
    Engine::Ref<Engine::Camera> _playerCamera;
};

} // namespace Utilities::EventSystemHelpers

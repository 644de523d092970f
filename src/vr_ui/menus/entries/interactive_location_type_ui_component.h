#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

namespace Engine {
class MeshRenderer;
}

/// One region of the little figure from which a location is chosen: a toggle that is drawn by its node's mesh, fades
/// in when shown, and lights up under the pointer. The `PartsPanel` binds it.
class InteractiveLocationTypeUiComponent final : public Views::UI::InteractiveMenuToggle {
public:
    InteractiveLocationTypeUiComponent(Setup setup, Database::LocationType locationType)
        : InteractiveMenuToggle(std::move(setup)), _locationType(locationType) {}

    Database::LocationType LocationType() const { return _locationType; }
    Engine::Ref<Engine::MeshRenderer> ThisMeshRenderer() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { MakeInvisible(); }
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;

    void MakeInvisible();
    void TintTo(Engine::Color color);

    Database::LocationType _locationType;
    Engine::Tween _tint;
};

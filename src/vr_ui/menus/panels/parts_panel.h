#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/disposable_behaviour.h"

class InteractiveLocationTypeUiComponent;

namespace Views::UI {

class InteractiveMenuButton;

/// The two little figures from which a region of the body is chosen. It hides itself if the scene has no locations.
class PartsPanel final : public DisposableBehaviour {
public:
    using Markers = std::vector<Engine::Ref<InteractiveLocationTypeUiComponent>>;
    struct Setup {
        Markers femaleLocationUiComponents, maleLocationUiComponents;
        Engine::Ref<InteractiveMenuButton> unselectBodyPartButton;
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        /// The children "Male" and "Female", unless both are set.
        Engine::Ref<Engine::Node> maleParts, femaleParts;
        /// Optional: what stands behind the figures, and shows only with one.
        Engine::Ref<Engine::Node> backdrop;
    };
    explicit PartsPanel(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<InteractiveMenuButton>& LocationButton() const { return _setup.unselectBodyPartButton; }
    void OnDatabaseTypeChanged(Database::DatabaseType databaseType);
    void OnActiveLocationChanged(Database::LocationType locationType);
    void SetupAreaToggle(InteractiveLocationTypeUiComponent& toggle);

private:
    void OnCreate() override;
    void OnFirstFrame() override { StartAsync(); }
    Engine::Task<> StartAsync();
    Markers AllMarkers() const;
    void UpdateBackdrop();

    Setup _setup;
    Database::LocationType _location = Database::LocationType::None;
};

} // namespace Views::UI

#pragma once

#include "anatomy/items/vr_instance_provider.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy/presenter/inner_anatomy_presenter.h"
#include "anatomy_data/database/anatomy_database.h"
#include "anatomy_data/spawning/typed_spawnable_instance_provider.h"
#include "foundation/visual/material_provider.h"

namespace Presenters {

/// For the presenter's own source files. Each member is built on those before it.
struct AnatomyPresenter::Anatomy {
    Anatomy(const Setup& setup, bool locationsEnabled);

    Database::AnatomyDatabase database;
    Utilities::DesktopMaterialProvider materialProvider;
    ObjectSpawner::TypedSpawnableInstanceProvider<Views::IMeshItemInstanceCollection> meshProvider;
    VR::Modules::VrInstanceProvider instanceProvider;
    InnerPresenter presenter;
    VR::Models::ReactiveAnatomyModel reactiveModel;
};

} // namespace Presenters

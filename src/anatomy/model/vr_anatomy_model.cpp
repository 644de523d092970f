/*
 * Lists the systems that are switched on, in one pass over the ordered map of system states.
 */
#include "anatomy/model/vr_anatomy_model.h"

namespace VR::Models {

std::vector<Database::SystemType> VrAnatomyModel::ActiveSystems() const {
    std::vector<Database::SystemType> active;
    for (const auto& [type, system] : AnatomySystemModels)
        if (system.Active) active.push_back(type);
    return active;
}

} // namespace VR::Models

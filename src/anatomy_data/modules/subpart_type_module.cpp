/*
 * Publishes the chosen subpart type to the global shader properties, then records it as active.
 */
#include "anatomy_data/modules/subpart_type_module.h"

#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;

namespace Modules {

void SubpartTypeModule::SetSubpartType(Database::SubpartType subpartType) {
    using enum Database::SubpartType;
    if (subpartType < None || subpartType > SP2) throw std::out_of_range("subpartType");

    PropertyBlock& globals = Service<Graphics>().Globals();
    globals.SetInt(ShaderProps::SubPartsVisible, subpartType != None);
    // None only clears the visibility flag; the part type set before it stays in the globals.
    if (subpartType != None) globals.SetInt(ShaderProps::PartType, int(subpartType));
    _active = subpartType;
}

} // namespace Modules

/*
 * Draws a new GUID on each call and returns it as text.
 */
#include "dicom/volume/dicom_instance_id_factory.h"

#include "engine/net/wire.h"

namespace Dicom::Scene {

std::string GuidDicomInstanceIdFactory::Create() const {
    return Engine::Net::Guid::New().ToString();
}

} // namespace Dicom::Scene

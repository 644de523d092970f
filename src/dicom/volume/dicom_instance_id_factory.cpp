#include "dicom/volume/dicom_instance_id_factory.h"

#include <fmt/format.h>

#include <random>

namespace Dicom::Scene {

std::string GuidDicomInstanceIdFactory::Create() const {
    std::random_device random;
    // The fixed bits say version 4, variant 1.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", random(), random() & 0xFFFF, random() & 0xFFF,
                       (random() & 0x3FFF) | 0x8000, random() & 0xFFFF, random());
}

} // namespace Dicom::Scene

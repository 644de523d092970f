#pragma once

#include "dicom/volume/dicom_3d_data.h"
#include "engine/core/files.h"

namespace Dicom::Scene {

/// Turns a volume into the block of bytes that the members of a room exchange, and back. Safe on any thread.
class IDicom3dDataSerializer {
public:
    virtual ~IDicom3dDataSerializer() = default;
    /// Throws `DicomError` for bytes that are not a whole, consistent volume.
    virtual Dicom3dData Deserialize(std::span<const std::uint8_t> bytes) const = 0;
    virtual Engine::Bytes Serialize(IDicom3dData& volume) const = 0;
};

/// Little-endian: a signature, the attributes, then the words.
class TarvikDicom3dDataSerializer final : public IDicom3dDataSerializer {
public:
    Dicom3dData Deserialize(std::span<const std::uint8_t> bytes) const override;
    Engine::Bytes Serialize(IDicom3dData& volume) const override;
};

} // namespace Dicom::Scene

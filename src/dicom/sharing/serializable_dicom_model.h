#pragma once

#include "dicom/modules/dicom_model_loader_module.h"
#include "engine/net/wire.h"

// How the view of a room's scans travels to one who joins: the focused volume's instance id, then for each volume its
// window (two floats), placement (position, rotation, scale: ten floats), colouring (one byte), slice plane shown (one
// byte) and the slice plane's placement, each list behind its int32 count.

namespace Dicom::Modules {

inline auto WireFields(WindowingData& window) {
    return std::tie(window.min, window.max);
}

/// The host's model as it is sent.
using SerializableDicomModel = DicomModel;

inline auto WireFields(SerializableDicomModel& model) {
    return std::tie(model.focusedObject, model.windowingData, model.scenePlacementData, model.coloringModeData,
                    model.sliceEnabledData, model.slicePlaneScenePlacementData);
}

} // namespace Dicom::Modules

namespace Common::Modules {

inline auto WireFields(ScenePlacementData& placement) {
    return std::tie(placement.position, placement.rotation, placement.localScale);
}

} // namespace Common::Modules

namespace Engine::Net {

/// One byte, as in every message of the scans; a byte that names no mode reads as greyscale.
template <>
struct Codec<Dicom::Modules::ColoringMode> {
    static void Write(Writer& writer, Dicom::Modules::ColoringMode mode) { writer.Write(std::uint8_t(mode)); }
    static Dicom::Modules::ColoringMode Read(Reader& reader) {
        return reader.Read<std::uint8_t>() == 1 ? Dicom::Modules::ColoringMode::Color
                                                : Dicom::Modules::ColoringMode::Greyscale;
    }
};

} // namespace Engine::Net

#pragma once

#include "dicom/scene/dicom_vr_instance.h"

#include <unordered_map>

namespace Dicom::Modules {

/// The volume that a module is told to change, which must exist.
inline Views::IDicomVrInstance& Required(const VolumeRef& obj) {
    if (!obj) throw std::invalid_argument("obj is null");
    return *obj;
}

/// What a module remembers of each volume. It keeps no volume alive, and drops the entries of dead ones.
template <class T>
class VolumeTable {
public:
    std::optional<T> Get(const VolumeRef& volume) const {
        const auto found = _values.find(volume);
        return volume && found != _values.end() ? std::optional(found->second) : std::nullopt;
    }

    /// With no value, the volume is forgotten.
    void Set(const VolumeRef& volume, std::optional<T> value) {
        std::erase_if(_values, [&](const auto& entry) { return !entry.first || entry.first == volume; });
        if (value) _values.emplace(volume, std::move(*value));
    }

private:
    std::unordered_map<VolumeRef, T> _values;
};

} // namespace Dicom::Modules

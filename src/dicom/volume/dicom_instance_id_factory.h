#pragma once

#include <string>

namespace Dicom::Scene {

/// Names the volumes in a scene.
class IDicomInstanceIdFactory {
public:
    virtual ~IDicomInstanceIdFactory() = default;
    virtual std::string Create() const = 0;
};

/// Random GUIDs in their 36-character form.
class GuidDicomInstanceIdFactory final : public IDicomInstanceIdFactory {
public:
    std::string Create() const override;
};

} // namespace Dicom::Scene

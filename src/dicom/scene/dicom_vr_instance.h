#pragma once

#include "dicom/rendering/volume_rendered_object.h"
#include "engine/tween/tween.h"
#include "vr_input/interaction/interactive_object.h"

namespace Engine {
class BoxCollider;
}

namespace Dicom::Views {

struct DicomVrInstanceSettings {
    Engine::Color defaultBorderColor, focusedBorderColor, gazedBorderColor;
};

/// Names the parts of a volume's template, on its root. Each is a unit cube until the factory sizes it.
class DicomVrInstanceReferences final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::MeshRenderer> borderMeshRenderer;
        Engine::Ref<Engine::BoxCollider> boxCollider;
        Engine::Ref<Engine::Node> volumeObjectParent;
    };
    explicit DicomVrInstanceReferences(Setup setup) : _setup(std::move(setup)) {}

    const Setup& Parts() const { return _setup; }

private:
    Setup _setup;
};

/// A scan in the scene: a box that can be carried, whose border tells whether it is pointed at or has the focus.
/// It lives on a child of that box, whose `ThrowableReferenceBehaviour` stands for it towards the pointer.
class DicomVrInstance final : public ::Views::ThrowableObject {
public:
    struct Setup {
        std::string instanceId;
        std::shared_ptr<Dicom::Scene::IDicom3dData> dicom3dData;
        Engine::Ref<VolumeRendering::VolumeRenderedObject> volumeRenderedObject;
        Engine::Ref<DicomVrInstanceReferences> references;
        DicomVrInstanceSettings settings;
    };
    explicit DicomVrInstance(Setup setup) : _setup(std::move(setup)) {}

    const std::string& InstanceId() const { return _setup.instanceId; }
    const std::shared_ptr<Dicom::Scene::IDicom3dData>& Dicom3dData() const { return _setup.dicom3dData; }
    VolumeRendering::VolumeRenderedObject& VolumeRenderedObject() const { return *_setup.volumeRenderedObject; }
    Engine::Node& Transform() const override { return _setup.references->GetNode(); }

    bool IsFocused() const { return _isFocused; }
    void SetFocused(bool focused);

    void OnHoldStarted() override;
    void OnHoldCompleted() override;

private:
    void OnGazeOnFirst() override { SetVisual(true); }
    void OnGazeOffLast() override { SetVisual(GrabCount() > 0); }
    void OnTouchOnFirst() override { SetVisual(true); }
    void OnTouchOffLast() override { SetVisual(GrabCount() > 0); }
    void SetVisual(bool lit);

    Setup _setup;
    Engine::Tween _colorTweener;
    std::optional<Engine::Color> _lastColor;
    bool _isFocused = false;
};

using IDicomVrInstance = DicomVrInstance;

} // namespace Dicom::Views

namespace Dicom {
using VolumeRef = Engine::Ref<Views::IDicomVrInstance>;
}

#pragma once

#include "anatomy/slicing/cut_faces.h"
#include "anatomy/slicing/sliced_anatomy.h"

#include <unordered_set>

namespace Views {
class SlicePlane;
}
namespace VR::Views {
class ISliceable;
}

/// Cuts the shown anatomy with one movable plane, removing what lies on its lower side. The shaders do the cutting,
/// from three global properties; structures that are cut away entirely are also switched off, so rays pass them.
/// The anatomy presenter switches it on and off.
class SliceHandler final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Views::SlicePlane> slicePlane;
        /// Gives the plane its parent, pose and scale at each start.
        Engine::Ref<Engine::Node> sliceStartPosition;
        /// If empty, the scene's.
        Engine::Ref<ISlicedAnatomy> anatomyPresenter;
    };
    explicit SliceHandler(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<Views::SlicePlane>& SlicePlane() const { return _setup.slicePlane; }
    /// Switching it on again puts the plane back to its start.
    void SetSliceEnabled(bool value) { value ? StartSlice() : EndSlice(); }

private:
    using Collection = ISlicedAnatomy::Collection;
    /// Everything whose change can move a structure to the other side.
    struct Arrangement {
        Engine::Pose container, plane;
        std::size_t exemptItems = 0;

        bool operator==(const Arrangement&) const = default;
    };

    void OnDestroy() override;
    void StartSlice();
    void EndSlice();
    void AddListeners();
    void OnArrangementChanged(const Arrangement& arrangement);
    void CloseCutsWhenStill();
    Arrangement CurrentArrangement() const;
    void SetSliceEnabled(const Collection& collection, bool value);
    void UpdateSlicedItems();
    void UpdateSlicedItem(VR::Views::ISliceable& item, const Engine::Plane& plane);
    void UpdateShaderProperties();
    Engine::Node& PlaneNode() const;
    Engine::Plane CuttingPlane() const;

    Setup _setup;
    Engine::CompositeDisposable _listeners;
    Engine::SerialDisposable _pendingUpdate, _pendingFaces;
    Arrangement _arrangement;
    std::shared_ptr<Engine::Plane> _sharedPlane =
        std::make_shared<Engine::Plane>(); ///< The colliders of all cut structures read it.
    CutFaces _cutFaces;
    std::unordered_set<Collection> _affectedInstanceCollections;
};

#pragma once

#include "engine/devices/backend/openxr_common.h"
#include "engine/devices/xr_state.h"

#include <map>

namespace Engine::OpenXr {

class System;

/// A session's spaces and actions: where the head and hands are, and what the fingers do.
class Tracking {
public:
    Tracking(const System& system, XrSession session);

    /// The floor under the play area.
    XrSpace Floor() const { return _floor; }
    /// Fills in the head and both controllers as they are predicted to be at `time`.
    void Read(XrTime time, XrState& state);

private:
    enum class Action;
    struct Binding;
    struct Profile;

    /// Every kind of controller that the runtime is asked to bind.
    static const std::vector<Profile>& Profiles();

    void CreateActions();
    void Suggest(const char* profile, const std::vector<Binding>& bindings);
    void CreateSpaces();
    XrSpace ReferenceSpace(XrReferenceSpaceType type, float height = 0);
    void Locate(XrSpace space, XrTime time, TrackedPose& tracked) const;
    void ReadConnection(Hand hand, XrTime time, XrController& controller);
    void ReadControls(Hand hand, XrController& controller) const;
    template <class State>
    State StateOf(Action action, Hand hand, XrStructureType type,
                  XrResult (*get)(XrSession, const XrActionStateGetInfo*, State*)) const;

    // The session owns the spaces, and the instance the actions.
    const System& _system;
    XrSession _session;
    XrActionSet _actionSet = XR_NULL_HANDLE;
    std::map<Action, XrAction> _actions;
    XrSpace _floor = XR_NULL_HANDLE, _head = XR_NULL_HANDLE;
    std::array<XrPath, 2> _handPaths;
    std::array<XrSpace, 2> _handSpaces{};
    std::array<XrTime, 2> _lastSeen{};
    std::map<XrPath, XrControllerKind> _kinds;
};

} // namespace Engine::OpenXr

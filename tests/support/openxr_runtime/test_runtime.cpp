/*
 * Plays an OpenXR runtime with no headset behind it. The loader negotiates, receives
 * `GetInstanceProcAddr`, and through it reaches the functions here. What a test puts into
 * `OpenXrRuntime()`, such as poses, inputs and coming session states, is what the application
 * reads back, and frames, eye pixels and the graphics binding are recorded there for the test.
 * `objects` holds what belongs to one instance and starts afresh with `CreateInstance`. Frame and
 * swapchain calls made out of order are answered with error codes, so a wrong sequence shows up in
 * the application's own error handling.
 */
#include "support/openxr_runtime/test_runtime.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <glm/gtc/quaternion.hpp>
#include <openxr/openxr_platform.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

namespace Testing {

// Built on first use, so `shared` below can bind to it during static initialization, whichever
// source file is initialized first.
OpenXrRuntimeState& OpenXrRuntime() {
    static OpenXrRuntimeState state;
    return state;
}

namespace {

using State = OpenXrRuntimeState;
State& shared = OpenXrRuntime();

struct Space {
    std::string body; ///< Empty for one that is fixed in the room.
    // Height of its origin above the floor, in metres. It is subtracted when something is located
    // relative to this space.
    float height = 0;
};
struct Action {
    // The suggested input paths under each profile. A multimap, since one action often has an
    // input for each hand in the same profile.
    std::multimap<std::string, std::string> inputsByProfile;
};
struct Swapchain {
    std::array<GLuint, 3> textures{};
    // The image acquired last. `AcquireSwapchainImage` steps before it hands out an index, so the
    // images come in the order 1, 2, 0.
    std::uint32_t current = 0;
    // An image passes through these in order, and `EndFrame` puts it back to `Free`. There is one
    // stage for the whole swapchain, so only one of its images can be in use at a time.
    enum { Free, Acquired, Writable, Released } stage = Free;
};

/// Everything that dies with the instance. A handle is an object's address.
struct Objects {
    // An `XrPath` is an index into this list. The first entry occupies 0, which the standard
    // reserves for `XR_NULL_PATH`, so the first real path becomes 1.
    std::vector<std::string> paths{""};
    // Deques, because adding at the end leaves existing elements where they are. A vector would
    // move them and break the handles already given out.
    std::deque<Space> spaces;
    std::deque<Action> actions;
    std::deque<Swapchain> swapchains;
    // Only their addresses matter, as handles. The values are not used.
    char instance = 0, session = 0, actionSet = 0;
    // What has been called so far: `requirementsAsked` is needed by `CreateSession`, `attached`
    // closes the list of actions, and `waited` and `begun` keep the frame calls in order.
    bool requirementsAsked = false, attached = false, waited = false, begun = false;
    // A requested rate, held until the next `PollEvent` announces it.
    std::optional<float> newRate;
    // In nanoseconds. It advances only in `WaitFrame`.
    XrTime displayTime = 1'000'000'000;
} objects;

// Hands out the object's address as its handle, so the object must stay in place for as long as
// the handle is used.
template <class Handle>
XrResult Give(Handle* handle, auto& object) {
    *handle = reinterpret_cast<Handle>(&object);
    return XR_SUCCESS;
}
// The reverse of `Give`, with no check of the type: `T` must be what the handle was made from. It
// also views event buffers and structures with a common header as their concrete type.
template <class T>
T& Get(auto handle) {
    return *reinterpret_cast<T*>(handle);
}
// The two calls by which OpenXR lists things: a capacity of 0 asks for the count alone, and a
// second call fetches the items. With three refresh rates and room for two, the count becomes 3,
// nothing is copied and the result is `XR_ERROR_SIZE_INSUFFICIENT`.
template <class T>
XrResult List(const std::vector<T>& items, std::uint32_t capacity, std::uint32_t* count, T* out) {
    *count = std::uint32_t(items.size());
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < items.size()) return XR_ERROR_SIZE_INSUFFICIENT;
    std::ranges::copy(items, out);
    return XR_SUCCESS;
}
bool Focused() {
    return shared.state == XR_SESSION_STATE_FOCUSED;
}

// Instance and session

XrResult EnumerateInstanceExtensionProperties(const char*, std::uint32_t capacity, std::uint32_t* count,
                                              XrExtensionProperties* out) {
    std::vector<XrExtensionProperties> all;
    for (const std::string& name : shared.extensions) {
        all.push_back({.type = XR_TYPE_EXTENSION_PROPERTIES, .extensionVersion = 1});
        std::strcpy(all.back().extensionName, name.c_str());
    }
    return List(all, capacity, count, out);
}
XrResult CreateInstance(const XrInstanceCreateInfo*, XrInstance* instance) {
    // Handles from an earlier instance are dead from here on. In `shared` only the session's state
    // is reset, so extensions, poses and inputs that a test set beforehand stay.
    objects = {};
    shared.state = XR_SESSION_STATE_UNKNOWN;
    shared.running = false;
    return Give(instance, objects.instance);
}
XrResult GetSystem(XrInstance, const XrSystemGetInfo*, XrSystemId* id) {
    *id = 1;
    // Looked up at each call, so a test can make the headset appear later.
    return shared.hasHeadset ? XR_SUCCESS : XR_ERROR_FORM_FACTOR_UNAVAILABLE;
}
XrResult GetSystemProperties(XrInstance, XrSystemId, XrSystemProperties* properties) {
    std::strcpy(properties->systemName, "Pretend Quest 2");
    return XR_SUCCESS;
}
template <class Requirements>
XrResult GetGraphicsRequirements(XrInstance, XrSystemId, Requirements* needs) {
    // `CreateSession` refuses to work until this has been asked.
    objects.requirementsAsked = true;
    needs->minApiVersionSupported = XR_MAKE_VERSION(3, 0, 0);
    needs->maxApiVersionSupported = XR_MAKE_VERSION(4, 6, 0);
    return XR_SUCCESS;
}
// The structures for OpenGL and OpenGL ES name their version fields alike, so one template fills
// in both.
constexpr auto GetOpenGLRequirements = GetGraphicsRequirements<XrGraphicsRequirementsOpenGLKHR>;
constexpr auto GetOpenGLESRequirements = GetGraphicsRequirements<XrGraphicsRequirementsOpenGLESKHR>;
// Accepts a binding only if its context is the one current on the calling thread, since the
// swapchain functions make their GL calls in whatever context is current.
bool IsCurrentContext(const XrBaseInStructure* binding) {
    if (binding->type == XR_TYPE_GRAPHICS_BINDING_EGL_MNDX) {
        const auto& egl = Get<const XrGraphicsBindingEGLMNDX>(binding);
        return egl.getProcAddress && egl.display && egl.context && egl.context == eglGetCurrentContext();
    }
    if (binding->type != XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR) return false;
    const auto& xlib = Get<const XrGraphicsBindingOpenGLXlibKHR>(binding);
    // The Xlib binding must be complete and belong to desktop OpenGL. GLX is asked for its context
    // only after those checks have passed.
    return xlib.xDisplay && xlib.visualid && xlib.glxFBConfig && xlib.glxDrawable && epoxy_is_desktop_gl() &&
           xlib.glxContext == glXGetCurrentContext();
}
XrResult CreateSession(XrInstance, const XrSessionCreateInfo* info, XrSession* session) {
    const auto* binding = static_cast<const XrBaseInStructure*>(info->next);
    if (!objects.requirementsAsked) return XR_ERROR_GRAPHICS_REQUIREMENTS_CALL_MISSING;
    if (!binding || !IsCurrentContext(binding)) return XR_ERROR_GRAPHICS_DEVICE_INVALID;
    shared.binding = binding->type;
    // Replaces whatever was still queued. The states after `READY` are queued by `EndFrame`, once
    // frames arrive.
    shared.comingStates = {XR_SESSION_STATE_IDLE, XR_SESSION_STATE_READY};
    return Give(session, objects.session);
}
XrResult PollEvent(XrInstance, XrEventDataBuffer* event) {
    // A change of rate goes ahead of queued states. `shared.refreshRate` changes here and not at
    // the request, so until the event is polled the old rate is still reported. Going from 72 to
    // 120, the event carries 72 and then 120.
    if (const auto rate = std::exchange(objects.newRate, std::nullopt)) {
        Get<XrEventDataDisplayRefreshRateChangedFB>(event) = {XR_TYPE_EVENT_DATA_DISPLAY_REFRESH_RATE_CHANGED_FB,
                                                              nullptr, std::exchange(shared.refreshRate, *rate), *rate};
        return XR_SUCCESS;
    }
    if (shared.comingStates.empty()) return XR_EVENT_UNAVAILABLE;
    // The state changes as its event is handed out, one for each call, so the runtime is never
    // ahead of what the application has been told.
    shared.state = shared.comingStates.front();
    shared.comingStates.pop_front();
    Get<XrEventDataSessionStateChanged>(event) = {XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED, nullptr,
                                                  reinterpret_cast<XrSession>(&objects.session), shared.state};
    return XR_SUCCESS;
}
XrResult BeginSession(XrSession, const XrSessionBeginInfo*) {
    if (shared.running || shared.state != XR_SESSION_STATE_READY) return XR_ERROR_SESSION_NOT_READY;
    shared.running = true;
    return XR_SUCCESS;
}
XrResult EndSession(XrSession) {
    if (shared.state != XR_SESSION_STATE_STOPPING) return XR_ERROR_SESSION_NOT_STOPPING;
    shared.running = false;
    // In front, so that states a test has already queued, such as `EXITING`, come after `IDLE`.
    shared.comingStates.push_front(XR_SESSION_STATE_IDLE);
    return XR_SUCCESS;
}
XrResult EnumerateDisplayRefreshRatesFB(XrSession, std::uint32_t capacity, std::uint32_t* count, float* out) {
    return List<float>({72, 80, 120}, capacity, count, out);
}
XrResult GetDisplayRefreshRateFB(XrSession, float* rate) {
    *rate = shared.refreshRate;
    return XR_SUCCESS;
}
XrResult RequestDisplayRefreshRateFB(XrSession, float rate) {
    objects.newRate = rate;
    return XR_SUCCESS;
}

// Actions

XrResult StringToPath(XrInstance, const char* text, XrPath* path) {
    *path = std::ranges::find(objects.paths, text) - objects.paths.begin();
    // If the text was not found, the index computed above equals the size, which is just where the
    // new entry lands. A known text keeps its number.
    if (*path == objects.paths.size()) objects.paths.push_back(text);
    return XR_SUCCESS;
}
XrResult CreateActionSet(XrInstance, const XrActionSetCreateInfo*, XrActionSet* set) {
    return Give(set, objects.actionSet);
}
XrResult CreateAction(XrActionSet, const XrActionCreateInfo*, XrAction* action) {
    // The action is created only on the second branch, so a refused call adds nothing.
    return objects.attached ? XR_ERROR_ACTIONSETS_ALREADY_ATTACHED : Give(action, objects.actions.emplace_back());
}
// Tells whether a controller profile offers an input, so that a misspelt or impossible binding is
// refused when suggested.
bool ProfileHas(const std::string& profile, const std::string& path) {
    // Skips the seven characters of `/input/`, so `/user/hand/left/input/trigger/value` becomes
    // `trigger/value`. The path must contain `/input/`.
    const std::string input = path.substr(path.find("/input/") + 7);
    // Poses are accepted before the profile is looked at.
    if (input == "aim/pose" || input == "grip/pose") return true;
    if (profile == "/interaction_profiles/khr/simple_controller")
        return input == "select/click" || input == "menu/click";
    // Profiles whose two hands have the same inputs.
    static const std::map<std::string, std::set<std::string>> others{
        {"/interaction_profiles/htc/vive_controller",
         {"trigger/value", "trigger/click", "squeeze/click", "menu/click", "trackpad", "trackpad/click",
          "trackpad/touch"}},
        {"/interaction_profiles/valve/index_controller",
         {"trigger/value", "trigger/click", "trigger/touch", "squeeze/value", "squeeze/force", "a/click", "a/touch",
          "b/click", "b/touch", "thumbstick", "thumbstick/click", "thumbstick/touch", "trackpad", "trackpad/force",
          "trackpad/touch"}},
        {"/interaction_profiles/microsoft/motion_controller",
         {"trigger/value", "squeeze/click", "menu/click", "thumbstick", "thumbstick/click", "trackpad",
          "trackpad/click", "trackpad/touch"}},
        {"/interaction_profiles/oculus/go_controller",
         {"trigger/click", "back/click", "trackpad", "trackpad/click", "trackpad/touch"}},
    };
    if (const auto found = others.find(profile); found != others.end()) return found->second.contains(input);
    // Touch controllers differ by hand: `/user/hand/left/input/x/click` is accepted, and the same
    // input on the right hand is not.
    static const std::set<std::string> both{"trigger/value", "trigger/touch",    "squeeze/value",
                                            "thumbstick",    "thumbstick/click", "thumbstick/touch"},
        left{"x/click", "x/touch", "y/click", "y/touch", "menu/click"},
        right{"a/click", "a/touch", "b/click", "b/touch"};
    return profile == "/interaction_profiles/oculus/touch_controller" &&
           (both.contains(input) || (path.starts_with("/user/hand/left/") ? left : right).contains(input));
}
XrResult SuggestInteractionProfileBindings(XrInstance, const XrInteractionProfileSuggestedBinding* info) {
    if (objects.attached) return XR_ERROR_ACTIONSETS_ALREADY_ATTACHED;
    const std::string& profile = objects.paths.at(info->interactionProfile);
    for (std::uint32_t index = 0; index < info->countSuggestedBindings; ++index) {
        const auto [action, path] = info->suggestedBindings[index];
        // The first unsupported path ends the call, and the bindings after it are not looked at.
        if (!ProfileHas(profile, objects.paths.at(path))) return XR_ERROR_PATH_UNSUPPORTED;
        Get<Action>(action).inputsByProfile.emplace(profile, objects.paths.at(path));
    }
    return XR_SUCCESS;
}
XrResult AttachSessionActionSets(XrSession, const XrSessionActionSetsAttachInfo*) {
    return std::exchange(objects.attached, true) ? XR_ERROR_ACTIONSETS_ALREADY_ATTACHED : XR_SUCCESS;
}
XrResult SyncActions(XrSession, const XrActionsSyncInfo*) {
    // `XR_SESSION_NOT_FOCUSED` is a success code in OpenXR, so an application without focus should
    // carry on rather than report a failure.
    return !objects.attached ? XR_ERROR_ACTIONSET_NOT_ATTACHED : Focused() ? XR_SUCCESS : XR_SESSION_NOT_FOCUSED;
}
XrResult GetCurrentInteractionProfile(XrSession, XrPath, XrInteractionProfileState* state) {
    // Both hands get the same profile. Going through `StringToPath` yields the number the
    // application knows this text by.
    return StringToPath({}, shared.profile.c_str(), &state->interactionProfile);
}
// Finds the action's input for the asked hand under the current profile. With inputs for both
// hands and `/user/hand/right` asked, the left one is passed over. The first match decides, and
// without one the value is zero. Buttons and triggers use only `x` of the result.
XrVector2f Read(const XrActionStateGetInfo* info, XrBool32& active) {
    const std::string& hand = objects.paths.at(info->subactionPath);
    for (const auto& [profile, input] : Get<Action>(info->action).inputsByProfile) {
        // Without focus, or with the controller inactive, no input matches, whatever value the
        // test has set.
        active = Focused() && shared.bodies[hand].active && profile == shared.profile && input.starts_with(hand);
        if (active) return shared.inputs[input];
    }
    return {};
}
XrResult GetActionStateBoolean(XrSession, const XrActionStateGetInfo* info, XrActionStateBoolean* state) {
    // Lets an analogue input drive a yes-or-no action: 0.6 is pressed, while exactly 0.5 is not.
    state->currentState = Read(info, state->isActive).x > 0.5f;
    return XR_SUCCESS;
}
XrResult GetActionStateFloat(XrSession, const XrActionStateGetInfo* info, XrActionStateFloat* state) {
    state->currentState = Read(info, state->isActive).x;
    return XR_SUCCESS;
}
XrResult GetActionStateVector2f(XrSession, const XrActionStateGetInfo* info, XrActionStateVector2f* state) {
    state->currentState = Read(info, state->isActive);
    return XR_SUCCESS;
}
XrResult GetActionStatePose(XrSession, const XrActionStateGetInfo* info, XrActionStatePose* state) {
    // Only whether the pose is active is wanted here. The pose itself comes from `LocateSpace`.
    Read(info, state->isActive);
    return XR_SUCCESS;
}

// Spaces

XrResult EnumerateReferenceSpaces(XrSession, std::uint32_t capacity, std::uint32_t* count, XrReferenceSpaceType* out) {
    std::vector types{XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL};
    if (shared.hasStage) types.push_back(XR_REFERENCE_SPACE_TYPE_STAGE);
    return List(types, capacity, count, out);
}
XrResult CreateReferenceSpace(XrSession, const XrReferenceSpaceCreateInfo* info, XrSpace* space) {
    const auto type = info->referenceSpaceType;
    if (type == XR_REFERENCE_SPACE_TYPE_STAGE && !shared.hasStage) return XR_ERROR_REFERENCE_SPACE_UNSUPPORTED;
    // The origin of a `LOCAL` space is at 1.6 m, about head height, and that of a `STAGE` on the
    // floor. A `LOCAL` space created with an offset of -1.6 is thus level with the floor. Only the
    // height of the offset is kept.
    const float height = info->poseInReferenceSpace.position.y + (type == XR_REFERENCE_SPACE_TYPE_LOCAL ? 1.6f : 0);
    return Give(space,
                objects.spaces.emplace_back(Space{type == XR_REFERENCE_SPACE_TYPE_VIEW ? "/user/head" : "", height}));
}
XrResult CreateActionSpace(XrSession, const XrActionSpaceCreateInfo* info, XrSpace* space) {
    // The hand alone identifies the space, so the grip and aim poses of one hand coincide.
    return Give(space, objects.spaces.emplace_back(Space{objects.paths.at(info->subactionPath)}));
}
XrResult LocateSpace(XrSpace space, XrSpace base, XrTime time, XrSpaceLocation* location) {
    if (time != objects.displayTime) return XR_ERROR_TIME_INVALID; // Stricter than the standard: we want predictions.
    const State::Body& body = shared.bodies[Get<Space>(space).body];
    // A body out of sight or switched off is located with no valid flags and a zeroed pose, and
    // the call still succeeds.
    const bool known = body.visible && body.active;
    location->locationFlags = known ? 0xf : 0;
    location->pose = known ? body.pose : XrPosef{};
    // Poses are kept relative to the floor. A head at 1.7 m is at 0.1 m in a `LOCAL` space without
    // offset.
    location->pose.position.y -= Get<Space>(base).height;
    // Velocity is filled in only if the application chained a structure for it.
    if (auto* velocity = static_cast<XrSpaceVelocity*>(location->next))
        *velocity = {XR_TYPE_SPACE_VELOCITY, nullptr, known ? 3u : 0u, body.velocity, body.angularVelocity};
    return XR_SUCCESS;
}
XrResult LocateViews(XrSession, const XrViewLocateInfo* info, XrViewState* state, std::uint32_t capacity,
                     std::uint32_t* count, XrView* out) {
    if (info->displayTime != objects.displayTime) return XR_ERROR_TIME_INVALID;
    const State::Body& head = shared.bodies["/user/head"];
    state->viewStateFlags = head.visible ? 0xf : 0;
    // The offset is turned with the head, so a head tilted to one side has one eye higher than the
    // other. A `side` of -1 is left and 1 is right.
    const auto eye = [&](float side, XrFovf fov) {
        const auto [q, p] = head.pose;
        const glm::vec3 offset = glm::quat(q.w, q.x, q.y, q.z) * glm::vec3(side * State::EyeOffset, 0, 0);
        const XrVector3f position{p.x + offset.x, p.y + offset.y - Get<Space>(info->space).height, p.z + offset.z};
        return XrView{XR_TYPE_VIEW, nullptr, {q, position}, fov};
    };
    return List<XrView>({eye(-1, State::LeftFov), eye(1, State::RightFov)}, capacity, count, out);
}

// Pictures

XrResult EnumerateEnvironmentBlendModes(XrInstance, XrSystemId, XrViewConfigurationType, std::uint32_t capacity,
                                        std::uint32_t* count, XrEnvironmentBlendMode* out) {
    return List<XrEnvironmentBlendMode>({XR_ENVIRONMENT_BLEND_MODE_OPAQUE}, capacity, count, out);
}
XrResult EnumerateViewConfigurationViews(XrInstance, XrSystemId, XrViewConfigurationType, std::uint32_t capacity,
                                         std::uint32_t* count, XrViewConfigurationView* out) {
    const XrViewConfigurationView view{
        XR_TYPE_VIEW_CONFIGURATION_VIEW, nullptr, State::EyeWidth, 1024, State::EyeHeight, 1024, 1, 1};
    return List<XrViewConfigurationView>({view, view}, capacity, count, out);
}
XrResult EnumerateSwapchainFormats(XrSession, std::uint32_t capacity, std::uint32_t* count, std::int64_t* out) {
    // The usable format comes last, so an application that simply takes the first is refused by
    // `CreateSwapchain`.
    return List<std::int64_t>({GL_RGBA16F, GL_RGBA8, GL_SRGB8_ALPHA8}, capacity, count, out);
}
XrResult CreateSwapchain(XrSession, const XrSwapchainCreateInfo* info, XrSwapchain* handle) {
    if (info->format != GL_SRGB8_ALPHA8) return XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED; // The others would look pale.
    Swapchain& swapchain = objects.swapchains.emplace_back();
    // Needs a current GL context, and leaves the last texture bound.
    for (GLuint& texture : swapchain.textures) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GLenum(info->format), GLsizei(info->width), GLsizei(info->height));
    }
    return Give(handle, swapchain);
}
XrResult EnumerateSwapchainImages(XrSwapchain handle, std::uint32_t capacity, std::uint32_t* count,
                                  XrSwapchainImageOpenGLKHR* out) {
    // The image structures for OpenGL and OpenGL ES have the same layout and differ in their type
    // tag, so one function serves both. The current context decides which tag is expected.
    const auto type =
        epoxy_is_desktop_gl() ? XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR : XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR;
    if (capacity > 0 && out->type != type) return XR_ERROR_VALIDATION_FAILURE;
    std::vector<XrSwapchainImageOpenGLKHR> images;
    for (const GLuint texture : Get<Swapchain>(handle).textures) images.push_back({type, nullptr, texture});
    return List(images, capacity, count, out);
}
XrResult AcquireSwapchainImage(XrSwapchain handle, const void*, std::uint32_t* index) {
    Swapchain& swapchain = Get<Swapchain>(handle);
    *index = swapchain.current = (swapchain.current + 1) % swapchain.textures.size();
    // The stage moves on even if the call is refused. The same holds for waiting and releasing
    // below.
    return std::exchange(swapchain.stage, Swapchain::Acquired) == Swapchain::Free ? XR_SUCCESS
                                                                                  : XR_ERROR_CALL_ORDER_INVALID;
}
XrResult WaitSwapchainImage(XrSwapchain handle, const void*) {
    const auto before = std::exchange(Get<Swapchain>(handle).stage, Swapchain::Writable);
    return before == Swapchain::Acquired ? XR_SUCCESS : XR_ERROR_CALL_ORDER_INVALID;
}
XrResult ReleaseSwapchainImage(XrSwapchain handle, const void*) {
    const auto before = std::exchange(Get<Swapchain>(handle).stage, Swapchain::Released);
    return before == Swapchain::Writable ? XR_SUCCESS : XR_ERROR_CALL_ORDER_INVALID;
}
XrResult WaitFrame(XrSession, const XrFrameWaitInfo*, XrFrameState* frame) {
    if (!shared.running) return XR_ERROR_SESSION_NOT_RUNNING;
    if (std::exchange(objects.waited, true)) return XR_ERROR_CALL_ORDER_INVALID;
    // Time advances by one period for each frame and not by the clock, so runs are repeatable.
    // `LocateSpace`, `LocateViews` and `EndFrame` demand exactly this value.
    frame->predictedDisplayTime = objects.displayTime += State::Period;
    frame->predictedDisplayPeriod = State::Period;
    frame->shouldRender = Focused() || shared.state == XR_SESSION_STATE_VISIBLE;
    return XR_SUCCESS;
}
XrResult BeginFrame(XrSession, const XrFrameBeginInfo*) {
    // Uses up the wait, so each begin needs a wait of its own. Without one, `begun` is left as it
    // was, because the second half is not evaluated.
    const bool inOrder = std::exchange(objects.waited, false) && !std::exchange(objects.begun, true);
    return inOrder ? XR_SUCCESS : XR_ERROR_CALL_ORDER_INVALID;
}
// Reads a texture through a temporary framebuffer, as OpenGL ES cannot read one directly. The
// result has four bytes for each pixel and starts with the bottom row. Deleting the bound
// framebuffer leaves the default one bound.
std::vector<std::uint8_t> ReadPixels(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<std::uint8_t> pixels(State::EyeWidth * State::EyeHeight * 4);
    glReadPixels(0, 0, State::EyeWidth, State::EyeHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}
XrResult EndFrame(XrSession, const XrFrameEndInfo* info) {
    if (!std::exchange(objects.begun, false)) return XR_ERROR_CALL_ORDER_INVALID;
    if (info->displayTime != objects.displayTime) return XR_ERROR_TIME_INVALID;
    // Counts frames without a picture too, whereas `framesShown` counts only those whose two eyes
    // were both accepted.
    ++shared.frames;
    // As in the standard, a session becomes visible only once its frame loop runs.
    if (shared.state == XR_SESSION_STATE_READY)
        shared.comingStates = {XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_FOCUSED};
    // A frame without layers is valid, for instance when `shouldRender` was false. The pixels of
    // the last picture stay.
    if (info->layerCount == 0) return XR_SUCCESS;

    // Only the first layer is looked at, and it is taken to be a projection layer.
    const auto& layer = Get<const XrCompositionLayerProjection>(info->layers[0]);
    if (layer.viewCount != 2) return XR_ERROR_VALIDATION_FAILURE;
    for (int eye = 0; eye < 2; ++eye) {
        const XrSwapchainSubImage& image = layer.views[eye].subImage;
        Swapchain& swapchain = Get<Swapchain>(image.swapchain);
        // The image must have been released since the last picture. Setting it to `Free` allows
        // the next acquire. It also means that each eye needs its own swapchain, as a shared one
        // would already be `Free` for the second eye.
        if (std::exchange(swapchain.stage, Swapchain::Free) != Swapchain::Released) return XR_ERROR_LAYER_INVALID;
        if (image.imageRect.extent.width != State::EyeWidth) return XR_ERROR_SWAPCHAIN_RECT_INVALID;
        // Copied now, since the application may draw over the texture later.
        shared.eyePixels[eye] = ReadPixels(swapchain.textures[swapchain.current]);
    }
    ++shared.framesShown;
    return XR_SUCCESS;
}

// Leaves the object in place. It goes when the next `CreateInstance` clears `objects`.
template <class Handle>
XrResult Destroy(Handle) {
    return XR_SUCCESS;
}

/// For a whole application under test: the runtime is lost while the file that `TEST_OPENXR_LOST_WHILE` names exists.
bool LostByFile() {
    // The variable is read once, but the file is looked for at each call, so the runtime can be
    // lost and return while the application runs.
    static const char* path = std::getenv("TEST_OPENXR_LOST_WHILE");
    return path && std::filesystem::exists(path);
}

/// What a runtime that has gone away answers. Handles can still be destroyed.
template <auto Function>
struct Losable;
// Takes the argument types from the function, so `Call` has the same signature and can stand in
// for it behind the same pointer type.
template <class... Arguments, XrResult (*Function)(Arguments...)>
struct Losable<Function> {
    static XrResult Call(Arguments... arguments) {
        // Checked before the function runs, so a call to a lost runtime changes no state.
        if (shared.lost || LostByFile()) return XR_ERROR_INSTANCE_LOST;
        return Function(arguments...);
    }
};

XrResult GetInstanceProcAddr(XrInstance, const char* name, PFN_xrVoidFunction* function) {
    const auto erased = [](auto* typed) { return reinterpret_cast<PFN_xrVoidFunction>(typed); };
// Gives a function its public name and its `Losable` wrapper. `GetInstanceProcAddr` and the
// destroy functions are entered without the wrapper, so they still answer after a loss.
#define ENTRY(name) {"xr" #name, erased(Losable<name>::Call)}
    // clang-format off
    static const std::map<std::string, PFN_xrVoidFunction> functions{
        {"xrGetInstanceProcAddr", erased(GetInstanceProcAddr)}, ENTRY(EnumerateInstanceExtensionProperties),
        ENTRY(CreateInstance), ENTRY(GetSystem), ENTRY(GetSystemProperties),
        {"xrGetOpenGLGraphicsRequirementsKHR", erased(Losable<GetOpenGLRequirements>::Call)},
        {"xrGetOpenGLESGraphicsRequirementsKHR", erased(Losable<GetOpenGLESRequirements>::Call)},
        ENTRY(CreateSession), ENTRY(PollEvent), ENTRY(BeginSession), ENTRY(EndSession), ENTRY(GetDisplayRefreshRateFB),
        ENTRY(EnumerateDisplayRefreshRatesFB), ENTRY(RequestDisplayRefreshRateFB), ENTRY(StringToPath),
        ENTRY(CreateActionSet), ENTRY(CreateAction), ENTRY(SuggestInteractionProfileBindings), ENTRY(SyncActions),
        ENTRY(AttachSessionActionSets), ENTRY(GetCurrentInteractionProfile), ENTRY(GetActionStateBoolean),
        ENTRY(GetActionStateFloat), ENTRY(GetActionStateVector2f), ENTRY(GetActionStatePose), ENTRY(LocateSpace),
        ENTRY(EnumerateReferenceSpaces), ENTRY(CreateReferenceSpace), ENTRY(CreateActionSpace), ENTRY(LocateViews),
        ENTRY(EnumerateEnvironmentBlendModes), ENTRY(EnumerateViewConfigurationViews), ENTRY(EnumerateSwapchainFormats),
        ENTRY(CreateSwapchain), ENTRY(EnumerateSwapchainImages), ENTRY(AcquireSwapchainImage), ENTRY(WaitSwapchainImage),
        ENTRY(ReleaseSwapchainImage), ENTRY(WaitFrame), ENTRY(BeginFrame), ENTRY(EndFrame),
        {"xrDestroyInstance", erased(Destroy<XrInstance>)}, {"xrDestroySession", erased(Destroy<XrSession>)},
        {"xrDestroySwapchain", erased(Destroy<XrSwapchain>)}};
    // clang-format on
#undef ENTRY
    // An unlisted name yields a null pointer together with the error.
    const auto found = functions.find(name);
    *function = found == functions.end() ? nullptr : found->second;
    return *function ? XR_SUCCESS : XR_ERROR_FUNCTION_UNSUPPORTED;
}

} // namespace

/// What the loader asks a runtime to fill in, by version 1 of their interface.
struct RuntimeRequest {
    // The loader passes its own structure, so the order and types of these fields must match it
    // exactly.
    std::uint32_t structType, structVersion;
    std::size_t structSize;
    std::uint32_t interfaceVersion;
    XrVersion apiVersion;
    PFN_xrGetInstanceProcAddr getInstanceProcAddr;
};

// C linkage gives it the plain exported name that the loader looks up, in spite of the namespace.
extern "C" XrResult xrNegotiateLoaderRuntimeInterface(const void*, RuntimeRequest* request) {
    request->interfaceVersion = 1;
    request->apiVersion = XR_CURRENT_API_VERSION;
    // The only function handed over directly. The loader obtains the others by name through it.
    request->getInstanceProcAddr = GetInstanceProcAddr;
    return XR_SUCCESS;
}

} // namespace Testing

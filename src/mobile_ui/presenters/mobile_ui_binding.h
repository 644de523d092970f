#pragma once

#include "engine/scene/node.h"

namespace Mobile::Presenters {

class MobileUiPresenter;

/// The steps of the presenter's start, in the order it takes them. The presenter does its own share of each step, and
/// then asks every binding for its share.
enum class BindStep : std::int32_t {
    // During `Init`, before the controls are bound.
    InfoMonitorToggleController, ///< The tablet's info panel toggle (the presenter's own).
    SystemToggles,               ///< Each row of the systems panel.
    // The control bindings, which are remade whenever the presenter rebinds.
    RoomState,            ///< The room's state, the disconnect and hub keys.
    SpecialSystemToggle,  ///< The skeleton's row of regions.
    SystemsPanel,         ///< The systems panel's switch (the presenter's own).
    RoomScreens,          ///< The room screens, the create, join and back keys.
    Languages,            ///< The languages panel and its toggles.
    CenterToggle,         ///< After the presenter's close key of the settings.
    Credits,              ///< The presenter's own.
    SettingsToggle,       ///< The presenter's own.
    ItemTools,            ///< Undo, hide, fade, isolate, fade-others, reset, speech, the info panel's texts.
    InfoMonitorToggle,    ///< The phone's info panel toggle and mask (the presenter's own).
    Search,               ///< The presenter's own.
    DatabaseAndAnimation, ///< The database toggles and their lock, the animations, reset's visibility, the hint.
    TapModes,             ///< The double tap, and the backdrop.
    PresentedItem,        ///< Selection, selected region and animation to what the info panel shows.
    RoomActive,           ///< The controls that exist only in a room.
    // Back in `Init`.
    AnimationPanel, ///< The animations' panel gets the module providers.
    ArControls,     ///< Augmented reality's keys and notices.
};

/// One concern's share of binding the phone's or tablet's interface: the item tools, the systems, the rooms. It sits on
/// the interface's root beside the presenter, which calls it at each step of its start; it binds what it owns, into the
/// presenter's composites, from the presenter's template and services.
class IMobileUiBinding {
public:
    virtual void Bind(BindStep step, MobileUiPresenter& presenter) = 0;

protected:
    ~IMobileUiBinding() = default;
};

/// One function at one step: the way to make a binder that is a component of its own, once the presenter's services
/// are there.
class StepBinding final : public Engine::Component, public IMobileUiBinding {
public:
    StepBinding(BindStep step, std::function<void(MobileUiPresenter&)> bind) : _step(step), _bind(std::move(bind)) {}

    void Bind(BindStep step, MobileUiPresenter& presenter) override {
        if (step == _step) _bind(presenter);
    }

private:
    BindStep _step;
    std::function<void(MobileUiPresenter&)> _bind;
};

} // namespace Mobile::Presenters

#pragma once

#include "tutorials/tutorial/tutorial_animation_container.h"

namespace Views::UI {
class InteractiveMenuButton;
class InteractiveUIElement;
} // namespace Views::UI

namespace Scenes {

/// What the steps act out with: a demonstration controller for each kind, the props and the figure for choosing a
/// region of the body.
struct DemoProps {
    Tutorial::TutorialAnimationContainer::Controllers controllers;
    Tutorial::TutorialAnimationContainer::Others others;
    Engine::Ref<Views::UI::InteractiveMenuButton> backSelectionButton;
    Engine::Ref<Views::UI::InteractiveUIElement> headLocation, torsoLocation;
};

DemoProps AddDemoProps(Engine::Node& area);

} // namespace Scenes

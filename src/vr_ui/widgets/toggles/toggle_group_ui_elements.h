#pragma once

#include "engine/scene/node.h"

namespace Views::UI {

/// A member of a `ToggleGroupUiElements`.
class IToggleGroupable {
public:
    virtual ~IToggleGroupable() = default;
    /// Another member has been chosen.
    virtual void OnDetoggle() = 0;
    virtual const std::string& Name() const = 0;
};

/// A radio group of menu toggles or input fields. They register on their first frame.
class ToggleGroupUiElements final : public Engine::Component {
public:
    explicit ToggleGroupUiElements(bool allowSwitchOff = true) : _allowSwitchOff(allowSwitchOff) {}

    /// Whether a click may turn off the member that is on.
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    /// May hold dead members.
    std::vector<Engine::Ref<IToggleGroupable>>& ElementsToToggle() { return _elements; }

    void RegisterElement(const Engine::Ref<IToggleGroupable>& member);
    void UnRegisterElement(const Engine::Ref<IToggleGroupable>& member);
    void DeselectAllElements();

private:
    std::vector<Engine::Ref<IToggleGroupable>> _elements;
    bool _allowSwitchOff;
};

namespace ToggleGroupExtensions {
/// Detoggles the other members of the group, if there is a group.
void OnToggleElementSelected(const Engine::Ref<IToggleGroupable>& member,
                             const Engine::Ref<ToggleGroupUiElements>& group);
} // namespace ToggleGroupExtensions

} // namespace Views::UI

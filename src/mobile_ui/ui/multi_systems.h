#pragma once

#include "mobile_ui/ui/toggle_system.h"

namespace Mobile::UI {

/// The rows of the systems panel, in the panel's order, bound and asked together. The presenter holds it; the rows
/// belong to the interface.
class MultiSystems {
public:
    explicit MultiSystems(std::vector<Engine::Ref<ToggleSystem>> toggleSystems = {})
        : _toggleSystems(std::move(toggleSystems)) {}

    const std::vector<Engine::Ref<ToggleSystem>>& ToggleSystems() const { return _toggleSystems; }
    /// Binds every row, in place of what an earlier call bound.
    void InitRx(const Engine::Ref<::Modules::NetworkModuleProviderFactory>& moduleProviderFactory) const {
        for (const auto& toggle : _toggleSystems)
            if (toggle) toggle->InitRx(moduleProviderFactory);
    }
    /// Whether a row waits for its system, which locks the databases with it.
    bool IsChangingState() const {
        return std::ranges::any_of(_toggleSystems,
                                   [](const auto& toggle) { return toggle && toggle->IsChangingState(); });
    }

private:
    std::vector<Engine::Ref<ToggleSystem>> _toggleSystems;
};

} // namespace Mobile::UI

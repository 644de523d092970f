#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "foundation/undo/function_stack.h"
#include "mobile/modules/mobile_module_interfaces.h"

// The structure changes that a user can take back on the phone: hiding, fading and fading all others. Each remembers at
// its making what it undoes to, reads through the single player's modules and writes through the room's, if there is
// one. The undo stack owns them; they hold the structure weakly, since its mesh may be released meanwhile.
namespace Mobile::FuncCommands {

class SetHiddenFuncCommand final : public FunctionsStack::IFuncCommand {
public:
    /// A bone's region stands for the bone, as the hide module has it.
    SetHiddenFuncCommand(Engine::Ref<Modules::Item> item, bool value,
                         const ::Modules::NetworkModuleProviderFactory& moduleProviderFactory);

    const Engine::Ref<Modules::Item>& GetItem() const { return _item; }
    bool Execute(bool useAnimation) override;
    bool UnExecute(bool useAnimation) override;

private:
    void Set(bool value) const;

    Engine::Ref<Modules::Item> _item;
    bool _value, _previousValue;
    const ::Modules::NetworkModuleProviderFactory& _moduleProviderFactory;
};

class SetFadedFuncCommand final : public FunctionsStack::IFuncCommand {
public:
    SetFadedFuncCommand(Engine::Ref<Modules::Item> item, bool value,
                        const ::Modules::NetworkModuleProviderFactory& moduleProviderFactory);

    const Engine::Ref<Modules::Item>& GetItem() const { return _item; }
    bool Execute(bool useAnimation) override;
    bool UnExecute(bool useAnimation) override;

private:
    void Set(bool value) const;

    Engine::Ref<Modules::Item> _item;
    bool _value, _previousValue;
    const ::Modules::NetworkModuleProviderFactory& _moduleProviderFactory;
};

class SetFadeOthersFuncCommand final : public FunctionsStack::IFuncCommand {
public:
    SetFadeOthersFuncCommand(Engine::Ref<Modules::Item> item,
                             const ::Modules::NetworkModuleProviderFactory& moduleProviderFactory)
        : _item(std::move(item)), _moduleProviderFactory(moduleProviderFactory) {}

    bool Execute(bool useAnimation) override;
    /// Ends fade-others, whichever structure was kept before.
    bool UnExecute(bool useAnimation) override;

private:
    Engine::Ref<Modules::Item> _item;
    const ::Modules::NetworkModuleProviderFactory& _moduleProviderFactory;
};

} // namespace Mobile::FuncCommands

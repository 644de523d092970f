/*
 * Commands that hide a structure, fade it or fade all the others, and can be undone. The first two
 * read the present state through the plain provider when they are made, and both directions then
 * go through Set, which writes through the network provider. Fading the others keeps no earlier
 * state; undoing it clears the kept structure.
 */
#include "mobile/commands/func_commands.h"

#include "engine/core/log.h"
#include "mobile/modules/item_state_modules.h"
using namespace Engine;

namespace Mobile::FuncCommands {
namespace {

using Modules::Item;

/// What the hide module records for the item: a region's bone.
Ref<Item> HideTarget(const ::Modules::ModuleProvider& provider, const Ref<Item>& item) {
    // Gives null for no item, and also for a region when the instance module is missing; Lists
    // then counts it as not hidden.
    if (!item) return nullptr;
    const Database::AnatomyItem& record = item->ItemData();
    if (record.ItemType != Database::ItemType::SubPart || !record.Parent) return item;
    const auto instances = provider.GetModule<Modules::IInstanceProviderModule>();
    return instances ? Modules::FindView(*instances, *record.Parent) : nullptr;
}

template <class List>
bool Lists(const List& list, const Ref<Item>& item) {
    // A null item is never listed, even if the list holds an empty entry.
    return item && std::ranges::any_of(list, [&](const auto& entry) { return entry == item; });
}

} // namespace

SetHiddenFuncCommand::SetHiddenFuncCommand(Ref<Item> item, bool value,
                                           const ::Modules::NetworkModuleProviderFactory& moduleProviderFactory)
    : _item(std::move(item)), _value(value), _moduleProviderFactory(moduleProviderFactory) {
    // Read once, here, and not again in Execute, so the command must be made before its change is
    // applied. If the structure was hidden already, undoing leaves it hidden.
    const auto& provider = _moduleProviderFactory.ModuleProvider();
    const auto hide = provider.GetModule<::Modules::IHideModule>();
    // The module records a region's bone, so that is what was hidden or not.
    _previousValue = hide && Lists(hide->HiddenObjects(), HideTarget(provider, _item));
}

void SetHiddenFuncCommand::Set(bool value) const {
    if (!_item) return;
    // The module is fetched at each call rather than kept, so an undo uses the provider that the
    // factory gives at that time.
    if (const auto hide = _moduleProviderFactory.NetworkModuleProvider().GetModule<::Modules::IHideModule>())
        hide->SetHidden(*_item, value);
}

bool SetHiddenFuncCommand::Execute(bool) {
    // The animation flag is ignored, and the result is true even if Set found no item or module to
    // act on.
    Set(_value);
    return true;
}

bool SetHiddenFuncCommand::UnExecute(bool) {
    Set(_previousValue);
    return true;
}

SetFadedFuncCommand::SetFadedFuncCommand(Ref<Item> item, bool value,
                                         const ::Modules::NetworkModuleProviderFactory& moduleProviderFactory)
    : _item(std::move(item)), _value(value), _moduleProviderFactory(moduleProviderFactory) {
    const auto fade = _moduleProviderFactory.ModuleProvider().GetModule<::Modules::IFadeModule>();
    // Unlike hiding, fading is looked up for the item itself, without going from a region to its
    // bone. With no fade module, the earlier state counts as not faded.
    _previousValue = fade && Lists(fade->FadedObjects(), _item);
}

void SetFadedFuncCommand::Set(bool value) const {
    if (!_item) return;
    if (const auto fade = _moduleProviderFactory.NetworkModuleProvider().GetModule<::Modules::IFadeModule>())
        fade->SetFaded(*_item, value);
}

bool SetFadedFuncCommand::Execute(bool) {
    Set(_value);
    return true;
}

bool SetFadedFuncCommand::UnExecute(bool) {
    Set(_previousValue);
    return true;
}

bool SetFadeOthersFuncCommand::Execute(bool) {
    Log::Info("Execute fade others");
    // A null item makes the same call as UnExecute, and so ends the fading instead of starting it.
    if (const auto others =
            _moduleProviderFactory.NetworkModuleProvider().GetModule<Modules::IInverseFadeModule<Item>>())
        others->SetInverseFadedObject(_item);
    return true;
}

bool SetFadeOthersFuncCommand::UnExecute(bool) {
    Log::Info("UN Execute fade others");
    if (const auto others =
            _moduleProviderFactory.NetworkModuleProvider().GetModule<Modules::IInverseFadeModule<Item>>())
        others->SetInverseFadedObject(nullptr);
    return true;
}

} // namespace Mobile::FuncCommands

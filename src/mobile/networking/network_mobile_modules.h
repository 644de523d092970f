/*
 * Splits reading from writing: getters ask the wrapped module directly, while setters only call a
 * std::function handed in at construction. A setter does not touch the wrapped module itself, and
 * a getter called right after it answers with whatever that module holds at that moment. A command
 * may be empty, in which case its setter does nothing, but the getters use the wrapped pointer
 * without a test, so it must not be null. The reset and search modules have nothing to read and
 * wrap no module.
 */
#pragma once

#include "mobile/modules/mobile_module_interfaces.h"

#include <functional>

// The room's stand-ins for the phone's own modules. Each reads the single player's module that it wraps, and hands
// every change, as item ids, to an operation of the room's provider, which tells the room only on the host. Nothing
// changes here until the broadcast comes back. The networked module provider owns them.
namespace Mobile::Networking::Modules {

using OptionalId = std::optional<std::int32_t>;

// The selected item. Reads and writes can disagree for a while: SelectedObject follows the wrapped
// module, not the last value passed to SetSelectedObject.
class NetworkSelectionModule final : public ::Modules::ISelectionModule<Mobile::Modules::Item> {
public:
    using Interfaces = ::Modules::InterfaceList<::Modules::ISelectionModule<Mobile::Modules::Item>>;

    NetworkSelectionModule(std::shared_ptr<::Modules::ISelectionModule<Mobile::Modules::Item>> selectionModule,
                           std::function<void(OptionalId)> selectObjectCommand)
        : _selectionModule(std::move(selectionModule)), _selectObjectCommand(std::move(selectObjectCommand)) {}

    Engine::Ref<Mobile::Modules::Item> SelectedObject() const override { return _selectionModule->SelectedObject(); }
    // A null item is sent as an empty id, meaning that nothing is selected; an item with id 7 is
    // sent as 7.
    void SetSelectedObject(Engine::Ref<Mobile::Modules::Item> item) override;

private:
    std::shared_ptr<::Modules::ISelectionModule<Mobile::Modules::Item>> _selectionModule;
    std::function<void(OptionalId)> _selectObjectCommand;
};

// The selected region and the active region type go out through two separate commands, so either
// can be set while the other command is empty.
class NetworkSubpartModule final : public Mobile::Modules::ISubpartModule<Views::ISubpartInstance> {
public:
    using Interfaces = ::Modules::InterfaceList<Mobile::Modules::ISubpartModule<Views::ISubpartInstance>,
                                                ::Modules::ISubpartTypeModule>;
    using SelectCommand =
        std::function<void(OptionalId, std::optional<std::uint8_t>, std::optional<Database::SubpartType>)>;

    NetworkSubpartModule(std::shared_ptr<Mobile::Modules::ISubpartModule<Views::ISubpartInstance>> subpartModule,
                         std::function<void(Database::SubpartType)> setSubpartTypeCommand,
                         SelectCommand setSelectedSubpartCommand)
        : _subpartModule(std::move(subpartModule)),
          _setSubpartTypeCommand(std::move(setSubpartTypeCommand)),
          _setSelectedSubpartCommand(std::move(setSelectedSubpartCommand)) {}

    Engine::Ref<Views::ISubpartInstance> SelectedSubpart() const override { return _subpartModule->SelectedSubpart(); }
    Database::SubpartType ActiveSubpartType() const override { return _subpartModule->ActiveSubpartType(); }
    void SetSubpartType(Database::SubpartType type) override {
        if (_setSubpartTypeCommand) _setSubpartTypeCommand(type);
    }
    /// A region without a structure to hold it sends none, which clears the lit region everywhere.
    void SetSelectedSubpart(Engine::Ref<Views::ISubpartInstance> subpart) override;

private:
    std::shared_ptr<Mobile::Modules::ISubpartModule<Views::ISubpartInstance>> _subpartModule;
    std::function<void(Database::SubpartType)> _setSubpartTypeCommand;
    // Takes the host's id, the colour id and the region type, in that order; all three are empty
    // for no region.
    SelectCommand _setSelectedSubpartCommand;
};

// Reset has no state to read, so only the two commands are kept; each method checks its own, and
// one may be empty while the other works.
class NetworkResetModule final : public Mobile::Modules::IResetModule {
public:
    using Interfaces = ::Modules::InterfaceList<Mobile::Modules::IResetModule>;

    NetworkResetModule(std::function<void()> resetEditedObjectsCommand,
                       std::function<void(const std::vector<Database::SystemType>&)> resetEditedObjectsForSystemCommand)
        : _resetEditedObjectsCommand(std::move(resetEditedObjectsCommand)),
          _resetEditedObjectsForSystemCommand(std::move(resetEditedObjectsForSystemCommand)) {}

    void ResetEditedItems() override {
        if (_resetEditedObjectsCommand) _resetEditedObjectsCommand();
    }
    // The list is passed on as it came, an empty one included, so what an empty list means is up
    // to the command.
    void ResetEditedItemsForSystems(const ::Modules::SystemList& systems) override {
        if (_resetEditedObjectsForSystemCommand) _resetEditedObjectsForSystemCommand(systems);
    }

private:
    std::function<void()> _resetEditedObjectsCommand;
    std::function<void(const std::vector<Database::SystemType>&)> _resetEditedObjectsForSystemCommand;
};

// Carries a search hit to the room by its id alone, since a pointer to the database entry would
// mean nothing on another device.
class NetworkSearchResultModule final : public Mobile::Modules::ISearchResultModule {
public:
    using Interfaces = ::Modules::InterfaceList<Mobile::Modules::ISearchResultModule>;

    explicit NetworkSearchResultModule(std::function<Engine::Task<>(std::int32_t)> showFoundResultCommand)
        : _showFoundResultCommand(std::move(showFoundResultCommand)) {}

    /// On the host, ends once the result is shown, and fails as the room's echo does; elsewhere it ends at once.
    Engine::Task<> ShowFoundResult(const Database::AnatomyItem* anatomyItem) override;

private:
    // Returns the task that ShowFoundResult passes straight to its caller, so the caller waits on
    // the command itself.
    std::function<Engine::Task<>(std::int32_t)> _showFoundResultCommand;
};

// The isolated item, for whichever type Item names. Utilities::GetId must accept an Item, as
// SetIsolatedObject turns it into the number that is sent.
template <class Item>
class NetworkIsolateModule final : public Mobile::Modules::IIsolateModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<Mobile::Modules::IIsolateModule<Item>>;

    NetworkIsolateModule(std::shared_ptr<Mobile::Modules::IIsolateModule<Item>> isolateModule,
                         std::function<void(OptionalId)> setIsolatedCommand)
        : _isolateModule(std::move(isolateModule)), _setIsolatedCommand(std::move(setIsolatedCommand)) {}

    Engine::Ref<Item> IsolatedObject() const override { return _isolateModule->IsolatedObject(); }
    void SetIsolatedObject(Engine::Ref<Item> item) override {
        // The null test comes before the dereference, so clearing the isolation is an ordinary
        // call with an empty id.
        if (_setIsolatedCommand) _setIsolatedCommand(item ? OptionalId(Utilities::GetId(*item)) : std::nullopt);
    }

private:
    std::shared_ptr<Mobile::Modules::IIsolateModule<Item>> _isolateModule;
    std::function<void(OptionalId)> _setIsolatedCommand;
};

// Same shape as the isolate module but with a wrapped module and a command of its own, so inverse
// fade and isolation go out separately.
template <class Item>
class NetworkInverseFadeModule final : public Mobile::Modules::IInverseFadeModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<Mobile::Modules::IInverseFadeModule<Item>>;

    NetworkInverseFadeModule(std::shared_ptr<Mobile::Modules::IInverseFadeModule<Item>> inverseFadeModule,
                             std::function<void(OptionalId)> setInverseFadedObjectCommand)
        : _inverseFadeModule(std::move(inverseFadeModule)),
          _setInverseFadedObjectCommand(std::move(setInverseFadedObjectCommand)) {}

    Engine::Ref<Item> InverseFadedObject() const override { return _inverseFadeModule->InverseFadedObject(); }
    void SetInverseFadedObject(Engine::Ref<Item> item) override {
        if (_setInverseFadedObjectCommand)
            _setInverseFadedObjectCommand(item ? OptionalId(Utilities::GetId(*item)) : std::nullopt);
    }

private:
    std::shared_ptr<Mobile::Modules::IInverseFadeModule<Item>> _inverseFadeModule;
    std::function<void(OptionalId)> _setInverseFadedObjectCommand;
};

} // namespace Mobile::Networking::Modules

/// The room's stand-in for the animation that plays in place of the body: it reads the single player's, and hands the
/// animation, its speed and its time to the room.
class NetworkAnimationModule final : public Mobile::Modules::IAnimationControllerModule {
public:
    using Interfaces = ::Modules::InterfaceList<Mobile::Modules::IAnimationControllerModule>;
    // The three commands for the animation, grouped so that they are passed as one value and named
    // where they are filled in. Each may be left empty by itself, which turns just its own setter
    // into a no-op.
    struct Operations {
        std::function<void(std::optional<std::string>)> setActiveAnimation;
        std::function<void(float)> setAnimationSpeed, setAnimationTime;
    };

    NetworkAnimationModule(std::shared_ptr<Mobile::Modules::IAnimationControllerModule> animationModule,
                           Operations operations)
        : _animationModule(std::move(animationModule)), _operations(std::move(operations)) {}

    std::optional<std::string> ActiveAnimation() const override { return _animationModule->ActiveAnimation(); }
    float AnimationTime() const override { return _animationModule->AnimationTime(); }
    float AnimationSpeed() const override { return _animationModule->AnimationSpeed(); }
    bool IsInTransition() const override { return _animationModule->IsInTransition(); }
    // The optional is moved on untested, so an empty name reaches the command too.
    void SetActiveAnimation(std::optional<std::string> name) override {
        if (_operations.setActiveAnimation) _operations.setActiveAnimation(std::move(name));
    }
    void SetAnimationSpeed(float speed) override {
        if (_operations.setAnimationSpeed) _operations.setAnimationSpeed(speed);
    }
    // Neither speed nor time is clamped or checked here; negative values and values past the end
    // reach the command unchanged.
    void SetAnimationTime(float time) override {
        if (_operations.setAnimationTime) _operations.setAnimationTime(time);
    }

private:
    std::shared_ptr<Mobile::Modules::IAnimationControllerModule> _animationModule;
    Operations _operations;
};

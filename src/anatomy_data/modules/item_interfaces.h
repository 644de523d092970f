#pragma once

#include "anatomy_data/database/anatomy_records.h"
#include "anatomy_data/spawning/instance_collection.h"

// What the modules act on. The item views and collections of each edition implement these, virtually, and are
// `Object`s.

namespace Modules {

/// A loaded model part. Its `StringId` is its spawnable id.
class ISystemPart : public virtual Views::IStringIdentifiable {
public:
    virtual Engine::Node& SceneObject() const = 0;
};

class ILevelable {
public:
    virtual ~ILevelable() = default;
    /// Whether the structure level has taken it away.
    virtual bool IsLeveled() const = 0;
    virtual void SetLeveled(bool value) = 0;
};

template <class Item>
class ILevelableCollection : public virtual Views::IInstanceCollection<Item> {
public:
    virtual const Database::SystemGroup& SystemGroup() const = 0;
};

class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual bool IsSelected() const = 0;
    virtual void SetSelected(bool value) = 0;
};

class IHideable {
public:
    virtual ~IHideable() = default;
    virtual bool IsHidden() const = 0;
    virtual void SetHidden(bool value) = 0;
};

class IFadeable {
public:
    virtual ~IFadeable() = default;
    virtual bool IsFaded() const = 0;
    virtual void SetFaded(bool value) = 0;
};

} // namespace Modules

namespace Views {

/// A structure in the scene.
class IAnatomyItemInstance {
public:
    virtual ~IAnatomyItemInstance() = default;
    /// One for each system that the structure belongs to.
    virtual const Database::ItemList& AnatomyItems() const = 0;
    /// Null for a structure without any. The database owns them.
    virtual const Database::SubpartMap* Subparts() const = 0;
    virtual void SetSubparts(const Database::SubpartMap* subparts) = 0;
    virtual void SetHighlightColor(Engine::Color color) = 0;
};

} // namespace Views

namespace Utilities {

/// That of its first anatomy item. Throws `std::out_of_range` if it has none.
inline std::int32_t GetId(const Views::IAnatomyItemInstance& item) {
    return item.AnatomyItems().at(0)->Id;
}

} // namespace Utilities

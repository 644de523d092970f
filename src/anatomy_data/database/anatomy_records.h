#pragma once

#include "anatomy_data/database/anatomy_types.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <vector>

/// The records of the anatomy database. A built variant (`AnatomyDatabaseData`) owns them and never changes them;
/// everyone else holds plain pointers, which stay valid for as long as the database's factory lives.
namespace Database {

struct AnatomySystem;
struct SystemGroup;

/// One structure within one system of one variant. A structure of several systems has one item for each.
struct AnatomyItem {
    static constexpr std::int32_t NoParent = -1;

    std::int32_t Id = 0;  ///< Its block of 100,000 names the variant.
    std::string StringId; ///< Names the mesh, and is the key of the translated name.
    std::string LatinName;
    std::string ReadableId;
    Database::ItemType ItemType = Database::ItemType::Composite;
    Database::LocationType LocationType = Database::LocationType::None;
    std::int32_t StructureLevel = 0;
    Database::SystemType SystemType = Database::SystemType::None;
    float Transparency = 0; ///< 0 is opaque.
    std::int32_t ParentId = NoParent;
    std::vector<std::int32_t> ChildrenIds;

    // Linked when the variant is built.
    const Database::SystemGroup* SystemGroup = nullptr;
    const AnatomyItem* Parent = nullptr;
    std::vector<const AnatomyItem*> Children;
};

struct AnatomySystem {
    SystemType Id = SystemType::None;
    std::string Name;
    std::vector<const SystemGroup*> SystemGroups; ///< In the order of their creation.
    std::int32_t MaxStructureLevel = 0;
};

/// The structures that belong to exactly one set of systems. They load as one model part for each location.
/// Each list is free of repeats, and in the order in which its elements were first met.
struct SystemGroup {
    std::string Id;
    std::vector<SystemType> SystemTypes;
    std::vector<const AnatomySystem*> AnatomySystems;
    std::vector<const AnatomyItem*> AnatomyItems;
    std::vector<LocationType> LocationTypes;
};

/// A painted region of a bone.
struct Subpart {
    std::int32_t Id = 0;
    std::uint8_t ColorId = 0;
    std::int32_t AnatomyItemId = 0;
    Database::SubpartType SubpartType = Database::SubpartType::None;
    std::string EnglishName;
    std::string LatinName;
};

struct AnimationItem {
    std::int32_t Id = 0;
    std::string StringId;
};

/// What tells the regions of one bone apart.
struct SubpartKey {
    SubpartType type = SubpartType::None;
    std::uint8_t colorId = 0;

    bool operator==(const SubpartKey&) const = default;
    struct Hash {
        std::size_t operator()(SubpartKey key) const { return std::size_t(key.type) << 8 | key.colorId; }
    };
};

// All of these enumerate in insertion order, and adding to them moves no element.
using ItemMap = tsl::ordered_map<std::int32_t, AnatomyItem>;
using ItemList = std::vector<const AnatomyItem*>;
using ItemsByStringId = tsl::ordered_map<std::string, ItemList>;
using SystemMap = tsl::ordered_map<SystemType, AnatomySystem>;
using SystemGroupMap = tsl::ordered_map<std::string, SystemGroup>;
using SubpartMap = tsl::ordered_map<SubpartKey, Subpart, SubpartKey::Hash>;
using SubpartsByItemId = tsl::ordered_map<std::int32_t, SubpartMap>;
using AnimationMap = tsl::ordered_map<std::int32_t, AnimationItem>;

} // namespace Database

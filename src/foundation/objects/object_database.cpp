/*
 * Maps ids to objects, refusing duplicates; access goes through ObjectDict, which first turns the
 * initial list into the map.
 */
#include "foundation/objects/object_database.h"

#include "foundation/objects/identifiable.h"

using namespace Engine;

namespace {

void Insert(ObjectDatabase::ObjectMap& objects, std::uint32_t id, Ref<Object> object) {
    if (!objects.emplace(id, std::move(object)).second)
        throw std::invalid_argument(fmt::format("An object with the id {} is already registered", id));
}

} // namespace

void ObjectDatabase::Add(std::uint32_t id, Ref<Object> object) {
    Insert(ObjectDict(), id, std::move(object));
}

ObjectDatabase::ObjectMap& ObjectDatabase::ObjectDict() {
    if (_initial.empty()) return _objects;
    // Filled aside, so a duplicate id throws before any member changes, and the next access throws
    // again.
    ObjectMap objects;
    for (const Ref<Object>& object : _initial)
        if (const auto identifiable = object.As<Views::IIdentifiable>()) Insert(objects, identifiable->Id(), object);
    _initial.clear();
    return _objects = std::move(objects);
}

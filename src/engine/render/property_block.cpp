/*
 * Turns property names into small numbers that last as long as the process, and keeps the values
 * set under them in a vector sorted by number. Set keeps one entry per id, so blocks with the same
 * contents compare equal whatever order they were filled in. The typed getters go through Find.
 */
#include "engine/render/property_block.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Engine {

PropertyId::PropertyId(std::string_view name) {
    // Never destroyed, since a worker may still be loading a model when the process ends.
    static auto& mutex = *new std::mutex;
    static auto& numbers = *new std::map<std::string, int, std::less<>>;
    const std::scoped_lock lock(mutex);
    auto known = numbers.find(name);
    // The size is read before the insertion, so names are numbered from 0 in the order of their
    // first use.
    if (known == numbers.end()) known = numbers.emplace(name, int(numbers.size())).first;
    _number = known->second;
}

PropertyId PropertyId::MainColor() {
    static const PropertyId id("_Color");
    return id;
}

PropertyId PropertyId::MainTexture() {
    static const PropertyId id("_MainTex");
    return id;
}

void PropertyBlock::Set(PropertyId id, Value value) {
    const auto at = std::ranges::lower_bound(_entries, id, {}, &Entry::id);
    if (at != _entries.end() && at->id == id)
        at->value = std::move(value);
    else
        _entries.insert(at, {id, std::move(value)});
}

const PropertyBlock::Value* PropertyBlock::Find(PropertyId id) const {
    const auto at = std::ranges::find(_entries, id, &Entry::id);
    return at != _entries.end() ? &at->value : nullptr;
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    // get_if gives null for a null pointer and for the other type, so a texture read as a vector
    // is zero.
    const auto* vector = std::get_if<Vec4>(Find(id));
    return vector ? *vector : Vec4(0);
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 value = GetVector(id);
    return {value.r, value.g, value.b, value.a};
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(Find(id));
    return texture ? *texture : nullptr;
}

} // namespace Engine

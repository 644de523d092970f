/*
 * Stores the structures in the order of adding and finds them through an index keyed by a
 * simplified form of their names.
 */
#include "content/model/body_model.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Content {

std::string StringIdOf(std::string_view name) {
    std::string id;
    for (const char c : name) {
        // A lowered capital passes the next test and is added there. Other characters, non-ASCII
        // bytes included, are dropped.
        if (c >= 'A' && c <= 'Z') id += char(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) id += c;
    }
    return id;
}

std::string SidelessIdOf(std::string_view name) {
    std::string id = StringIdOf(name);
    // Only the first occurrence of each side goes, wherever it stands in the id.
    for (const std::string_view side : {"left", "right"})
        if (const auto at = id.find(side); at != std::string::npos) id.erase(at, side.size());
    return id;
}

Structure& BodyModel::Add(Structure structure) {
    // The size before adding is the new structure's position. A clash throws before the list is
    // touched.
    if (!_indexByStringId.emplace(StringIdOf(structure.name), _structures.size()).second)
        throw std::invalid_argument(fmt::format("Two structures are named \"{}\"", structure.name));
    return _structures.emplace_back(std::move(structure));
}

const Structure* BodyModel::Find(std::string_view name) const {
    const auto found = _indexByStringId.find(StringIdOf(name));
    return found == _indexByStringId.end() ? nullptr : &_structures[found->second];
}

Structure* BodyModel::Find(std::string_view name) {
    return const_cast<Structure*>(std::as_const(*this).Find(name));
}

const Structure& BodyModel::Get(std::string_view name) const {
    const Structure* structure = Find(name);
    if (!structure) throw std::out_of_range(fmt::format("There is no structure named \"{}\"", name));
    return *structure;
}

std::vector<const Structure*> BodyModel::ChildrenOf(const Structure& parent) const {
    std::vector<const Structure*> children;
    // Names are compared exactly here, unlike in Find, so a parent must be spelled just as its
    // structure is.
    for (const Structure& structure : _structures)
        if (structure.parent == parent.name) children.push_back(&structure);
    return children;
}

} // namespace Content

/*
 * Gives each structure of a body the systems and grading of the whole that it is a piece of. A
 * first pass tidies the systems of every structure, and a second copies from the whole that
 * WholeOf finds. The passes must stay apart, because a whole may stand after its pieces in the
 * list.
 */
#include "content/pack/consolidate.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Content {
namespace {

[[noreturn]] void Refuse(const Structure& structure, std::string_view problem) {
    throw std::invalid_argument(fmt::format("\"{}\" {}", structure.name, problem));
}

/// The outermost structure that this one is a piece of, which may be itself.
const Structure& WholeOf(const BodyModel& body, const Structure& structure) {
    const Structure* whole = &structure;
    std::size_t steps = 0;
    for (const Structure* current = &structure; !current->parent.empty();) {
        const Structure* parent = body.Find(current->parent);
        if (!parent) Refuse(*current, fmt::format("has the unknown parent \"{}\"", current->parent));
        // A chain without a loop has fewer steps than there are structures, so a higher count
        // proves a loop.
        if (++steps > body.Structures().size()) Refuse(structure, "is its own ancestor");
        // A composite parent ends the climb of `whole`, since the two pointers then part for good.
        // The walk still goes on to the root, so that every ancestor is checked.
        if (whole == current && parent->type != ItemType::Composite) whole = parent;
        current = parent;
    }
    return *whole;
}

} // namespace

void Consolidate(BodyModel& body) {
    for (Structure& structure : body.Structures()) {
        auto& systems = structure.systems;
        std::ranges::sort(systems);
        systems.erase(std::ranges::unique(systems).begin(), systems.end());
        // Only the first system after sorting decides this.
        if (!systems.empty() && systems[0] == SystemType::Skeletal) structure.level = 1;
    }
    for (Structure& structure : body.Structures()) {
        // A whole is its own whole, so copying leaves it unchanged and the order of the structures
        // does not matter.
        const Structure& whole = WholeOf(body, structure);
        if (whole.systems.empty()) Refuse(whole, "belongs to no system");
        if (!structure.parent.empty()) structure.parent = body.Get(structure.parent).name;
        structure.systems = whole.systems;
        structure.location = whole.location;
        structure.level = whole.level;
        structure.sex = whole.sex;
        structure.highSchool = whole.highSchool;
    }
}

} // namespace Content

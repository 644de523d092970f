/*
 * Works out what one database variant holds. Select picks the structures that have a surface and
 * belong to the variant, adds their ancestors as headings, and gives each a place, the structure
 * whose systems and location its rows use. The constructor puts them in order, makes a row for
 * each structure and system, and builds a database from the rows. That database tells which model
 * parts are required, and the structures with surfaces are then dealt out to these.
 */
#include "content/pack/variant_layout.h"

#include "anatomy_data/database/anatomy_database_data.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "content/pack/item_ids.h"
#include "content/pack/required_parts.h"
#include "content/surfaces/body_surfaces.h"

#include <algorithm>
#include <set>

namespace Content {
namespace {

namespace Helpers = Database::AnatomyDatabaseHelpers;
using Database::DatabaseType;
using Database::DatabaseVariant;
using Row = Database::SerializableAnatomyDatabase::SerializableAnatomyItem;

// Microanatomy is told by the first system and ignores the sex. Any other structure fits both the
// Male and the Female type unless its sex rules one out.
bool BelongsTo(const Structure& structure, DatabaseVariant variant) {
    const DatabaseType type = Helpers::GetDatabaseType(variant);
    if (!structure.highSchool && variant == Helpers::GetDatabaseVariant(Database::EducationLevel::HighSchool, type))
        return false;
    if (Helpers::IsMicroanatomySystem(structure.systems[0])) return type == DatabaseType::Microanatomy;
    return (type == DatabaseType::Male && structure.sex != Sex::Female) ||
           (type == DatabaseType::Female && structure.sex != Sex::Male);
}

/// The variant's structures, each with the one whose systems and location its rows get. That is itself, except for
/// a heading that would otherwise call for a model part without meshes.
std::map<const Structure*, const Structure*> Select(const BodyModel& body, const BodySurfaces& surfaces,
                                                    DatabaseVariant variant) {
    std::vector<const Structure*> meshed;
    std::set<std::pair<std::vector<SystemType>, LocationType>> places;
    for (const Structure& structure : body.Structures()) {
        if (!surfaces.Of(structure) || !BelongsTo(structure, variant)) continue;
        meshed.push_back(&structure);
        places.emplace(structure.systems, structure.location);
    }
    // This needs a second pass, because the mesh that justifies a heading's own place may come
    // later in the body than the heading's first descendant.
    std::map<const Structure*, const Structure*> placeOf;
    for (const Structure* structure : meshed) {
        placeOf[structure] = structure;
        // emplace leaves existing entries alone, so a heading that has to borrow takes the place
        // of its first meshed descendant in body order. Headings are not tested with BelongsTo.
        for (const Structure* above = body.Find(structure->parent); above; above = body.Find(above->parent))
            placeOf.emplace(above, places.contains({above->systems, above->location}) ? above : structure);
    }
    return placeOf;
}

} // namespace

VariantLayout::VariantLayout(const BodyModel& body, const BodySurfaces& surfaces, const ItemIds& ids,
                             DatabaseVariant variant)
    : items(variant) {
    const auto placeOf = Select(body, surfaces, variant);
    // Shared structures come last, so that a system's first group is its own.
    std::multimap<std::pair<bool, SystemType>, const Structure*> ordered;
    // Walks the body and not placeOf, which is sorted by address and could differ from run to run.
    // The multimap keeps the body's order among equal keys, and false sorts before true, so
    // structures of a single system lead.
    for (const Structure& structure : body.Structures())
        if (const auto place = placeOf.find(&structure); place != placeOf.end())
            ordered.emplace(std::pair(place->second->systems.size() > 1, place->second->systems[0]), &structure);
    for (const auto& [order, structure] : ordered) structures.push_back(structure);

    // A heading that borrows its place has a single row.
    const auto systemsOf = [&](const Structure& s) {
        return placeOf.at(&s) == &s ? s.systems : std::vector{placeOf.at(&s)->systems[0]};
    };
    // A heading with a borrowed place looks up its id under its own first system, so the id does
    // not depend on the system it borrows.
    const auto idOf = [&](const Structure& s, SystemType system) {
        return ids.Of(s, placeOf.at(&s) == &s ? system : s.systems[0], variant);
    };

    std::vector<Row> rows;
    for (const Structure* structure : structures) {
        for (const SystemType system : systemsOf(*structure)) {
            const Structure* parent = body.Find(structure->parent);
            // Select has entered every ancestor, so at() finds the parent. It counts only if it
            // has a row in the same system: a structure in systems A and B under a parent in A
            // alone gets that parent in its A row and NoParent in its B row.
            const bool hasParent = parent && std::ranges::count(systemsOf(*parent), system) > 0;
            rows.push_back({.name = structure->name,
                            .Id = idOf(*structure, system),
                            .StringId = StringIdOf(structure->name),
                            .ReadableId = structure->name,
                            .LatinName = structure->latinName,
                            .ItemType = structure->type,
                            .LocationType = placeOf.at(structure)->location,
                            .StructureLevel = structure->level,
                            .SystemType = system,
                            .ParentId = hasParent ? idOf(*parent, system) : Database::AnatomyItem::NoParent,
                            .Transparency = structure->transparency});
        }
    }
    items = Database::SerializableAnatomyDatabase(variant, std::move(rows));

    const Database::AnatomyDatabaseData data(items.GetAllItems(), std::int32_t(variant));
    // All parts are made before any structure is dealt out, as at() below throws for a part that
    // is not there.
    for (const auto& [group, location] : RequiredParts(data))
        parts[Helpers::GetSpawnableIdForLocation(*group, location)] = {group->SystemTypes, location};
    for (const Structure* structure : structures) {
        if (!surfaces.Of(*structure)) continue;
        // A structure in several systems has several rows under one string id. The group of the
        // first stands for all, so its mesh goes into a single part.
        const auto& group = *data.GetAnatomyItemsByStringId().at(StringIdOf(structure->name))[0]->SystemGroup;
        parts.at(Helpers::GetSpawnableIdForLocation(group, structure->location)).structures.push_back(structure);
    }
}

} // namespace Content

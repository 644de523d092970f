/*
 * Turns the entries of a body table into structures of the body. Describe checks and converts the
 * attributes of every entry before any meshing starts, then AddStructures pairs each description
 * with the mesh of the same index and adds it. Parents are checked last, once all the names are in
 * the body.
 */
#include "content/shapes/table_body.h"

#include "content/model/frame.h"

namespace Content {
namespace {

// Describe refuses a key that is not listed here, so a new attribute must be added even if it is
// read elsewhere.
constexpr std::string_view KnownAttributes[] = {"system", "location",     "type",   "parent", "level", "sex",
                                                "school", "transparency", "colour", "blend",  "cell",  "mirror"};

template <class Enum>
Enum Named(const TableEntry& entry, std::string_view name) {
    if (const auto value = Database::Parse<Enum>(name)) return *value;
    throw TableError(entry.where, fmt::format("'{}' is not a known system, location or type", name));
}

Sex SexOf(const TableEntry& entry) {
    const std::string sex = entry.Attribute("sex", "both");
    if (sex == "both") return Sex::Both;
    if (sex == "male") return Sex::Male;
    if (sex == "female") return Sex::Female;
    throw TableError(entry.where, "sex must be male, female or both");
}

Structure Describe(const TableEntry& entry) {
    // An empty line, made only to borrow its number parsing and its errors with the entry's place.
    const TableLine line("", entry.where);
    for (const auto& [key, value] : entry.attributes)
        if (!std::ranges::count(KnownAttributes, key)) line.Fail(fmt::format("unknown attribute '{}'", key));

    // An entry without a shape defaults to a composite. The level is clamped, then cut to a whole
    // number: 0 becomes 1 and 2.7 becomes 2.
    Structure structure{
        .name = entry.name,
        .location = Named<LocationType>(entry, entry.Attribute("location", "Torso")),
        .type = Named<ItemType>(entry, entry.Attribute("type", entry.shape->IsEmpty() ? "Composite" : "Leaf")),
        .parent = entry.Attribute("parent"),
        .level = int(std::clamp(line.Number(entry.Attribute("level", "1")), 1.f, 100.f)),
        .sex = SexOf(entry),
        .highSchool = entry.Attribute("school") != "no",
        .transparency = line.Number(entry.Attribute("transparency", "0")),
        .color = entry.shape->colour,
    };
    // Split at commas without trimming, so a space after a comma would become part of the name. A
    // missing attribute yields no names and fails below.
    std::istringstream systems(entry.Attribute("system"));
    for (std::string name; std::getline(systems, name, ',');)
        structure.systems.push_back(Named<SystemType>(entry, name));
    if (structure.systems.empty()) line.Fail(fmt::format("'{}' has no system", entry.name));
    return structure;
}

} // namespace

void AddStructures(BodyModel& body, const BodyTable& table) {
    const std::vector<TableEntry>& entries = table.Structures();
    std::vector<Structure> structures;
    std::ranges::transform(entries, std::back_inserter(structures), Describe);

    std::vector<Mesh> meshes = MeshStructures(table);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Structure& structure = structures[i];
        // Looked up just before each addition, so a name repeated within the table is caught as
        // well as one already in the body.
        if (body.Find(structure.name))
            throw TableError(entries[i].where, fmt::format("the body already has '{}'", structure.name));
        structure.mesh = std::move(meshes[i]);
        structure.mesh.Transform(AtlasToPack());
        // Vertex colours that all equal the structure's own add nothing, so they are dropped.
        if (std::ranges::all_of(structure.mesh.colors, [&](Color colour) { return colour == structure.color; }))
            structure.mesh.colors = {};
        body.Add(std::move(structure));
    }
    // Waiting until here lets a child stand before its parent in the table.
    for (const TableEntry& entry : entries)
        if (const std::string parent = entry.Attribute("parent"); !parent.empty() && !body.Find(parent))
            throw TableError(entry.where, fmt::format("there is no parent '{}'", parent));
}

} // namespace Content

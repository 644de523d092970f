/*
 * Reads the rules file into a list of effects with the patterns that select structures, and
 * applies them to the atlas. A line at the left margin opens a rule, and the indented lines below
 * it add patterns to it. Values are parsed while loading, so that a bad one is reported with its
 * line, and each becomes a function that later changes a structure. Classify runs these, while
 * Superseded uses the same patterns to find built-in structures that the atlas makes needless.
 */
#include "content/atlas/atlas_rules.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace Content {
namespace {

// Blanks around an item are dropped, and a separator at the end adds no empty item: "a; b ;" gives
// "a" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::istringstream stream(text);
    for (std::string item; std::getline(stream >> std::ws, item, separator);)
        items.push_back(item.substr(0, item.find_last_not_of(' ') + 1));
    return items;
}

// "is " and "in " ask for the exact name of a concept in one of the two trees. Anything else is a
// shell pattern that must fit the whole name of the structure, whatever its case.
bool Matches(const std::string& pattern, const Structure& structure) {
    if (pattern.starts_with("is ")) return std::ranges::count(structure.isA, std::string_view(pattern).substr(3)) > 0;
    if (pattern.starts_with("in "))
        return std::ranges::count(structure.partOf, std::string_view(pattern).substr(3)) > 0;
    return fnmatch(pattern.c_str(), structure.name.c_str(), FNM_CASEFOLD) == 0;
}

bool MatchesAny(const std::vector<std::string>& patterns, const Structure& structure) {
    return std::ranges::any_of(patterns, [&](const std::string& pattern) { return Matches(pattern, structure); });
}

/// "Left eyeball" for "{Side} eyeball" and a structure of the left side.
std::string WithSide(const std::string& text, const Structure& structure) {
    // Negative x is the left side, and a mesh centred on exactly 0 counts as right.
    const bool isLeft = structure.mesh.GetBounds().Center().x < 0;
    return fmt::format(fmt::runtime(text), fmt::arg("Side", isLeft ? "Left" : "Right"),
                       fmt::arg("side", isLeft ? "left" : "right"));
}

void Sink(Mesh& mesh, float depth) {
    // All normals are taken before any vertex moves, so that the shift of one does not bend the
    // path of the next.
    const auto normals = mesh.Normals();
    for (std::size_t i = 0; i < normals.size(); ++i) mesh.positions[i] -= normals[i] * depth;
}

// Without a twin nothing changes, and what earlier rules set remains. The type is taken only from
// a twin with a mesh, since one without it may be of a type meant for a mere whole.
void CopyPlace(Structure& structure, const Structure* twin) {
    if (!twin) return;
    structure.systems = twin->systems;
    structure.location = twin->location;
    structure.parent = twin->parent;
    structure.sex = twin->sex;
    structure.highSchool = twin->highSchool;
    if (!twin->mesh.Empty()) structure.type = twin->type;
}

// T is deduced from both arguments, so the value must have exactly the type of the field.
template <class T>
auto Sets(T Structure::* member, T value) {
    return [member, value](Structure& structure, const Structure*) { structure.*member = value; };
}

} // namespace

AtlasRules::AtlasRules(const Engine::Path& file) {
    std::istringstream text(Engine::ReadText(file));
    int number = 1;
    for (std::string line; std::getline(text, line); ++number) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#') continue;
        try {
            // Indentation alone tells the two kinds of line apart, so a heading must start in the
            // first column. Blank lines and comments are skipped but still counted in the number.
            if (start == 0)
                _rules.push_back(ReadHeading(line));
            else if (_rules.empty())
                throw std::invalid_argument("patterns come before any heading");
            else
                std::ranges::copy(Split(line, ';'), std::back_inserter(_rules.back().patterns));
        } catch (const std::logic_error& error) {
            throw Engine::FileError(file, fmt::format("line {}: {}", number, error.what()));
        }
    }
}

AtlasRules::Rule AtlasRules::ReadHeading(const std::string& line) {
    Rule rule;
    std::istringstream stream(line);
    // Reads key=value pairs divided by blanks. A value that contains blanks needs quotes:
    // parent="{Side} eyeball" level=2 gives two effects.
    for (std::string key, value; std::getline(stream >> std::ws, key, '=');) {
        if (!(stream >> std::quoted(value))) throw std::invalid_argument(fmt::format("\"{}\" has no value", key));
        if (key == "supersedes")
            rule.supersedes = Split(value, ';');
        else
            rule.effects.push_back(ReadEffect(key, value));
    }
    return rule;
}

// Knows every key but "supersedes", which ReadHeading takes itself. A key with a value it does not
// accept, such as school=maybe, falls through to the error at the end.
AtlasRules::Effect AtlasRules::ReadEffect(const std::string& key, const std::string& value) {
    if (key == "system") {
        std::vector<SystemType> systems;
        for (const std::string& name : Split(value, ',')) systems.push_back(Database::ParseMember<SystemType>(name));
        return Sets(&Structure::systems, systems);
    }
    if (key == "location") return Sets(&Structure::location, Database::ParseMember<LocationType>(value));
    if (key == "type") return Sets(&Structure::type, Database::ParseMember<ItemType>(value));
    if (key == "colour") return Sets(&Structure::color, Color::Hex(std::stoul(value, nullptr, 16)));
    if (key == "level") return Sets(&Structure::level, std::stoi(value));
    if (key == "transparency") return Sets(&Structure::transparency, std::stof(value));
    if (key == "school" && (value == "yes" || value == "no")) return Sets(&Structure::highSchool, value == "yes");
    if (key == "sex" && (value == "male" || value == "female"))
        return Sets(&Structure::sex, value == "male" ? Sex::Male : Sex::Female);
    if (key == "parent")
        return [value](Structure& structure, const Structure*) { structure.parent = WithSide(value, structure); };
    // The file gives the depth in thousandths of the mesh's unit, so sink=2 moves the surface
    // inwards by 0.002.
    if (key == "sink")
        return
            [depth = std::stof(value) / 1000](Structure& structure, const Structure*) { Sink(structure.mesh, depth); };
    if (key == "as" && value == "builtin") return CopyPlace;
    throw std::invalid_argument(fmt::format("{}={} means nothing", key, value));
}

// Where several matching rules set the same field, the last one in the file wins. No effect
// changes the name or the concepts, so an earlier rule cannot alter which later ones match.
void AtlasRules::Classify(Structure& structure, const Structure* twin) const {
    for (const Rule& rule : _rules)
        if (!rule.effects.empty() && MatchesAny(rule.patterns, structure))
            for (const Effect& effect : rule.effects) effect(structure, twin);
}

std::map<std::string, Sex> AtlasRules::Superseded(const BodyModel& atlas, const BodyModel& builtin) const {
    std::map<std::string, Sex> superseded;
    for (const Rule& rule : _rules) {
        if (rule.supersedes.empty()) continue;
        // The first atlas structure that fits decides the sex for the whole rule. If none fits,
        // the rule supersedes nothing and the built-in structures stay available.
        const auto better =
            std::ranges::find_if(atlas.Structures(), [&](const Structure& s) { return MatchesAny(rule.patterns, s); });
        if (better == atlas.Structures().end()) continue;
        // A structure named by several rules keeps the sex from the last of them that applies.
        for (const Structure& structure : builtin.Structures())
            if (MatchesAny(rule.supersedes, structure)) superseded[structure.name] = better->sex;
    }
    return superseded;
}

} // namespace Content

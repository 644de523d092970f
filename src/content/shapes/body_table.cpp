/*
 * Turns the text of body tables into named shapes and meshes. An unindented line opens a shape
 * through `Begin`, and the indented lines after it add to that same object, which the library and
 * the structure entries share. A structure on the left is followed by an entry for its mirror
 * image. `MeshStructures` meshes the originals in parallel and then reflects them for the mirrored
 * entries.
 */
#include "content/shapes/body_table.h"

#include "content/shapes/mesher.h"
#include "engine/core/workers.h"

namespace Content {
namespace {

// The padding lets one search find the word at either end of the name as well. "HandLeft" does not
// count, although `SwapSides` would change it.
bool NamesLeftSide(std::string_view name) {
    const std::string padded = fmt::format(" {} ", name);
    return padded.find(" left ") != std::string::npos || padded.find(" Left ") != std::string::npos;
}

Mesh MeshEntry(const TableEntry& entry) {
    const Shape& shape = *entry.shape;
    Mesh mesh;
    if (!shape.field.steps.empty()) {
        const std::string cell = entry.Attribute("cell");
        try {
            mesh =
                MeshField(shape.field, cell.empty() ? ChooseCell(shape.field) : TableLine("", entry.where).Size(cell).x,
                          shape.colour);
        } catch (const std::length_error& error) {
            // Turned into a `TableError` so that the message names the line of the structure.
            throw TableError(entry.where, error.what());
        }
        // Cuts can remove the whole solid; a shape without field steps is not an error and skips
        // this test.
        if (mesh.Empty()) throw TableError(entry.where, fmt::format("nothing is left of '{}'", entry.name));
    }
    mesh.Append(shape.swept);
    return mesh;
}

} // namespace

std::string TableEntry::Attribute(std::string_view key, std::string_view otherwise) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string(otherwise) : found->second;
}

void BodyTable::AddKeyword(std::string name, Keyword keyword) {
    _keywords[std::move(name)] = std::move(keyword);
}

void BodyTable::Read(const Engine::Path& file) {
    Parse(Engine::ReadText(file), file.filename().string());
}

void BodyTable::ReadFolder(const Engine::Path& folder) {
    if (!is_directory(folder)) throw Engine::FileError(folder, "is not a folder");
    // A directory is listed in no particular order. Sorting matters because a shape can use only
    // what was read before it.
    std::set<Engine::Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".body") files.insert(entry.path());
    for (const Engine::Path& file : files) Read(file);
}

void BodyTable::Parse(std::string_view text, std::string_view fileName) {
    // Defaults and the open shape end with their file, but the library stays, so later files can
    // use earlier shapes and must not repeat their names.
    _defaults.clear();
    _open.reset();
    for (const SourceLine& line : SplitLines(text, fileName)) ParseLine(line);
}

void BodyTable::ParseLine(const SourceLine& source) {
    const std::string_view text = source.text;
    const std::string& where = source.where;
    const std::string_view first = text.substr(0, text.find_first_of(" \t")), rest = text.substr(first.size());
    if (source.indented) {
        const auto keyword = _keywords.find(first);
        // An added keyword gets the text after its own name, while `ReadShapeLine` gets the whole
        // line.
        TableLine line(keyword == _keywords.end() ? text : rest, where);
        if (!_open) line.Fail("a shape line must follow a structure");
        // While it is out of the library, a shape cannot use itself.
        auto self = _library.extract(_openName);
        if (keyword == _keywords.end())
            ReadShapeLine(line, _library, *_open);
        else
            keyword->second(line, *_open);
        _library.insert(std::move(self));
        line.Finish();
    } else if (first == "defaults") {
        TableLine line(rest, where);
        // Replaces the earlier defaults as a whole instead of adding to them.
        _defaults = line.TakeOptions();
        _open.reset();
        line.Finish();
    } else {
        const bool isStructure = first != "shape";
        const std::string_view header = isStructure ? text : rest;
        // Without a bar the whole header is the name and the options are empty. "Femur | blend=2"
        // gives the name "Femur" and the options " blend=2".
        const auto bar = std::min(header.find('|'), header.size());
        TableLine line(header.substr(std::min(bar + 1, header.size())), where);
        Begin(std::string(Trimmed(header.substr(0, bar))), line, isStructure);
        line.Finish();
    }
}

void BodyTable::Begin(std::string name, TableLine& line, bool isStructure) {
    // An equals sign in the name shows that the bar was left out.
    if (name.empty() || name.find('=') != std::string::npos) line.Fail("expected 'Name | key=value ...'");
    TableEntry entry{.name = name, .attributes = line.TakeOptions(), .where = line.Where()};
    // Inserting does not overwrite, so the structure's own attributes win over the defaults.
    entry.attributes.insert(_defaults.begin(), _defaults.end());
    entry.shape = _open = std::make_shared<Shape>(Shape{.colour = line.Colour(entry.Attribute("colour", "ffffff")),
                                                        .blend = line.Number(entry.Attribute("blend", "0"))});
    _openName = name;
    if (!_library.emplace(name, _open).second) line.Fail(fmt::format("'{}' is defined twice", name));
    if (!isStructure) return;

    _structures.push_back(entry);
    if (!NamesLeftSide(name) || entry.Attribute("mirror") == "no") return;
    // The mirror entry must come directly after its original, since `MeshStructures` looks for the
    // mesh one place before it.
    entry.name = SwapSides(name);
    for (auto& [key, value] : entry.attributes) value = SwapSides(value);
    entry.mirrored = true;
    _structures.push_back(std::move(entry));
}

std::vector<Mesh> MeshStructures(const BodyTable& table) {
    const std::vector<TableEntry>& entries = table.Structures();
    std::vector<Mesh> meshes(entries.size());
    Engine::ParallelFor(entries.size(), [&](std::size_t i) {
        if (!entries[i].mirrored) meshes[i] = MeshEntry(entries[i]);
    });
    // Runs after the parallel loop, because an original might not be finished while its mirror is
    // handled there.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].mirrored) meshes[i] = meshes[i - 1].Mirrored();
    }
    return meshes;
}

std::string SwapSides(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> Swaps[] = {
        {"Left", "Right"}, {"Right", "Left"}, {"left", "right"}, {"right", "left"}};
    const auto isLower = [&](std::size_t at) { return at < text.size() && text[at] >= 'a' && text[at] <= 'z'; };
    const auto isLetter = [&](std::size_t at) { return at < text.size() && std::isalpha(std::uint8_t(text[at])); };
    std::string swapped;
    for (std::size_t i = 0; i < text.size();) {
        // No lower-case letter may follow the word, and a lower-case word may not follow a letter
        // either: "HandLeft" becomes "HandRight", but "cleft" and "Lefty" stay.
        const auto swap = std::ranges::find_if(Swaps, [&](const auto& each) {
            return text.substr(i).starts_with(each.first) && !isLower(i + each.first.size()) &&
                   !(isLower(i) && i > 0 && isLetter(i - 1));
        });
        const bool found = swap != std::end(Swaps);
        swapped += found ? swap->second : text.substr(i, 1);
        i += found ? swap->first.size() : 1;
    }
    return swapped;
}

} // namespace Content

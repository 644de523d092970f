#pragma once

#include "content/shapes/shape_reader.h"
#include "engine/core/files.h"

namespace Content {

/// One named structure of a body table.
struct TableEntry {
    std::string name;
    Attributes attributes;
    std::string where; ///< "file:line", for messages.
    std::shared_ptr<const Shape> shape;
    bool mirrored = false; ///< The mirror image of the entry before it, whose shape it shares.

    std::string Attribute(std::string_view key, std::string_view otherwise = "") const;
};

/// The structures of one or more `*.body` files, whose grammar is in assets/body/README.md. Any fault throws a
/// `TableError` that names the file and line.
class BodyTable {
public:
    /// Takes what it understands from the rest of a shape line, and adds to the shape.
    using Keyword = std::function<void(TableLine& line, Shape& shape)>;

    /// Teaches the table a further kind of shape line.
    void AddKeyword(std::string name, Keyword keyword);

    void Read(const Engine::Path& file);
    /// Every `*.body` file in it, in the order of their names.
    void ReadFolder(const Engine::Path& folder);
    void Parse(std::string_view text, std::string_view fileName);

    /// A `shape` or structure by name. Throws `std::out_of_range` if there is none.
    const Shape& GetShape(const std::string& name) const { return *_library.at(name); }
    const std::vector<TableEntry>& Structures() const { return _structures; }

private:
    void ParseLine(const SourceLine& source);
    void Begin(std::string name, TableLine& line, bool isStructure);

    std::map<std::string, Keyword, std::less<>> _keywords;
    ShapeLibrary _library;
    std::vector<TableEntry> _structures;
    Attributes _defaults;
    std::shared_ptr<Shape> _open; ///< What shape lines add to.
    std::string _openName;
};

/// A mesh for each of the table's structures, in the table's millimetres; empty for one without shape lines.
std::vector<Mesh> MeshStructures(const BodyTable& table);

/// The text with "left" and "right" swapped, capitalised or not, wherever they stand as words or end one ("HandLeft").
std::string SwapSides(std::string_view text);

} // namespace Content

#pragma once

#include "content/model/mesh.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace Content {

using Attributes = std::map<std::string, std::string, std::less<>>;

/// A fault in a table. The message begins with the file and line.
class TableError : public std::runtime_error {
public:
    TableError(std::string_view where, std::string_view problem);
};

/// A line without its comment and margins, joined with those that continue it.
struct SourceLine {
    std::string text;
    std::string where; ///< "file:line".
    bool indented = false;
};

/// Leaves out the blank ones.
std::vector<SourceLine> SplitLines(std::string_view text, std::string_view fileName);
std::string_view Trimmed(std::string_view text);

/// One line of a body table, split into plain words and `key=value` options. Readers take from it what they
/// understand, and `Finish` complains of the rest. Whatever is wrong throws a `TableError`.
class TableLine {
public:
    /// `where` is "file:line".
    TableLine(std::string_view text, std::string where);

    const std::string& Where() const { return _where; }
    [[noreturn]] void Fail(std::string_view problem) const;
    void Finish() const;

    bool HasWord() const { return !_words.empty(); }
    /// The next plain word; `what` names it if it is missing.
    std::string Word(std::string_view what);
    /// Takes this word, wherever it stands.
    bool Flag(std::string_view word);
    std::optional<std::string> Option(std::string_view key);
    Attributes TakeOptions();

    std::optional<float> NumberOption(std::string_view key);
    std::optional<Vec3> VectorOption(std::string_view key);
    std::optional<Color> ColourOption(std::string_view key);

    /// One or more, split by commas.
    std::vector<float> Numbers(std::string_view text) const;
    float Number(std::string_view text) const;
    Vec3 Vector(std::string_view text) const;
    /// Three positive numbers, or one for all three.
    Vec3 Size(std::string_view text) const;
    /// From "rrggbb".
    Color Colour(std::string_view text) const;

private:
    std::string _where;
    std::vector<std::string> _words;
    Attributes _options;
};

} // namespace Content

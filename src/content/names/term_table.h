#pragma once

#include "content/names/term.h"
#include "engine/core/files.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Content {

/// Terms by their English name, owned by `Terminology`. assets/body/terms/README.md describes the tables.
class TermTable {
public:
    /// Adds one of our own tables. A row for a term that is already there fills its blanks.
    void ReadTable(const Engine::Path& file);
    /// Adds the Latin and Spanish of TA2.csv.
    void ReadTermList(const Engine::Path& file);

    /// The term as a row of its own, as a member of a numbered series, or put together as "part of whole".
    std::optional<Term> Find(std::string_view english) const;

private:
    std::optional<Term> FindRow(const std::string& key) const;
    std::optional<Term> FindInSeries(const std::string& key) const;
    std::optional<Term> FindCompound(const std::string& key) const;

    std::unordered_map<std::string, Term> _terms;
};

/// Fills what `term` lacks from `other`.
void FillBlanks(Term& term, const Term& other);

} // namespace Content

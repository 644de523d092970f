#pragma once

#include "engine/core/files.h"
#include "foundation/localization/language.h"

/// One text in every language. A blank cell means that the language has none.
struct OsmiraTranslationsData {
    std::int32_t order = 0;
    std::string id, eng, sk, cz, de, es;

    /// Throws `std::out_of_range` for a language without a column.
    const std::string& Text(Localization::LocalizationLanguage lang) const;
};

/// A table of texts. The first row of a content table says which languages it supports.
struct OsmiraTranslations {
    std::vector<OsmiraTranslationsData> dataArray;

    /// One interface table (see assets/localization/README.md). Throws `Engine::FileError`, with the row.
    static OsmiraTranslations ReadFile(const Engine::Path& file);
    /// Every *.tsv file of a folder, in the order of their names.
    static OsmiraTranslations ReadFolder(const Engine::Path& folder);
    /// The application's own interface texts.
    static OsmiraTranslations Interface() { return ReadFolder(Engine::Folders::Assets() / "localization"); }
};

#pragma once

#include "foundation/localization/language.h"
#include "foundation/localization/localized.h"

namespace Localization {

/// The texts of one language, gathered for a translator to work on. Each key is there once.
class LocalizationData {
public:
    explicit LocalizationData(LocalizationLanguage language) : _language(language) {}

    LocalizationLanguage Language() const { return _language; }
    const std::vector<LocalizationItem>& GetItems() const { return _items; }
    void AddItem(LocalizationItem item);
    /// An item without a key ends it.
    void AddItems(const std::vector<LocalizationItem>& items);
    /// Marks the item as translated. False for an unknown key or a blank text.
    bool UpdateItem(const std::string& key, std::string newValue);
    /// By order, then the untranslated first, then by key.
    void Sort();

private:
    LocalizationLanguage _language;
    std::vector<LocalizationItem> _items;
};

} // namespace Localization

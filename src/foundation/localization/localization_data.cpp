/*
 * Keeps a plain list of items that is searched by key from the front. Adding is what keeps the
 * keys unique, and an update changes an item in place. Neither keeps the list in order, so `Sort`
 * has to be called after the changes.
 */
#include "foundation/localization/localization_data.h"

#include "engine/engine.h"
#include "engine/text/unicode.h"

using namespace Engine;

namespace Localization {

void LocalizationData::AddItem(LocalizationItem item) {
    // The first item with a key wins: a later one with the same key is dropped without a message,
    // even if its value differs.
    if (item.key.empty())
        Log::Info("Prazdny item key pre popis: {}", item.value);
    else if (std::ranges::count(_items, item.key, &LocalizationItem::key) == 0)
        _items.push_back(std::move(item));
}

void LocalizationData::AddItems(const std::vector<LocalizationItem>& items) {
    for (const LocalizationItem& item : items) {
        // What came before the keyless item stays added: of A, a keyless item and B, only A is
        // taken.
        if (item.key.empty()) return Log::Info("Empty item key for value: {}", item.value);
        AddItem(item);
    }
}

bool LocalizationData::UpdateItem(const std::string& key, std::string newValue) {
    if (Unicode::IsBlank(newValue)) {
        Log::Warning("Empty translation for {}", key);
        return false;
    }
    // Only warns; the search below then finds nothing and the call returns false.
    if (_items.empty()) Log::Warning("Localization data not present.");
    const auto item = std::ranges::find(_items, key, &LocalizationItem::key);
    if (item == _items.end()) return false;
    item->value = std::move(newValue);
    item->isTranslated = true;
    return true;
}

void LocalizationData::Sort() {
    const Unicode::Collator alphabetical(LanguageCode(_language));
    std::ranges::sort(_items, [&](const LocalizationItem& left, const LocalizationItem& right) {
        // False sorts before true, so at equal order an untranslated "b" comes before a translated
        // "a". The collator decides only when both fields are equal.
        const auto order = std::tie(left.order, left.isTranslated) <=> std::tie(right.order, right.isTranslated);
        return order != 0 ? order < 0 : alphabetical(left.key, right.key);
    });
}

} // namespace Localization

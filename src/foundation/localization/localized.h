#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Localization {

struct LocalizationItem {
    std::string key, value;
    std::int32_t order = 0;
    bool isTranslated = false;
};

/// A component that shows translated text. It is refreshed after each change of language, also while inactive.
class ILocalized {
public:
    virtual ~ILocalized() = default;
    /// Its keys and present texts, for the export.
    virtual std::vector<LocalizationItem> GetData() const { return {}; }
    virtual void UpdateText() = 0;
};

/// Implemented by the component that keeps the floating labels, which take a new language in the same frame.
class ILabelTexts {
public:
    virtual ~ILabelTexts() = default;
    virtual void UpdateLabelTexts() = 0;
};

} // namespace Localization

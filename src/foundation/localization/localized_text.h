#pragma once

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "foundation/localization/localized.h"

namespace Localization {

/// Keeps the text on its node translated: `node.Add<LocalizedText>("Label_Loading")`. A key without a translation is
/// warned of, and leaves the text as it was.
class LocalizedText : public Engine::Component, public ILocalized {
public:
    /// Translates at once if the text is already on the node, so that a closed panel is ready when it opens.
    explicit LocalizedText(std::string key = {});

    const std::string& Key() const { return _key; }
    /// Shows at the next refresh.
    void SetKey(std::string key) { _key = std::move(key); }
    /// Takes the key, unless it is empty, and refreshes.
    void UpdateText(std::string newKey);

    std::vector<LocalizationItem> GetData() const override;
    void UpdateText() override { UpdateTextAsync(); }

protected:
    void Show(std::string text);
    virtual Engine::Log::Level MissingKeyLevel() const { return Engine::Log::Level::Warning; }
    virtual void OnUntranslated() const;

private:
    void OnFirstFrame() override;
    Engine::Task<> UpdateTextAsync();

    std::string _key;
};

/// The same for a rich text, where having no key is an error and having no translation is not worth a word.
class LocalizedRichText final : public LocalizedText {
public:
    using LocalizedText::LocalizedText;

private:
    Engine::Log::Level MissingKeyLevel() const override { return Engine::Log::Level::Error; }
    void OnUntranslated() const override {}
};

/// The engine has one kind of text, in the world and on the screen.
using LocalizedRichTextUi = LocalizedRichText;

} // namespace Localization

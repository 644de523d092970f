/*
 * Shows the translation of one key in the node's `Ui::Text`. The constructor fills it in straight
 * away if a translation is at hand, and the first frame asks for an update. `UpdateTextAsync`
 * waits for the manager before it looks the key up, then shows the value or logs the failure.
 */
#include "foundation/localization/localized_text.h"

#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Localization {

LocalizedText::LocalizedText(std::string key) : _key(std::move(key)) {
    // `Show` uses the `Ui::Text` without a check, so a node that has none is left alone here.
    if (!GetNode().Get<Ui::Text>()) return;
    // `Translate` also gives an empty string when there is no manager; the text already on the
    // node then stays.
    if (std::string text = Translate(_key); !text.empty()) Show(std::move(text));
}

void LocalizedText::OnFirstFrame() {
    // Checked only on the first frame, so a key given through `UpdateText` after construction
    // still counts.
    if (_key.empty())
        Log::Write(MissingKeyLevel(), "No localization key present /" + GetNode().FullName());
    else
        UpdateText();
}

void LocalizedText::UpdateText(std::string newKey) {
    // An empty `newKey` keeps the present key, and the call is then a plain refresh.
    if (!newKey.empty()) _key = std::move(newKey);
    UpdateText();
}

Task<> LocalizedText::UpdateTextAsync() {
    const auto manager = LocalizationManager::Instance();
    if (!manager) co_return;
    // The wait can also end by running out of time, so `HasValue` decides what follows. Without a
    // value the shown text stays and a warning names the key, the node and its parent.
    co_await manager->WaitForInitialize(5s);
    if (manager->HasValue(_key))
        Show(manager->GetValue(_key));
    else
        OnUntranslated();
}

void LocalizedText::Show(std::string text) {
    GetNode().Get<Ui::Text>()->SetText(std::move(text));
}

void LocalizedText::OnUntranslated() const {
    const Ref<Node> parent = GetNode().Parent();
    Log::Warning("Couldnt translate {}({} - {})", _key, GetNode().Name(), parent ? parent->Name() : "");
}

std::vector<LocalizationItem> LocalizedText::GetData() const {
    return {{.key = _key, .value = GetNode().Get<Ui::Text>()->GetText()}};
}

} // namespace Localization

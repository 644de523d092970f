#pragma once

#include "anatomy/labels/label_item.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "foundation/localization/localized.h"
#include "foundation/reactive/read_only_property.h"

#include <map>

namespace Labels {

class AntManLabel;

/// Names what the user points at: with floating labels, or in ant mode with one fixed text. It lives on the
/// application's node; the labels belong to the scene.
class LabelHandler final : public DisposableBehaviour, public Localization::ILabelTexts {
public:
    struct Setup {
        Engine::Template labelTemplate; ///< Adds a `LabelObject` to its root.
    };
    explicit LabelHandler(Setup setup) : _setup(std::move(setup)) {}
    static Engine::Ref<LabelHandler> Instance();

    /// Labels the item, which may be none, if it is still the same a quarter of a second from now and no other request
    /// has come. Both properties are read again then.
    void CreateLabel(Common::ReadOnlyProperty<Engine::Ref<ILabelable>> itemProperty,
                     Common::ReadOnlyProperty<Engine::Vec3> positionProperty, bool antModEnabled);
    /// Labels the item, if any, at a spot in the world, and fades out the labels of whatever is not gazed at or held.
    void CreateLabel(const Engine::Ref<ILabelable>& item, Engine::Vec3 position);
    /// At some vertex of an item view. Anything else is ignored.
    void CreateLabel(const Engine::Ref<ILabelable>& item);
    /// A label that stays until the caller destroys its `Label`. None while labels are disabled.
    std::optional<LabelItem> CreateLabel(Engine::Node& item, std::string labelName);

    void RemoveLabel(std::uint32_t id, Engine::Seconds time);
    void DestroyLabel(std::uint32_t id, const LabelItem& label);
    bool IsLabel(std::uint32_t id) const { return _labels.contains(id); }
    void UpdateLabelTexts() override;

    void SetAntManLabel(std::string itemName);
    /// No item hides it.
    void SetAntManLabel(const Engine::Ref<ILabelable>& item);
    /// Empties it if it shows this name.
    void RemoveAntManLabel(std::string_view itemName);
    Engine::Ref<Labels::AntManLabel> AntManLabel();

    /// From a plain node to its label: diagonally to one side or the other, at random.
    static Engine::Vec3 MoveOffset();

private:
    void OnCreate() override;
    void OnDispose() override { _request.Clear(); }
    LabelItem Spawn(Engine::Node& target, Engine::Vec3 spot, std::string text) const;
    void FadeOutIdleLabels();
    Engine::Ref<Engine::Ui::Text> AntManText();

    Setup _setup;
    std::map<std::uint32_t, LabelItem> _labels;
    Engine::Ref<Labels::AntManLabel> _amanLabel;
    Engine::SerialDisposable _request;
};

} // namespace Labels

#pragma once

#include "anatomy/items/item_contracts.h"
#include "engine/render/material.h"
#include "vr_input/interaction/grabable_interactive_item.h"

namespace Tutorial {

/// A tutorial system's look: the colour in which its structures light up under the pointer.
struct AnatomySystemSerializedValues {
    Engine::Color highLightColor = Engine::Colors::Green;
    Engine::Ref<Engine::Node> sceneObject;
};

/// A structure of the tutorial's own small body: it lights up in its system's colour, can be selected, hidden and
/// filtered by level, names itself in ant mode, and is grabbed, pulled and sent home with sounds. It needs no database.
class TutorialInteractiveAnatomyItem final : public Views::GrabableInteractiveItem, public Views::IHighlightable {
public:
    struct Setup {
        Views::GrabableInteractiveItem::Setup item;
        std::optional<AnatomySystemSerializedValues> system;
        int structureLevel = 1;
        Engine::Color selectColor = Engine::Color::Hex(0xffc94a);
        /// What it shows normally; its renderer's, unless given.
        std::shared_ptr<Engine::Material> originalMaterial;
    };
    explicit TutorialInteractiveAnatomyItem(Setup setup)
        : GrabableInteractiveItem(setup.item), _tutorial(std::move(setup)) {}

    /// The tutorial anatomy items on the direct children of `parent`, in their order.
    static std::vector<Engine::Ref<TutorialInteractiveAnatomyItem>> GetChildItems(const Engine::Node& parent);

    bool Returned() const { return _returned; }
    int StructureLevel() const { return _tutorial.structureLevel; }
    bool IsHighlighted() const override { return _isHighlighted; }
    void SetHighlighted(bool value) override { value ? Highlight() : UnHighlight(); }
    void Highlight();
    void UnHighlight();
    void InitializeValues();
    void HideItem();
    void ShowItem();
    bool IsShown() const;
    void ShowLevelAndGreater(int level);
    void SelectItem();
    void UnSelectItem();
    void SetColor(Engine::Color color) override;
    void SetPickedRenderQueue(int queue);
    void SetOriginalRenderQueue();

    void OnPick() override;
    void OnReturn(Engine::Seconds animationLength) override;

protected:
    void OnCreate() override;
    void InitPropertyBlock() override;
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;
    Engine::Ref<IObjectCopy> CreateCopy() override;

private:
    Setup _tutorial;
    bool _isInitialized = false, _isHighlighted = false, _returned = true;
    Engine::Color _actualColor = Engine::Colors::White;
    std::optional<int> _originalRenderQueue;
    Engine::SerialDisposable _labelDisplayDelay, _labelUnDisplayDelay;
};

} // namespace Tutorial

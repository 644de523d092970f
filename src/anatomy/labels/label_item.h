#pragma once

#include "anatomy/items/item_contracts.h"

namespace Engine::Ui {
class Text;
}

namespace Labels {

class LabelObject;

/// What a label on a plain node names.
struct SimpleLabelItem {
    Engine::Ref<Engine::Node> LabelSceneObject;
    std::string LabelName;
};

/// Names the parts of one label, and owns none of them. Destroying either node takes the other with it.
struct LabelItem {
    Engine::Ref<Engine::Node> Label;
    Engine::Ref<LabelObject> LabelObj;
    Engine::Ref<Engine::Ui::Text> LabelText;
    /// The anchor: the spot where the line ends, under the labelled node.
    Engine::Ref<Engine::Node> EmptyChild;
    /// One of the two is set.
    Engine::Ref<ILabelable> Item;
    std::optional<Labels::SimpleLabelItem> SimpleLabelItem;
};

/// Marks a label's anchor among the children of the labelled node.
class LabelEmptyObject final : public Engine::Component {
public:
    explicit LabelEmptyObject(Engine::Ref<LabelObject> source) : _source(std::move(source)) {}
    const Engine::Ref<LabelObject>& Source() const { return _source; }

private:
    Engine::Ref<LabelObject> _source;
};

} // namespace Labels

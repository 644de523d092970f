#pragma once

#include "anatomy/items/item_contracts.h"

namespace Engine::Ui {
class Text;
}

namespace Labels {

class LabelObject;

/// What a label on a plain node names.
struct SimpleLabelItem {
    Ref<Node> LabelSceneObject;
    std::string LabelName;
};

/// Names the parts of one label, and owns none of them. Destroying either node takes the other with it.
struct LabelItem {
    Ref<Node> Label;
    Ref<LabelObject> LabelObj;
    Ref<Ui::Text> LabelText;
    /// The anchor: the spot where the line ends, under the labelled node.
    Ref<Node> EmptyChild;
    /// One of the two is set.
    Ref<ILabelable> Item;
    std::optional<Labels::SimpleLabelItem> SimpleLabelItem;
};

/// Marks a label's anchor among the children of the labelled node.
class LabelEmptyObject final : public Component {
public:
    explicit LabelEmptyObject(Ref<LabelObject> source) : _source(std::move(source)) {}
    const Ref<LabelObject>& Source() const { return _source; }

private:
    Ref<LabelObject> _source;
};

} // namespace Labels

#pragma once

#include "engine/scene/node.h"

namespace Utils {

/// Holds a list of names for a scene's builder, on a node that it switches off.
class ContainerItemsData final : public Engine::Component {
public:
    explicit ContainerItemsData(std::vector<std::string> items = {}) : _containerItems(std::move(items)) {}
    const std::vector<std::string>& ContainerItems() const { return _containerItems; }

private:
    void OnFirstFrame() override { GetNode().SetActive(false); }

    std::vector<std::string> _containerItems;
};

} // namespace Utils

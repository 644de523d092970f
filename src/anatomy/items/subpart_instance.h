#pragma once

#include "anatomy/grabbables/interaction_forwarder.h"
#include "anatomy/items/item_contracts.h"

namespace VR::Views {

/// One painted region of a bone, as the pointer, the labels and the info monitor see it. It lights up under a gaze;
/// whatever else is done to it is done to the bone, which owns it.
class SubpartInstance final : public Engine::Object,
                              public ::Views::InteractionForwarder,
                              public ::Views::IPresentable,
                              public Labels::ILabelable {
public:
    SubpartInstance(const Database::Subpart& data, ISubpartHost& host) : _data(data), _host(host) {}

    ISubpartHost& Host() const { return _host; }
    const Database::Subpart& Data() const { return _data; }

    /// Apart from the ids of items.
    std::uint32_t Id() const override { return std::uint32_t(_data.Id) + 2147483647u; }
    bool IsSynced() const override { return false; }
    Engine::Node& Transform() const override { return _host.Transform(); }

    bool IsPresentable() const override { return true; }
    std::string Name() const override { return _data.EnglishName; }
    std::string NameLat() const override { return _data.LatinName; }
    /// A region has no words of its own: it tells of its bone.
    std::string Description() const override;
    std::string GetDisplayText() const override;

    unsigned GazeCount() const override { return _gazeCount; }
    void OnGazeOn() override;
    void OnGazeOff() override;

    ::Views::IGrabable& Grabable() const override { return _host; }
    ::Views::IGazeable& Gazeable() const override { return _host; }
    ::Views::ITouchable& Touchable() const override { return _host; }

private:
    const Database::Subpart& _data;
    ISubpartHost& _host;
    unsigned _gazeCount = 0;
};

} // namespace VR::Views

#pragma once

#include "engine/render/geometry_renderer.h"
#include "engine/scene/node.h"
#include "vr_rooms/avatars/avatar.h"

#include <mutex>

namespace Avatars {

/// One part of an avatar as it is authored: one mesh modelled about its anchor, with a shared material for each run of
/// its triangles. An instance draws each run with a mesh renderer of its own that holds a copy of the run's material,
/// named after its source with " (Instance)" added, which is how the rig finds the ones to colour. Such renderers
/// differ in nothing but their colour, so a room's figures are drawn together, in a few calls for all.
struct AvatarPart {
    Engine::MeshData mesh;
    std::vector<Engine::DrawRange> ranges;
    /// Where it sits under its anchor, where the rig keeps the template's place.
    Engine::Vec3 localPosition;

    /// A child of `parent` at the part's own place, with its own copies of the materials.
    Engine::Node& Instantiate(Engine::Node& parent, std::string name) const;
    /// The shared materials, one for each range.
    std::vector<std::shared_ptr<Engine::Material>> SharedMaterials() const;
    /// The copies of an instance's materials, one for each range.
    static std::vector<std::shared_ptr<Engine::Material>> InstanceMaterials(const Engine::Node& instance);

private:
    /// Each range as a mesh of its own, made at the first instance and shared by all; its coarser levels follow.
    const std::vector<std::shared_ptr<Engine::Mesh>>& Pieces() const;

    mutable std::once_flag _cut;
    mutable std::vector<std::shared_ptr<Engine::Mesh>> _pieces;
};
using AvatarPartTemplate = std::shared_ptr<const AvatarPart>;

/// The authored parts of one kind, in the order in which they were added. An entry may hold no template: the part of
/// `None` is nothing to show.
template <class Part>
class PartDictionary {
public:
    void Add(Part part, AvatarPartTemplate partTemplate) { _entries.emplace_back(part, std::move(partTemplate)); }
    /// Null if the part has no entry at all.
    const AvatarPartTemplate* Find(Part part) const {
        const auto found = std::ranges::find(_entries, part, &Entry::first);
        return found == _entries.end() ? nullptr : &found->second;
    }
    bool Contains(Part part) const { return Find(part) != nullptr; }

private:
    using Entry = std::pair<Part, AvatarPartTemplate>;
    std::vector<Entry> _entries;
};
using HeadShapeDictionary = PartDictionary<HeadShape>;
using BodyShapeDictionary = PartDictionary<BodyShape>;
using HairstyleDictionary = PartDictionary<Hairstyle>;
using OutfitDictionary = PartDictionary<Outfit>;
using NeckwearDictionary = PartDictionary<Neckwear>;
using EyewearDictionary = PartDictionary<Eyewear>;

/// The templates of every part that an avatar can have, authored once and shared by the rigs and the creator.
class AvatarModelContainer {
public:
    HeadShapeDictionary& HeadShapes() { return _headShapes; }
    BodyShapeDictionary& BodyShapes() { return _bodyShapes; }
    HairstyleDictionary& Hairstyles() { return _hairstyles; }
    OutfitDictionary& Outfits() { return _outfits; }
    NeckwearDictionary& Neckwear() { return _neckwear; }
    EyewearDictionary& Eyewear() { return _eyewear; }

    const HeadShapeDictionary& Of(::Avatars::HeadShape) const { return _headShapes; }
    const BodyShapeDictionary& Of(::Avatars::BodyShape) const { return _bodyShapes; }
    const HairstyleDictionary& Of(::Avatars::Hairstyle) const { return _hairstyles; }
    const OutfitDictionary& Of(::Avatars::Outfit) const { return _outfits; }
    const NeckwearDictionary& Of(::Avatars::Neckwear) const { return _neckwear; }
    const EyewearDictionary& Of(::Avatars::Eyewear) const { return _eyewear; }

private:
    HeadShapeDictionary _headShapes;
    BodyShapeDictionary _bodyShapes;
    HairstyleDictionary _hairstyles;
    OutfitDictionary _outfits;
    NeckwearDictionary _neckwear;
    EyewearDictionary _eyewear;
};

} // namespace Avatars

#pragma once

#include "anatomy_data/database/anatomy_records.h"
#include "vr_input/interaction/contracts.h"
#include "vr_ui/widgets/text/presentable.h"

// What labels, the info monitor and the tools ask of a structure.

namespace Engine {
class MeshRenderer;
class Texture;
struct RaycastHit;
} // namespace Engine

namespace Labels {

class ILabelable : public virtual Views::IIdentifiable {
public:
    virtual Engine::Node& Transform() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string NameLat() const = 0;
};

} // namespace Labels

namespace Views {

/// What the info monitor shows of a structure: its two names, and then `description`.
std::string DisplayText(const IPresentable& item, std::string_view description);

class IHighlightable {
public:
    virtual ~IHighlightable() = default;
    virtual bool IsHighlighted() const = 0;
    virtual void SetHighlighted(bool value) = 0;
};

} // namespace Views

namespace VR::Views {

class SubpartInstance;

class ISliceable {
public:
    virtual ~ISliceable() = default;
    /// Whether the slicing tool may take it away now.
    virtual bool SliceAllowed() const = 0;
    virtual Engine::Node& Transform() const = 0;
    virtual Engine::MeshRenderer& MeshRenderer() const = 0;
    virtual void SetSliceEnabled(bool value) = 0;
    /// Whether all of it lies on the side of the plane that is cut away.
    virtual void SetCompletelySliced(bool value) = 0;
};

class IDisassemblable {
public:
    virtual ~IDisassemblable() = default;
    /// Stays true until its parts have flown back together.
    virtual bool IsDisassembled() const = 0;
    virtual void SetDisassembled(bool value) = 0;
};

/// A bone that is painted with regions.
class ISubpartHost : public virtual ::Views::IGrabable,
                     public virtual ::Views::IGazeable,
                     public virtual ::Views::ITouchable {
public:
    virtual bool HasSubparts() const = 0;
    /// Its colours code the regions; null if it has none.
    virtual std::shared_ptr<Engine::Texture> SubpartTexture() const = 0;
    virtual void SetGazeHit(const Engine::RaycastHit& hit) = 0;
    /// The same object each time; empty for a colour id that names no region.
    virtual Engine::Ref<SubpartInstance> GetSubpartInstance(Database::SubpartType subpartType,
                                                            std::uint8_t colorId) = 0;
    virtual void SetSubpartHighlighted(const Database::Subpart& subpart, bool value) = 0;
};

} // namespace VR::Views

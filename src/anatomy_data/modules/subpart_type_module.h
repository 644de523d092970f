#pragma once

#include "anatomy_data/modules/module_interfaces.h"

namespace Modules {

/// Holds which markings of the bones are shown, and tells the shaders: "_SubPartsVisible" and "_SubPartType".
class SubpartTypeModule final : public ISubpartTypeModule {
public:
    using Interfaces = InterfaceList<ISubpartTypeModule>;

    Database::SubpartType ActiveSubpartType() const override { return _active; }
    /// A value outside the enumeration throws `std::out_of_range`, and changes nothing.
    void SetSubpartType(Database::SubpartType subpartType) override;

private:
    Database::SubpartType _active = Database::SubpartType::SP0;
};

} // namespace Modules

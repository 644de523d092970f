/*
 * Keeps one module per interface type: adding under a taken type throws and leaves the earlier
 * module in place, and a lookup that misses gives null.
 */
#include "anatomy_data/modules/module_provider.h"

using namespace Engine;

namespace Modules {

void ModuleProvider::Add(const std::type_info& type, std::shared_ptr<void> module) {
    if (!_modules.emplace(type, std::move(module)).second)
        throw std::invalid_argument(fmt::format("Module with type {0} already exists", TypeName(type)));
}

std::shared_ptr<void> ModuleProvider::FindModule(std::type_index type) const {
    const auto found = _modules.find(type);
    return found == _modules.end() ? nullptr : found->second;
}

} // namespace Modules

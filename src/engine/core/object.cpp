/*
 * Marks an object as dead and then disposes of its dependants, in that order, so that code run by
 * the disposal already finds the flag cleared. Also makes type names readable for error messages.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

void Object::EndLife() {
    *_alive = false;
    _dependants.Dispose();
}

DeadReference::DeadReference(const std::type_info& pointerType)
    : std::logic_error("Used an empty or dead reference: " + TypeName(pointerType)) {}

std::string TypeName(const std::type_info& type) {
    // The demangled text is allocated with malloc, hence `free`. If demangling fails, the raw name
    // is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = readable ? readable.get() : type.name();
    // Searches back from the first '<', so that scopes inside template arguments do not count:
    // A::Ref<B::C> becomes Ref<B::C>.
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace Engine

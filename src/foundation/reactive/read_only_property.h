#pragma once

#include <functional>
#include <stdexcept>

namespace Common {

template <class T>
class IReadOnlyProperty {
public:
    virtual ~IReadOnlyProperty() = default;
    virtual T Value() const = 0;
};

/// A value that is asked of a function at every read. Copy it freely.
template <class T>
class ReadOnlyProperty final : public IReadOnlyProperty<T> {
public:
    explicit ReadOnlyProperty(std::function<T()> getter) : _getter(std::move(getter)) {
        if (!_getter) throw std::invalid_argument("Func cannot be null");
    }
    T Value() const override { return _getter(); }

private:
    std::function<T()> _getter;
};

} // namespace Common

#pragma once

#include "engine/scene/node.h"
#include "vr_input/elements/input_ids.h"

namespace InputElements {

/// One physical control, whatever the device: a value, and the events that follow from it. It samples its source once
/// a frame, however many listen. A controller owns most; destroying one ends its streams.
class InputElement {
public:
    InputElement() = default;
    virtual ~InputElement() = default;
    InputElement(const InputElement&) = delete;
    InputElement& operator=(const InputElement&) = delete;

    /// A disabled element keeps its last value, and drops what its source says.
    bool Enabled() const { return _enabled; }
    virtual void SetEnabled(bool enabled) { _enabled = enabled; }

    /// Whether each event is written to the log.
    bool Log() const { return _logEnabled; }
    void SetLog(bool enabled);

    /// The x and y axes of a pair. Throws `std::out_of_range` for a value that names none.
    static std::pair<Axes, Axes> Axes2DMapping(Axes2D axis);

protected:
    template <class T>
    Engine::Observable<T> WhileEnabled(const Engine::Observable<T>& source) const {
        return source.Where([this] { return _enabled; });
    }
    virtual void SubscribeLog(Engine::CompositeDisposable& /*disposable*/) {}

private:
    bool _enabled = true, _logEnabled = false;
    Engine::CompositeDisposable _debugDisposable;
};

/// Keeps the element until the composite is cleared.
template <std::derived_from<InputElement> T>
T& AddTo(std::unique_ptr<T> inputElement, Engine::CompositeDisposable& container) {
    if (!inputElement) throw std::invalid_argument("inputElement");
    T& element = *inputElement;
    container.Add(
        Engine::Subscription([kept = std::shared_ptr<T>(std::move(inputElement))]() mutable { kept.reset(); }));
    return element;
}

} // namespace InputElements

#pragma once

#include "engine/reactive/observable.h"

namespace Engine {

/// A stream that its owner raises; also the form that an event takes. Hand it out as an `Observable<T>`.
/// Destroying it ends its subscriptions.
template <class T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<Detail::Broadcaster>()) {}
    ~Subject() { Dispose(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Each holds its own reference, since a handler may destroy the subject.
    void OnNext(const T& value = {}) { std::shared_ptr(_sinks)->Next(std::addressof(value)); }
    void OnCompleted() { std::shared_ptr(_sinks)->Complete(); }
    void Dispose() { std::shared_ptr(_sinks)->Dispose(); }
    bool HasObservers() const { return _sinks->HasSinks(); }

private:
    explicit Subject(std::shared_ptr<Detail::Broadcaster> sinks)
        : Observable<T>([sinks](const Detail::Sink& sink) { sinks->Add(sink); }), _sinks(sinks) {}

    std::shared_ptr<Detail::Broadcaster> _sinks;
};

/// A value and the stream of its changes, which gives the present value to each new subscriber.
/// Hand one out as `const ReadOnlyReactiveProperty<T>&`. Destroying it ends its subscriptions.
template <class T>
class ReadOnlyReactiveProperty : public Observable<T> {
public:
    /// Follows `source`, and has no value until that gives one.
    explicit ReadOnlyReactiveProperty(const Observable<T>& source)
        : ReadOnlyReactiveProperty(std::make_shared<State>()) {
        _source = source.Subscribe([state = _state](const T& value) { state->Set(value, false); });
    }
    ~ReadOnlyReactiveProperty() { Dispose(); }
    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

    const T& Value() const { return _state->value; }
    bool HasValue() const { return _state->hasValue; }
    void Dispose() {
        _source.Clear();
        std::shared_ptr(_state)->sinks.Dispose();
    }

protected:
    struct State {
        T value{};
        bool hasValue = false;
        Detail::Broadcaster sinks;

        /// Subscribers get the argument, which stays put even if one of them sets the property again.
        void Set(T next, bool force) {
            if (hasValue && !force && value == next) return;
            value = next;
            hasValue = true;
            sinks.Next(std::addressof(next));
        }
        void Add(const Detail::Sink& sink) {
            sinks.Add(sink);
            if (!hasValue) return;
            const T present = value;
            sink.Next(std::addressof(present));
        }
    };
    explicit ReadOnlyReactiveProperty(std::shared_ptr<State> state)
        : Observable<T>([state](const Detail::Sink& sink) { std::shared_ptr(state)->Add(sink); }), _state(state) {}
    void Store(T value, bool force) { std::shared_ptr(_state)->Set(std::move(value), force); }

private:
    std::shared_ptr<State> _state;
    SerialDisposable _source;
};

/// A property that its owner sets. It stores before it notifies, and is silent on an equal value.
template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
    using Base = ReadOnlyReactiveProperty<T>;

public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : Base(std::make_shared<typename Base::State>()) {
        SetValue(std::move(initial));
    }

    void SetValue(T value) { this->Store(std::move(value), false); }
    void SetValueAndForceNotify(T value) { this->Store(std::move(value), true); }
};

} // namespace Engine

#pragma once

// The stream types by name alone, for a header that only declares or holds them. Include `engine/reactive/subject.h`
// where a stream is made, subscribed to or raised.

namespace Engine {

struct Unit;
template <class T = Unit>
class Observable;
template <class T = Unit>
class Subject;
template <class T>
class ReadOnlyReactiveProperty;
template <class T>
class ReactiveProperty;

} // namespace Engine

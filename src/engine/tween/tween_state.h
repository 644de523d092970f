#pragma once

#include "engine/tween/tween.h"

#include <optional>
#include <vector>

namespace Engine::Detail {

/// The time line behind a `Tween` or `Sequence` handle. Any callback may kill, complete or restart it.
class TweenState {
public:
    using Callbacks = std::vector<std::function<void()>>;
    /// A tween or a callback on a sequence's time line.
    struct Entry {
        double at;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool passed = false;
    };

    bool IsActive() const;
    bool IsPlaying() const { return IsActive() && !paused && !_complete; }
    /// With its delay and loops; an endless loop counts once.
    double Length() const { return delay + duration * std::max(loops, 1); }

    void Advance(double seconds) { Seek(_elapsed + seconds, true); }
    void Complete();
    void Rewind();
    void Kill();
    void Insert(Entry entry);

    std::vector<Ref<const Object>> owners; ///< The target comes first.
    std::function<Tween::Step()> begin;
    std::optional<TweenId> id;
    Callbacks onStart, onUpdate, onComplete, onKill;
    double duration = 0, delay = 0, lastAppend = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool paused = false, nested = false, unscaled = false, autoKill = true;

private:
    /// A negative time is "before the start".
    void Seek(double time, bool notify);
    void Show(int pass, double fraction, bool notify);
    void PlayEntries(double time, bool notify);
    void UnplayEntries(double time);
    void Notify(const Callbacks& callbacks);

    Tween::Step _step;
    std::vector<Entry> _entries;
    double _elapsed = 0, _cursor = -1;
    int _pass = 0;
    /// Counts seeks and kills, so that a seek notices when a callback has overtaken it.
    unsigned _turn = 0;
    bool _started = false, _complete = false, _killed = false;
};

/// The running tweens of one world.
class TweenRunner {
public:
    static TweenRunner& Current();
    static void SetCurrent(TweenRunner* runner);
    ~TweenRunner();

    void Add(std::shared_ptr<TweenState> tween) { _tweens.push_back(std::move(tween)); }
    void Update();
    std::vector<std::shared_ptr<TweenState>> Matching(const std::function<bool(const TweenState&)>& test) const;

private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace Engine::Detail

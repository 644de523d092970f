#pragma once

#include "anatomy/presenter/view_types.h"
#include "vr_input/interaction/interactive_object.h"

namespace Engine {
class MeshCollider;
}

namespace Testing {

class PuzzleTest;

/// A target of the puzzle: a trigger in the shape of one structure, where it stands in the body. Its node is named by
/// the structure's id, as its piece's is. The pointer's ray tells the run which target is looked at.
class TestItemObject final : public Views::InteractiveObject {
public:
    TestItemObject();

    /// Over the structure's view, for one run.
    void SetupItem(const Presenters::ItemView& view, PuzzleTest& run);
    Engine::MeshCollider& Collider() const;
    bool Gazed() const { return _gazed; }

private:
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;

    Engine::Ref<PuzzleTest> _puzzleTest;
    bool _gazed = false;
};

} // namespace Testing

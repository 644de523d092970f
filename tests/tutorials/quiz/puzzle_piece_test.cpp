/*
 * Checks that returning a puzzle piece restores the render queue it had before it was picked, and
 * otherwise leaves the queue alone. The fixture builds the piece on a node with a renderer and a
 * trigger collider.
 */
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "support/world_test.h"
#include "tutorials/quiz/puzzle_piece.h"

using namespace Engine;

namespace {

struct PuzzlePiece : Testing::WorldTest {
    Testing::TestGrabableInteractiveItem& MakePiece() {
        Node& node = NewNode("Piece");
        node.Add<MeshRenderer>(nullptr, Material::Lit(Colors::White));
        node.Add<MeshCollider>({.convex = true, .trigger = true});
        return node.Add<Testing::TestGrabableInteractiveItem>(Testing::TestGrabableInteractiveItem::Setup{});
    }
};

TEST_F(PuzzlePiece, ReturningPutsBackOnlyARenderQueueThatWasSaved) {
    auto& piece = MakePiece();
    const auto& material = piece.MeshRenderer().OwnMaterial();
    material->SetRenderQueue(RenderQueue::AlphaTest);
    // Nothing has been picked yet, so a return that restored regardless would overwrite AlphaTest
    // with a value never saved.
    piece.OnReturn(Seconds(0));
    EXPECT_EQ(material->RenderQueue(), RenderQueue::AlphaTest);

    piece.SetPickedRenderQueue(RenderQueue::Overlay);
    EXPECT_EQ(material->RenderQueue(), RenderQueue::Overlay);
    piece.OnReturn(Seconds(0));
    EXPECT_EQ(material->RenderQueue(), RenderQueue::AlphaTest);
    // A second return in a row must not change the restored queue either.
    piece.OnReturn(Seconds(0));
    EXPECT_EQ(material->RenderQueue(), RenderQueue::AlphaTest);
}

} // namespace

/*
 * Runs one puzzle from its set-up to its clean-up. StartPuzzleTest marks each question's
 * structure, lays a target over it and subscribes to two ways of answering: a piece's collider
 * that enters the target, and a piece let go while a target is looked at or pointed at. Both end
 * in ValidateAnswer, which flies a matching piece into place or counts a mistake after a delay.
 * The subscriptions capture this, so FinishPuzzleTest, which the destructor also calls, has to
 * clear them before the object goes.
 */
#include "tutorials/quiz/puzzle_round.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
#include "foundation/audio/audio_handler.h"
#include "tutorials/quiz/puzzle_layers.h"
#include "tutorials/quiz/puzzle_piece.h"
#include "tutorials/quiz/puzzle_target.h"
#include "vr_input/pointer/vr_raycast.h"
#include "vr_shell/main_menu/menu_player.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

constexpr Seconds PlacementTime = 0.5s, WrongAnswerDelay = 0.5s;
constexpr int MinutesAllowed = 10;
constexpr float PointingReach = 10;

} // namespace

PuzzleTest::PuzzleTest(int count, Ref<Presenters::AnatomyPresenter> anatomyPresenter, std::mt19937& random)
    : Test(count, std::move(anatomyPresenter), random) {}

PuzzleTest::~PuzzleTest() {
    FinishPuzzleTest();
}

Task<> PuzzleTest::StartPuzzleTest(std::vector<Ref<TestItemObject>> targets,
                                   std::vector<Ref<TestGrabableInteractiveItem>> pieces) {
    _testTimeDisposable = Interval(1s).Subscribe([this](int) {
        _testTime.SetValue(_testTime.Value() + 1);
        // Whole minutes count: at 599 seconds the quotient is cut down to 9 and the run goes on,
        // at 600 it is 10. The clock is stopped before the event, so that it comes once.
        if (int(_testTime.Value() / 60) >= MinutesAllowed) {
            _testTimeDisposable.Clear();
            _timeUp.OnNext();
        }
    });
    // Cast with every other pointer, for the piece that a hand or the mouse lets go.
    EveryFrame(Phase::Pointing).Subscribe([this] { _pointedTarget = CastForTarget(); }).AddTo(_testDisposable);
    // FinishPuzzleTest cancels this token, which ends the set-up at its next wait. Otherwise the
    // loop would go on marking structures that were already put back.
    const CancellationToken stop = _setUp.Token();
    for (std::size_t index = 0; index < Questions.size() && index < targets.size() && index < pieces.size(); ++index) {
        const Ref<Presenters::ItemView> view = Questions[index].Item;
        TestItemObject& target = *targets[index];
        TestGrabableInteractiveItem& piece = *pieces[index];
        if (!view) continue;
        // Off while the target's own trigger stands in the same place; UnHighlightItem turns it on
        // again.
        view->Collider().SetEnabled(false);
        view->MeshRenderer().SetEnabled(true);
        view->SetHighlighted(true);
        target.SetupItem(*view, *this);
        target.Collider()
            .TriggerEnter()
            .Subscribe([this, view, target = Ref(target)](const Ref<Collider>& entering) {
                const auto piece = entering ? entering->GetNode().Get<TestGrabableInteractiveItem>() : nullptr;
                if (piece && target && view) ValidateAnswer(*piece, *target, *view);
            })
            .AddTo(_colidersDisposable);
        co_await NextFrame(stop);

        if (const auto wrapper = piece.SceneObjectWrapper()) wrapper->SetActive(true);
        piece.SetupItem(*view);
        piece.OnHoldCompletedAsObservable()
            .Subscribe([this, view, piece = Ref(piece)] {
                const Ref<TestItemObject> gazed = PointedTarget();
                if (!gazed || !piece || !view) return;
                Log::Info("Pustiny item nad gazenutych niecim");
                ValidateAnswer(*piece, *gazed, *view);
            })
            .AddTo(_colidersDisposable);
        co_await NextFrame(stop);
    }
}

Ref<TestItemObject> PuzzleTest::PointedTarget() const {
    return _lastGazedTestItem ? _lastGazedTestItem : _pointedTarget;
}

Ref<TestItemObject> PuzzleTest::CastForTarget() {
    // The hand or mouse that lets go has no ray while it carries: what it points at counts too.
    for (const Ref<VrRaycast>& pointer : FindAll<VrRaycast>()) {
        const Ray ray = pointer->MouseRaycast() ? pointer->MouseRay() : pointer->Ray();
        // Only the target layer is cast against, so nothing on another layer can hide a target.
        // The first pointer found whose ray meets one decides.
        if (const auto hit = Service<Physics>().Raycast(ray, PointingReach, LayerMask(TargetLayer)))
            if (const auto target = hit->collider->GetNode().Get<TestItemObject>()) return target;
    }
    return nullptr;
}

void PuzzleTest::ValidateAnswer(TestGrabableInteractiveItem& piece, TestItemObject& target,
                                Presenters::ItemView& view) {
    if (_finished || _placed.contains(&piece)) return;
    // Each new answer withdraws a mistake that is still waiting to be counted. A piece that
    // brushes a neighbour's target and reaches its own 0.3 s later costs nothing, and two wrong
    // touches within half a second count as one.
    _answerTimeDisposable.Clear();
    if (piece.GetNode().Name() == target.GetNode().Name())
        CorrectAnswer(piece, target, view);
    else
        WrongAnswer();
}

void PuzzleTest::WrongAnswer() {
    _answerTimeDisposable =
        Timer(WrongAnswerDelay).Subscribe([this] { _wrongCount.SetValue(_wrongCount.Value() + 1); });
}

void PuzzleTest::CorrectAnswer(TestGrabableInteractiveItem& piece, TestItemObject& target, Presenters::ItemView& view) {
    // Noted before anything else moves: from here on ValidateAnswer turns this piece away, whether
    // its hold ends or it touches other targets on its flight.
    _placed.insert(&piece);
    piece.StopSnapTimer();
    Presenters::MenuPlayer::DropHeldItems();
    target.Collider().SetEnabled(false);
    Node& node = piece.GetNode();
    // The target hangs under this same parent, so its local scale and rotation can serve as the
    // goals of the piece's own below.
    node.SetParent(view.Transform().Parent());
    Utils::AudioHandler::PlaySpatialSound(Utils::AudioFiles::ItemReturn1, target.GetNode().Position());
    const Node& place = target.GetNode();
    _placements.push_back(Sequence(*this)
                              .Append(TweenScale(node, place.LocalScale(), PlacementTime))
                              .Join(TweenLocalRotation(node, place.LocalRotation(), PlacementTime))
                              .Join(TweenPosition(node, place.Position(), PlacementTime))
                              .OnComplete([this, piece = Ref(piece), target = Ref(target), view = Ref(view)] {
                                  if (!piece || !target) return;
                                  // Back in its wrapper, which is then hidden with it;
                                  // StartPuzzleTest shows the wrapper again for the next run. The
                                  // count rises only now, when the flight has ended.
                                  piece->GetNode().SetParent(piece->OriginalParent());
                                  if (const auto wrapper = piece->OriginalParent()) wrapper->SetActive(false);
                                  target->GetNode().SetActive(false);
                                  UnHighlightItem(view.Get());
                                  _correctCount.SetValue(_correctCount.Value() + 1);
                              }));
}

void PuzzleTest::UnHighlightItem(Presenters::ItemView* view) {
    if (!view) return;
    Presenters::ItemView& structure = *view;
    structure.SetHighlighted(false);
    structure.Collider().SetEnabled(true);
    const Database::AnatomyItem* parent = structure.ItemData().Parent;
    // A part whose whole is being drawn is hidden again, since StartPuzzleTest had turned its
    // renderer on only to mark it.
    if (parent && parent->ItemType == Database::ItemType::DetailPart)
        if (const auto whole = AnatomyPresenter().GetItemView(*parent); whole && whole->MeshRenderer().IsEnabled())
            structure.MeshRenderer().SetEnabled(false);
}

void PuzzleTest::FinishPuzzleTest() {
    // The flag is not taken back, so a finished run judges no more answers and a second call, such
    // as the destructor's, changes nothing.
    if (_finished) return;
    _finished = true;
    _setUp.Cancel();
    for (const Tween& placement : _placements) placement.Kill();
    _placements.clear();
    for (const Question& question : Questions) UnHighlightItem(question.Item.Get());
    _colidersDisposable.Clear();
    _testTimeDisposable.Clear();
    _answerTimeDisposable.Clear();
    _testDisposable.Clear();
    _lastGazedTestItem = _pointedTarget = nullptr;
    // Whoever needs the result must read it before the finish: observers see the counts and the
    // time fall to zero here.
    _correctCount.SetValue(0);
    _wrongCount.SetValue(0);
    _testTime.SetValue(0);
}

} // namespace Testing

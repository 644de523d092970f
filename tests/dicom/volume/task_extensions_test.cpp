/*
 * Checks that RunWithWait hands on a result or an exception, and that cancelling ends the wait.
 */
#include "dicom/volume/task_extensions.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

using Dicom::Scene::TaskExtensions::RunWithWait;
using RunWithWaitTest = Testing::WorldTest;

TEST_F(RunWithWaitTest, PassesOnTheResultOrTheError) {
    EXPECT_EQ(Await(RunWithWait([] { return 7; }, {})), 7);
    EXPECT_THROW(Await(RunWithWait([] { throw std::range_error("failed"); }, {})), std::range_error);
}

TEST_F(RunWithWaitTest, CancellingEndsTheWaitAndStartsNothingNew) {
    Engine::CancellationSource source;
    // Shared, because the work may outlive the wait for it.
    const auto calls = std::make_shared<std::atomic<int>>();
    const auto started = RunWithWait([calls] { ++*calls; }, source.Token());
    source.Cancel();
    EXPECT_THROW(Await(RunWithWait([calls] { *calls += 10; }, source.Token())), Engine::OperationCancelled);
    EXPECT_THROW(Await(started), Engine::OperationCancelled);
    // Work already begun runs on after its wait was cancelled. Had the second task run too, the
    // count would pass 1.
    RunUntil([&] { return *calls > 0; });
    EXPECT_EQ(*calls, 1);
}

} // namespace

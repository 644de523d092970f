/*
 * Checks how many body systems may be shown at once: the cap for a given amount of memory, and the
 * module that enforces a cap over another module. CountLimitedSystemsModule keeps a queue, oldest
 * first, and passes changes on to the module it wraps. ShownSystems stands in for that inner
 * module and logs what it is told, so the tests can compare the queue with the order of calls. The
 * cap must be set before a single system is activated.
 */
#include "engine/scene/world.h"
#include "mobile/modules/memory_management_module.h"
#include "mobile/modules/systems_modules.h"
#include "support/test_support.h"
using namespace Engine;

namespace Mobile::Modules {
namespace {

using namespace std::chrono_literals;
using Database::DatabaseType;
using Database::LocationType;
using enum Database::SystemType;
using testing::ElementsAre;

TEST(MemoryManagementTest, TheCapFollowsTheDevicesMemory) {
    // Pairs such as 1999 and 2000 sit on either side of a step, and show that the round number
    // belongs to the higher cap.
    const std::pair<int, int> cases[] = {{1999, 2}, {2000, 3}, {2400, 3}, {2999, 4}, {3000, 5},
                                         {3500, 7}, {3999, 7}, {4000, 8}, {4499, 8}, {4500, 15}};
    for (const auto [megabytes, cap] : cases) EXPECT_EQ(MaxSystemCountFor(megabytes), cap) << megabytes;
}

/// Shows what it is told, at once, and keeps a log of it.
class ShownSystems final : public Object, public ::Modules::ISystemsModule {
public:
    const ::Modules::SystemSet& ActiveSystems() const override { return active; }
    DatabaseType ActiveDatabaseType() const override { return DatabaseType::Male; }
    Task<> SetSystemActiveAsync(Database::SystemType system, bool value) override {
        // Goes through the bulk call, so single and bulk changes share one log and one way to
        // fail.
        return SetSystemsActiveAsync({system}, DatabaseType::Male, LocationType::None, value);
    }
    // The list is taken by value, so the coroutine owns its copy while it runs.
    Task<> SetSystemsActiveAsync(::Modules::SystemList systems, DatabaseType, LocationType, bool value) override {
        for (const auto system : systems) {
            // Just activation fails, and systems earlier in the list stay active and logged.
            if (value && system == broken) throw std::runtime_error("A part of it cannot be loaded");
            log.push_back(fmt::format("{}{}", value ? "+" : "-", int(system)));
            if (value)
                active.insert(system);
            else
                active.erase(system);
        }
        co_return;
    }
    Task<> ToggleDatabaseTypeAsync(DatabaseType) override { co_return; }
    Observable<::Modules::SystemsChange> SystemsSetActive() const override { return changes; }
    const ::Modules::ReferenceCounts& InstanceCollectionReferenceCount() const override { return counts; }

    ::Modules::SystemSet active;
    std::vector<std::string> log;
    Subject<::Modules::SystemsChange> changes;
    ::Modules::ReferenceCounts counts;
    Database::SystemType broken = Database::SystemType::None;
};

class CountLimitedTest : public testing::Test {
protected:
    // Steps the world so the task can go on, then asks for its result. That call rethrows a
    // failure, which is what the EXPECT_THROW checks rely on.
    void Run(Task<> task) {
        world.Step(20ms);
        task.Result();
    }
    static std::string On(Database::SystemType system) { return fmt::format("+{}", int(system)); }
    static std::string Off(Database::SystemType system) { return fmt::format("-{}", int(system)); }

    World world;
    ::Modules::ModuleProvider provider;
    std::shared_ptr<ShownSystems> shown = std::make_shared<ShownSystems>();
    // Declared after the provider and the inner module, since it is built from both.
    CountLimitedSystemsModule limited{provider, shown};
};

TEST_F(CountLimitedTest, ANewSystemSendsTheOldestAwayFirst) {
    Run(limited.SetMaxSystemCount(3));
    for (const auto system : {Skeletal, Muscular, Nervous}) Run(limited.SetSystemActiveAsync(system, true));
    shown->log.clear();
    Run(limited.SetSystemActiveAsync(Arteries, true));
    // Three systems fill the cap of 3, so the fourth pushes out Skeletal. It is hidden before
    // Arteries is shown, so the inner module does not hold four at any moment.
    EXPECT_THAT(shown->log, ElementsAre(Off(Skeletal), On(Arteries)));
    EXPECT_THAT(limited.SystemsQueue(), ElementsAre(Muscular, Nervous, Arteries));
}

TEST_F(CountLimitedTest, ABulkActivationPastTheCapFailsBeforeAnythingChanges) {
    Run(limited.SetMaxSystemCount(3));
    Run(limited.SetSystemsActiveAsync({Skeletal, Muscular}, DatabaseType::Male, LocationType::None, true));
    shown->log.clear();
    // 2 shown and 2 asked for make 4, over the cap of 3. Unlike a single activation, a bulk one
    // does not push out older systems to make room.
    EXPECT_THROW(Run(limited.SetSystemsActiveAsync({Nervous, Arteries}, DatabaseType::Male, LocationType::None, true)),
                 std::logic_error);
    EXPECT_TRUE(shown->log.empty());
    // 2 + 1 = 3 still fits, which shows that the failed call left no places taken.
    Run(limited.SetSystemsActiveAsync({Nervous}, DatabaseType::Male, LocationType::None, true));
    EXPECT_THAT(limited.SystemsQueue(), ElementsAre(Skeletal, Muscular, Nervous));
}

TEST_F(CountLimitedTest, ALowerCapHidesTheOldestAndAHigherOneNothing) {
    Run(limited.SetMaxSystemCount(5));
    for (const auto system : {Skeletal, Muscular, Nervous, Arteries, Veins})
        Run(limited.SetSystemActiveAsync(system, true));
    Run(limited.SetMaxSystemCount(2));
    // Going from 5 to 2 drops the three oldest and keeps the newest two in their order.
    EXPECT_THAT(limited.SystemsQueue(), ElementsAre(Arteries, Veins));
    EXPECT_EQ(limited.MaxSystemCount(), 2);
    shown->log.clear();
    Run(limited.SetMaxSystemCount(8));
    // Raising the cap does not bring back what the lower one hid.
    EXPECT_TRUE(shown->log.empty());
}

TEST_F(CountLimitedTest, TheFirstMicroanatomySystemStaysInTheQueueAndTheNextReplacesIt) {
    Run(limited.SetMaxSystemCount(3));
    Run(limited.SetSystemActiveAsync(Eye, true));
    EXPECT_THAT(limited.SystemsQueue(), ElementsAre(Eye));
    // The cap of 3 has room for both, yet Eye has to go: the replacement comes from the kind of
    // system and not from the count.
    Run(limited.SetSystemActiveAsync(Ear, true));
    EXPECT_THAT(limited.SystemsQueue(), ElementsAre(Ear));
}

TEST_F(CountLimitedTest, ASystemThatFailsToShowLeavesTheQueue) {
    Run(limited.SetMaxSystemCount(3));
    Run(limited.SetSystemActiveAsync(Skeletal, true));
    shown->broken = Muscular;
    EXPECT_THROW(Run(limited.SetSystemActiveAsync(Muscular, true)), std::runtime_error);
    // If Muscular stayed queued, it would use up a place under the cap without being shown. The
    // failure still reaches the caller.
    EXPECT_THAT(limited.SystemsQueue(), ElementsAre(Skeletal));
}

TEST_F(CountLimitedTest, ASingleActivationBeforeTheCapIsSetFailsAndChangesNothing) {
    // With no cap set the call fails before the queue or the inner module is touched.
    EXPECT_THROW(Run(limited.SetSystemActiveAsync(Skeletal, true)), std::logic_error);
    EXPECT_TRUE(limited.SystemsQueue().empty());
    EXPECT_TRUE(shown->log.empty());
}

} // namespace
} // namespace Mobile::Modules

/*
 * Checks that a collection of systems passes each step on to the members that implement it, in the
 * order they were added. The two system classes here append a text to a shared list for each call,
 * and the test compares the whole list at the end.
 */
#include "extras/entities/ecs/Systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

// Takes part in all four steps and marks each entry with its name, so that two instances can be
// told apart. It holds the list by reference, so the list has to outlive it.
class Everything final : public Ecs::IInitializeSystem,
                         public Ecs::IExecuteSystem,
                         public Ecs::ICleanupSystem,
                         public Ecs::ITearDownSystem {
public:
    Everything(std::string name, Steps& steps) : name(std::move(name)), steps(steps) {}
    void Initialize() override { steps.push_back(name + ".initialize"); }
    void Execute() override { steps.push_back(name + ".execute"); }
    void Cleanup() override { steps.push_back(name + ".cleanup"); }
    void TearDown() override { steps.push_back(name + ".tearDown"); }

private:
    std::string name;
    Steps& steps;
};

class CleanupOnly final : public Ecs::ICleanupSystem {
public:
    explicit CleanupOnly(Steps& steps) : steps(steps) {}
    void Cleanup() override { steps.push_back("cleanup only"); }

private:
    Steps& steps;
};

TEST(Systems, EachStepRunsTheSystemsThatHaveItInOrder) {
    // Declared before root, and so destroyed after the systems that refer to it.
    Steps steps;
    Ecs::Systems root;
    auto nested = std::make_unique<Ecs::Systems>();
    nested->Add(std::make_unique<Everything>("inner", steps));
    root.Add(std::make_unique<Everything>("first", steps))
        .Add(std::move(nested))
        .Add(std::make_unique<CleanupOnly>(steps));
    // The nested collection counts as one system, whatever it contains, and its members run at its
    // place between the other two.
    EXPECT_EQ(root.Count(), 3);
    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    EXPECT_EQ(steps, (Steps{"first.initialize", "inner.initialize", "first.execute",
                            "inner.execute", "first.cleanup", "inner.cleanup", "cleanup only",
                            "first.tearDown", "inner.tearDown"}));
    EXPECT_THROW(root.Add(nullptr), std::invalid_argument);
}

}  // namespace

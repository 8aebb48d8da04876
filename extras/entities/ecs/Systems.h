#pragma once

#include <memory>
#include <vector>

namespace Ecs {

// A system does its work in some of four steps; it implements the interface of each.
class ISystem {
public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
};

class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};

class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

// A list of systems, itself a system: each step runs the systems that have it, in the order
// they were added.
class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem {
public:
    Systems() = default;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Takes the system over; a null one is std::invalid_argument.
    Systems& Add(std::unique_ptr<ISystem> system);

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    int Count() const { return static_cast<int>(owned.size()); }

private:
    std::vector<std::unique_ptr<ISystem>> owned;
    std::vector<IInitializeSystem*> initializeSystems;
    std::vector<IExecuteSystem*> executeSystems;
    std::vector<ICleanupSystem*> cleanupSystems;
    std::vector<ITearDownSystem*> tearDownSystems;
};

}  // namespace Ecs

#pragma once

#include <functional>
#include <memory>
#include <unordered_set>

namespace Ecs {

// Who holds on to an entity. An entity is reused only once nobody does: its context, the
// groups it is in, and anyone else who retained it.
class IOwnerCounting {
public:
    virtual ~IOwnerCounting() = default;
    virtual void Retain(const void* owner) = 0;
    virtual void Release(const void* owner) = 0;
    virtual int RetainCount() const = 0;
};

// Records each owner, so that retaining twice or releasing without retaining is caught
// (std::logic_error) instead of silently miscounting.
class SafeOwnerCounting final : public IOwnerCounting {
public:
    void Retain(const void* owner) override;
    void Release(const void* owner) override;
    int RetainCount() const override { return static_cast<int>(owners.size()); }
    bool IsOwner(const void* owner) const { return owners.contains(owner); }

private:
    std::unordered_set<const void*> owners;
};

// Only counts; for when the checks cost too much.
class UnsafeOwnerCounting final : public IOwnerCounting {
public:
    void Retain(const void*) override { ++count; }
    void Release(const void*) override { --count; }
    int RetainCount() const override { return count; }

private:
    int count = 0;
};

using OwnerCountingFactory = std::function<std::unique_ptr<IOwnerCounting>()>;

}  // namespace Ecs

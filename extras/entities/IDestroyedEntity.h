#pragma once

// An entity that can be flagged for destruction (see DestroyedComponent).
class IDestroyedEntity {
public:
    virtual ~IDestroyedEntity() = default;

    virtual bool isDestroyed() const = 0;
    virtual void isDestroyed(bool value) = 0;
};

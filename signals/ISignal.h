#pragma once

namespace Toolkit::Signal {

// What every signal, plain or keyed, offers its registry.
class ISignal {
public:
    virtual ~ISignal() = default;

    // Plain signals: handlers subscribed, a handler held by both sets counting twice.
    // Keyed signals: keys known to either map.
    virtual int Count() const = 0;

protected:
    ISignal() = default;
    ISignal(const ISignal&) = default;
    ISignal& operator=(const ISignal&) = default;
};

}  // namespace Toolkit::Signal

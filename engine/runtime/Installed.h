#pragma once

#include <type_traits>

namespace Engine {

// For a service that has no built-in instance: Installed<Service, NoBuiltIn>::Current() is
// nullptr until one is installed.
struct NoBuiltIn {};

// The one pattern for the engine's current services. A service class reaches its instance
// through a static Current() and swaps it with a static SetCurrent(), which returns what was
// current before; both are one line over Installed<>. CurrentServices (CurrentServices.h)
// installs a set of them for a scope and puts the previous ones back.
//
// With a built-in default of type BuiltIn, Current() is a reference: whatever the front end or
// a test installed, or else the default, made on first use. Installing the built-in one, or
// nullptr, goes back to the default. With NoBuiltIn, Current() is a pointer that may be null.
//
// Not services in this sense, and so not installed: a component that is the one of its kind
// while it lives names itself (the view manager's This, the music manager's inst, set when it
// wakes and gone when it is destroyed), and QuitHooks is a list that only grows until it runs.
template <class Service, class BuiltIn = Service>
class Installed {
public:
    static Service& Current() {
        auto& state = State();
        return state.installed ? *state.installed : state.builtIn;
    }

    // Returns the previously installed instance, or nullptr if it was the built-in one.
    static Service* Set(Service* service) {
        auto& state = State();
        Service* previous = state.installed;
        state.installed = service == &state.builtIn ? nullptr : service;
        return previous;
    }

private:
    struct Slots {
        BuiltIn builtIn;
        Service* installed = nullptr;
    };
    static Slots& State() {
        static Slots slots;
        return slots;
    }
};

template <class Service>
class Installed<Service, NoBuiltIn> {
public:
    static Service* Current() { return Slot(); }

    // Returns the previously installed instance.
    static Service* Set(Service* service) {
        Service* previous = Slot();
        Slot() = service;
        return previous;
    }

private:
    static Service*& Slot() {
        static Service* installed = nullptr;
        return installed;
    }
};

}  // namespace Engine

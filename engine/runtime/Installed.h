#pragma once

namespace Engine {

// The one instance of a service the game reaches through a static Current(): whatever the
// front end or a test installed, or else a built-in default of type BuiltIn, made on first use.
// Installing the built-in one, or nullptr, goes back to the default.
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

}  // namespace Engine

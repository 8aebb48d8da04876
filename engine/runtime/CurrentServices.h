#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Console.h"

namespace Engine {

// Installs current services for a scope and, when it ends, puts back what was current before,
// the last installed first. A service is a class with a static SetCurrent(x) that returns the
// previous x (see Installed.h): Resources, PreferenceStore, MusicOutput, Platform; the
// console's switch has a pair of its own. Headless runs and tests use one of these instead of
// keeping the previous instances themselves:
//
//     Engine::CurrentServices services;
//     services.Install<Engine::Resources>(&resources).Install<Engine::MusicOutput>(&music);
//     services.KeepConsole();  // the game may switch the console off; switch it back after
class CurrentServices {
public:
    CurrentServices() = default;
    ~CurrentServices() {
        while (!restores.empty()) {
            restores.back()();
            restores.pop_back();
        }
    }
    CurrentServices(const CurrentServices&) = delete;
    CurrentServices& operator=(const CurrentServices&) = delete;

    template <class Service, class Value>
    CurrentServices& Install(Value value) {
        auto previous = Service::SetCurrent(std::move(value));
        restores.emplace_back([previous] { Service::SetCurrent(previous); });
        return *this;
    }

    // Changes nothing now, and puts the current one back when the scope ends.
    template <class Service>
    CurrentServices& Keep() {
        if constexpr (std::is_reference_v<decltype(Service::Current())>) {
            return Install<Service>(&Service::Current());
        } else {
            return Install<Service>(Service::Current());
        }
    }

    // The console's switch (Console::SetEnabled), now and at the end as it was.
    CurrentServices& SetConsole(bool enabled) {
        const bool previous = Console::SetEnabled(enabled);
        restores.emplace_back([previous] { Console::SetEnabled(previous); });
        return *this;
    }
    CurrentServices& KeepConsole() { return SetConsole(Console::Enabled()); }

private:
    std::vector<std::function<void()>> restores;
};

}  // namespace Engine

/*
 * Keeps callbacks in one process-wide queue, guarded by a mutex, and drains it front to back at
 * quit. Each pass of the loop in Run locks, takes one hook out and unlocks before calling it, so
 * the queue is consistent whenever a hook calls back in.
 */
#include "engine/runtime/QuitHooks.h"

#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/log/Console.h"

namespace Engine {

namespace {

struct Hook {
    QuitHooks::Id id;
    std::function<void()> run;
};

struct State {
    std::mutex mutex;
    std::deque<Hook> hooks;
    QuitHooks::Id nextId = 1;
};

State& Hooks() {
    // Built on first use, so registering from another file's static initialiser works whatever the
    // initialisation order.
    static State state;
    return state;
}

}  // namespace

QuitHooks::Id QuitHooks::Add(std::function<void()> hook) {
    if (!hook) {
        throw std::invalid_argument("hook: must not be empty");
    }
    auto& state = Hooks();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 and are not reused.
    const Id id = state.nextId++;
    state.hooks.push_back({id, std::move(hook)});
    return id;
}

bool QuitHooks::Remove(Id id) {
    auto& state = Hooks();
    std::lock_guard lock(state.mutex);
    return std::erase_if(state.hooks, [id](const Hook& hook) { return hook.id == id; }) > 0;
}

void QuitHooks::Run() {
    auto& state = Hooks();
    for (;;) {
        // Declared outside the locked block so that the hook's captures are also destroyed without
        // the lock.
        std::function<void()> run;
        {
            // The lock is not held while a hook runs: hooks may add or remove hooks.
            std::lock_guard lock(state.mutex);
            if (state.hooks.empty()) {
                return;
            }
            run = std::move(state.hooks.front().run);
            state.hooks.pop_front();
        }
        try {
            run();
        } catch (const std::exception& error) {
            Console::Error("quit hook failed: {0}", error.what());
        } catch (...) {
            Console::Error("quit hook failed with an unknown error");
        }
    }
}

std::size_t QuitHooks::Count() {
    auto& state = Hooks();
    std::lock_guard lock(state.mutex);
    return state.hooks.size();
}

}  // namespace Engine

#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "signals/Handler.h"

namespace SignalTesting {

// Who was called, in call order, across all listeners of a test.
using Journal = std::vector<std::string>;

// A subscriber with one handler method. `during` runs inside the call, after it is recorded,
// so a test can change the signal from within a dispatch.
template <class... T>
class Listener {
public:
    Listener(std::string name, Journal& journal) : name(std::move(name)), journal(&journal) {}

    void On(const T&... values) {
        journal->push_back(name);
        received.emplace_back(values...);
        if (during) {
            during();
        }
    }

    Toolkit::Signal::Handler<T...> Handler() { return Toolkit::Signal::Bind<&Listener::On>(this); }

    int Calls() const { return static_cast<int>(received.size()); }

    std::function<void()> during;
    std::vector<std::tuple<T...>> received;

private:
    std::string name;
    Journal* journal;
};

// Sample values for every value type the tests use, so each arity dispatches known values.
template <class T>
T Sample();
template <>
inline int Sample<int>() {
    return 7;
}
template <>
inline std::string Sample<std::string>() {
    return "七";
}
template <>
inline double Sample<double>() {
    return -2.5;
}
template <>
inline std::vector<int> Sample<std::vector<int>>() {
    return {1, 2, 3};
}

template <class... T>
std::tuple<T...> Samples() {
    return std::tuple<T...>(Sample<T>()...);
}

// The duplicate line for a handler.
template <class H>
std::string DuplicateLine(const H& handler) {
    return "试图重复添加：" + handler.Name() + "，该handler将无效";
}

}  // namespace SignalTesting

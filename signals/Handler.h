#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "signals/CompileTimeName.h"

namespace Toolkit::Signal {

template <class... T>
class Handler;

namespace Detail {

// What a handler needs to describe itself in a diagnostic line.
struct MethodInfo {
    std::string_view ownerType;  // the class that declares the method
    std::string_view name;
    // The run-time type of the owner, for owners of polymorphic classes (null otherwise): a view
    // that subscribes a method of its base class is still named after itself.
    const std::type_info* (*dynamicType)(const void* owner);
};

// One per method and signal signature; its address is the method's identity in a handler.
template <class... T>
struct Method {
    void (*invoke)(void* owner, const T&... values);
    MethodInfo info;
};

// "TopView.OnLevelStepMsg".
std::string HandlerName(const void* owner, const MethodInfo& info);

template <class F>
struct MemberTraits {
    static constexpr bool isMember = false;
};

template <class R, class C, bool IsConst, class... A>
struct MemberTraitsOf {
    static constexpr bool isMember = true;
    static constexpr bool isConst = IsConst;
    using Class = C;
    using Result = R;
    using Handler = Toolkit::Signal::Handler<std::remove_cvref_t<A>...>;
};

template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...)> : MemberTraitsOf<R, C, false, A...> {};
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...) noexcept> : MemberTraitsOf<R, C, false, A...> {};
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...) const> : MemberTraitsOf<R, C, true, A...> {};
template <class R, class C, class... A>
struct MemberTraits<R (C::*)(A...) const noexcept> : MemberTraitsOf<R, C, true, A...> {};

template <auto M>
using Traits = MemberTraits<decltype(M)>;

template <auto M, class... T>
void Invoke(void* owner, const T&... values) {
    (static_cast<typename Traits<M>::Class*>(owner)->*M)(values...);
}

template <class C>
const std::type_info* DynamicType(const void* owner) {
    return &typeid(*static_cast<const C*>(owner));
}

template <auto M, class... T>
inline constexpr Method<T...> method{
    &Invoke<M, T...>,
    {TypeName<typename Traits<M>::Class>(), MemberName<M>(),
     std::is_polymorphic_v<typename Traits<M>::Class> ? &DynamicType<typename Traits<M>::Class>
                                                      : nullptr}};

}  // namespace Detail

// A subscriber of a signal whose values are of the types T...: one method bound to one owner
// object. Two handlers are equal when they call the same method on the same object, so a view
// can subscribe with one handler and unsubscribe later with another made the same way. A
// handler is two pointers and does not own its object: the owner unsubscribes before it goes.
//
// Made with Bind (the usual way) or Handler<T...>::Of; a default-made handler is null.
template <class... T>
class Handler {
public:
    Handler() = default;

    // Binds M, a method of the owner's class (or of a base class) that returns nothing and takes
    // values of T... by value or by const reference. A null owner gives a null handler.
    template <auto M, class Owner>
    static Handler Of(Owner* owner) {
        using Traits = Detail::Traits<M>;
        static_assert(Traits::isMember, "a handler binds a method of its owner");
        using Class = typename Traits::Class;
        static_assert(std::is_base_of_v<Class, std::remove_const_t<Owner>>,
                      "the method must belong to the owner's class");
        static_assert(Traits::isConst || !std::is_const_v<Owner>,
                      "a const owner can only be bound to a const method");
        static_assert(std::is_void_v<typename Traits::Result>, "a handler returns nothing");
        static_assert(std::is_invocable_v<decltype(M), Class*, const T&...>,
                      "the method must take the signal's values, by value or by const reference");
        if (owner == nullptr) {
            return {};
        }
        const Class* object = owner;
        return Handler(const_cast<Class*>(object), &Detail::method<M, T...>);
    }

    explicit operator bool() const { return owner != nullptr; }

    // Calls the method; calling a null handler throws std::bad_function_call.
    void operator()(const T&... values) const {
        if (owner == nullptr) {
            throw std::bad_function_call();
        }
        method->invoke(owner, values...);
    }

    // "TopView.OnLevelStepMsg": the owner's class and the method, for diagnostics.
    std::string Name() const {
        return owner == nullptr ? std::string("null") : Detail::HandlerName(owner, method->info);
    }

    std::size_t Hash() const {
        auto mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
        mixed ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(method)) *
                 0x9E3779B97F4A7C15u;
        mixed ^= mixed >> 32;
        mixed *= 0xD6E8FEB86659FD93u;
        mixed ^= mixed >> 32;
        return static_cast<std::size_t>(mixed);
    }

    friend bool operator==(const Handler&, const Handler&) = default;

private:
    Handler(void* owner, const Detail::Method<T...>* method) : owner(owner), method(method) {}

    void* owner = nullptr;
    const Detail::Method<T...>* method = nullptr;
};

// The handler for owner->M, its value types read from M's parameters:
//     Bind<&TopView::OnLevelStepMsg>(this)   // a Handler<int> for void OnLevelStepMsg(int)
template <auto M, class Owner>
auto Bind(Owner* owner) {
    static_assert(Detail::Traits<M>::isMember, "Bind takes a method: Bind<&Class::Method>(owner)");
    return Detail::Traits<M>::Handler::template Of<M>(owner);
}

}  // namespace Toolkit::Signal

template <class... T>
struct std::hash<Toolkit::Signal::Handler<T...>> {
    std::size_t operator()(const Toolkit::Signal::Handler<T...>& handler) const {
        return handler.Hash();
    }
};

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Compile-time names of classes and methods, read from the compiler's pretty function name
// (g++ and clang spell it "... [with T = ns::Name; ...]" and "... [T = ns::Name]"). The signal
// handlers use them for their diagnostics, so a handler costs no string at run time.
namespace Toolkit::Signal::Detail {

// The last component of a qualified name: "Toolkit::UI::View<Data::Item>" -> "View<Data::Item>",
// "(anonymous namespace)::Recorder" -> "Recorder", "Run()::Local" -> "Local". Separators inside
// brackets of any kind do not count.
constexpr std::string_view SimpleName(std::string_view name) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if ((c == '>' || c == ')' || c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

// The value of the one template argument in a pretty function name.
constexpr std::string_view TemplateArgument(std::string_view pretty) {
    const std::size_t open = pretty.find('[');
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t equals = pretty.find(" = ", open);
    if (equals == std::string_view::npos) {
        return {};
    }
    const std::size_t begin = equals + 3;
    int depth = 0;
    std::size_t end = begin;
    for (; end < pretty.size(); ++end) {
        const char c = pretty[end];
        if (c == '<' || c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == '>' || c == ')' || c == '}' || c == ']') {
            if (depth == 0) {
                break;  // the closing bracket of clang's "[T = ...]"
            }
            --depth;
        } else if (c == ';' && depth == 0) {
            break;  // g++ lists further names after a semicolon
        }
    }
    return pretty.substr(begin, end - begin);
}

template <class T>
constexpr std::string_view QualifiedTypeNameView() {
    return TemplateArgument(__PRETTY_FUNCTION__);
}

template <auto Member>
constexpr std::string_view QualifiedMemberNameView() {
    std::string_view name = TemplateArgument(__PRETTY_FUNCTION__);
    if (!name.empty() && name.front() == '&') {
        name.remove_prefix(1);
    }
    return name;
}

// Copies a name into static storage of its own, so the long pretty function text can be
// dropped by the linker.
template <std::size_t N>
constexpr std::array<char, N> ToArray(std::string_view text) {
    std::array<char, N> chars{};
    for (std::size_t i = 0; i < N; ++i) {
        chars[i] = text[i];
    }
    return chars;
}

template <class T>
inline constexpr auto typeNameChars =
    ToArray<SimpleName(QualifiedTypeNameView<T>()).size()>(SimpleName(QualifiedTypeNameView<T>()));

template <auto Member>
inline constexpr auto memberNameChars =
    ToArray<SimpleName(QualifiedMemberNameView<Member>()).size()>(
        SimpleName(QualifiedMemberNameView<Member>()));

// "TopView" for TopView, whatever namespace it lives in.
template <class T>
constexpr std::string_view TypeName() {
    return {typeNameChars<T>.data(), typeNameChars<T>.size()};
}

// "OnLevelStepMsg" for &TopView::OnLevelStepMsg.
template <auto Member>
constexpr std::string_view MemberName() {
    return {memberNameChars<Member>.data(), memberNameChars<Member>.size()};
}

}  // namespace Toolkit::Signal::Detail

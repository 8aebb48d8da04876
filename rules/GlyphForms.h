#pragma once

#include <array>
#include <cstdint>
#include <span>

// One accepted form of an equation character: the match positions (1 to 13) it consists of,
// ascending.
struct GlyphForm {
    char character = '\0';
    std::array<std::int8_t, 7> positions{};
    std::uint8_t count = 0;

    constexpr std::span<const std::int8_t> Positions() const { return {positions.data(), count}; }
};

namespace GlyphFormsDetail {

template <std::size_t N>
constexpr GlyphForm Form(char character, const std::int8_t (&positions)[N]) {
    static_assert(N <= 7);
    GlyphForm form{character, {}, static_cast<std::uint8_t>(N)};
    for (std::size_t i = 0; i < N; ++i) {
        form.positions[i] = positions[i];
    }
    return form;
}

}  // namespace GlyphFormsDetail

// Every form of every character of the equation alphabet, the game's one definition of what a
// cell shows: digits, then the operators, then the equal sign. The first form of a character is
// its canonical one, the one a new row is drawn with; the minus and the equal sign may also
// stand a row higher or lower.
// clang-format off
inline constexpr std::array<GlyphForm, 19> GlyphForms = {
    GlyphFormsDetail::Form('0', {1, 2, 3, 4, 5, 6}),
    GlyphFormsDetail::Form('1', {4, 5}),
    GlyphFormsDetail::Form('2', {1, 3, 4, 6, 7}),
    GlyphFormsDetail::Form('3', {3, 4, 5, 6, 7}),
    GlyphFormsDetail::Form('4', {2, 4, 5, 7}),
    GlyphFormsDetail::Form('5', {2, 3, 5, 6, 7}),
    GlyphFormsDetail::Form('6', {1, 2, 3, 5, 6, 7}),
    GlyphFormsDetail::Form('7', {3, 4, 5}),
    GlyphFormsDetail::Form('8', {1, 2, 3, 4, 5, 6, 7}),
    GlyphFormsDetail::Form('9', {2, 3, 4, 5, 6, 7}),
    GlyphFormsDetail::Form('+', {7, 10}),
    GlyphFormsDetail::Form('-', {7}),
    GlyphFormsDetail::Form('-', {8}),
    GlyphFormsDetail::Form('-', {9}),
    GlyphFormsDetail::Form('*', {11, 12}),
    GlyphFormsDetail::Form('/', {7, 13}),
    GlyphFormsDetail::Form('=', {8, 9}),
    GlyphFormsDetail::Form('=', {7, 8}),
    GlyphFormsDetail::Form('=', {7, 9}),
};
// clang-format on

#pragma once

#include <optional>
#include <string_view>

struct Question;

// The level and equation being played, kept for the session where the platform keeps one
// (Engine::SessionPreferences: a reload of the browser tab finds it, a new launch does not).
class SessionPlace {
public:
    static constexpr std::string_view Key = "place";

    struct Place {
        int levelIndex = 0;
        int equationIndex = 0;
    };

    // The place kept for this session, when there is one and `question` has it.
    static std::optional<Place> Read(const Question& question);
    // Keeps `place` for the session (nothing where the platform keeps none).
    static void Write(const Place& place);

    // The stored text ("3-1": level 3, its first equation, both counted from 1) and back;
    // anything else is no place.
    static std::string Format(const Place& place);
    static std::optional<Place> Parse(std::string_view text);
};

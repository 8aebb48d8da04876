#include "play/SessionPlace.h"

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SessionPreferences.h"
#include "rules/Question.h"

namespace {

// A number counted from 1, of at most six digits (no level file holds a million levels).
std::optional<int> Ordinal(std::string_view digits) {
    if (digits.empty() || digits.size() > 6 || digits.front() == '0') {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string SessionPlace::Format(const Place& place) {
    return std::to_string(place.levelIndex + 1) + "-" + std::to_string(place.equationIndex + 1);
}

std::optional<SessionPlace::Place> SessionPlace::Parse(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto level = Ordinal(text.substr(0, dash));
    const auto equation = Ordinal(text.substr(dash + 1));
    if (!level || !equation) {
        return std::nullopt;
    }
    return Place{*level - 1, *equation - 1};
}

std::optional<SessionPlace::Place> SessionPlace::Read(const Question& question) {
    Engine::PreferenceStore* session = Engine::SessionPreferences::Current();
    if (!session) {
        return std::nullopt;
    }
    const auto text = session->Get(Key);
    if (!text) {
        return std::nullopt;
    }
    const auto place = Parse(*text);
    // A place the level file does not have (it changed since, or the entry was edited).
    if (!place || static_cast<std::size_t>(place->levelIndex) >= question.questions.size() ||
        static_cast<std::size_t>(place->equationIndex) >=
            question.questions[static_cast<std::size_t>(place->levelIndex)].equations.size()) {
        return std::nullopt;
    }
    return place;
}

void SessionPlace::Write(const Place& place) {
    if (Engine::PreferenceStore* session = Engine::SessionPreferences::Current()) {
        session->Set(Key, Format(place));
        session->Flush();  // at once: a phone may drop the tab without a word
    }
}

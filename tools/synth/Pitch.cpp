#include "tools/synth/Pitch.h"

#include <charconv>
#include <cmath>

std::optional<int> ParsePitch(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Semitones of the natural notes above C.
    static constexpr int Naturals[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = text.front();
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = Naturals[letter - 'A'];
    // Up to two accidentals of one kind: C#4, Bb3, F##2, Ebb5.
    std::size_t at = 1;
    while (at < 3 && at < text.size() && (text[at] == '#' || text[at] == 'b') &&
           (at == 1 || text[at] == text[1])) {
        semitone += text[at] == '#' ? 1 : -1;
        ++at;
    }
    int octave = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, octave);
    if (first == last || error != std::errc() || end != last || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    const int note = (octave + 1) * 12 + semitone;
    if (note < 0 || note > 127) {
        return std::nullopt;
    }
    return note;
}

double PitchFrequency(double midiNote) {
    return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

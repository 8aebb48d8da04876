#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A score is one music track written as text: a few global settings, the instruments, sections
// of notes for each instrument, and the order the sections play in. A line is one statement;
// a "#" at the start of a line or after a space starts a comment.
//
//   title Morning Dew
//   tempo 84                  quarter notes (beats) per minute
//   meter 4                   beats per bar
//   swing 0.2                 0 (straight) .. 0.5; 1/3 is a triplet feel for off-beat eighths
//   humanize 0.006            random timing spread in seconds (seeded), with a little velocity
//   seed 7                    seed of every random choice (humanize, noise of the drums)
//   tail 3.5                  seconds of ring-out after the last bar, faded to silence
//   level -3                  peak level of the rendered track in dBFS
//   reverb size=0.8 damp=0.4 level=1 predelay=0.02
//   echo beats=0.75 feedback=0.3 tone=2500
//   instrument keys type=fm ratio=1 index=1.5 attack=0.005 decay=1.2 sustain=0.2 gain=0.5
//
//   section A
//   keys: [F3 A3 C4 E4]:4 | [D3 F3 A3 C4]:4 |
//   lead: r:1 A4:1/2 C5 D5:1 C5:1@0.7 |
//   hat*2: x:1/2 o x o x o x o |
//   end
//
//   play A A
//
// In a voice line a note is PITCH[:BEATS][@VELOCITY]: a pitch like C4, F#3 or Bb2 (C4 is middle
// C), a chord [C4 E4 G4], "r" for a rest, or for a drum "x" (a hit) and "o" (a soft hit). The
// length in beats is a decimal or a fraction (1/3) and carries on to the following notes of the
// line (a line starts at one beat). "|" checks that a bar ends there. "voice*N:" plays the line N
// times. Every voice of a section must last as long as the section, a whole number of bars.

// Sound sources an instrument can use.
enum class Timbre {
    Sine,      // a plain sine
    Fm,        // two-operator FM: electric piano, bells, mallets
    Additive,  // a sum of harmonics whose upper partials may fade faster: flutes, organs, bass
    Pad,       // detuned band-limited saws through the low-pass: warm pads and strings
    Pluck,     // plucked string (Karplus-Strong)
    Kick,      // soft bass drum
    Snare,     // brushed snare
    Hat,       // closed hi-hat
    Shaker,    // shaker
    Wood,      // woodblock / rim
};

struct Instrument {
    std::string name;
    Timbre timbre = Timbre::Sine;
    // Level, stereo position (-1 left .. 1 right) and effect sends.
    double gain = 0.5;
    double pan = 0.0;
    double reverb = 0.15;
    double echo = 0.0;
    // Amplitude envelope in seconds; sustain is a level 0..1.
    double attack = 0.005;
    double decay = 0.5;
    double sustain = 0.6;
    double release = 0.3;
    // Per-note low-pass: cutoff in Hz at middle C, how much it follows the pitch (0..1),
    // resonance (Q), and an extra opening in Hz at the note's start that fades with sweepdecay.
    double cutoff = 8000.0;
    double keytrack = 0.5;
    double resonance = 0.7;
    double sweep = 0.0;
    double sweepDecay = 0.3;
    // FM: modulator frequency ratio, index at the attack, how fast it falls, and where it rests.
    double ratio = 1.0;
    double index = 1.0;
    double indexDecay = 0.5;
    double indexSustain = 0.2;
    // Additive: amplitude of each harmonic; damping makes harmonic k fade (k-1) times faster.
    std::vector<double> harmonics{1.0};
    double damping = 0.0;
    // Pad: number of detuned saws and their spread in cents.
    int voices = 3;
    double detune = 8.0;
    // Vibrato depth in cents, rate in Hz, and the delay before it fades in.
    double vibrato = 0.0;
    double vibratoRate = 5.0;
    double vibratoDelay = 0.3;
    // Seconds between the notes of a chord (0 plays them together).
    double strum = 0.0;
    // Semitones added to every pitch.
    double transpose = 0.0;
    // Drums: main frequency in Hz (0 picks the drum's own) and decay length in seconds.
    double tone = 0.0;
    double length = 0.0;

    bool IsDrum() const { return timbre >= Timbre::Kick; }
};

struct ReverbSettings {
    double size = 0.8;       // 0..0.98, longer tail with more
    double damp = 0.4;       // 0..1, darker tail with more
    double level = 1.0;      // return level
    double predelay = 0.02;  // seconds
};

struct EchoSettings {
    double beats = 0.75;    // delay time in beats
    double feedback = 0.3;  // 0..0.9, level of each repeat against the one before
    double tone = 3000.0;   // low-pass in the feedback loop, Hz
};

// Score time is counted in ticks; a beat has 48 so that halves, thirds, quarters, sixths,
// eighths, twelfths and sixteenths of a beat are all exact.
inline constexpr std::int64_t TicksPerBeat = 48;

struct Note {
    int instrument = 0;       // index into Score::instruments
    std::int64_t start = 0;   // ticks from the start of the track
    std::int64_t length = 0;  // ticks
    double pitch = 0.0;       // MIDI note number (60 = middle C); unused by drums
    double velocity = 1.0;    // 0..1
    int chordIndex = 0;       // place within its chord, for strumming
};

struct Score {
    std::string title;
    double tempo = 90.0;
    int beatsPerBar = 4;
    double swing = 0.0;
    double humanize = 0.0;
    std::uint64_t seed = 1;
    double tail = 3.0;
    double level = -3.0;
    ReverbSettings reverb;
    EchoSettings echo;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;  // in the order they were written, sections expanded
    std::int64_t length = 0;  // ticks of the whole arrangement

    double SecondsPerBeat() const { return 60.0 / tempo; }
};

// A score that cannot be read; what() is "FILE:LINE: reason" (or "FILE: reason").
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a score from its text; fileName is only used in error messages.
Score ParseScore(std::string_view text, const std::string& fileName);

// Reads a score file; throws ScoreError when it cannot be read or parsed.
Score LoadScore(const std::string& path);

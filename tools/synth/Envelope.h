#pragma once

// Amplitude envelope of one note: a raised-cosine attack, an exponential fall to the sustain
// level while the key is held, and a release that reaches exactly zero, so a note starts and
// ends in silence whatever its length.
class Envelope {
public:
    // Times in seconds; decay is the time to fall 60 dB of the way to the sustain level.
    // Attack, decay and release are lengthened to a few milliseconds where shorter, to stay
    // click-free.
    Envelope(double attack, double decay, double sustain, double release, double gate);

    // The level at time t after the note's start (0 before it and after End()).
    double At(double t) const;

    // When the release is over.
    double End() const { return gate + release; }

    static constexpr double ShortestAttack = 0.002;
    static constexpr double ShortestDecay = 0.01;
    static constexpr double ShortestRelease = 0.008;

private:
    double Held(double t) const;

    double attack;
    double decay;
    double sustain;
    double release;
    double gate;
    double releaseFrom;
};

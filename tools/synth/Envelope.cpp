#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// exp(-ReleaseCurve) is where a plain exponential release would be at its end; the curve is
// shifted and scaled to land on zero there instead.
constexpr double ReleaseCurve = 5.0;

}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release, double gate)
    : attack(std::max(attack, ShortestAttack)),
      decay(std::max(decay, ShortestDecay)),
      sustain(std::clamp(sustain, 0.0, 1.0)),
      release(std::max(release, ShortestRelease)),
      gate(std::max(gate, 0.0)),
      releaseFrom(0.0) {
    releaseFrom = Held(this->gate);
}

double Envelope::Held(double t) const {
    if (t < attack) {
        const double s = std::sin(0.5 * std::numbers::pi * t / attack);
        return s * s;
    }
    // 60 dB is a factor of 1000: exp(-6.9) is about 1/1000.
    return sustain + (1.0 - sustain) * std::exp(-6.9077552789821 * (t - attack) / decay);
}

double Envelope::At(double t) const {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return Held(t);
    }
    const double u = (t - gate) / release;
    if (u >= 1.0) {
        return 0.0;
    }
    const double floor = std::exp(-ReleaseCurve);
    return releaseFrom * (std::exp(-ReleaseCurve * u) - floor) / (1.0 - floor);
}

/*
 * Renders one note or drum hit into its own mono buffer of samples. RenderNote sends drums to
 * RenderDrum and everything else to RenderTonal; both run an oscillator or noise source sample by
 * sample through a filter, scale it by an envelope and the velocity, and finish with FadeTail.
 * Random choices come from the seed passed in, and no state outlives a call. The instrument's
 * gain, pan, effect sends, strum and transpose are not applied here.
 */
#include "tools/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Noise.h"

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double MiddleC = 261.625565;
// Below this an envelope with nothing left to sustain counts as finished.
constexpr double Silent = 1e-4;
// Where along a plucked string the finger pulls it.
constexpr double PluckPoint = 0.3;

// A naive saw with its jump smoothed by a two-sample polynomial, so it does not alias audibly.
double PolyBlepSaw(double phase, double step) {
    double value = 2.0 * phase - 1.0;
    // The correction spans one step on each side of the jump and brings both sides to zero there.
    // At phase 0 the naive value -1 gains 1, and just below phase 1 the naive value 1 loses 1.
    // Phase must lie in 0..1.
    if (phase < step) {
        const double t = phase / step;
        value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        value -= t * t + t + t + 1.0;
    }
    return value;
}

// Keeps a phase in 0..1, negative input included (-0.25 gives 0.75), so that it stays small and
// precise through a long note.
double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Ends the buffer with a few milliseconds' fade: a note cut short by its early finish must not
// stop on a non-zero sample.
void FadeTail(std::vector<float>& samples, int rate) {
    // 5 ms of samples, 220 at 44100 Hz, or the whole buffer when it is shorter.
    const std::size_t count = std::min(samples.size(), static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < count; ++i) {
        // Counting from i + 1 makes u reach exactly 1 on the last sample, where the half cosine
        // has fallen to zero.
        const double u = static_cast<double>(i + 1) / static_cast<double>(count);
        const double gain = 0.5 * (1.0 + std::cos(std::numbers::pi * u));
        samples[samples.size() - count + i] *= static_cast<float>(gain);
    }
    if (!samples.empty()) {
        samples.back() = 0.0f;
    }
}

// Karplus-Strong string: a noise burst circulating in a tuned delay line with a gentle loss.
class PluckString {
public:
    // Averaging two taps one sample apart in Next adds half a sample of delay, hence the -0.5. At
    // 44100 Hz a 441 Hz string has a period of 100 samples: the taps sit at 99.5 and 100.5. The
    // loss applies once per period, so after t60 * frequency passes the level is down by 10^-3,
    // which is 60 dB. The four spare slots leave room for the interpolated second tap.
    PluckString(double frequency, double t60, double brightness, int rate, std::uint64_t seed)
        : delay(std::max(2.0, rate / frequency - 0.5)),
          line(static_cast<std::size_t>(std::ceil(delay)) + 4, 0.0),
          burst(static_cast<std::size_t>(std::ceil(rate / frequency))),
          loss(std::pow(10.0, -3.0 / (std::max(t60, 0.05) * frequency))) {
        // The string starts from the shape of a finger's pull (a triangle peaking a third of
        // the way along), roughened with a little noise: a pure noise burst is thin and its
        // fundamental is left to chance.
        Noise noise(seed);
        Filter soften;
        soften.Set(brightness, 0.7, rate);
        double mean = 0.0;
        const double size = static_cast<double>(burst.size());
        for (std::size_t i = 0; i < burst.size(); ++i) {
            const double x = static_cast<double>(i) / size;
            const double pull = x < PluckPoint ? x / PluckPoint : (1.0 - x) / (1.0 - PluckPoint);
            burst[i] = soften.Low(0.7 * pull + 0.3 * noise.Signed());
            mean += burst[i];
        }
        // The loop's averaging does not damp a constant offset, so one left in the burst would
        // linger under the note. Removing the mean prevents that.
        mean /= static_cast<double>(burst.size());
        for (double& sample : burst) {
            sample -= mean;
        }
    }

    // Produces one sample and advances the string. Both taps are read before the slot at head is
    // overwritten. The line starts at zero, and the burst is fed in over the first period, after
    // which only the loop sounds.
    double Next() {
        const double a = Read(delay);
        const double b = Read(delay + 1.0);
        double y = loss * 0.5 * (a + b);
        if (written < burst.size()) {
            y += burst[written];
        }
        line[head] = y;
        head = (head + 1) % line.size();
        ++written;
        return y;
    }

private:
    // The value `back` samples ago, linearly interpolated.
    double Read(double back) const {
        const double whole = std::floor(back);
        const double fraction = back - whole;
        const std::size_t size = line.size();
        // head is the slot to be written next, so head - 1 holds the previous sample. Adding size
        // before subtracting keeps the unsigned index from going below zero.
        const std::size_t i = (head + size - static_cast<std::size_t>(whole)) % size;
        const std::size_t j = (i + size - 1) % size;
        return line[i] * (1.0 - fraction) + line[j] * fraction;
    }

    // Must stay declared before line, whose size is computed from it during construction.
    double delay;
    std::vector<double> line;
    std::vector<double> burst;
    double loss;
    std::size_t head = 0;
    std::size_t written = 0;
};

// Renders a pitched note. The envelope sets the longest possible length; notes that die away by
// themselves may stop earlier.
std::vector<float> RenderTonal(const Instrument& in, double frequency, double velocity, double gate,
                               int rate, std::uint64_t seed) {
    const Envelope envelope(in.attack, in.decay, in.sustain, in.release, gate);
    const auto frames = static_cast<std::size_t>(std::ceil(envelope.End() * rate)) + 1;
    std::vector<float> out(frames, 0.0f);
    const double dt = 1.0 / rate;
    const double nyquistGuard = 0.45 * rate;

    Filter filter;
    // With keytrack 0.5 a note two octaves above middle C doubles the cutoff (4^0.5 = 2). Velocity
    // darkens soft notes, down to 0.55 of the cutoff at zero.
    const double baseCutoff =
        in.cutoff * std::pow(frequency / MiddleC, in.keytrack) * (0.55 + 0.45 * velocity);
    // Per-sample factor that leaves about 37% of the sweep after sweepDecay seconds.
    const double sweepFall = std::exp(-dt / in.sweepDecay);
    double sweep = in.sweep;

    // Additive partials below the Nyquist guard, each with its own fade.
    std::vector<double> partialAmp;
    std::vector<double> partialFall;
    double partialSum = 0.0;
    if (in.timbre == Timbre::Additive) {
        for (std::size_t k = 0; k < in.harmonics.size(); ++k) {
            // Harmonics rise with k, so the first one past the guard ends the list. A 1000 Hz note
            // at 44100 Hz keeps 19, since the guard is 19845 Hz.
            if (static_cast<double>(k + 1) * frequency >= nyquistGuard) {
                break;
            }
            partialAmp.push_back(in.harmonics[k]);
            // k counts from zero here, so the fundamental never fades through damping.
            partialFall.push_back(std::exp(-in.damping * static_cast<double>(k) * dt));
            partialSum += in.harmonics[k];
        }
        // Avoids a division by zero when no partial was kept or their amplitudes cancel.
        if (partialSum <= 0.0) {
            partialSum = 1.0;
        }
    }

    // Pad voices spread evenly over +-detune cents, starting at scattered phases.
    Noise noise(seed);
    std::vector<double> padRatio;
    std::vector<double> padPhase;
    if (in.timbre == Timbre::Pad) {
        for (int v = 0; v < in.voices; ++v) {
            // Three voices at 8 cents land on -8, 0 and +8. A single voice stays in tune and
            // avoids dividing by zero.
            const double spread =
                in.voices == 1 ? 0.0 : (2.0 * v / (in.voices - 1) - 1.0) * in.detune;
            padRatio.push_back(std::exp2(spread / 1200.0));
            padPhase.push_back(noise.Unit());
        }
    }
    std::optional<PluckString> string;
    if (in.timbre == Timbre::Pluck) {
        // For a string, decay is the ring time, with 2 seconds standing in for zero. Harder plucks
        // start brighter.
        string.emplace(frequency, in.decay > 0.0 ? in.decay : 2.0,
                       std::min(in.cutoff * 1.5, nyquistGuard) * (0.5 + 0.5 * velocity), rate,
                       seed);
    }

    const double fmIndex = in.index * (0.6 + 0.4 * velocity);
    double phase = 0.0;
    double modPhase = 0.0;
    const bool dies = in.sustain <= 0.0 || in.timbre == Timbre::Pluck;
    std::size_t n = 0;
    for (; n < frames; ++n) {
        const double t = static_cast<double>(n) * dt;
        const double level = envelope.At(t);
        // The level is also near zero when the attack begins, so the test waits until attack and
        // decay have passed.
        if (dies && t > in.attack + in.decay && level < Silent) {
            break;
        }
        // Coefficients are refreshed every 16 samples to save work. The first refresh falls on n =
        // 0, before any sample is filtered.
        if (n % 16 == 0) {
            filter.Set(std::max(30.0, baseCutoff + sweep), in.resonance, rate);
        }
        sweep *= sweepFall;

        double pitchBend = 1.0;
        if (in.vibrato > 0.0 && t > in.vibratoDelay) {
            // Vibrato grows to full depth over 0.4 seconds: 0.2 seconds after the delay, a 10 cent
            // setting swings by 5. It bends the phase step rather than the phase, so the wave
            // stays continuous. The plucked string keeps its fixed delay and ignores it.
            const double fadeIn = std::min(1.0, (t - in.vibratoDelay) / 0.4);
            pitchBend =
                std::exp2(in.vibrato * fadeIn * std::sin(TwoPi * in.vibratoRate * t) / 1200.0);
        }
        const double step = frequency * pitchBend * dt;

        double value = 0.0;
        switch (in.timbre) {
            case Timbre::Sine:
                value = std::sin(TwoPi * phase);
                break;
            case Timbre::Fm: {
                // The index falls from fmIndex towards fmIndex * indexSustain, so the tone starts
                // bright and mellows.
                const double index = fmIndex * (in.indexSustain + (1.0 - in.indexSustain) *
                                                                      std::exp(-t / in.indexDecay));
                value = std::sin(TwoPi * phase + index * std::sin(TwoPi * modPhase));
                // The modulator needs its own phase because ratio may be fractional; a multiple of
                // the wrapped carrier phase would jump at each wrap.
                modPhase = Wrap(modPhase + step * in.ratio);
                break;
            }
            case Timbre::Additive:
                for (std::size_t k = 0; k < partialAmp.size(); ++k) {
                    // One shared phase is enough here, since whole multiples of it stay continuous
                    // when it wraps.
                    value += partialAmp[k] * std::sin(TwoPi * static_cast<double>(k + 1) * phase);
                    partialAmp[k] *= partialFall[k];
                }
                value /= partialSum;
                break;
            case Timbre::Pad:
                for (std::size_t v = 0; v < padPhase.size(); ++v) {
                    const double voiceStep = step * padRatio[v];
                    value += PolyBlepSaw(padPhase[v], voiceStep);
                    padPhase[v] = Wrap(padPhase[v] + voiceStep);
                }
                // Detuned voices drift in and out of phase, so their combined level grows roughly
                // with the square root of their number. Three voices are divided by about 2.6.
                value /= std::sqrt(static_cast<double>(padPhase.size())) * 1.5;
                break;
            case Timbre::Pluck:
                value = string->Next();
                break;
            default:
                break;
        }
        phase = Wrap(phase + step);
        out[n] = static_cast<float>(filter.Low(value) * level * velocity);
    }
    // Cuts the samples after an early stop. This must come before FadeTail, which works on the end
    // of the buffer.
    out.resize(std::max<std::size_t>(n, 1));
    FadeTail(out, rate);
    return out;
}

// Renders a drum hit whose duration comes from the instrument or the shape below, not from the
// written note length.
std::vector<float> RenderDrum(const Instrument& in, double velocity, int rate, std::uint64_t seed) {
    struct Shape {
        double tone;
        double length;
        double attack;
    };
    Shape shape{};
    switch (in.timbre) {
        case Timbre::Kick:
            shape = {50.0, 0.35, 0.002};
            break;
        case Timbre::Snare:
            shape = {2400.0, 0.18, 0.003};
            break;
        case Timbre::Hat:
            shape = {7500.0, 0.06, 0.002};
            break;
        case Timbre::Shaker:
            shape = {5500.0, 0.09, 0.018};
            break;
        default:
            shape = {1100.0, 0.06, 0.002};
            break;
    }
    const double tone = in.tone > 0.0 ? in.tone : shape.tone;
    const double length = in.length > 0.0 ? in.length : shape.length;
    // Sustain is zero and the gate equals the decay, so the hit simply dies away over length.
    const Envelope envelope(shape.attack, length, 0.0, 0.01, length);
    const auto frames = static_cast<std::size_t>(std::ceil(envelope.End() * rate)) + 1;
    std::vector<float> out(frames, 0.0f);
    const double dt = 1.0 / rate;

    Noise noise(seed);
    Filter colour;
    Filter smooth;
    double phase = 0.0;
    double phase2 = 0.0;
    switch (in.timbre) {
        case Timbre::Snare:
            colour.Set(tone, 0.8, rate);
            smooth.Set(9000.0, 0.7, rate);
            break;
        case Timbre::Hat:
            colour.Set(tone, 0.7, rate);
            smooth.Set(15000.0, 0.7, rate);
            break;
        case Timbre::Shaker:
            colour.Set(tone, 1.2, rate);
            smooth.Set(12000.0, 0.7, rate);
            break;
        default:
            // Kick and wood have no noise to colour, so only the smoothing filter is set: six
            // times the tone, 300 Hz for the default kick, capped below Nyquist.
            smooth.Set(std::min(6.0 * tone, 0.45 * rate), 0.7, rate);
            break;
    }
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) * dt;
        const double level = envelope.At(t);
        double value = 0.0;
        switch (in.timbre) {
            case Timbre::Kick: {
                // The pitch drops quickly from a knock to the body tone; tanh rounds it a little.
                const double f = tone * (1.0 + 1.6 * std::exp(-t / 0.035));
                // The frequency starts at 2.6 times the tone, 130 Hz for 50, and is near 79 Hz
                // after 35 ms. Accumulating the phase keeps the wave unbroken while it falls.
                phase = Wrap(phase + f * dt);
                value = std::tanh(1.5 * std::sin(TwoPi * phase)) / std::tanh(1.5);
                break;
            }
            case Timbre::Snare: {
                phase = Wrap(phase + 185.0 * dt);
                // The 185 Hz body fades within tens of milliseconds and leaves the noise band, the
                // only part that tone moves.
                const double body = 0.35 * std::sin(TwoPi * phase) * std::exp(-t / 0.04);
                value = colour.Process(noise.Signed()).band * 1.6 + body;
                break;
            }
            case Timbre::Hat:
                value = colour.Process(noise.Signed()).high;
                break;
            case Timbre::Shaker:
                value = colour.Process(noise.Signed()).band * 1.8;
                break;
            default: {
                // Wood: a struck bar's fundamental and its strong inharmonic partial.
                phase = Wrap(phase + tone * dt);
                // 2.76 is not a whole multiple, so this partial needs a phase of its own to avoid
                // jumps at the wrap.
                phase2 = Wrap(phase2 + tone * 2.76 * dt);
                value = std::sin(TwoPi * phase) +
                        0.3 * std::sin(TwoPi * phase2) * std::exp(-t / (0.3 * length));
                break;
            }
        }
        // For drums velocity changes only the loudness; the filters do not depend on it.
        out[n] = static_cast<float>(smooth.Low(value) * level * velocity);
    }
    FadeTail(out, rate);
    return out;
}

}  // namespace

// IsDrum compares enum order, so a new pitched timbre must be placed before Kick in Timbre to
// reach RenderTonal. Frequency and gate are ignored for drums.
std::vector<float> RenderNote(const Instrument& instrument, double frequency, double velocity,
                              double gate, int rate, std::uint64_t seed) {
    if (instrument.IsDrum()) {
        return RenderDrum(instrument, velocity, rate, seed);
    }
    return RenderTonal(instrument, frequency, velocity, gate, rate, seed);
}

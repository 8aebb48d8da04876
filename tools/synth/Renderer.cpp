/*
 * Renders a score to a stereo buffer held wholly in memory. RenderScore checks the rate and the
 * size, then mixes every note into four sums: dry left, dry right, a reverb send and an echo send.
 * The echo runs next and feeds part of its output into the reverb send, so the reverb has to
 * follow it. Fades and the scaling to the score's level come last, because they act on the
 * complete mix. Random variation is seeded from the score and the note's index, not from any
 * shared generator.
 */
#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/log/Format.h"

#include "tools/synth/Echo.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Pitch.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Voice.h"

namespace {

constexpr double FadeInSeconds = 0.005;

// Beat position after swing: the off-beat eighth of every beat moves later by swing/2 of a beat,
// and the two halves of the beat stretch and shrink to meet it.
double Swung(double beats, double swing) {
    // With swing 0.2 the off-beat sits at 0.6 of the beat: 1.5 becomes 1.6, 1.25 becomes 1.3 and
    // 1.75 becomes 1.8. Whole beats stay where they are.
    const double whole = std::floor(beats);
    const double p = beats - whole;
    const double offBeat = 0.5 * (1.0 + swing);
    const double moved = p < 0.5 ? p * 2.0 * offBeat : offBeat + (p - 0.5) * 2.0 * (1.0 - offBeat);
    return whole + moved;
}

}  // namespace

// The length comes from the score and its tail, not from its notes. Four beats at 0.5 s each with
// a 2 s tail make 4 s, or 192000 frames at 48000 Hz.
std::int64_t RenderedFrames(const Score& score, int rate) {
    const double seconds =
        static_cast<double>(score.length) / TicksPerBeat * score.SecondsPerBeat() + score.tail;
    return static_cast<std::int64_t>(std::llround(seconds * rate));
}

// Returns nothing when the score fits, otherwise the reason as text. RenderScore throws that same
// text, so a caller can ask first and avoid the exception.
std::optional<std::string> RenderRefusal(const Score& score, int rate) {
    const std::int64_t frames = RenderedFrames(score, rate);
    if (frames <= MaxRenderedFrames) {
        return std::nullopt;
    }
    const auto seconds = static_cast<double>(frames) / rate;
    return Engine::Format(
        "renders {0} s with its tail at {1} Hz, {2} frames; at most {3} frames are rendered in "
        "memory ({4} s at this rate)",
        std::llround(seconds), rate, frames, MaxRenderedFrames, MaxRenderedFrames / rate);
}

StereoBuffer RenderScore(const Score& score, int rate) {
    // Checked before RenderRefusal, which divides by the rate.
    if (rate < 8000 || rate > 192000) {
        throw std::out_of_range("rate");
    }
    if (const auto refusal = RenderRefusal(score, rate)) {
        throw std::length_error(*refusal);
    }
    const auto frames = static_cast<std::size_t>(RenderedFrames(score, rate));
    StereoBuffer out;
    out.rate = rate;
    out.left.assign(frames, 0.0f);
    out.right.assign(frames, 0.0f);
    std::vector<float> reverbSend(frames, 0.0f);
    std::vector<float> echoSend(frames, 0.0f);

    // Each note goes straight into the four sums its instrument feeds, so nothing but them is
    // as long as the track.
    struct Feeds {
        float left;
        float right;
        float reverb;
        float echo;
    };
    // One entry per instrument in the score's order, so that a note's instrument number indexes
    // both lists.
    std::vector<Feeds> feeds;
    for (const Instrument& instrument : score.instruments) {
        // Equal-power pan: the instrument is as loud in the middle as at either side.
        const double angle = (instrument.pan + 1.0) * 0.25 * std::numbers::pi;
        feeds.push_back({static_cast<float>(instrument.gain * std::cos(angle)),
                         static_cast<float>(instrument.gain * std::sin(angle)),
                         static_cast<float>(instrument.gain * instrument.reverb),
                         static_cast<float>(instrument.gain * instrument.echo)});
    }

    const double secondsPerBeat = score.SecondsPerBeat();
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        const Note& note = score.notes[i];
        const Instrument& instrument = score.instruments[static_cast<std::size_t>(note.instrument)];
        const double startBeat = static_cast<double>(note.start) / TicksPerBeat;
        const double endBeat = static_cast<double>(note.start + note.length) / TicksPerBeat;
        double start = Swung(startBeat, score.swing) * secondsPerBeat;
        // Both ends are swung before subtracting, so the note's length follows the stretched or
        // shrunken half beat. The shifts below move the start and leave this length alone.
        const double gate =
            (Swung(endBeat, score.swing) - Swung(startBeat, score.swing)) * secondsPerBeat;
        double velocity = note.velocity;
        if (score.humanize > 0.0) {
            // Odd numbers seed the timing and loudness, even ones the sound itself, so the two
            // streams of a note differ and turning humanize on does not change the seed given to
            // RenderNote. The first draw is the shift in time, the second a change in velocity of
            // up to 8 percent.
            Noise human(Noise::Mix(score.seed, 2 * i + 1));
            start += score.humanize * human.Signed();
            velocity *= 1.0 + 0.08 * human.Signed();
        }
        // Strum delays each further note of a chord: 0.02 s puts chord index 2 at 0.04 s later.
        // The clamp matters because a negative start could not become an unsigned frame index.
        start = std::max(0.0, start + instrument.strum * note.chordIndex);
        const std::vector<float> sound =
            RenderNote(instrument, PitchFrequency(note.pitch + instrument.transpose),
                       std::clamp(velocity, 0.0, 1.0), gate, rate, Noise::Mix(score.seed, 2 * i));

        const Feeds& feed = feeds[static_cast<std::size_t>(note.instrument)];
        const auto first = static_cast<std::size_t>(std::llround(start * rate));
        // Sound that would run past the end of the track is cut off, and a note that starts after
        // the end adds nothing.
        for (std::size_t n = 0; n < sound.size() && first + n < frames; ++n) {
            const float s = sound[n];
            out.left[first + n] += s * feed.left;
            out.right[first + n] += s * feed.right;
            reverbSend[first + n] += s * feed.reverb;
            echoSend[first + n] += s * feed.echo;
        }
    }

    // The echo keeps its own delay lines, so it runs a block at a time.
    {
        constexpr std::size_t Block = 1 << 16;
        std::vector<float> echoLeft(Block);
        std::vector<float> echoRight(Block);
        // Built once, outside the loop, so that repeats carry over from one block to the next.
        Echo echo(score.echo, secondsPerBeat, rate);
        for (std::size_t from = 0; from < frames; from += Block) {
            const std::size_t count = std::min(Block, frames - from);
            // Echo::Process adds to its outputs, so the buffers must be cleared for each block.
            // Only `count` samples are in use: 100000 frames make one block of 65536 and one of
            // 34464.
            std::fill_n(echoLeft.begin(), count, 0.0f);
            std::fill_n(echoRight.begin(), count, 0.0f);
            echo.Process(std::span<const float>(echoSend).subspan(from, count),
                         std::span<float>(echoLeft).first(count),
                         std::span<float>(echoRight).first(count));
            for (std::size_t n = 0; n < count; ++n) {
                out.left[from + n] += echoLeft[n];
                out.right[from + n] += echoRight[n];
                // The echoes sit in the same room as the notes.
                reverbSend[from + n] += 0.25f * (echoLeft[n] + echoRight[n]);
            }
        }
    }
    echoSend = {};
    Reverb reverb(score.reverb, rate);
    reverb.Process(reverbSend, out.left, out.right);

    // Fade in over a few milliseconds, and out over the tail so the track ends in silence and
    // the next one can follow at once.
    const auto fadeIn = std::min(frames, static_cast<std::size_t>(FadeInSeconds * rate));
    // The fade-out spans the whole tail, limited to the track's length. With no tail the condition
    // in the loop is never met, so nothing is divided by zero.
    const auto fadeOut = std::min(frames, static_cast<std::size_t>(score.tail * rate));
    for (std::size_t n = 0; n < frames; ++n) {
        double gain = 1.0;
        if (n < fadeIn) {
            gain *= 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(n) /
                                          static_cast<double>(fadeIn)));
        }
        // Here u rises from 1 / fadeOut to exactly 1 on the last frame, where the gain reaches
        // zero. On a very short track both fades may cover the same frame, and their gains
        // multiply.
        if (n + fadeOut >= frames) {
            const double u =
                static_cast<double>(n + fadeOut + 1 - frames) / static_cast<double>(fadeOut);
            gain *= 0.5 * (1.0 + std::cos(std::numbers::pi * u));
        }
        out.left[n] *= static_cast<float>(gain);
        out.right[n] *= static_cast<float>(gain);
    }

    // Measured after the fades, over both channels together, so that one common gain keeps the
    // stereo balance.
    float peak = 0.0f;
    for (std::size_t n = 0; n < frames; ++n) {
        peak = std::max({peak, std::abs(out.left[n]), std::abs(out.right[n])});
    }
    // A silent track stays silent instead of being divided by zero. The level is in decibels
    // relative to full scale: -6 asks for a peak of about 0.5, so a measured peak of 0.25 gives a
    // gain of about 2.
    if (peak > 0.0f) {
        const auto gain = static_cast<float>(std::pow(10.0, score.level / 20.0) / peak);
        for (std::size_t n = 0; n < frames; ++n) {
            out.left[n] *= gain;
            out.right[n] *= gain;
        }
    }
    return out;
}

#include "tools/synth/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/synth/Envelope.h"
#include "tools/synth/Score.h"
#include "tools/synth/Voice.h"
#include "tools/synth/WavFile.h"

namespace {

constexpr int Rate = 44100;

// Power of the signal at one frequency (Goertzel).
double PowerAt(const std::vector<float>& samples, double frequency, int rate) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float x : samples) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

Instrument Make(Timbre timbre) {
    Instrument instrument;
    instrument.name = "test";
    instrument.timbre = timbre;
    instrument.cutoff = 12000.0;
    instrument.sustain = 0.7;
    if (timbre == Timbre::Fm) {
        instrument.ratio = 1.0;
        instrument.index = 2.0;
    }
    if (timbre == Timbre::Pluck) {
        instrument.decay = 3.0;  // a ringing string: a quickly damped one has no sharp pitch
    }
    if (timbre == Timbre::Additive) {
        instrument.harmonics = {1.0, 0.5, 0.3, 0.2};
        instrument.damping = 2.0;
    }
    return instrument;
}

const Timbre AllTimbres[] = {Timbre::Sine,   Timbre::Fm,   Timbre::Additive, Timbre::Pad,
                             Timbre::Pluck,  Timbre::Kick, Timbre::Snare,    Timbre::Hat,
                             Timbre::Shaker, Timbre::Wood};

// A score that uses every kind of sound, noise, humanizing, swing, echo and reverb.
const char* const BusyScore = R"(
tempo 100
swing 0.2
humanize 0.01
seed 5
tail 1
instrument keys type=fm ratio=1 index=2 gain=0.8 echo=0.3 strum=0.02
instrument lead type=additive harmonics=1,0.5,0.2 vibrato=20 vibratodelay=0.1 gain=0.8
instrument pad type=pad voices=3 attack=0.2 gain=0.6 reverb=0.6
instrument guitar type=pluck gain=0.9
instrument kick type=kick gain=1
instrument snare type=snare gain=1
instrument hat type=hat gain=1
instrument shaker type=shaker gain=1
instrument wood type=wood gain=1
section A
keys: [C4 E4 G4 B4]:2 [A3 C4 E4 G4]:2 |
lead: E5:1/2 G5 A5 G5 E5:1 D5:1 |
pad: [C3 G3 E4]:4 |
guitar: C3:1/2 G3 C4 E4 G4 E4 C4 G3 |
kick: x:1 r o r |
snare: r:1 x r x |
hat: x:1/2 o x o x o x o |
shaker: o:1/4 x o x o x o x o x o x o x o x |
wood: r:3 x:1 |
end
play A A
)";

TEST(RendererTest, TheSameScoreRendersToTheSameSamples) {
    const Score score = ParseScore(BusyScore, "busy.score");
    const StereoBuffer first = RenderScore(score, Rate);
    const StereoBuffer second = RenderScore(score, Rate);
    ASSERT_EQ(first.Frames(), static_cast<std::size_t>(RenderedFrames(score, Rate)));
    EXPECT_TRUE(first.left == second.left);
    EXPECT_TRUE(first.right == second.right);

    // The seed is what the noise and the humanizing come from: another seed, other samples.
    Score reseeded = score;
    reseeded.seed = 6;
    EXPECT_FALSE(RenderScore(reseeded, Rate).left == first.left);
}

TEST(RendererTest, ANoteHasItsEnergyAtItsFrequency) {
    const Timbre tonal[] = {Timbre::Sine, Timbre::Fm, Timbre::Additive, Timbre::Pad, Timbre::Pluck};
    for (const Timbre timbre : tonal) {
        for (const double frequency : {110.0, 440.0, 987.77}) {
            const auto samples = RenderNote(Make(timbre), frequency, 1.0, 0.5, Rate, 3);
            const double at = PowerAt(samples, frequency, Rate);
            const double semitone = std::exp2(1.0 / 12.0);
            // Neighbouring semitones and the octave below: a detuned or octave-wrong note
            // would put its energy there.
            for (const double other : {frequency / semitone, frequency * semitone, frequency / 2}) {
                EXPECT_GT(at, 20.0 * PowerAt(samples, other, Rate))
                    << "timbre " << static_cast<int>(timbre) << " at " << frequency
                    << " Hz against " << other << " Hz";
            }
        }
    }
}

TEST(RendererTest, AScoreNoteSoundsAtThePitchItNames) {
    const Score score = ParseScore(
        "tempo 60\ntail 0.5\ninstrument flute type=sine transpose=12 reverb=0\n"
        "section A\nflute: A3:4 |\nend\nplay A\n",
        "a.score");
    const StereoBuffer buffer = RenderScore(score, Rate);
    // A3 played an octave up is A4.
    const double at = PowerAt(buffer.left, 440.0, Rate);
    EXPECT_GT(at, 100.0 * PowerAt(buffer.left, 220.0, Rate));
    EXPECT_GT(at, 100.0 * PowerAt(buffer.left, 466.16, Rate));
}

TEST(RendererTest, TheMixPeaksAtTheScoreLevelAndNeverClips) {
    // Everything at full gain and velocity, so the raw mix goes far beyond full scale.
    std::string loud = BusyScore;
    loud.replace(loud.find("tail 1"), 6, "tail 1\nlevel -1");
    const StereoBuffer buffer = RenderScore(ParseScore(loud, "loud.score"), Rate);
    const float peak = std::max(Peak(buffer.left), Peak(buffer.right));
    EXPECT_LE(peak, 1.0f);
    EXPECT_NEAR(peak, std::pow(10.0, -1.0 / 20.0), 1e-4);

    // Samples beyond full scale are held at it in the WAVE file, not wrapped around.
    StereoBuffer hot;
    hot.left = {1.5f, -1.5f, 0.5f};
    hot.right = {-2.0f, 2.0f, -0.5f};
    const std::string wav = EncodeWav(hot);
    ASSERT_EQ(wav.size(), 44u + 12u);
    auto sample = [&](std::size_t i) {
        const auto low = static_cast<unsigned char>(wav[44 + 2 * i]);
        const auto high = static_cast<unsigned char>(wav[45 + 2 * i]);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    };
    EXPECT_EQ(sample(0), 32767);
    EXPECT_EQ(sample(1), -32767);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), 16384);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
}

TEST(RendererTest, EnvelopesStartAndEndInSilenceWithoutJumps) {
    const struct {
        double attack, decay, sustain, release, gate;
    } shapes[] = {
        {0.0, 0.0, 1.0, 0.0, 0.3},    // asks for instant edges: they are softened
        {0.0, 0.0, 0.2, 0.0, 0.3},    // and for an instant fall to the sustain level
        {0.05, 0.2, 0.5, 0.3, 0.01},  // released during the attack, from where it got to
        {0.002, 0.5, 0.0, 0.1, 2.0},  // percussive
        {0.5, 1.0, 0.8, 1.0, 1.0},    // pad
        {0.01, 0.1, 0.6, 0.05, 0.0},  // a note of no length
    };
    const double dt = 1.0 / Rate;
    // The steepest edge allowed: the shortest attack's raised cosine.
    const double steepest = std::numbers::pi / 2.0 / (Envelope::ShortestAttack * Rate) * 1.01;
    for (const auto& s : shapes) {
        const Envelope envelope(s.attack, s.decay, s.sustain, s.release, s.gate);
        EXPECT_EQ(envelope.At(0.0), 0.0);
        EXPECT_EQ(envelope.At(envelope.End()), 0.0);
        double previous = 0.0;
        for (double t = dt; t < envelope.End() + 0.01; t += dt) {
            const double level = envelope.At(t);
            ASSERT_LE(std::abs(level - previous), steepest) << "at " << t << " s";
            ASSERT_GE(level, 0.0);
            previous = level;
        }
    }

    // Every sound starts at zero, rises gently and ends at zero, even a note cut very short.
    for (const Timbre timbre : AllTimbres) {
        for (const double gate : {0.001, 0.4}) {
            const auto samples = RenderNote(Make(timbre), 220.0, 1.0, gate, Rate, 9);
            ASSERT_GT(samples.size(), 8u);
            const float peak = Peak(samples);
            ASSERT_GT(peak, 0.0f) << static_cast<int>(timbre);
            EXPECT_EQ(samples.front(), 0.0f) << static_cast<int>(timbre);
            EXPECT_EQ(samples.back(), 0.0f) << static_cast<int>(timbre);
            for (std::size_t n = 0; n < 4; ++n) {
                EXPECT_LE(std::abs(samples[n]), 0.01f * peak) << static_cast<int>(timbre);
                EXPECT_LE(std::abs(samples[samples.size() - 1 - n]), 0.01f * peak)
                    << static_cast<int>(timbre);
            }
        }
    }
}

TEST(RendererTest, ATrackStartsAndEndsInSilenceEvenWhenNotesRingOver) {
    // The note starts on the first sample and lasts past the tail.
    const Score score = ParseScore(
        "tempo 120\ntail 0.2\ninstrument organ type=sine attack=0 release=5 reverb=0.5\n"
        "section A\norgan: C4:4 |\nend\nplay A\n",
        "ring.score");
    const StereoBuffer buffer = RenderScore(score, Rate);
    ASSERT_EQ(buffer.Frames(), static_cast<std::size_t>(std::llround(2.2 * Rate)));
    for (const auto* channel : {&buffer.left, &buffer.right}) {
        EXPECT_EQ(channel->front(), 0.0f);
        EXPECT_LE(std::abs(channel->back()), 1e-6f);
        EXPECT_LE(std::abs((*channel)[channel->size() - 2]), 1e-4f);
    }
}

}  // namespace

namespace {

// A render holds the whole track, so its length in frames, the tail included, is bounded: a
// track within the length limit at a high rate is refused before anything is rendered.
TEST(RendererTest, ARenderTooLongForMemoryIsRefusedBeforeItStarts) {
    const Score score = ParseScore(
        "tempo 30\nmeter 4\ntail 30\ninstrument keys type=sine\nsection A\nkeys*8: C4:4 |\nend\n"
        "play A A A A A A A A A A A A A A A A A A A A A A A A A A A\n",
        "long.score");
    EXPECT_EQ(RenderedFrames(score, 44100), std::int64_t{1758} * 44100);  // 1,728 s and the tail
    const auto refusal = RenderRefusal(score, 192000);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal,
              "renders 1758 s with its tail at 192000 Hz, 337536000 frames; at most 10000000 "
              "frames are rendered in memory (52 s at this rate)");
    EXPECT_THROW(RenderScore(score, 192000), std::length_error);
    EXPECT_EQ(RenderRefusal(ParseScore(BusyScore, "busy.score"), 192000), std::nullopt);
}

}  // namespace

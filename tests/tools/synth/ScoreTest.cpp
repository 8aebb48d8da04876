/*
 * Checks how score text becomes a flat list of notes, and how bad text is refused. ParsePitch
 * turns a pitch name into a MIDI number; ParseScore reads settings, instruments and sections, then
 * lays the sections end to end in the order of the play lines, giving notes absolute starts in
 * ticks. Errors arrive as ScoreError, whose text opens with the score's name and, where one line
 * is to blame, that line's number. The tests pass the name beside the text, so just the
 * missing-file case goes through LoadScore.
 */
#include "tools/synth/Score.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/synth/Pitch.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Expected times are integer ticks, so they can be compared exactly, half beats included.
constexpr std::int64_t Beat = TicksPerBeat;

TEST(PitchTest, NamesMapToMidiNotesAndFrequencies) {
    // Accidentals shift the note after its octave is fixed, so Cb4 is 60 - 1 = 59, just below C4,
    // and Ebb5 is 76 - 2 = 74.
    const struct {
        const char* name;
        int note;
    } cases[] = {{"C4", 60},  {"A4", 69},   {"F#3", 54},  {"Bb2", 46}, {"Cb4", 59},
                 {"E#4", 65}, {"F##2", 43}, {"Ebb5", 74}, {"C-1", 0},  {"G9", 127}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParsePitch(c.name), c.note) << c.name;
    }
    // Some of these are well spelled but fall outside MIDI's 0 to 127: G#9 would be 128 and Cb-1
    // would be -1. Others break the spelling: a lower-case letter, no octave, mixed accidentals,
    // three sharps, trailing text.
    for (const char* bad : {"", "H4", "c4", "C", "C10", "G#9", "Cb-1", "C#b4", "C###4", "C4x"}) {
        EXPECT_FALSE(ParsePitch(bad).has_value()) << bad;
    }
    EXPECT_DOUBLE_EQ(PitchFrequency(69), 440.0);
    EXPECT_NEAR(PitchFrequency(60), 261.6256, 1e-4);
    // Twelve semitones above A4 double its frequency.
    EXPECT_NEAR(PitchFrequency(81), 880.0, 1e-9);
}

TEST(ScoreTest, ReadsSettingsInstrumentsAndArrangedNotes) {
    const Score score = ParseScore(R"(# a comment line
title  Two Bars Twice
tempo 120
meter 3
swing 0.2
humanize 0.004
seed 42
tail 2.5
level -6
reverb size=0.5 damp=.2 level=0.8 predelay=0.01
echo beats=1/2 feedback=0.25 tone=2000

instrument keys type=fm ratio=2 index=1.5 gain=0.4 pan=-0.3   # trailing comment
instrument hat type=hat gain=0.2

section A
keys: [C4 E4 G4]:2 D4:1/2 E4 | F4:3@0.5 |
hat*2: x:1 o r |
end
section B
keys: C4:6 |
hat: r:6
end

play A
play B A
)",
                                   "two.score");
    EXPECT_EQ(score.title, "Two Bars Twice");
    EXPECT_EQ(score.tempo, 120.0);
    EXPECT_EQ(score.beatsPerBar, 3);
    EXPECT_EQ(score.swing, 0.2);
    EXPECT_EQ(score.seed, 42u);
    EXPECT_EQ(score.tail, 2.5);
    EXPECT_EQ(score.level, -6.0);
    EXPECT_EQ(score.reverb.damp, 0.2);
    EXPECT_EQ(score.echo.feedback, 0.25);
    ASSERT_EQ(score.instruments.size(), 2u);
    EXPECT_EQ(score.instruments[0].timbre, Timbre::Fm);
    EXPECT_EQ(score.instruments[0].ratio, 2.0);
    EXPECT_EQ(score.instruments[0].pan, -0.3);
    EXPECT_TRUE(score.instruments[1].IsDrum());

    // A, B, A: two bars of three beats each.
    EXPECT_EQ(score.length, 3 * 2 * 3 * Beat);
    // One parsed note, with start and length in ticks from the section's beginning. Starts stay as
    // written although the score sets swing and humanize: E4 is at exactly two and a half beats.
    struct Expected {
        int instrument;
        std::int64_t start;
        std::int64_t length;
        double pitch;
        double velocity;
        int chordIndex;
    };
    // Section A's notes, once; the chord's notes share a start, the "1/2" carries on to E4.
    const Expected sectionA[] = {
        {0, 0, 2 * Beat, 60, 1.0, 0},
        {0, 0, 2 * Beat, 64, 1.0, 1},
        {0, 0, 2 * Beat, 67, 1.0, 2},
        {0, 2 * Beat, Beat / 2, 62, 1.0, 0},
        {0, 5 * Beat / 2, Beat / 2, 64, 1.0, 0},
        {0, 3 * Beat, 3 * Beat, 65, 0.5, 0},
        {1, 0, Beat, 0, 1.0, 0},
        {1, Beat, Beat, 0, 0.5, 0},
        {1, 3 * Beat, Beat, 0, 1.0, 0},
        {1, 4 * Beat, Beat, 0, 0.5, 0},
    };
    // Rests leave no note, so each A gives 10 notes and B gives one, 21 in all. Within a section
    // the notes go voice by voice, not by time: the hat's first note follows the last keys note
    // yet starts at 0.
    ASSERT_EQ(score.notes.size(), 2 * std::size(sectionA) + 1);
    for (std::size_t i = 0; i < std::size(sectionA); ++i) {
        // The first A fills indexes 0 to 9, B's single note is at 10, and the second A begins at
        // 11.
        for (const std::size_t offset : {std::size_t{0}, std::size(sectionA) + 1}) {
            const Note& note = score.notes[offset + i];
            // The second A starts after six beats of A and six of B.
            const std::int64_t shift = offset == 0 ? 0 : 12 * Beat;
            EXPECT_EQ(note.instrument, sectionA[i].instrument) << i;
            EXPECT_EQ(note.start, sectionA[i].start + shift) << i;
            EXPECT_EQ(note.length, sectionA[i].length) << i;
            // Drum rows carry 0 as a filler pitch, which is not compared.
            if (note.instrument == 0) {
                EXPECT_EQ(note.pitch, sectionA[i].pitch) << i;
            }
            EXPECT_EQ(note.velocity, sectionA[i].velocity) << i;
            EXPECT_EQ(note.chordIndex, sectionA[i].chordIndex) << i;
        }
    }
    const Note& sectionB = score.notes[std::size(sectionA)];
    EXPECT_EQ(sectionB.start, 6 * Beat);
    EXPECT_EQ(sectionB.length, 6 * Beat);
}

TEST(ScoreTest, ASharpIsNotTakenForAComment) {
    // A '#' inside a pitch name must survive while the one after the bar line ends the text;
    // cutting at the first '#' would leave just "F".
    const Score score = ParseScore(
        "instrument keys type=sine\nsection A\nkeys: F#4:2 [C#4 G#4]:2 | # sharps\nend\nplay A\n",
        "sharp.score");
    ASSERT_EQ(score.notes.size(), 3u);
    EXPECT_EQ(score.notes[0].pitch, 66);
    EXPECT_EQ(score.notes[1].pitch, 61);
    EXPECT_EQ(score.notes[2].pitch, 68);
}

TEST(ScoreTest, BadScoresAreRejectedNamingFileLineAndReason) {
    // These three lines are valid and set no meter, so the cases rely on the default of four beats
    // a bar.
    const std::string head =
        "tempo 90\n"
        "instrument keys type=sine\n"
        "instrument hat type=hat\n";  // lines 1-3
    const struct {
        std::string body;
        int line;
        // A fragment of the message; 0.3 beats, for one, is refused because 0.3 * 48 = 14.4 is not
        // whole.
        const char* reason;
    } cases[] = {
        {"section A\nkeys: H4:4 |\nend\nplay A\n", 5, "'H4' is not a pitch"},
        {"section A\nkeys: C4:3 |\nend\nplay A\n", 5, "bar line in voice 'keys' after 3 beats"},
        {"section A\nkeys: C4:4 |\nhat: x:2\nend\nplay A\n", 7,
         "voice 'hat' lasts 2 beats but the section lasts 4 beats"},
        {"section A\nkeys: C4:2\nend\nplay A\n", 6, "not a whole number of 4-beat bars"},
        {"section A\nkeys: C4:0.3 r:3.7\nend\nplay A\n", 5, "'0.3' is not a whole number of 1/48"},
        {"section A\nlead: C4:4\nend\nplay A\n", 5, "unknown instrument 'lead'"},
        {"section A\nhat: C4:4\nend\nplay A\n", 5, "drum 'hat' plays 'x'"},
        {"section A\nkeys: [C4 E4:4\nend\nplay A\n", 5, "has no closing ']'"},
        {"section A\nkeys: C4:4@1.5\nend\nplay A\n", 5, "velocity must be between 0 and 1"},
        {"section A\nkeys: C4:4\n", 4, "section 'A' has no 'end'"},
        {"section A\nkeys: C4:4\nend\nplay A B\n", 7, "play: unknown section 'B'"},
        {"instrument pad type=pad cutof=900\n", 4, "instrument 'pad': unknown setting 'cutof'"},
        {"instrument pad type=pads\n", 4, "unknown type 'pads'"},
        {"instrument pad cutoff=900\n", 4, "instrument 'pad' needs a type"},
        {"instrument keys type=fm\n", 4, "instrument 'keys' is declared twice"},
        {"instrument pad type=pad gain=3\n", 4, "gain must be between 0 and 2, not 3"},
        {"tmepo 80\n", 4, "unknown word 'tmepo'"},
        {"tempo fast\n", 4, "tempo: 'fast' is not a number"},
        {"end\n", 4, "'end' without a section"},
        {"keys: C4\n", 4, "notes outside a section"},
    };
    for (const auto& c : cases) {
        try {
            ParseScore(head + c.body, "bad.score");
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted:\n" << c.body;
        } catch (const ScoreError& error) {
            EXPECT_THAT(error.what(), StartsWith("bad.score:" + std::to_string(c.line) + ": "))
                << c.body;
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.body;
        }
    }
}

TEST(ScoreTest, AScoreWithNothingToPlayTooLongOrNoFileIsRejected) {
    try {
        ParseScore("tempo 90\ninstrument keys type=sine\nsection A\nkeys: C4:4\nend\n",
                   "silent.score");
        ADD_FAILURE() << "a score without a play line was accepted";
    } catch (const ScoreError& error) {
        // No line number here: the fault lies in the score as a whole.
        EXPECT_THAT(error.what(), StartsWith("silent.score: nothing to play"));
    }
    try {
        // 256 repeats of 256 beats are 65536 beats; at tempo 30 a beat lasts 2 s, which makes
        // 131072 s, and the default tail adds 3. The short text shows that the limit applies to
        // the playing time, not to the size of the input.
        ParseScore(
            "tempo 30\ninstrument keys type=sine\nsection A\nkeys*256: C4:256\nend\n"
            "play A\n",
            "endless.score");
        ADD_FAILURE() << "a score of many hours was accepted";
    } catch (const ScoreError& error) {
        EXPECT_THAT(
            error.what(),
            StartsWith("endless.score: the arrangement lasts 131075 seconds with its tail"));
    }
    const auto missing = std::filesystem::path(::testing::TempDir()) / "missing.score";
    try {
        LoadScore(missing.string());
        ADD_FAILURE() << "a missing file was read";
    } catch (const ScoreError& error) {
        EXPECT_EQ(error.what(), missing.string() + ": cannot open the file");
    }
}

}  // namespace

#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// A search that would take too long or too much memory to finish: far more solutions or rows to
// try than any puzzle has. Its text says what to ask for instead.
class SearchTooBig : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the searches of one task may spend, so that no input keeps a program busy for long or
// fills its memory: steps of work (a cell of a row tried, or a left side compared with a right
// one), shared by every search the task makes, and the bytes of left sides one search may keep.
// Steps are counted, not timed, so that a budget ends at the same place on every machine.
class SearchBudget {
public:
    // About ten seconds of one core for the release build where steps come dearest (rows with
    // many right rows to read out); most searches take a step five to thirty times faster.
    // The left sides stay well within the memory every program is held to.
    static constexpr std::uint64_t DefaultSteps = 200'000'000;
    static constexpr std::size_t DefaultSideBytes = std::size_t{128} << 20;

    explicit SearchBudget(std::uint64_t steps = DefaultSteps,
                          std::size_t sideBytes = DefaultSideBytes)
        : steps(steps), sideBytes(sideBytes) {}

    std::uint64_t Steps() const { return steps; }
    std::uint64_t Spent() const { return spent; }
    std::uint64_t Left() const { return steps - spent; }
    bool Exhausted() const { return spent >= steps; }
    std::size_t SideBytes() const { return sideBytes; }

    // Takes steps off the budget (never more than it has left).
    void Spend(std::uint64_t taken) { spent += taken < Left() ? taken : Left(); }

    // The error for a search of `moves` moves that had `available` steps and needed more.
    static SearchTooBig TooManyRows(std::uint64_t available, int moves);

private:
    std::uint64_t steps;
    std::size_t sideBytes;
    std::uint64_t spent = 0;
};

/*
 * Times turning structs into JSON text and back, once for a two-flag settings object and once for
 * a nested list of a hundred levels. Each struct pairs its keys with member pointers in
 * JsonMembers, which describes it to both Json::Write and Json::Read. Inputs are built before the
 * timed loops, so only the conversion is measured, and results pass through DoNotOptimize so the
 * compiler can't drop the work.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

namespace {

using Engine::Json;
using Engine::JsonMember;

struct SettingConfig {
    bool openMusic = false;
    bool isFirstRun = false;
    static constexpr auto JsonMembers() {
        // These strings are the JSON keys, so the literal in SettingsRead has to spell them the
        // same way.
        return std::tuple{JsonMember{"openMusic", &SettingConfig::openMusic},
                          JsonMember{"isFirstRun", &SettingConfig::isFirstRun}};
    }
};

struct QueData {
    int step = 0;
    std::string title;
    std::vector<std::string> equations;
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"step", &QueData::step}, JsonMember{"title", &QueData::title},
                          JsonMember{"equations", &QueData::equations}};
    }
};

struct Question {
    std::vector<QueData> questions;
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"questions", &Question::questions}};
    }
};

// A level file of 100 levels with three equations each, about the size the game ships.
Question Levels() {
    Question question;
    for (int i = 0; i < 100; ++i) {
        // Titles count from 1: i = 0 gives level 1 and i = 99 gives level 100.
        question.questions.push_back(
            {3, "第" + std::to_string(i + 1) + "关 移动一根火柴", {"6+4=4", "9-5=8", "1+7=17"}});
    }
    return question;
}

void SettingsWrite(benchmark::State& state) {
    SettingConfig config{true, false};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Write(config));
    }
}
BENCHMARK(SettingsWrite);

void SettingsRead(benchmark::State& state) {
    const std::string text = R"({"openMusic":true,"isFirstRun":false})";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Read<SettingConfig>(text));
    }
}
BENCHMARK(SettingsRead);

void LevelFileRead(benchmark::State& state) {
    // The input comes from the writer, so this benchmark follows the format that Write produces.
    const std::string text = Json::Write(Levels());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Read<Question>(text));
    }
    // size() counts bytes, not characters, so the multi-byte titles weigh in at their encoded
    // length.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LevelFileRead);

void LevelFileWrite(benchmark::State& state) {
    const Question levels = Levels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Write(levels));
    }
}
BENCHMARK(LevelFileWrite);

}  // namespace

BENCHMARK_MAIN();

// The settings survive the game being killed at any moment. The real program, offscreen, presses
// the music key every frame (each switch saves the settings) and is killed with SIGKILL at a
// random moment, again and again; after every kill the settings file holds one of the records
// saved, byte for byte, and the game starts on it again without a word of complaint.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "reliability/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using Reliability::ChildProcess;

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Saved(bool music) {
    return std::string(R"({"SettingConfig":"{\"openMusic\":)") + (music ? "true" : "false") +
           R"(,\"isFirstRun\":true}"})" + "\n";
}

TEST(SettingsKillTest, EveryRestartAfterAKillFindsOneOfTheSavedRecordsWhole) {
    constexpr int kRounds = 40;
    const fs::path work =
        fs::temp_directory_path() / ("matchsticks-kill-" + std::to_string(getpid()));
    const fs::path prefs = work / "prefs";
    fs::remove_all(work);
    fs::create_directories(prefs);
    const fs::path file = prefs / "preferences.json";
    const std::string assets = std::string(MATCHSTICKS_SOURCE_DIR) + "/assets";
    {
        // Once the first view has faded in, the music key on every frame, for longer than any
        // round lasts.
        std::ofstream script(work / "switch-music.txt");
        script << "wait 0.5\n";
        for (int i = 0; i < 20000; ++i) {
            script << "key M\nframes 1\n";
        }
    }
    const auto run = [&](const std::string& extra) {
        std::vector<std::string> args{
            MATCHSTICKS,   "--software",   "--assets",     assets,
            "--prefs-dir", prefs.string(), "--screenshot", (work / "shot.png").string()};
        if (!extra.empty()) {
            args.push_back("--script");
            args.push_back(extra);
        } else {
            args.push_back("--frames");
            args.push_back("3");
        }
        return args;
    };

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(0, 40);
    std::set<std::string> states;
    int killedMidWrite = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            ChildProcess game(run((work / "switch-music.txt").string()));
            // Under way once the first switch is on disk (or, after a round, changed there).
            const std::string before = FileText(file);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (FileText(file) == before && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_NE(FileText(file), before) << "the game never saved the settings";
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            game.Kill();
            const int status = game.Wait();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        for (const auto& entry : fs::directory_iterator(prefs)) {
            killedMidWrite += entry.path().filename() != "preferences.json" ? 1 : 0;
        }
        const std::string text = FileText(file);
        ASSERT_TRUE(text == Saved(true) || text == Saved(false)) << text;
        states.insert(text);

        // The restart reads it without a warning (a torn file would be set aside with one),
        // clears away what a cut-off write left, and changes nothing.
        const Reliability::Finished restart = Reliability::RunToEnd(run(""));
        EXPECT_EQ(restart.exitStatus, 0) << restart.output;
        EXPECT_EQ(restart.output, "");
        EXPECT_EQ(FileText(file), text);
        for (const auto& entry : fs::directory_iterator(prefs)) {
            EXPECT_EQ(entry.path().filename(), "preferences.json");
        }
    }
    // The kills landed on both states, so the record really was being switched under them.
    EXPECT_EQ(states.size(), 2u);
    RecordProperty("killed_mid_write", killedMidWrite);
    fs::remove_all(work);
}

}  // namespace

// The settings survive the game being killed at any moment: a game that saves on every click of
// the music button is killed with SIGKILL at random moments, again and again, and every restart
// finds one of the records it saved, whole, and starts without a warning.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A program run with its standard output on a pipe.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
        if (spawned != 0) {
            close(out);
            throw std::runtime_error("cannot start " + args[0]);
        }
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait();
        }
        close(out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The output up to and including the next newline; empty at the end of the output.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (read(out, &c, 1) == 1) {
            line += c;
            if (c == '\n') {
                break;
            }
        }
        return line;
    }
    std::string ReadAll() {
        std::string all;
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) {
            all += line;
        }
        return all;
    }
    void Kill() { kill(pid, SIGKILL); }
    // The wait status.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

private:
    pid_t pid = -1;
    int out = -1;
};

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string StoredFile(bool music) {
    return std::string(R"({"SettingConfig":"{\"openMusic\":)") + (music ? "true" : "false") +
           R"(,\"isFirstRun\":true}"})" + "\n";
}

TEST(SettingsKillTest, EveryRestartAfterAKillFindsOneOfTheSavedRecordsWhole) {
    constexpr int kRounds = 60;
    const fs::path dir =
        fs::temp_directory_path() / ("matchsticks-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string assets = std::string(MATCHSTICKS_SOURCE_DIR) + "/assets";
    const fs::path file = dir / "preferences.json";

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(0, 40);
    std::set<std::string> states;
    int killedMidWrite = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            Child churn({SETTINGS_CHURN, "churn", dir.string(), assets});
            ASSERT_EQ(churn.ReadLine(), "ready\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            churn.Kill();
            const int status = churn.Wait();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            killedMidWrite += entry.path().filename() != "preferences.json" ? 1 : 0;
        }
        // The file is one of the records saved, byte for byte.
        const std::string text = FileText(file);
        ASSERT_TRUE(text == StoredFile(true) || text == StoredFile(false)) << text;
        states.insert(text);

        Child check({SETTINGS_CHURN, "check", dir.string(), assets});
        const std::string report = check.ReadAll();
        const int status = check.Wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
        const bool music = text == StoredFile(true);
        EXPECT_EQ(report, std::string("stored ") + R"({"openMusic":)" + (music ? "true" : "false") +
                              R"(,"isFirstRun":true})" + "\nopenMusic " + (music ? "1" : "0") +
                              "\nisFirstRun 1\nplaying " + (music ? "1" : "0") + "\n");
        // A write cut short leaves nothing behind after the restart.
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename(), "preferences.json");
        }
    }
    // The kills landed on both states, so the record really was being switched under them.
    EXPECT_EQ(states.size(), 2u);
    RecordProperty("killed_mid_write", killedMidWrite);
    fs::remove_all(dir);
}

}  // namespace

/*
 * Checks that messages written through the loggers reach both the engine's console and the log
 * file, each prefixed with the logger's name and level. Console output is read back through
 * LogCapture, file output by reading the file in the working directory, which a global environment
 * makes temporary. The tests share logging state that lasts as long as the process, so their order
 * matters: the death test needs it not yet set up, and the closing test shuts it down.
 */
#include "extras/log/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/runtime/QuitHooks.h"

namespace Game::Screens {
struct GameView {};
}  // namespace Game::Screens

namespace {

using Engine::LogLevel;

// The log file lands in the working directory: each test program runs in a fresh one.
class FreshWorkingDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        // mkdtemp replaces the six X's inside the buffer it is given, so the pattern is copied
        // into a writable, null-terminated array instead of being passed as the string's own text.
        std::string pattern = (std::filesystem::temp_directory_path() / "log-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        directory = name.data();
        // Remembered before the switch, because TearDown has to step out of the temporary
        // directory before deleting it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
        Engine::Console::SetEnabled(false);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }

private:
    std::filesystem::path directory;
    std::filesystem::path previous;
};

// The initialiser runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the object, which is why nothing here deletes it.
const auto* environment = ::testing::AddGlobalTestEnvironment(new FreshWorkingDirectory);

// Yields an empty string when the file cannot be opened, so a missing file shows up as a failed
// search in the caller.
std::string LogFile() {
    std::ifstream in{std::string(Log::fileName)};
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool CaptureHas(const Engine::LogCapture& capture, LogLevel level, const std::string& text) {
    for (const auto& line : capture.Lines()) {
        if (line.level == level && line.text == text) {
            return true;
        }
    }
    return false;
}

// Runs first, in a process of its own, before anything else has set the logging up.
TEST(LogDeathTest, AWorkingDirectoryWithoutRoomForTheFileLeavesTheConsole) {
    // This style starts the test program again for the child, so the child has logging that was
    // never set up and its own temporary directory from SetUp.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::filesystem::create_directory(std::string(Log::fileName));  // not a file
            Engine::LogCapture capture;
            Log::Logger()->info("still heard");
            const bool warned =
                capture.Lines().size() == 2 && capture.Lines()[0].level == LogLevel::Warning &&
                capture.Lines()[0].text.find("cannot be opened") != std::string::npos;
            const bool heard = CaptureHas(capture, LogLevel::Info, "[Global] [info] still heard");
            // The child's own working directory; it leaves by exit, past the environment's
            // clean-up.
            std::filesystem::remove_all(std::filesystem::current_path());
            std::exit(warned && heard ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Log, ATraceLineReachesTheConsoleAndTheFile) {
    Engine::LogCapture capture;
    Log::Logger()->trace("tracing {}", 42);
    EXPECT_TRUE(CaptureHas(capture, LogLevel::Info, "[Global] [trace] tracing 42"));
    // A trace line can still sit in the file's buffer; without this flush the file read next might
    // lack it.
    Log::Logger()->flush();
    const std::string file = LogFile();
    EXPECT_NE(file.find("[Global] [trace] tracing 42\n"), std::string::npos) << file;
}

TEST(Log, LevelsMapOntoTheConsolesLevels) {
    Engine::LogCapture capture;
    auto logger = Log::GetLogger("Audio");
    logger->debug("d");
    logger->info("i");
    logger->warn("w");
    logger->error("e");
    logger->critical("c");
    // Five levels fold into three: debug and info become Info, critical becomes Error, while the
    // bracketed text keeps the original level. Comparing the whole list also fixes the order and
    // rules out extra lines.
    const std::vector<Engine::LogLine> expected{
        {LogLevel::Info, "[Audio] [debug] d"},      {LogLevel::Info, "[Audio] [info] i"},
        {LogLevel::Warning, "[Audio] [warning] w"}, {LogLevel::Error, "[Audio] [error] e"},
        {LogLevel::Error, "[Audio] [critical] c"},
    };
    EXPECT_EQ(capture.Lines(), expected);
}

TEST(Log, LoggersAreNamedAfterTheirCategory) {
    EXPECT_EQ(Log::Logger()->name(), "Global");
    EXPECT_EQ(Log::Logger(), Log::Logger());  // one shared "Global" logger
    const auto first = Log::GetLogger("Game.Levels");
    const auto second = Log::GetLogger("Game.Levels");
    EXPECT_EQ(first->name(), "Game.Levels");
    EXPECT_NE(first, second);  // a new one each time
    EXPECT_EQ(Log::GetLogger<Game::Screens::GameView>()->name(), "Game::Screens::GameView");
    // spdlog loggers start at info by default, which would drop trace and debug lines before they
    // reached any output.
    EXPECT_EQ(first->level(), spdlog::level::trace);
}

// Keep last: the quit hook closes the logging for the rest of the process.
TEST(Log, AfterQuittingEverythingIsFlushedAndLoggingIsHarmless) {
    const auto early = Log::GetLogger("Early");
    early->info("written before quitting");  // below the flush level: still buffered
    Engine::QuitHooks::Run();
    EXPECT_NE(LogFile().find("[Early] [info] written before quitting\n"), std::string::npos);

    Engine::LogCapture capture;
    // Taken after the quit hook has flushed, so any later difference can come only from the calls
    // below.
    const std::string before = LogFile();
    early->error("after quitting");
    Log::Logger()->critical("after quitting");
    Log::GetLogger("Late")->info("after quitting");
    Log::GetLogger<int>()->flush();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(LogFile(), before);
}

}  // namespace

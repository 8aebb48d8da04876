/*
 * Tests how Console passes a formatted line both to the installed output sink and to the
 * LogCapture objects alive at that moment. The fixture puts a recording sink in place before a
 * test and restores the earlier one afterwards, because the sink and the on/off switch outlive a
 * single test. The tests then compare what the sink received with what the captures heard.
 */
#include "engine/log/Console.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"

namespace {

using Engine::Console;
using Engine::LogCapture;
using Engine::LogLevel;

class RecordingSink final : public Engine::LogSink {
public:
    void Write(LogLevel, std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { previous = Console::SetOutput(&output); }
    // Console holds a pointer to output, which dies with the fixture, so the earlier sink has to
    // be back by then. Switching on again matters after a test that ends with the console off.
    void TearDown() override {
        Console::SetOutput(previous);
        Console::SetEnabled(true);
    }
    RecordingSink output;
    Engine::LogSink* previous = nullptr;
};

TEST_F(ConsoleTest, CaptureRecordsLevelsAndFormattedTexts) {
    LogCapture capture;
    Console::Info("拖动前编码 {0}", "4,5");
    Console::Warning("plain");
    Console::Error("{0}+{1}", 1, 2);
    const std::vector<Engine::LogLine> expected{
        {LogLevel::Info, "拖动前编码 4,5"}, {LogLevel::Warning, "plain"}, {LogLevel::Error, "1+2"}};
    EXPECT_EQ(capture.Lines(), expected);
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"1+2"});
    EXPECT_EQ(output.texts.size(), 3u);
}

TEST_F(ConsoleTest, SwitchedOffSilencesOutputButNotCapture) {
    LogCapture capture;
    Console::SetEnabled(false);
    Console::Info("相等");
    EXPECT_FALSE(Console::Enabled());
    EXPECT_TRUE(output.texts.empty());
    EXPECT_TRUE(capture.Contains("相等"));
}

TEST_F(ConsoleTest, CaptureStopsHearingWhenDestroyed) {
    auto capture = std::make_unique<LogCapture>();
    // Created second but destroyed last, so removing the first capture must leave this one
    // listening.
    LogCapture outer;
    capture.reset();
    Console::Info("after");  // must not touch the destroyed capture
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"after"});
}

}  // namespace

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "TemporaryDirectory.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/RandomGenerator.h"

namespace {

using Engine::PreferenceStore;

// What generation n stores: large enough that a flush takes a while, and different for every
// generation, so any mix of two generations is visible.
std::string Payload(std::int64_t generation) {
    std::string text = std::to_string(generation) + ":";
    text.resize(64 * 1024, static_cast<char>('a' + generation % 26));
    return text + ":" + std::to_string(generation);
}

// Writes generation after generation until killed, reporting each one that Flush committed.
[[noreturn]] void Writer(const std::filesystem::path& directory, std::int64_t from, int report) {
    Engine::Console::SetEnabled(false);
    PreferenceStore store(directory);
    for (std::int64_t generation = from;; ++generation) {
        store.Set("generation", std::to_string(generation));
        store.Set("payload", Payload(generation));
        if (!store.Flush()) {
            ::_exit(2);
        }
        if (::write(report, &generation, sizeof generation) != sizeof generation) {
            ::_exit(3);
        }
    }
}

TEST(AtomicFlush, AWriterKilledAtRandomMomentsLeavesTheOldOrTheNewContent) {
    PrefsTest::TemporaryDirectory directory;
    std::chrono::microseconds flushTime{};
    {
        PreferenceStore store(directory.Path());
        store.Set("generation", "0");
        store.Set("payload", Payload(0));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(store.Flush());
        flushTime = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    }
    Engine::RandomGenerator random(20240611);
    Engine::LogCapture capture;
    std::int64_t stored = 0;
    int interrupted = 0;
    for (int round = 0; round < 50; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            Writer(directory.Path(), stored + 1, pipe[1]);
        }
        ::close(pipe[1]);
        // Once the writer is in its stride, kill it anywhere within the next three flushes.
        std::int64_t committed = stored;
        std::int64_t generation = 0;
        if (::read(pipe[0], &generation, sizeof generation) == sizeof generation) {
            committed = generation;
        }
        ::usleep(
            static_cast<useconds_t>(random.Range(0, 3 * static_cast<int>(flushTime.count()) + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        while (::read(pipe[0], &generation, sizeof generation) == sizeof generation) {
            committed = generation;
        }
        ::close(pipe[0]);
        for (const auto& name : directory.Names()) {
            interrupted += name.find(".tmp-") != std::string::npos ? 1 : 0;
        }

        PreferenceStore store(directory.Path());
        ASSERT_TRUE(store.Has("generation")) << "the file was lost in round " << round;
        const std::int64_t found = std::stoll(store.Get("generation", ""));
        // The last reported generation, or the one after it if the kill came between its
        // rename and its report.
        ASSERT_TRUE(found == committed || found == committed + 1)
            << "round " << round << ": found " << found << ", committed " << committed;
        ASSERT_EQ(store.Get("payload"), Payload(found)) << "torn in round " << round;
        EXPECT_EQ(directory.Names(), std::vector<std::string>{"preferences.json"});
        stored = found;
    }
    EXPECT_TRUE(capture.Lines().empty());
    // Not a pass condition (it depends on timing), but it shows the kills hit flushes.
    RecordProperty("killedDuringAWrite", interrupted);
    std::printf("%d of 50 kills left a half-written temporary file; %lld generations written\n",
                interrupted, static_cast<long long>(stored));
}

}  // namespace

/*
 * Checks which paths may be read as files of a given kind, using real files, a named pipe and a
 * device. ReadLimitedFile returns the contents and CheckFile a yes or no; a missing file gives
 * nullopt or false, while a directory, pipe, device or oversized file makes both throw FileRefused
 * with a cause and a reason. The limit comes from LimitOf, and AssetKind derives the kind from a
 * path's ending. The fixture gives each test a fresh temporary directory and removes it
 * afterwards.
 */
#include "engine/files/LimitedFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Engine::FileKind;
using Engine::FileRefused;

class LimitedFileTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    LimitedFileTest()
        : base(fs::temp_directory_path() / ("matchsticks-files-" + std::to_string(::getpid()))) {
        fs::create_directories(base);
    }
    ~LimitedFileTest() override { fs::remove_all(base); }

    fs::path Write(const std::string& name, std::size_t bytes) const {
        const fs::path path = base / name;
        // Binary mode keeps the size exact, and the temporary stream is closed at the end of this
        // statement, so the file is complete on disk before its path is returned. The contents are
        // not valid JSON; only the size matters here.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }

    fs::path base;
};

TEST_F(LimitedFileTest, ARegularFileWithinItsLimitIsReadWhole) {
    const std::uint64_t limit = Engine::LimitOf(FileKind::Json).maxBytes;
    const fs::path atLimit = Write("at-limit.json", limit);
    EXPECT_EQ(Engine::ReadLimitedFile(atLimit, FileKind::Json)->size(), limit);
    EXPECT_TRUE(Engine::CheckFile(atLimit, FileKind::Json));
    // An empty file gives an empty string, which is distinct from the nullopt of a missing one.
    EXPECT_EQ(Engine::ReadLimitedFile(Write("empty.json", 0), FileKind::Json), "");
    // Nothing there is no refusal: the caller decides what a missing file means.
    EXPECT_EQ(Engine::ReadLimitedFile(base / "none.json", FileKind::Json), std::nullopt);
    EXPECT_EQ(Engine::ReadLimitedFile(base / "none" / "deeper.json", FileKind::Json), std::nullopt);
    EXPECT_FALSE(Engine::CheckFile(base / "none.json", FileKind::Json));
}

TEST_F(LimitedFileTest, AnythingButARegularFileWithinItsLimitIsRefusedWithItsReason) {
    const std::uint64_t limit = Engine::LimitOf(FileKind::Json).maxBytes;
    // Asserted, because without the pipe its case below would test a missing file instead.
    ASSERT_EQ(::mkfifo((base / "fifo").c_str(), 0600), 0);
    // The last case is one byte past the limit: 1 MiB is 1048576 bytes, so the file has 1048577.
    // Both numbers are spelled out in the expected reason, so a changed JSON limit must be changed
    // here as well.
    const struct {
        const char* what;
        fs::path path;
        FileRefused::Cause cause;
        std::string reason;
    } cases[] = {
        {"directory", base, FileRefused::Cause::NotAFile, "is a directory, not a file"},
        {"named pipe", base / "fifo", FileRefused::Cause::NotAFile,
         "is a named pipe (FIFO), not a file"},
        {"endless device", "/dev/zero", FileRefused::Cause::NotAFile, "is a device, not a file"},
        {"one byte too many", Write("large.json", limit + 1), FileRefused::Cause::TooLarge,
         "is 1048577 bytes; a JSON file may have at most 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wrapping both functions as void callables lets one loop hold them to the same cause,
        // reason and message.
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { (void)Engine::ReadLimitedFile(c.path, FileKind::Json); },
                 [&] { (void)Engine::CheckFile(c.path, FileKind::Json); }}) {
            const auto start = std::chrono::steady_clock::now();
            try {
                read();
                ADD_FAILURE() << "not refused";
            } catch (const FileRefused& refused) {
                EXPECT_EQ(refused.GetCause(), c.cause);
                EXPECT_EQ(refused.Reason(), c.reason);
                EXPECT_EQ(std::string(refused.what()), c.path.string() + ": " + c.reason);
            }
            // A pipe with no writer is not waited on.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        }
    }
}

TEST_F(LimitedFileTest, AFileWeMayNotReadIsRefusedAsUnreadable) {
    // Root bypasses permission bits, so the refusal could not be provoked.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    // Ten bytes are well within the limit, which leaves the missing permission as the one ground
    // for refusal.
    const fs::path locked = Write("locked.json", 10);
    fs::permissions(locked, fs::perms::none);
    try {
        (void)Engine::ReadLimitedFile(locked, FileKind::Json);
        ADD_FAILURE() << "read a file without permission";
    } catch (const FileRefused& refused) {
        EXPECT_EQ(refused.GetCause(), FileRefused::Cause::CannotRead);
        EXPECT_EQ(refused.Reason(), "Permission denied");
    }
}

// The ending is compared without regard to case and taken from the last path component, so the dot
// in "a.json/readme" does not count.
TEST(FileKindTest, AssetsAreKnownByTheirEnding) {
    EXPECT_EQ(Engine::AssetKind("UI/GameView.json"), FileKind::Json);
    EXPECT_EQ(Engine::AssetKind("levels.JSON"), FileKind::Json);
    EXPECT_EQ(Engine::AssetKind("pictures/a.png"), FileKind::Picture);
    EXPECT_EQ(Engine::AssetKind("fonts/DejaVuSans.ttf"), FileKind::Font);
    EXPECT_EQ(Engine::AssetKind("music/kindling.ogg"), FileKind::Sound);
    EXPECT_EQ(Engine::AssetKind("a.json/readme"), FileKind::Other);
    EXPECT_EQ(Engine::AssetKind("noending"), FileKind::Other);
    // Every kind has its limit in the one list.
    for (const FileKind kind :
         {FileKind::Json, FileKind::Picture, FileKind::Font, FileKind::Sound, FileKind::Script,
          FileKind::Settings, FileKind::Score, FileKind::Other}) {
        // The entry returned names its own kind, so a lookup that lands on another row is noticed.
        // The kinds are listed by hand; a new one is covered once it is added above.
        EXPECT_EQ(Engine::LimitOf(kind).kind, kind);
    }
}

}  // namespace

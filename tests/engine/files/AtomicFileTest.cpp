/*
 * Writes real files into a scratch directory and looks at the disk afterwards to pin down how
 * AtomicFile replaces content. The fixture gives a test an empty directory, and its helpers turn
 * the outcome into plain values: the bytes of a file, the number of entries, the reason for a
 * refusal. The tests then go through an abandoned and a committed write, writes through symbolic
 * links, and targets that are not regular files.
 */
#include "engine/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::AtomicFile;
using Engine::FileNotWritten;

class AtomicFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's directory.
    // Clearing it first matters because ids are reused: leftovers of a killed run would upset the
    // counts from Entries().
    AtomicFileTest()
        : directory(fs::path(::testing::TempDir()) / ("atomic-" + std::to_string(getpid()))) {
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    ~AtomicFileTest() override { fs::remove_all(directory); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts direct children only, hidden ones included, so a temporary file forgotten next to the
    // target shows up as a second entry.
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
    }
    // The reason the writer gives for `path`, or "" when it wrote.
    static std::string Refusal(const fs::path& path) {
        // This is a real write: when the path is accepted, the target then holds "new".
        try {
            AtomicFile::Write(path, "new");
            return "";
        } catch (const FileNotWritten& failure) {
            return failure.Reason();
        }
    }

    fs::path directory;
};

TEST_F(AtomicFileTest, ContentIsReplacedOnlyByACommitAndNothingIsLeftBeside) {
    const fs::path file = directory / "shot.png";
    AtomicFile::Write(file, "old");
    {
        AtomicFile unfinished(file);
        // Both pieces are appended before the old content is read back, so data that reached the
        // target early would be seen here.
        unfinished.Append("half of the ");
        unfinished.Append("new picture");
        EXPECT_EQ(Read(file), "old");
    }  // a failure before the commit: the old file stays whole
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Entries(), 1u);
    AtomicFile finished(file);
    finished.Append("new ");
    finished.Append("picture");
    finished.Commit();
    EXPECT_EQ(Read(file), "new picture");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, ALinkIsFollowedAndKept) {
    fs::create_directories(directory / "dotfiles");
    const fs::path target = directory / "dotfiles" / "preferences.json";
    AtomicFile::Write(target, "old");
    ::chmod(target.c_str(), 0640);
    const fs::path link = directory / "preferences.json";
    fs::create_symlink("dotfiles/preferences.json", link);
    const fs::path second = directory / "link-to-link";
    // The link text is relative and resolves against the link's own directory. Writing to the
    // second link therefore takes two hops: preferences.json, then dotfiles/preferences.json.
    fs::create_symlink(link.filename(), second);

    AtomicFile::Write(second, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(second));
    EXPECT_EQ(Read(target), "new");
    // The replacement must take over the mode set above, not the one a newly created file would
    // get.
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));

    // A link to a file not yet made makes it.
    const fs::path dangling = directory / "dangling";
    fs::create_symlink("dotfiles/made.json", dangling);
    AtomicFile::Write(dangling, "made");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Read(directory / "dotfiles" / "made.json"), "made");

    const fs::path loop = directory / "loop";
    // The link names itself, so following it never ends and has to be given up with the system's
    // own error.
    fs::create_symlink("loop", loop);
    EXPECT_EQ(Refusal(loop), std::strerror(ELOOP));
}

TEST_F(AtomicFileTest, WhatIsNoFileIsRefusedWithoutWaitingAndNamesTheCause) {
    const fs::path fifo = directory / "ff.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Refusal(fifo), "is a named pipe (FIFO), not a file");  // opening it would block
    EXPECT_EQ(Refusal(directory), "is a directory, not a file");
    EXPECT_EQ(Refusal(directory / "missing" / "x.svg"), std::strerror(ENOENT));
    EXPECT_EQ(Refusal(""), "no file name given");
    if (!isatty(STDOUT_FILENO)) {
        struct stat out {};
        struct stat null {};
        // Standard output is a device when it is /dev/null: written straight through then.
        if (::fstat(STDOUT_FILENO, &out) == 0 && ::stat("/dev/null", &null) == 0 &&
            out.st_rdev != null.st_rdev) {
            EXPECT_EQ(Refusal("/dev/null"), "is a device, not a file");
        }
    }
    try {
        AtomicFile::Write(fifo, "x");
        ADD_FAILURE();
    } catch (const FileNotWritten& failure) {
        // The full message is the path, a colon and the reason, while File() gives the path alone.
        EXPECT_EQ(std::string(failure.what()),
                  fifo.string() + ": is a named pipe (FIFO), not a file");
        EXPECT_EQ(failure.File(), fifo.string());
    }
}

}  // namespace

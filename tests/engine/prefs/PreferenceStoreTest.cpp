/*
 * Exercises the preference store against real files in a temporary directory: a store loads its
 * file when it is built, holds changes in memory and writes them out at Flush. Tests therefore
 * reopen the directory with another store, or read the file's bytes, to see what was really saved.
 * Warnings go to a log capture, whose count and text are checked along with the return values.
 * Some failures are provoked by file permissions, which root ignores, so those checks do not run
 * for root.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "TemporaryDirectory.h"
#include "engine/log/LogCapture.h"

namespace {

using Engine::LogLevel;
using Engine::PreferenceStore;
using PrefsTest::ReadFile;
using PrefsTest::TemporaryDirectory;
using PrefsTest::WriteFile;

// Each test gets a fresh fixture object, and so its own directory and capture. TearDown turns the
// console on unconditionally; it does not restore an earlier state.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Console::SetEnabled(false); }
    void TearDown() override { Engine::Console::SetEnabled(true); }

    std::filesystem::path File() const { return directory.Path() / "preferences.json"; }

    TemporaryDirectory directory;
    Engine::LogCapture capture;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAFlushAndAReopen) {
    {
        // The block ends this store before the file is opened again, so the values checked
        // afterwards can come from disk alone.
        PreferenceStore store(directory.Path());
        EXPECT_FALSE(store.Has("SettingConfig"));
        EXPECT_EQ(store.Get("SettingConfig"), std::nullopt);
        EXPECT_EQ(store.Get("SettingConfig", "none"), "none");
        store.Set("SettingConfig", R"({"openMusic":true,"isFirstRun":true})");
        store.Set("名字", "火柴 \"quoted\"\n\t\\");
        store.Set("", "an empty key is a key");
        // The explicit length matters: from the bare literal the string would end at the NUL and
        // hold just "a".
        store.Set("nul", std::string("a\0b", 3));
        EXPECT_TRUE(store.Has("SettingConfig"));
        EXPECT_TRUE(store.Flush());
    }
    PreferenceStore again(directory.Path());
    EXPECT_EQ(again.Get("SettingConfig"), R"({"openMusic":true,"isFirstRun":true})");
    EXPECT_EQ(again.Get("名字"), "火柴 \"quoted\"\n\t\\");
    EXPECT_EQ(again.Get(""), "an empty key is a key");
    EXPECT_EQ(again.Get("nul"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFile(File()).substr(0, 4), R"({"":)");  // keys in byte order
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PreferenceStoreTest, OnlyFlushedChangesReachTheFile) {
    {
        PreferenceStore store(directory.Path());
        store.Set("a", "1");
        store.Set("b", "2");
        store.Flush();
        // Neither this change nor the deletion is flushed, and destroying the store must not write
        // them either.
        store.Set("a", "changed");
        EXPECT_TRUE(store.Delete("b"));
        // Delete reports whether the key was there, so the second call returns false.
        EXPECT_FALSE(store.Delete("b"));
        EXPECT_FALSE(store.Has("b"));
    }  // not flushed
    {
        PreferenceStore store(directory.Path());
        EXPECT_EQ(store.Get("a"), "1");
        EXPECT_EQ(store.Get("b"), "2");
        store.Delete("b");
        store.Flush();
    }
    PreferenceStore store(directory.Path());
    EXPECT_FALSE(store.Has("b"));
    // Compares the whole file: compact JSON, one newline at the end, and no trace of b.
    EXPECT_EQ(ReadFile(File()), "{\"a\":\"1\"}\n");
}

// Two games on one settings file: each flush changes only the keys its own run set or deleted.
TEST_F(PreferenceStoreTest, TwoStoresOnOneFileKeepEachOthersKeys) {
    {
        PreferenceStore start(directory.Path());
        start.Set("shared", "0");
        start.Set("gone", "x");
        ASSERT_TRUE(start.Flush());
    }
    PreferenceStore a(directory.Path());
    PreferenceStore b(directory.Path());
    a.Set("a", "1");
    a.Delete("gone");
    ASSERT_TRUE(a.Flush());
    EXPECT_EQ(b.Stored("a"), "1");  // read anew, not what b loaded
    // Get answers from what b loaded and set itself, so the key written by a is unknown to it.
    EXPECT_EQ(b.Get("a"), std::nullopt);
    b.Set("b", "2");
    b.Set("shared", "b's");
    ASSERT_TRUE(b.Flush());
    // Store a loaded shared as "0" and never set it, so its second flush must leave the value b
    // wrote in between.
    a.Set("a", "1 again");
    ASSERT_TRUE(a.Flush());
    PreferenceStore after(directory.Path());
    EXPECT_EQ(after.Values(),
              (Engine::PreferenceValues{{"a", "1 again"}, {"b", "2"}, {"shared", "b's"}}));
    // Store b had loaded this key before a deleted it; b's flush must not bring it back.
    EXPECT_EQ(after.Stored("gone"), std::nullopt);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsSetAsideWithOneWarning) {
    const struct {
        const char* what;
        std::string bytes;
        // Looked for as a part of the warning, so an entry may give the whole reason or just its
        // start.
        const char* reason;
    } cases[] = {
        {"empty", "", "not JSON (at byte 1)"},
        {"torn", R"({"SettingConfig":"{\"openMus)", "not JSON"},
        {"array", R"(["a","b"])", "not a JSON object but array"},
        {"number value", R"({"a":"1","b":2})", "the value of \"b\" is number, not a string"},
        {"null", "null", "not a JSON object but null"},
        {"not UTF-8", "{\"a\":\"\xff\"}", "not JSON"},
        {"binary", std::string("\x00\x01\x02", 3), "not JSON"},
        {"huge number", R"({"a":1e999})", "not JSON (a number out of range)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy left by the previous case would push this one to the name .corrupt-2, and the
        // checks on the plain name would fail.
        std::filesystem::remove(directory.Path() / "preferences.json.corrupt");
        WriteFile(File(), c.bytes);
        capture.Clear();
        PreferenceStore store(directory.Path());
        EXPECT_TRUE(store.Values().empty());
        // Asserted rather than expected, because the next checks index into the captured lines.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(capture.Lines()[0].text.find(c.reason), std::string::npos)
            << capture.Lines()[0].text;
        EXPECT_NE(capture.Lines()[0].text.find("preferences.json.corrupt"), std::string::npos);
        // Moved, not copied: the original name is free again, and the bytes stay unchanged under
        // the new one.
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(ReadFile(directory.Path() / "preferences.json.corrupt"), c.bytes);

        // The store works on: a new file replaces the unusable one.
        store.Set("a", "fresh");
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(directory.Path()).Get("a"), "fresh");
        std::filesystem::remove(File());
    }
}

TEST_F(PreferenceStoreTest, EverySetAsideCopyKeepsANameOfItsOwn) {
    const std::string first = "{\"SettingConfig\":";
    const std::string second = "[\"another torn file\"";
    const std::string third = "not JSON at all";
    // Each round overwrites the good file flushed by the round before, so every store here starts
    // on unusable content.
    for (const std::string& bytes : {first, second, third}) {
        WriteFile(File(), bytes);
        PreferenceStore store(directory.Path());
        store.Set("a", "fresh");
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadFile(directory.Path() / "preferences.json.corrupt"), first);
    EXPECT_EQ(ReadFile(directory.Path() / "preferences.json.corrupt-2"), second);
    EXPECT_EQ(ReadFile(directory.Path() / "preferences.json.corrupt-3"), third);
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 3u);
    // Index 1 is the second file's warning; it has to give the numbered name actually used.
    EXPECT_NE(
        capture.Texts(LogLevel::Warning)[1].find("moved it to " + File().string() + ".corrupt-2"),
        std::string::npos);
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    // A directory where the file should be, and a named pipe: there, but no file to read.
    const auto directoryInItsPlace = [this] {
        std::filesystem::create_directory(File());
        WriteFile(File() / "inside", "kept");
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that simply
    // opened it would hang here instead of failing.
    const auto pipeInItsPlace = [this] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); };
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"directory", directoryInItsPlace, "is a directory, not a file"},
        {"named pipe", pipeInItsPlace, "is a named pipe (FIFO), not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory case leaves a directory with a file in it, which plain remove would not
        // delete.
        std::filesystem::remove_all(File());
        c.make();
        capture.Clear();
        PreferenceStore store(directory.Path());
        EXPECT_TRUE(store.Values().empty());
        EXPECT_FALSE(store.WritesFile());
        store.Set("SettingConfig", "{}");
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        ASSERT_EQ(capture.Lines().size(), 1u);  // one warning, not one per save
        EXPECT_NE(capture.Lines()[0].text.find(c.reason), std::string::npos)
            << capture.Lines()[0].text;
        EXPECT_NE(capture.Lines()[0].text.find("leaves the file as it is"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(directory.Path() / "preferences.json.corrupt"));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(File())) << "the pipe is still a pipe";
    std::filesystem::remove_all(File());

    if (::geteuid() == 0) {
        return;  // root reads, links and writes anyway
    }
    // No permission to read it: byte for byte as it was.
    WriteFile(File(), R"({"SettingConfig":"{\"openMusic\":false}"})");
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    {
        PreferenceStore store(directory.Path());
        store.Set("SettingConfig", "{}");
        EXPECT_FALSE(store.Flush());
    }
    // The test itself needs read permission before it can compare the bytes.
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(File()), R"({"SettingConfig":"{\"openMusic\":false}"})");

    // Unusable, and the directory will not let it be moved aside: not saved over either.
    const auto locked = directory.Path() / "locked";
    std::filesystem::create_directory(locked);
    WriteFile(locked / "preferences.json", "torn");
    // Without write permission on the directory its file can still be read, but nothing in it can
    // be renamed, created or removed.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    capture.Clear();
    {
        PreferenceStore store(locked);
        store.Set("a", "b");
        EXPECT_FALSE(store.Flush());
    }
    // Write permission comes back so that the directory can be emptied afterwards.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFile(locked / "preferences.json"), "torn");
    // One warning covers both the failed move and the refused flush.
    ASSERT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(capture.Texts(LogLevel::Warning)[0].find("could not be moved aside"),
              std::string::npos);
}

TEST_F(PreferenceStoreTest, AFailedFlushKeepsTheValuesAndSaysWhy) {
    const auto blocked = directory.Path() / "blocked";
    // A regular file stands where a parent directory is needed, so blocked/deeper cannot be
    // created, not even by root.
    WriteFile(blocked, "a file where the directory should be");
    PreferenceStore store(blocked / "deeper");
    store.Set("k", "v");
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    // With position 0, rfind can match at the start only, which makes this a starts-with check.
    EXPECT_EQ(capture.Texts(LogLevel::Warning)[0].rfind("preferences could not be saved to ", 0),
              0u);
    EXPECT_EQ(store.Get("k"), "v");

    // A directory we may not write into: nothing is lost, and nothing is left behind.
    const auto readOnly = directory.Path() / "readonly";
    std::filesystem::create_directory(readOnly);
    {
        PreferenceStore first(readOnly);
        first.Set("k", "old");
        ASSERT_TRUE(first.Flush());
    }
    std::filesystem::permissions(
        readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Loading needs read access only, so this store opens normally and holds its new value in
    // memory while it cannot be saved.
    PreferenceStore second(readOnly);
    second.Set("k", "new");
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(second.Flush());
        EXPECT_EQ(PreferenceStore(readOnly).Get("k"), "old");
    }
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
    EXPECT_TRUE(second.Flush());  // still dirty, so the next flush writes it
    EXPECT_EQ(PreferenceStore(readOnly).Get("k"), "new");
}

TEST_F(PreferenceStoreTest, BadKeysValuesAndFileNamesAreRefused) {
    PreferenceStore store(directory.Path());
    // The key ends in a lead byte with no continuation, and the value in the next check encodes a
    // surrogate. A refused Set leaves the key absent.
    EXPECT_THROW(store.Set("bad\xc3", "v"), std::invalid_argument);
    EXPECT_THROW(store.Set("k", "\xed\xa0\x80"), std::invalid_argument);
    EXPECT_FALSE(store.Has("k"));
    // Only a plain file name will do: an empty name, the dot names and names with a slash or
    // backslash are refused by the constructor.
    for (const char* name : {"", ".", "..", "a/b", "../escape", "a\\b"}) {
        EXPECT_THROW(PreferenceStore(directory.Path(), name), std::invalid_argument) << name;
    }
    PreferenceStore named(directory.Path(), "other.json");
    named.Set("x", "y");
    named.Flush();
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "other.json"));
}

TEST_F(PreferenceStoreTest, LeftoversOfAnInterruptedFlushAreCleanedUp) {
    WriteFile(directory.Path() / "preferences.json.tmp-a1b2c3", "{\"half");
    WriteFile(directory.Path() / "preferences.json.tmp-keep-this", "not ours");
    WriteFile(File(), "{\"a\":\"1\"}");
    // The cleanup happens while the store is built, as no flush follows. The .tmp- prefix alone is
    // not enough for deletion: tmp-a1b2c3 goes, tmp-keep-this stays.
    PreferenceStore store(directory.Path());
    EXPECT_EQ(store.Get("a"), "1");
    EXPECT_EQ(directory.Names(),
              (std::vector<std::string>{"preferences.json", "preferences.json.tmp-keep-this"}));
}

TEST_F(PreferenceStoreTest, InMemoryAndCurrentStores) {
    // A store built without a directory has no file path, and its Flush still reports success.
    PreferenceStore memory;
    memory.Set("a", "1");
    EXPECT_TRUE(memory.Flush());
    EXPECT_TRUE(memory.FilePath().empty());

    PreferenceStore& builtIn = PreferenceStore::Current();
    // SetCurrent returns the store it replaces, or null when that was the built-in one.
    EXPECT_EQ(PreferenceStore::SetCurrent(&memory), nullptr);
    EXPECT_EQ(&PreferenceStore::Current(), &memory);
    EXPECT_EQ(PreferenceStore::Current().Get("a"), "1");
    // Null brings the built-in store back. This has to happen before memory goes out of scope, or
    // Current would refer to a destroyed object.
    EXPECT_EQ(PreferenceStore::SetCurrent(nullptr), &memory);
    EXPECT_EQ(&PreferenceStore::Current(), &builtIn);
}

}  // namespace

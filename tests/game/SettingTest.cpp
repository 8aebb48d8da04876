/*
 * Checks how Setting loads, saves and clears its JSON record in the preference store. The fixture
 * installs a store as the current service, which the static Setting calls then use, and the tests
 * compare the stored text with the configuration in memory. The shared-file test works on a store
 * with a directory, where a second store writes between this one's load and save.
 */
#include "game/Setting.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/CurrentServices.h"

namespace {

class SettingTest : public ::testing::Test {
protected:
    SettingTest() { services.Install<Engine::PreferenceStore>(&store); }

    std::string Stored() const { return store.Get("SettingConfig", "<none>"); }

    // Declared before services, so the installed pointer stays valid until services is gone.
    Engine::PreferenceStore store;
    Engine::CurrentServices services;
    Engine::LogCapture log;
};

TEST_F(SettingTest, AFirstRunTurnsBothOnAndStoresThem) {
    Setting::Load();
    EXPECT_TRUE(Setting::Config().openMusic);
    EXPECT_TRUE(Setting::Config().isFirstRun);
    EXPECT_EQ(Stored(), R"({"openMusic":true,"isFirstRun":true})");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingTest, ALaterRunReadsBackWhatWasSaved) {
    Setting::Load();
    Setting::Config().openMusic = false;
    Setting::Save();
    EXPECT_EQ(Stored(), R"({"openMusic":false,"isFirstRun":true})");
    // Load replaces what is in memory by the record, so this change is lost and isFirstRun reads
    // true again.
    Setting::Config().isFirstRun = false;  // changed, not saved
    Setting::Load();
    EXPECT_FALSE(Setting::Config().openMusic);
    EXPECT_TRUE(Setting::Config().isFirstRun);

    store.Set("SettingConfig", R"({"isFirstRun":false})");  // absent members stay false
    Setting::Load();
    EXPECT_FALSE(Setting::Config().openMusic);
    EXPECT_FALSE(Setting::Config().isFirstRun);
}

TEST_F(SettingTest, ClearMakesTheNextLoadAFirstRun) {
    store.Set("SettingConfig", R"({"openMusic":false,"isFirstRun":false})");
    Setting::Load();
    Setting::Clear();
    EXPECT_FALSE(store.Has("SettingConfig"));
    EXPECT_FALSE(Setting::Config().openMusic);  // memory untouched
    Setting::Load();
    EXPECT_TRUE(Setting::Config().openMusic);
    EXPECT_TRUE(Setting::Config().isFirstRun);
}

TEST_F(SettingTest, AnUnreadableRecordIsAFirstRunWithOneWarning) {
    // Text that is no JSON, JSON that is no object and a member of the wrong type are treated
    // alike. Load also replaces the bad record by the first-run one, so the next Load would find a
    // readable record.
    for (const char* text : {"not json", "[true]", R"({"openMusic":"yes"})", ""}) {
        log.Clear();
        store.Set("SettingConfig", text);
        Setting::Load();
        EXPECT_TRUE(Setting::Config().openMusic) << text;
        EXPECT_TRUE(Setting::Config().isFirstRun) << text;
        EXPECT_EQ(Stored(), R"({"openMusic":true,"isFirstRun":true})");
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        // rfind from position 0 finds only a match at the very start; the reason after the colon
        // is left open.
        EXPECT_EQ(log.Lines()[0].text.rfind("SettingConfig 无法读取，按首次运行处理：", 0), 0u);
    }
}

}  // namespace

namespace {

// Another game on the same settings file saved meanwhile: its choice stays, and only what
// this run changed is written over it.
TEST(SettingShared, ASaveKeepsWhatAnotherGameSavedMeanwhile) {
    // The process id keeps test processes running side by side out of each other's directory.
    const auto directory = std::filesystem::path(::testing::TempDir()) /
                           ("setting-shared-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    Engine::PreferenceStore mine(directory);
    Engine::CurrentServices services;
    services.Install<Engine::PreferenceStore>(&mine);
    Setting::Load();  // a first run: both on, not yet on disk
    {
        Engine::PreferenceStore other(directory);  // the other game turns the music off
        other.Set(Setting::key, R"({"openMusic":false,"isFirstRun":true})");
        ASSERT_TRUE(other.Flush());
    }
    Setting::Config().isFirstRun = false;  // this one closes its first-run view
    // Memory still holds openMusic true from the load, but only isFirstRun was changed since. Save
    // therefore takes openMusic false from the disk and writes false for both, and memory takes
    // over the other game's choice as well.
    Setting::Save();
    EXPECT_FALSE(Setting::Config().openMusic);
    EXPECT_FALSE(Setting::Config().isFirstRun);
    // A fresh store reads the directory anew, which shows that Save reached the disk without a
    // Flush by the caller.
    EXPECT_EQ(Engine::PreferenceStore(directory).Get(Setting::key),
              R"({"openMusic":false,"isFirstRun":false})");
    std::filesystem::remove_all(directory);
}

}  // namespace

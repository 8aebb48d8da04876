/*
 * Checks how the settings move between the copy in memory and the JSON record in the preference
 * store. Load replaces the memory copy from the record, or turns both settings on and writes them
 * back if there is no usable record. Save writes the memory copy out, and Clear removes the record
 * but leaves memory alone. The fixture gives each test a fresh store, but the configuration in
 * memory is reached through static calls, so tests begin with Load.
 */
#include "game/Setting.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/CurrentServices.h"

namespace {

class SettingTest : public ::testing::Test {
protected:
    SettingTest() { services.Install<Engine::PreferenceStore>(&store); }

    // The fallback text is not a valid record, so a missing record cannot be mistaken for a stored
    // one.
    std::string Stored() const { return store.Get("SettingConfig", "<none>"); }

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
    Setting::Config().isFirstRun = false;  // changed, not saved
    // Load overwrites memory, so the unsaved change above is lost and the saved true returns.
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
    // With the record gone both settings become true, unlike a record that merely lacks a member,
    // which reads as false.
    Setting::Load();
    EXPECT_TRUE(Setting::Config().openMusic);
    EXPECT_TRUE(Setting::Config().isFirstRun);
}

TEST_F(SettingTest, AnUnreadableRecordIsAFirstRunWithOneWarning) {
    // The cases fail at different stages: text that does not parse, valid JSON of the wrong kind,
    // and a member of the wrong type.
    for (const char* text : {"not json", "[true]", R"({"openMusic":"yes"})", ""}) {
        // Emptied for each case, so the count of one below belongs to this case alone.
        log.Clear();
        store.Set("SettingConfig", text);
        Setting::Load();
        EXPECT_TRUE(Setting::Config().openMusic) << text;
        EXPECT_TRUE(Setting::Config().isFirstRun) << text;
        // The bad record has been replaced by a valid one, so a further Load would have nothing to
        // warn about.
        EXPECT_EQ(Stored(), R"({"openMusic":true,"isFirstRun":true})");
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text.rfind("SettingConfig 无法读取，按首次运行处理：", 0), 0u);
    }
}

}  // namespace

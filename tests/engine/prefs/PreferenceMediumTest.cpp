/*
 * Drives a PreferenceStore through a fake medium to see when the store saves and what it keeps
 * when a save fails. The fake hands out a starting map, counts the attempts to save and can refuse
 * them. The test follows one key through a flush with no change, a refused save, a retry and a
 * deletion, looking at the store and the medium in turn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/prefs/PreferenceStore.h"

namespace {

// A medium in memory that can be told to refuse writes (a full or blocked browser store).
class FakeMedium final : public Engine::PreferenceMedium {
public:
    explicit FakeMedium(Engine::PreferenceValues start) : stored(std::move(start)) {}
    Engine::PreferenceValues Load() override { return stored; }
    bool Save(const Engine::PreferenceValues& values) override {
        // Counted before the refusal, so a count of 0 proves that Save was not even tried.
        ++saves;
        if (refuse) {
            return false;
        }
        stored = values;
        return true;
    }
    std::string Describe() const override { return "fake"; }

    Engine::PreferenceValues stored;
    bool refuse = false;
    int saves = 0;
};

TEST(PreferenceMedium, TheStoreLoadsFromItAndFlushesChangesToIt) {
    auto owned = std::make_unique<FakeMedium>(Engine::PreferenceValues{{"SettingConfig", "{}"}});
    // The store takes over the medium in the next line. This reference keeps it within reach, but
    // only as long as the store lives.
    FakeMedium& medium = *owned;
    Engine::PreferenceStore store(std::move(owned));
    EXPECT_EQ(store.Get("SettingConfig"), "{}");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(medium.saves, 0) << "nothing changed, nothing written";

    store.Set("SettingConfig", R"({"openMusic":false})");
    medium.refuse = true;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.Get("SettingConfig"), R"({"openMusic":false})") << "kept in memory";
    EXPECT_EQ(medium.stored.at("SettingConfig"), "{}");

    medium.refuse = false;
    EXPECT_TRUE(store.Flush()) << "a refused write is tried again at the next flush";
    EXPECT_EQ(medium.stored.at("SettingConfig"), R"({"openMusic":false})");
    EXPECT_TRUE(store.Delete("SettingConfig"));
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(medium.stored.empty());

    EXPECT_THROW(Engine::PreferenceStore(std::unique_ptr<Engine::PreferenceMedium>()),
                 std::invalid_argument);
}

}  // namespace

#pragma once

#include <tuple>

#include "engine/json/JsonMember.h"

// The two settings kept between runs, stored as {"openMusic":…,"isFirstRun":…}.
struct SettingConfig {
    // The background music is on.
    bool openMusic = false;
    // The first-run view is still to be shown.
    bool isFirstRun = false;

    static constexpr auto JsonMembers() {
        return std::tuple{Engine::JsonMember{"openMusic", &SettingConfig::openMusic},
                          Engine::JsonMember{"isFirstRun", &SettingConfig::isFirstRun}};
    }
};

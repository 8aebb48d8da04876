#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/FileSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "launch/HeadlessGame.h"
#include "play/GameView.h"
#include "play/MatchCell.h"
#include "play/TopView.h"
#include "rules/Calculator.h"
#include "views/ViewMgr.h"

namespace GameTest {

// The game's assets, with files replaced or added in memory (a level file of the test's own).
class OverlaySource final : public Engine::FileSource {
public:
    explicit OverlaySource(std::string directory) : assets(std::move(directory)) {}
    void Add(std::string path, std::string content) { files[std::move(path)] = std::move(content); }
    std::optional<std::string> Read(std::string_view path) const override {
        if (const auto found = files.find(std::string(path)); found != files.end()) {
            return found->second;
        }
        return assets.Read(path);
    }

private:
    Engine::DirectoryFileSource assets;
    std::map<std::string, std::string> files;
};

// The whole game, headless, played like a player: presses, drags and clicks go through the
// event system at the screen positions of what they aim at (the canvas is shown 1:1, so
// screen (x, y) is world (x, 1920 - y)).
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    GameFixture()
        : files(std::make_shared<OverlaySource>(std::string(MATCHSTICKS_SOURCE_DIR) + "/assets")) {}

    // Levels of the test's own: "[{...}, ...]".
    void Levels(const std::string& text) { files->Add("levels.json", text); }
    // A stored record as a later run finds it (first run done, music as given).
    void NotFirstRun(bool music = true) {
        prefs.Set("SettingConfig", music ? R"({"openMusic":true,"isFirstRun":false})"
                                         : R"({"openMusic":false,"isFirstRun":false})");
    }

    // Launches (again, on the same preference store) and runs the first frame, at whose end
    // the first equation is shown.
    void Start() {
        game.reset();
        game = std::make_unique<HeadlessGame>(files, prefs);
        Frames(1);
    }

    void Frames(int count) { game->Step(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999f)); }

    template <class T>
    T* Find() const {
        return game->Launch().root->GetComponentInChildren<T>(true);
    }
    template <class T>
    bool IsOpen() const {
        return Toolkit::UI::ViewMgr::IsOpen<T>();
    }
    GameView& Play() const { return *Find<GameView>(); }
    TopView& Top() const { return *Find<TopView>(); }
    MatchCell& Cell(std::size_t index) const { return *Play().matchCells.at(index); }
    std::string Row() const {
        std::vector<MatchCode> codes;
        for (const MatchCell* cell : Play().matchCells) {
            codes.push_back(cell->GetCode());
        }
        return Calculator::CodeToString(codes);
    }

    static Engine::Vec2 Screen(const Engine::Vec3& world) { return {world.x, 1920 - world.y}; }
    Engine::EventSystem& Events() { return Engine::EventSystem::Of(game->GetScene()); }
    Engine::Vec3 At(std::size_t cell, std::int32_t code) const {
        return Cell(cell).GetPosition(code).position;
    }
    static Engine::Vec3 Centre(const Engine::Node& node) {
        const auto corners = node.Transform().WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    // Presses at `from`, drags to `to` in a few moves and releases there, one frame each.
    void Drag(const Engine::Vec3& from, const Engine::Vec3& to) {
        Events().MouseDown(Screen(from));
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Events().MouseMove(Screen(Engine::Vec3::Lerp(from, to, i / 4.0f)));
            Frames(1);
        }
        Events().MouseUp(Screen(to));
        Frames(1);
    }
    // A drag that ends and lets the landing (0.2 s) settle.
    void Move(const Engine::Vec3& from, const Engine::Vec3& to) {
        Drag(from, to);
        Seconds(0.3f);
    }
    void Click(const Engine::Node& node) {
        const Engine::Vec3 centre = Centre(node);
        Events().MouseDown(Screen(centre));
        Events().MouseUp(Screen(centre));
        Frames(1);
    }
    void Click(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Click(button->GetNode());
    }
    // Lets a view's fade (0.25 s) finish.
    void Settle() { Seconds(0.4f); }
    // Steps frames until view T opens (at most a second): the success screen, for one, waits
    // for the board's celebration.
    template <class T>
    bool UntilOpen() {
        for (int i = 0; i < 60 && !IsOpen<T>(); ++i) {
            Frames(1);
        }
        return IsOpen<T>();
    }

    std::string LevelLabel() { return Top().level->GetText(); }
    std::string StepLabel() { return Top().step->GetText(); }
    std::string IntroLabel() { return Top().intro->GetText(); }

    Engine::PreferenceStore prefs;
    Engine::LogCapture log;
    std::shared_ptr<OverlaySource> files;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace GameTest

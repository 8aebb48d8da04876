#include "play/MatchHitArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/ui/Canvas.h"
#include "support/GameFixture.h"

namespace {

using Engine::Vec3;

// Touch guidelines ask for 44 px; a 540 px wide window shows the 1080-unit canvas at half size.
constexpr float kWantPx = 44;
constexpr float kPxPerUnit = 540.0f / 1080.0f;

class MatchHitAreaTest : public GameTest::GameFixture {
protected:
    // Whether a press at `world` picks up the match on `position`.
    bool Picks(const Vec3& world, const Engine::Node& position) {
        Engine::Graphic* hit = Engine::Canvas::Of(game->GetScene()).Raycast(Screen(world));
        return hit && (&hit->GetNode() == &position || hit->GetNode().IsDescendantOf(position));
    }
    // The widest stretch across the match, through some point of its length, over which a
    // press picks it up (in canvas units).
    float Across(const Engine::Node& position) {
        const Engine::Affine& space = position.Transform().LocalToWorld();
        Vec3 along = space.Direction({1, 0, 0});
        const float scale = along.Length();
        along = along * (1 / scale);
        const Vec3 across{-along.y, along.x, 0};
        const float half =
            position.Child(position.ChildCount() - 1).Transform().Size().x / 2 * scale;
        float best = 0;
        // Crossing sticks (+, *) leave each other most room towards their ends.
        for (const float f : {-0.95f, -0.5f, 0.0f, 0.5f, 0.95f}) {
            const Vec3 at = space.t + along * (half * f);
            if (!Picks(at, position)) {
                continue;
            }
            float extent = 0;
            for (const float side : {1.0f, -1.0f}) {
                // Out in steps of two units, then the last step halved down to a tenth.
                float t = 0;
                while (t < 400 && Picks(at + across * (side * (t + 2)), position)) {
                    t += 2;
                }
                for (float step = 1; step >= 0.125f; step /= 2) {
                    if (Picks(at + across * (side * (t + step)), position)) {
                        t += step;
                    }
                }
                extent += t;
            }
            best = std::max(best, extent);
        }
        return best;
    }
};

// A press goes to the nearest match of the cell it lands in, wherever in the cell it is, and
// to none outside the cells' boxes.
TEST_F(MatchHitAreaTest, APressPicksTheNearestMatchOfItsCell) {
    Levels(R"([{"step": 1, "title": "T", "equations": ["8+1=9"]}])");
    NotFirstRun(false);
    Start();
    Seconds(0.25f);
    const Engine::Affine& eight = Cell(0).Transform().LocalToWorld();
    struct Case {
        Engine::Vec3 inCell;  // a point of the first cell, in its own units
        std::int32_t picks;   // -1: none
    };
    const Case cases[] = {
        {{-20, 60, 0}, 2},   // nearer the upper left upright than the top bar
        {{-8, 70, 0}, 3},    // nearer the top bar
        {{0, 12, 0}, 7},     // just above the middle bar
        {{58, -40, 0}, 5},   // right of the lower right upright, still in the cell's box
        {{0, -130, 0}, 6},   // below the bottom bar, in the box's room below
        {{0, -170, 0}, -1},  // beyond it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picks);
        const Vec3 world = eight.Point(c.inCell);
        std::int32_t picked = -1;
        for (const auto& [code, position] : Cell(0).Codes()) {
            if (Picks(world, *position)) {
                EXPECT_EQ(picked, -1) << "two positions take one press";
                picked = code;
            }
        }
        EXPECT_EQ(picked, c.picks);
    }
}

// Every match of every shipped row can be picked up over at least 44 px across at a 540 px
// wide window, or over as much as the row leaves it: a cell of a long row is narrower than
// two 44 px hit areas side by side, and a press goes to the nearest match of its cell.
TEST_F(MatchHitAreaTest, EveryShippedMatchHasRoomAcrossIt) {
    NotFirstRun(false);
    Start();
    Seconds(0.25f);
    GameView& play = Play();
    std::map<std::size_t, std::pair<float, float>> figures;  // row length: least px, pitch px
    std::set<std::pair<std::size_t, std::string>> measured;
    for (std::size_t level = 0; level < play.question.questions.size(); ++level) {
        const auto& equations = play.question.questions[level].equations;
        for (std::size_t e = 0; e < equations.size(); ++e) {
            play.levelIndex = static_cast<int>(level);
            play.equationIndex = static_cast<int>(e);
            play.Replay();
            Seconds(0.25f);
            SCOPED_TRACE(equations[e]);
            const std::size_t n = play.matchCells.size();
            const float pitch = n > 1 ? Vec3::Distance(Cell(0).Transform().Position(),
                                                       Cell(1).Transform().Position())
                                      : 1080;
            const float pitchPx = pitch * kPxPerUnit;
            const float needPx = std::min(kWantPx, 0.45f * pitchPx);
            float least = 1e9f;
            for (std::size_t c = 0; c < n; ++c) {
                // A press belongs to the cell it lands in, so a cell's hit areas depend only on
                // its glyph and the row's scale: each is measured once per row length.
                if (!measured.insert({n, Cell(c).GetCode().ToString()}).second) {
                    continue;
                }
                for (const auto& [code, position] : Cell(c).Codes()) {
                    if (!Cell(c).ContainsItem(code)) {
                        continue;
                    }
                    const float px = Across(*position) * kPxPerUnit;
                    least = std::min(least, px);
                    EXPECT_GE(px, needPx) << "cell " << c + 1 << ", position " << code;
                }
            }
            auto& [worst, cellPx] = figures.try_emplace(n, 1e9f, pitchPx).first->second;
            worst = std::min(worst, least);
        }
    }
    ASSERT_FALSE(figures.empty());
    for (const auto& [n, figure] : figures) {
        std::printf("rows of %zu cells: cells %.1f px apart, least hit area across %.1f px\n", n,
                    figure.second, figure.first);
    }
}

}  // namespace

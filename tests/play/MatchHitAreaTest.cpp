#include "play/MatchHitArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/GameFixture.h"

namespace {

using Engine::Vec3;

class MatchHitAreaTest : public GameTest::GameFixture {
protected:
    // Whether a press at `world` picks up the match on `position`.
    bool Picks(const Vec3& world, const Engine::Node& position) {
        Engine::Scene& scene = game->GetScene();
        Engine::Graphic* hit =
            Engine::Canvas::Of(scene).Raycast(scene.GetCamera().WorldToScreen(world));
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
        {{0, -125, 0}, 6},   // below the bottom bar, in the box's room below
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

// A screen in CSS px (points), with the least hit area across a match that rows of up to six
// cells and all rows must give on it: touch guidelines ask for 44 px, and a phone held upright
// cannot give that to a long row, since a press goes to the nearest match of its cell and a
// digit holds two columns of uprights.
struct ScreenCase {
    const char* name;
    Engine::Vec2 size;
    float shortRows;
    float allRows;
};

class ShippedRowsTest : public MatchHitAreaTest,
                        public ::testing::WithParamInterface<ScreenCase> {};

// Every match of every shipped row can be picked up over at least the case's figure across,
// on a canvas of the screen's own shape, and the outermost matches stand at least 24 px from
// the screen's sides, where Android's back gesture starts. Prints the least figure per row
// length.
TEST_P(ShippedRowsTest, EveryShippedMatchHasRoomAcrossIt) {
    const ScreenCase screen = GetParam();
    NotFirstRun(false);
    Start();
    Engine::Scene& scene = game->GetScene();
    scene.SetCanvasSize(Engine::ShapedCanvasSize({1080, 1920}, screen.size));
    scene.SetScreenSize(screen.size);
    Seconds(0.25f);
    const float pxPerUnit = scene.GetCamera().Scale();
    GameView& play = Play();
    struct Figure {
        float least = 1e9f;
        float edge = 1e9f;
    };
    std::map<std::size_t, Figure> figures;  // by row length
    std::set<std::tuple<std::size_t, float, std::string>> measured;
    for (std::size_t level = 0; level < play.question.questions.size(); ++level) {
        const auto& equations = play.question.questions[level].equations;
        for (std::size_t e = 0; e < equations.size(); ++e) {
            play.levelIndex = static_cast<int>(level);
            play.equationIndex = static_cast<int>(e);
            play.Replay();
            Seconds(0.25f);
            SCOPED_TRACE(equations[e]);
            const std::size_t n = play.matchCells.size();
            const float want = n <= 6 ? screen.shortRows : screen.allRows;
            Figure& figure = figures[n];
            for (std::size_t c = 0; c < n; ++c) {
                for (const auto& [code, position] : Cell(c).Codes()) {
                    if (Cell(c).ContainsItem(code)) {
                        const float x =
                            scene.GetCamera().WorldToScreen(position->Transform().Position()).x;
                        figure.edge = std::min({figure.edge, x, screen.size.x - x});
                    }
                }
                // A press belongs to the cell it lands in, so a cell's hit areas depend only on
                // its glyph and the row's scale: each is measured once per row length and scale.
                const float scale = Cell(c).Transform().LossyScale().x;
                if (!measured.insert({n, scale, Cell(c).GetCode().ToString()}).second) {
                    continue;
                }
                for (const auto& [code, position] : Cell(c).Codes()) {
                    if (!Cell(c).ContainsItem(code)) {
                        continue;
                    }
                    const float px = Across(*position) * pxPerUnit;
                    figure.least = std::min(figure.least, px);
                    EXPECT_GE(px, want) << "cell " << c + 1 << ", position " << code;
                }
            }
            EXPECT_GE(figure.edge, 24) << "a match stands too near the side";
        }
    }
    ASSERT_FALSE(figures.empty());
    for (const auto& [n, figure] : figures) {
        std::printf(
            "%s: rows of %zu cells: least hit area across %.1f px, outer match %.1f px "
            "from the side\n",
            screen.name, n, figure.least, figure.edge);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedRowsTest,
                         ::testing::Values(ScreenCase{"Phone360x640", {360, 640}, 36, 28},
                                           ScreenCase{"Landscape844x390", {844, 390}, 44, 44},
                                           ScreenCase{"Tablet1024x768", {1024, 768}, 44, 44},
                                           ScreenCase{"Tablet768x1024", {768, 1024}, 44, 44}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

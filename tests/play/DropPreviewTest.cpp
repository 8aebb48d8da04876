#include "play/DropPreview.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "play/SelectView.h"
#include "support/GameFixture.h"

namespace {

using Engine::Vec3;

// Thirteen cells of every kind; a budget no run spends.
constexpr const char* kLongRow =
    R"([{"step": 100000, "title": "Long", "equations": ["8*8/8-8=8+4-7"]}])";

class DropPreviewTest : public GameTest::GameFixture {
protected:
    void StartPlaying(const char* levels) {
        Levels(levels);
        NotFirstRun(false);
        Start();
        Seconds(0.25f);
    }
    DropPreview& Preview() const { return *Play().preview; }
    const DropPreview::Shape* Shown(DropPreview::Part part) const {
        for (const DropPreview::Shape& shape : Preview().Shapes()) {
            if (shape.part == part) {
                return &shape;
            }
        }
        return nullptr;
    }
    // Every position of the row that holds a match: (cell, code).
    std::vector<std::pair<std::size_t, std::int32_t>> Held() const {
        std::vector<std::pair<std::size_t, std::int32_t>> held;
        for (std::size_t c = 0; c < Play().matchCells.size(); ++c) {
            for (const auto& [code, position] : Cell(c).Codes()) {
                if (Cell(c).ContainsItem(code)) {
                    held.emplace_back(c, code);
                }
            }
        }
        return held;
    }
    // The position a shape stands on, turned as it is.
    std::pair<std::size_t, std::int32_t> PositionAt(const DropPreview::Shape& shape) const {
        for (std::size_t c = 0; c < Play().matchCells.size(); ++c) {
            for (const auto& [code, position] : Cell(c).Codes()) {
                const Engine::Affine& space = position->Transform().LocalToWorld();
                Vec3 along = space.Direction({1, 0, 0});
                along = along * (1 / along.Length());
                if (Vec3::Distance(space.t, shape.at) < 1e-3f &&
                    Vec3::Distance(along, shape.along) < 1e-3f) {
                    return {c, code};
                }
            }
        }
        return {0, -1};
    }
    static Vec3 Inside(const Engine::Node& node, std::mt19937& random, float grow = 0) {
        const auto corners = node.Transform().WorldCorners();
        std::uniform_real_distribution<float> unit(-grow, 1 + grow);
        const float u = unit(random);
        const float v = unit(random);
        return corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
    }
};

// Random drags over every cell of a long row: what the last frame before the release shows
// is what the release does. A ghost on a position means the match lands there, a ring means
// the picker opens, a lit delete tray means the match is gone.
TEST_F(DropPreviewTest, ThePreviewBeforeTheReleaseIsWhatTheReleaseDoes) {
    StartPlaying(kLongRow);
    const std::uint32_t seed = 20261224;
    std::mt19937 random(seed);
    const std::size_t cells = Play().matchCells.size();
    ASSERT_EQ(cells, 13u);
    int landed = 0, homes = 0, chosen = 0, deleted = 0;
    for (std::size_t target = 0; target < cells; ++target) {
        for (int trial = 0; trial < 12; ++trial) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", cell " + std::to_string(target) +
                         ", trial " + std::to_string(trial));
            const auto before = Held();
            std::uniform_int_distribution<std::size_t> pick(0, before.size() - 1);
            const auto [fromCell, fromCode] = before[pick(random)];
            const Engine::Node& match = Cell(fromCell).PositionOf(fromCode)->Child(0);
            const Vec3 grip = Inside(match, random);
            Events().MouseDown(Screen(grip));
            Frames(1);
            // A few wanderings, then over the target cell, now and then over the tray.
            std::vector<Vec3> path;
            for (int i = 0; i < 3; ++i) {
                path.push_back(
                    Inside(Cell(std::uniform_int_distribution<std::size_t>(0, cells - 1)(random))
                               .GetNode(),
                           random, 0.5f));
            }
            const bool toTray = trial % 6 == 5;
            path.push_back(toTray ? Inside(Play().deleteArea->GetNode(), random, 0.2f)
                                  : Inside(Cell(target).GetNode(), random, 0.3f));
            for (const Vec3& point : path) {
                Events().MouseMove(Screen(point));
                Frames(1);
            }
            MatchCell* source = nullptr;
            for (MatchCell* cell : Play().matchCells) {
                if (cell->DragCode() != -1) {
                    source = cell;
                }
            }
            ASSERT_NE(source, nullptr) << "the press picked nothing up";
            const std::pair<std::size_t, std::int32_t> home{
                static_cast<std::size_t>(
                    std::find(Play().matchCells.begin(), Play().matchCells.end(), source) -
                    Play().matchCells.begin()),
                source->DragCode()};
            // The last frame before the release.
            const DropPreview::Shape* ghost = Shown(DropPreview::Part::Ghost);
            const DropPreview::Shape* ring = Shown(DropPreview::Part::Ring);
            const bool lit = Play().deleteLight->ActiveSelf();
            ASSERT_EQ((ghost ? 1 : 0) + (ring ? 1 : 0) + (lit ? 1 : 0), 1)
                << "one preview at a time";
            const auto shownAt = ghost ? PositionAt(*ghost) : std::pair<std::size_t, int>{};
            Events().MouseUp(Screen(path.back()));
            Seconds(0.3f);
            EXPECT_FALSE(Preview().Showing());
            EXPECT_FALSE(Play().deleteLight->ActiveSelf());
            if (ring) {
                ASSERT_TRUE(IsOpen<SelectView>());
                ++chosen;
                Settle();
                Click(Find<SelectView>()->panel->Child(0));
                Seconds(0.3f);
            } else if (lit) {
                EXPECT_FALSE(IsOpen<SelectView>());
                EXPECT_EQ(Held().size(), before.size() - 1);
                ++deleted;
            } else {
                EXPECT_FALSE(IsOpen<SelectView>());
                ASSERT_NE(shownAt.second, -1) << "the ghost stands on no position";
                auto after = Held();
                EXPECT_EQ(after.size(), before.size());
                EXPECT_TRUE(Cell(shownAt.first).ContainsItem(shownAt.second))
                    << "shown on cell " << shownAt.first << " position " << shownAt.second;
                (shownAt == home ? homes : landed)++;
            }
            Play().Replay();
            Seconds(0.25f);
        }
    }
    // The drags met every kind of ending.
    EXPECT_GT(landed, 0);
    EXPECT_GT(homes, 0);
    EXPECT_GT(chosen, 0);
    EXPECT_GT(deleted, 0);
}

// Free positions show; taken ones do not; the preview goes with the release.
TEST_F(DropPreviewTest, OutlinesMarkTheFreePositionsOnlyWhileAMatchIsHeld) {
    StartPlaying(R"([{"step": 5, "title": "T", "equations": ["1+1=3"]}])");
    EXPECT_FALSE(Preview().Showing());
    const Vec3 from = At(4, 5);
    Events().MouseDown(Screen(from));
    Frames(1);
    Events().MouseMove(Screen(from + Vec3{0, 60, 0}));
    Frames(1);
    ASSERT_TRUE(Preview().Showing());
    std::size_t outlines = 0;
    for (const DropPreview::Shape& shape : Preview().Shapes()) {
        if (shape.part != DropPreview::Part::Outline) {
            continue;
        }
        ++outlines;
        const auto [cell, code] = PositionAt(shape);
        ASSERT_NE(code, -1);
        EXPECT_FALSE(Cell(cell).ContainsItem(code)) << cell << " " << code;
    }
    // Each cell has eight positions apart from the five crossing in its middle (1-6, 8, 9);
    // of those the 1s hold two, the plus none, the = two and the 3 four, and the held match's
    // own is free while it is held.
    EXPECT_EQ(outlines, 5 * 8 - (2 + 0 + 2 + 2 + 4) + 1);
    Events().MouseUp(Screen(from + Vec3{0, 60, 0}));
    Frames(1);
    EXPECT_FALSE(Preview().Showing());
}

// A match under the pointer lifts a little and drops back when the pointer leaves; a match
// carried off lifted lands at its own size.
TEST_F(DropPreviewTest, MatchesLiftUnderThePointerAndLandAtTheirOwnSize) {
    StartPlaying(R"([{"step": 5, "title": "T", "equations": ["1+1=3"]}])");
    const Engine::Node& position = *Cell(4).PositionOf(5);
    const Engine::Node& match = position.Child(position.ChildCount() - 1);
    const auto scaleOf = [](const Engine::Node& node) { return node.Transform().LocalScale().x; };
    Events().MouseMove(Screen(At(4, 5)));
    Frames(1);
    EXPECT_GT(scaleOf(match), 1.05f);
    Events().MouseMove(Screen(At(4, 5) + Vec3{0, 300, 0}));
    Frames(1);
    EXPECT_EQ(scaleOf(match), 1);

    Drag(At(4, 5), At(4, 1));
    const Engine::Node* carried = Cell(4).DraggingItem();
    ASSERT_NE(carried, nullptr);
    const float standing = Cell(4).Transform().LossyScale().x;
    const float lifted = carried->Transform().LossyScale().x;
    EXPECT_GT(lifted, standing * 1.05f);  // lifted when it was picked up
    Frames(6);                            // half way down
    EXPECT_LT(carried->Transform().LossyScale().x, lifted);
    EXPECT_GT(carried->Transform().LossyScale().x, standing);
    Seconds(0.3f);
    const Engine::Node& target = *Cell(4).PositionOf(1);
    EXPECT_EQ(scaleOf(target.Child(target.ChildCount() - 1)), 1);
}

}  // namespace

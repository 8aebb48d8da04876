/*
 * Drives one match cell with simulated mouse and touch input and checks what it shows, which codes
 * it reports and where the picked-up match stands. Two callbacks write each drag's start and end
 * to a journal, from which the tests read what fired and in what order. Most tests take the same
 * path: SetCode fills the cell, a drag takes a match out, then MoveDragItem flies it or
 * DestroyDragItem removes it. Releasing the pointer does not finish that path: DragCode stays set
 * until DestroyDragItem runs. The last suite repeats one drag for several platforms and buttons.
 */
#include "play/MatchCell.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/runtime/CurrentServices.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Platform.h"
#include "play/ItemDrag.h"
#include "rules/Calculator.h"
#include "rules/MatchDef.h"
#include "support/CellFixture.h"

namespace {

using Engine::PlatformKind;
using Engine::PointerButton;
using Engine::Vec3;
using ::testing::ElementsAre;

// The list is returned by value, so it stays valid for a matcher even when the argument is a
// temporary.
std::vector<std::int32_t> Values(const MatchCode& code) {
    return code.Values();
}

class MatchCellTest : public PlayTest::CellFixture {
protected:
    MatchCellTest() : cell(MakeCell()) {
        // The entry holds DragCode as it is during the callback, so "drag 7" also shows that the
        // code is set before the listener is told.
        cell.onDragItem = [this](MatchCell& c, Engine::RectTransform& rt) {
            journal.push_back("drag " + std::to_string(c.DragCode()));
            dragged = &rt;
        };
        cell.onEndDragItem = [this](MatchCell& c, Engine::RectTransform& rt) {
            journal.push_back("end " + std::to_string(c.DragCode()));
            // Both callbacks must get the same match. `dragged` starts null, so an end without a
            // drag before it fails here too.
            EXPECT_EQ(&rt, dragged);
        };
    }
    Vec3 At(std::int32_t code) const { return cell.GetPosition(code).position; }

    MatchCell& cell;
    std::vector<std::string> journal;
    Engine::RectTransform* dragged = nullptr;
};

TEST_F(MatchCellTest, TheTemplateHasThirteenPositionsInAscendingOrder) {
    std::vector<std::int32_t> codes;
    for (const auto& [code, position] : cell.Codes()) {
        codes.push_back(code);
        EXPECT_FALSE(position->ActiveSelf());
    }
    EXPECT_THAT(codes, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13));
    EXPECT_EQ(cell.DragCode(), -1);
    EXPECT_TRUE(cell.GetCode().Values().empty());
    EXPECT_EQ(cell.ShownCharacter(), '\0');
}

// Every form of every glyph can be shown, and reads back as its character.
TEST_F(MatchCellTest, EveryGlyphFormCanBeFormed) {
    // Pointers into the glyph tables are kept, so NumberValues, GetValue and EqualValue must
    // return references to data that outlives these loops.
    std::vector<std::pair<const MatchValue*, char>> glyphs;
    for (const auto& [digit, value] : MatchDef::NumberValues()) {
        glyphs.emplace_back(&value, static_cast<char>('0' + digit));
    }
    for (const char op : std::string("+-*/")) {
        glyphs.emplace_back(&Calculator::GetValue(op), op);
    }
    glyphs.emplace_back(&MatchDef::EqualValue(), '=');
    int forms = 0;
    for (const auto& [value, character] : glyphs) {
        for (const MatchCode& form : value->codes) {
            // The cell is not emptied between forms: each SetCode has to clear what the previous
            // form left.
            cell.SetCode(form);
            const MatchCode shown = cell.GetCode();
            EXPECT_EQ(Values(shown), Values(form)) << character;
            const MatchCode row[] = {shown};
            EXPECT_EQ(Calculator::CodeToString(row), std::string(1, character));
            EXPECT_EQ(cell.ShownCharacter(), character);
            // Counting shown positions catches a leftover match that a comparison of codes alone
            // could miss, such as a position still visible but no longer in the code.
            std::size_t matches = 0;
            for (const auto& [code, position] : cell.Codes()) {
                matches += position->ActiveSelf() ? 1 : 0;
                EXPECT_EQ(position->ActiveSelf(), cell.ContainsItem(code));
            }
            EXPECT_EQ(matches, form.Values().size());
            ++forms;
        }
    }
    // The total over all glyphs. Adding or removing a form in the tables changes it, and this
    // number has to follow.
    EXPECT_EQ(forms, 19);
}

// The middle bar, the plus's upright, both multiply diagonals and the divide's slash cross at
// the cell's centre; every other position has a spot of its own.
TEST_F(MatchCellTest, OnlyTheCrossingBarsShareASpot) {
    std::set<std::int32_t> sharing;
    for (const auto& [a, pa] : cell.Codes()) {
        for (const auto& [b, pb] : cell.Codes()) {
            // Spots less than one unit apart count as shared. Each pair is visited both ways
            // round, so inserting `a` alone records both codes.
            if (a != b && Vec3::Distance(At(a), At(b)) < 1) {
                sharing.insert(a);
            }
        }
    }
    EXPECT_THAT(sharing, ElementsAre(7, 10, 11, 12, 13));
    // Distinct orientations, so the picker can show each candidate as it would stand.
    std::vector<float> angles;
    for (const std::int32_t code : sharing) {
        angles.push_back(cell.GetPosition(code).localRot.ZDegrees());
    }
    for (std::size_t i = 0; i < angles.size(); ++i) {
        for (std::size_t j = i + 1; j < angles.size(); ++j) {
            EXPECT_GT(std::abs(angles[i] - angles[j]), 10) << i << " " << j;
        }
    }
}

TEST_F(MatchCellTest, DraggingLeavesThePickedMatchOutOfTheCode) {
    cell.SetCode(MatchDef::GetNumberValue(8)->code());
    // Taken before the drag, to prove that the cell hands out this very match and not a copy.
    Engine::Node* match = &cell.PositionOf(7)->Child(0);
    auto& events = Engine::EventSystem::Of(scene);
    const Vec3 grip = At(7) + Vec3{20, 3, 0};  // off-centre: the match keeps this grip
    events.MouseDown(Screen(grip));
    events.MouseMove(Screen(grip + Vec3{0, 30, 0}));
    events.MouseMove(Screen(grip + Vec3{0, 200, 0}));
    Frame();
    // Two pointer moves, one entry: the callback marks the start of a drag, not each move.
    EXPECT_THAT(journal, ElementsAre("drag 7"));
    EXPECT_EQ(cell.DragCode(), 7);
    EXPECT_EQ(cell.DraggingItem(), match);
    EXPECT_EQ(dragged, &match->Transform());
    // An 8 is codes 1 to 7; without the middle bar, 7, the rest reads as 0.
    EXPECT_THAT(Values(cell.GetCode()), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(cell.ShownCharacter(), '0');  // the picked-up match does not count
    EXPECT_THAT(Values(cell.CodeBeforeDrag()), ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_FALSE(cell.ContainsItem(7));
    EXPECT_TRUE(cell.PositionOf(7)->ActiveSelf());  // shown until the drag ends
    // The match travels as far as the pointer did since the press, 200 up. Centred on the pointer
    // it would stand at an offset of 20, 203 instead.
    EXPECT_NEAR(match->Transform().Position().x, At(7).x, 1e-3);
    EXPECT_NEAR(match->Transform().Position().y, At(7).y + 200, 1e-3);

    events.MouseUp(Screen(grip + Vec3{0, 200, 0}));
    Frame();
    EXPECT_THAT(journal, ElementsAre("drag 7", "end 7"));
    EXPECT_FALSE(cell.PositionOf(7)->ActiveSelf());
    EXPECT_EQ(cell.DragCode(), 7);  // dropped, waiting for the play screen

    cell.DestroyDragItem();
    EXPECT_EQ(cell.DragCode(), -1);
    EXPECT_EQ(cell.DraggingItem(), nullptr);
    // The node is only marked for destruction, so the pointer can still be read here; no frame may
    // run before this check.
    EXPECT_TRUE(match->IsDestroyPending());
    EXPECT_THAT(Values(cell.GetCode()), ElementsAre(1, 2, 3, 4, 5, 6));
    // The code from before the drag outlives the match, so a caller can still tell what the cell
    // held.
    EXPECT_THAT(Values(cell.CodeBeforeDrag()), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(MatchCellTest, AMatchPutBackIsANewMatchOnAShownPosition) {
    cell.SetCode(MatchDef::GetNumberValue(1)->code());
    Drag(At(4), At(4) + Vec3{5, 60, 0});
    EXPECT_FALSE(cell.ContainsItem(4));
    EXPECT_FALSE(cell.PositionOf(4)->ActiveSelf());
    Engine::Node* flying = cell.DraggingItem();
    cell.DestroyDragItem();
    cell.AddCode(4);
    EXPECT_TRUE(cell.ContainsItem(4));
    EXPECT_TRUE(cell.PositionOf(4)->ActiveSelf());
    Engine::Node* position = cell.PositionOf(4);
    // The new match is looked for as the last child, because AddCode follows directly on
    // DestroyDragItem with no frame between them.
    EXPECT_NE(&position->Child(position->ChildCount() - 1), flying);
    EXPECT_THAT(Values(cell.GetCode()), ElementsAre(4, 5));
}

TEST_F(MatchCellTest, SetCodeReplacesEveryMatchAndEmptyHidesAll) {
    cell.SetCode(MatchDef::GetNumberValue(8)->code());
    cell.SetCode(MatchCode{});
    for (const auto& [code, position] : cell.Codes()) {
        EXPECT_FALSE(position->ActiveSelf()) << code;
        EXPECT_FALSE(cell.ContainsItem(code));
    }
    // Positions answer where they are, shown or not.
    EXPECT_NEAR(At(3).y - At(6).y, 170, 1e-3);
    EXPECT_NEAR(cell.GetPosition(2).localRot.ZDegrees(), 90, 1e-3);
    // 14 and 0 lie just outside the template's 1 to 13; an unknown code throws and is not ignored.
    EXPECT_THROW(cell.GetPosition(14), std::out_of_range);
    EXPECT_THROW(cell.AddCode(0), std::out_of_range);
}

TEST_F(MatchCellTest, MoveDragItemFliesInAFifthOfASecond) {
    bool arrived = false;
    // Without a picked-up match the call does nothing and drops the callback, so a caller must not
    // wait for it.
    cell.MoveDragItem({0, 0, 0}, {}, [&] { arrived = true; });  // nothing picked up
    Frames(30);
    EXPECT_FALSE(arrived);

    cell.SetCode(MatchCode{3});
    Drag(At(3), At(3) + Vec3{0, -300, 0});
    Engine::Node* flying = cell.DraggingItem();
    ASSERT_NE(flying, nullptr);
    const Vec3 target = At(2);
    cell.MoveDragItem(target, Engine::Quat::FromZ(90), [&] { arrived = true; });
    Frames(6);  // 0.1 s
    EXPECT_FALSE(arrived);
    // 6 + 7 = 13 frames, about 0.217 s: one frame more than the 12 that 0.2 s takes.
    Frames(7);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(Vec3::Distance(flying->Transform().Position(), target), 0, 1e-3);
    EXPECT_NEAR(flying->Transform().LocalRotation().ZDegrees(), 90, 1e-2);
}

TEST_F(MatchCellTest, CompleteMoveDragItemLandsAtOnce) {
    cell.SetCode(MatchCode{3});
    Drag(At(3), At(3) + Vec3{0, -300, 0});
    Engine::Node* flying = cell.DraggingItem();
    int arrived = 0;
    cell.MoveDragItem(At(4), Engine::Quat::FromZ(90), [&] { ++arrived; });
    Frames(2);
    // Ends the flight inside the call: the callback has run and the match is at its target before
    // another frame passes.
    cell.CompleteMoveDragItem();
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(Vec3::Distance(flying->Transform().Position(), At(4)), 0, 1e-3);
    EXPECT_NEAR(flying->Transform().LocalRotation().ZDegrees(), 90, 1e-2);
    // With the flight over, neither a second call nor further frames may run the callback again.
    cell.CompleteMoveDragItem();
    Frames(30);
    EXPECT_EQ(arrived, 1);
}

TEST_F(MatchCellTest, DestroyDragItemStopsTheFlightWithoutLanding) {
    cell.SetCode(MatchCode{3});
    Drag(At(3), At(3) + Vec3{0, -300, 0});
    bool arrived = false;
    cell.MoveDragItem(At(6), {}, [&] { arrived = true; });
    // Three frames are 0.05 s, so the match is destroyed in mid-flight.
    Frames(3);
    cell.DestroyDragItem();
    Frames(30);
    EXPECT_FALSE(arrived);
    // No tween may remain, since it would go on moving a destroyed node.
    EXPECT_EQ(Engine::Tweens::ActiveCount(scene), 0u);
}

// `button` is used only when `touch` is false; `drags` is the expected outcome.
struct PlatformCase {
    PlatformKind platform;
    PointerButton button;
    bool touch;
    bool drags;
};

// Inherits the cell and journal; the TEST_F tests of the base are not repeated per platform.
class MatchCellPlatformTest : public MatchCellTest,
                              public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(MatchCellPlatformTest, OnlyThePrimaryButtonDragsOnDesktops) {
    const PlatformCase& c = GetParam();
    Engine::CurrentServices platform;
    // Installed before any input is sent, and alive until the test ends, so the whole drag runs
    // under this platform.
    platform.Install<Engine::Platform>(c.platform);
    cell.SetCode(MatchCode{3});
    Engine::Node* match = &cell.PositionOf(3)->Child(0);
    const Vec3 from = At(3);
    const Vec3 to = from + Vec3{0, -300, 0};
    if (c.touch) {
        auto& events = Engine::EventSystem::Of(scene);
        events.TouchDown(0, Screen(from));
        Frame();
        events.TouchMove(0, Screen(from + Vec3{0, -150, 0}));
        Frame();
        // The last move and the release come in the same frame, and the match must still end at
        // `to`.
        events.TouchMove(0, Screen(to));
        events.TouchUp(0, Screen(to));
        Frame();
    } else {
        Drag(from, to, c.button);
    }
    if (c.drags) {
        EXPECT_THAT(journal, ElementsAre("drag 3", "end 3"));
        EXPECT_NEAR(match->Transform().Position().y, to.y, 1e-3);
    } else {
        // A refused button leaves no trace: no callback, no drag code, and the match still in its
        // place and in the code.
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(cell.DragCode(), -1);
        EXPECT_NEAR(match->Transform().Position().y, from.y, 1e-3);
        EXPECT_TRUE(cell.ContainsItem(3));
    }
}

// The right button is refused on Windows but drags on Linux, so the button filter does not cover
// every desktop.
INSTANTIATE_TEST_SUITE_P(
    Platforms, MatchCellPlatformTest,
    ::testing::Values(PlatformCase{PlatformKind::Windows, PointerButton::Left, false, true},
                      PlatformCase{PlatformKind::Windows, PointerButton::Right, false, false},
                      PlatformCase{PlatformKind::MacOS, PointerButton::Middle, false, false},
                      PlatformCase{PlatformKind::Linux, PointerButton::Right, false, true},
                      PlatformCase{PlatformKind::Android, PointerButton::Left, true, true}));

}  // namespace

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/resources/Fwd.h"
#include "engine/resources/TemplateSettings.h"
#include "engine/ui/Fwd.h"
#include "play/DropPlan.h"
#include "play/Fwd.h"
#include "rules/Question.h"
#include "views/View.h"

class BoardCues;
class DropPreview;

// The play screen. It shows the current equation as a row of match cells, charges a step for
// every drop, deletes a match dropped on the delete area, lands every other one on the
// nearest match position (asking with the picker when several are as near), checks the
// equation once the move has settled, and moves on: success, game over, the next equation or
// level, or the end of the game. It tells the top bar what it shows through LevelIntroMsg and
// LevelStepMsg and rebuilds the equation on ReplayMsg.
class GameView final : public Toolkit::UI::View<> {
public:
    ~GameView() override;

    // --- set on the template ---------------------------------------------------------------
    // The level list (a JSON array of levels).
    std::optional<Engine::TextAsset> textAsset;
    // Parent of the row of cells; its scale is animated when an equation is shown.
    Engine::Node* cells = nullptr;
    // Every cell is made from it.
    std::shared_ptr<const Engine::Template> matchCell;
    // A picked-up match is moved under it for the drag, above the cells.
    Engine::Node* dragArea = nullptr;
    // A match dropped so that it overlaps this rectangle is deleted.
    Engine::RectTransform* deleteArea = nullptr;
    // Shown from a drop until the move has settled, so that no new drag starts meanwhile.
    Engine::Node* block = nullptr;
    // Says on the board why there is nothing to play when the level list cannot be used;
    // hidden otherwise.
    Engine::Text* message = nullptr;
    // Draws, while a match is held, where it would land (optional).
    DropPreview* preview = nullptr;
    // Shown while letting go would delete the held match (optional).
    Engine::Node* deleteLight = nullptr;
    // The board's flash for a wrong move and celebration for a right one (optional).
    BoardCues* cues = nullptr;

    // --- state ------------------------------------------------------------------------------
    Question question;
    // The cells of the current equation, in character order.
    std::vector<MatchCell*> matchCells;
    // The starting indices come from the template.
    int levelIndex = 0;
    int equationIndex = 0;
    // Steps left for the current equation; never below 0.
    int remainStep = 0;

    // --- operations -------------------------------------------------------------------------
    // Rebuilds the current equation with its full budget (ReplayMsg).
    void Replay();
    // Shows one move towards a solution with the view's MatchHint, if it has one (HintMsg).
    void ShowHint();
    // Shows the equation at (levelIndex, equationIndex), or announces the end of the game.
    void NextQuestion();
    void AddNextQuestionIndex();
    bool IsAnsweredAllQuestion() const;
    // Removes the row; a move still settling and an open picker are cancelled with it.
    void ClearQuestion();
    // A new row grows out of nothing; the first one of the run is there at once.
    void ShowQuestionAnim();
    // The cells' drag callbacks.
    void OnDragItem(MatchCell& cell, Engine::RectTransform& rt);
    void OnEndDragItem(MatchCell& cell, Engine::RectTransform& rt);
    void ReduceStep();
    bool IsStepOver() const;
    void ActiveDragBlock(bool active);
    // Reads the row, judges it, and opens the success or game-over screen when due.
    void CheckEquation();
    void GoNextQuestion();
    // Opens the level list (LevelListMsg), unless a match is in hand or settling or a dialog
    // other than the end view is open.
    void OpenLevelList();
    // Starts level `index` at its first equation with a full budget, as the flow arrives at a
    // level; after the last level it closes the end view first. Not a level: nothing.
    void ChooseLevel(std::size_t index);

    // What letting go of `rt`, the match held from `cell`, would do now. The drop follows it,
    // and so does the preview.
    DropPlan PlanDrop(MatchCell& cell, const Engine::RectTransform& rt) const;
    // Where a match sent to `moveToCode` of `moveTo` ends up: there, or back on its own
    // position in `cell` when a match already stands there.
    static std::pair<MatchCell*, std::int32_t> Landing(MatchCell& cell, MatchCell& moveTo,
                                                       std::int32_t moveToCode);

    // Drop placement. The nearest match position to the dropped match over the whole row
    // (no distance limit): `moveTo` is its cell, `moveToCodes` its code, preceded by the codes
    // of that cell's positions as near as it (never empty for a non-empty row).
    void FindNearestItem(const Engine::RectTransform& rt, MatchCell*& moveTo,
                         std::vector<std::int32_t>& moveToCodes) const;
    // Lets the player choose among positions of `moveTo` with the picker.
    void SelectMatch(MatchCell& cell, std::vector<std::int32_t> moveToCodes, MatchCell& moveTo);
    // Flies the picked-up match of `cell` to a position of `moveTo` (back home when that one is
    // taken) and settles the move when it lands.
    void MatchMoveTo(MatchCell& cell, MatchCell& moveTo, std::int32_t moveToCode);

    // Bumped whenever the row is rebuilt: actions of an earlier row see it and do nothing.
    std::uint64_t RowSerial() const { return rowSerial; }

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    Engine::Routine WaitStart();
    void OpenSuccess();
    // Keeps the preview up to date at the end of every frame while a match is held.
    Engine::Routine FollowHeldMatch();
    void ShowPreview(const DropPlan* plan);
    void ShowProblem(const std::string& problem);
    std::string RowText() const;
    bool IsCurrent(const Engine::Ref<MatchCell>& cell, std::uint64_t serial) const;

    std::uint64_t rowSerial = 0;
    // The match being held, and its cell; empty once it is let go.
    Engine::Ref<MatchCell> heldCell;
    Engine::Ref<Engine::RectTransform> heldMatch;
    Engine::RoutineHandle following;
    // What the top bar was last told a release would leave (-1: nothing held).
    int heldStepShown = -1;
    // The level list was read and checked; until then there is nothing to show or replay.
    bool playable = false;
    // A row has been shown: every later one grows into its place.
    bool rowShown = false;
};

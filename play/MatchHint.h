#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "play/Fwd.h"
#include "play/HintMove.h"
#include "solver/Solver.h"

// The hint: a ghost match gliding, a few times over, from a match of the row to where one move
// of a shortest solution takes it (a free position, or the delete area). It moves nothing and
// costs no step, and it goes away as soon as the player picks up a match, a dialog opens or
// the row changes. The search runs a share a frame (HintSearch), so a long row never holds a
// frame up; its answer is kept for the row as it stands, so pressing again does not search
// again.
class MatchHint final : public Engine::Behaviour {
public:
    // The ghost glides in it, above the cells (the play screen's drag layer).
    Engine::Node* ghostLayer = nullptr;
    // A hint to delete a match glides to its centre.
    Engine::RectTransform* deleteTarget = nullptr;
    // Shown for a moment instead when no move within the steps left makes the row right.
    Engine::Node* notice = nullptr;
    // Shown for a moment instead when the row is too large to search within the hint's budget.
    Engine::Node* tooLargeNotice = nullptr;
    float noticeSeconds = 2.5f;
    // How faint the ghost is, and how often it glides before it goes.
    float ghostOpacity = 0.55f;
    int glides = 3;

    // Starts the search for a move for the row as `play` shows it, and shows the ghost (or a
    // notice) once it has the answer, at once when the first frame's share finds it; nothing
    // while the hint would be hidden anyway.
    void Show(GameView& play);
    void Hide();
    bool IsShowing() const { return ghost.Get() != nullptr; }
    bool IsNoticeShowing() const;
    bool IsTooLargeNoticeShowing() const;
    bool IsSearching() const { return searching != nullptr; }
    // The search steps the last frame's share took.
    std::uint64_t LastShareSteps() const { return lastShareSteps; }
    // The move shown, while the ghost is up.
    const std::optional<MatchMove>& ShownMove() const { return move; }
    Engine::Node* Ghost() const { return ghost.Get(); }

    // Whether a hint may be up now: no match held or settling, no dialog open.
    static bool MayShow(const GameView& play);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // What a search found for one row and step count.
    struct Answer {
        std::vector<CellMask> row;
        int steps = 0;
        HintSearch::Outcome outcome = HintSearch::Outcome::NoMove;
        std::optional<MatchMove> move;
    };

    void SearchOn(GameView& play);
    void Present(GameView& play, const Answer& found);
    void ShowGhost(GameView& play, const MatchMove& found);
    Engine::Routine ShowNotice(Engine::Node* which);
    Engine::Routine Glide(Engine::Vec3 from, Engine::Quat fromRot, Engine::Vec3 to,
                          Engine::Quat toRot);

    Engine::Ref<GameView> shownOn;
    std::uint64_t rowSerial = 0;
    std::optional<MatchMove> move;
    Engine::Ref<Engine::Node> ghost;
    Engine::RoutineHandle gliding;
    Engine::RoutineHandle noticing;
    std::unique_ptr<HintSearch> searching;
    Answer searched;  // the row and steps being searched, then the answer
    std::optional<Answer> answer;
    std::uint64_t lastShareSteps = 0;
};

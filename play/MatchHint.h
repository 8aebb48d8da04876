#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "play/Fwd.h"
#include "solver/Solver.h"

// The hint: a ghost match gliding, a few times over, from a match of the row to where one move
// of a shortest solution takes it (a free position, or the delete area). It moves nothing and
// costs no step, and it goes away as soon as the player picks up a match, a dialog opens or
// the row changes.
class MatchHint final : public Engine::Behaviour {
public:
    // The ghost glides in it, above the cells (the play screen's drag layer).
    Engine::Node* ghostLayer = nullptr;
    // A hint to delete a match glides to its centre.
    Engine::RectTransform* deleteTarget = nullptr;
    // Shown for a moment instead when no move within the steps left makes the row right.
    Engine::Node* notice = nullptr;
    float noticeSeconds = 2.5f;
    // How faint the ghost is, and how often it glides before it goes.
    float ghostOpacity = 0.55f;
    int glides = 3;

    // Finds a move for the row as `play` shows it and starts the ghost; nothing when there is
    // no move within the steps left, or while the hint would be hidden anyway.
    void Show(GameView& play);
    void Hide();
    bool IsShowing() const { return ghost.Get() != nullptr; }
    bool IsNoticeShowing() const;
    // The move shown, while the ghost is up.
    const std::optional<MatchMove>& ShownMove() const { return move; }
    Engine::Node* Ghost() const { return ghost.Get(); }

    // Whether a hint may be up now: no match held or settling, no dialog open.
    static bool MayShow(const GameView& play);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowNotice();
    Engine::Routine Glide(Engine::Vec3 from, Engine::Quat fromRot, Engine::Vec3 to,
                          Engine::Quat toRot);

    Engine::Ref<GameView> shownOn;
    std::uint64_t rowSerial = 0;
    std::optional<MatchMove> move;
    Engine::Ref<Engine::Node> ghost;
    Engine::RoutineHandle gliding;
    Engine::RoutineHandle noticing;
    Solver solver{MoveRules::Game};
};

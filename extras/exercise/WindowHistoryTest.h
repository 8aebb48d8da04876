#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "extras/exercise/Exercise.h"

// Drives the window history with the three sample windows, waiting a second after every step
// but the last. Before its first frame it runs one of its routines to its end: DestroyTest
// unless the template's "routine" setting names BackAllTest or BackExistOneTest.
class WindowHistoryTest final : public Exercise {
public:
    enum class Sequence : std::uint8_t { DestroyTest, BackAllTest, BackExistOneTest };
    Sequence routine = Sequence::DestroyTest;

protected:
    void Start() override;

private:
    Engine::Routine Run();
    // Open A, B, C; Back(None) three times.
    static Engine::Routine BackAllTest();
    // Open A, B, C; Back(None) twice; Back(KeepOne).
    static Engine::Routine BackExistOneTest();
    // Open A; open B; close B with destroy and open C in one step; Back(None); Back(KeepOne)
    // twice.
    static Engine::Routine DestroyTest();
};

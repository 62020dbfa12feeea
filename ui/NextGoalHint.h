// The line under the top bar that tells a new player what to do next once the guided
// tutorial is over, until the first boss falls: merge two equal items when a board holds a pair,
// else buy an item when the gold pays for one and a cell is free, else win gold in fights and beat
// the boss. So the goal shown is always one the player can reach now, or says how to get there.
// It looks at the saved boards twice a second and writes its goal into the headless summary.
#pragma once

#include "core/SummarySource.h"

#include "platform/Component.h"

#include <string>

namespace forgebound {

class mergeGameController;

class NextGoalHint : public fb::ComponentOf<NextGoalHint>, public SummarySource {
public:
    static constexpr const char* kTypeName = "NextGoalHint";

    float checkSeconds = 0.5f; // how often the goal is looked at again

    NextGoalHint() { setUpdates(true); }
    void fields(fb::Fields& f) override { f("checkSeconds", checkSeconds); }
    void update() override;

    // "merge", "buy", "boss", or "none" (the tutorial runs, or the first boss has fallen).
    static std::string goalOf(mergeGameController& game);

    // "nextGoal": the goal shown now.
    void writeSummary(fb::Json& game) const override;

private:
    float sinceCheck_ = 1e9f;
    std::string shown_; // the goal on screen; "" before the first check
};

} // namespace forgebound

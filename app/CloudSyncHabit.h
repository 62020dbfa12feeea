// The cloud steps of a person who plays one game on two devices: when a session starts on one
// device they download the game the other device uploaded (options, Load, OK), and before they
// put the device down they upload it (options, Save, OK, the finished notice). The cloud choice
// window, when it asks, is the cloud choice habit's to answer. The two-device runner asks for each
// step (request); the rest of the time this habit does nothing.
#pragma once

#include "app/AutoHabit.h"

#include "platform/Handles.h"

#include <optional>
#include <string>

namespace forgebound {

class CloudSyncHabit : public AutoHabit {
public:
    enum class Step { Download, Upload };
    static constexpr double kGiveUpWaiting = 30; // seconds without an answer before it gives up

    // Asks for the step now; it waits for windows that must be answered first.
    void request(Step step);
    // A requested step is under way.
    bool busy() const { return step_.has_value(); }
    // How the last step ended: "" before any; "downloaded" (the cloud game replaced this one),
    // "keptLocal", "noCopy" (the cloud holds no game to load), "uploaded", "keptCloud", "failed"
    // or "gaveUp" (no answer came).
    const std::string& outcome() const { return outcome_; }

    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;

private:
    bool finish(AutoPlayer& player, fb::Engine& engine, mergeUIController& ui, const std::string& outcome);

    std::optional<Step> step_;
    bool confirmed_ = false;
    double confirmedAt_ = 0;
    fb::ObjectRef gameAtConfirm_; // the game controller's object when the step was confirmed
    std::string outcome_;
};

} // namespace forgebound

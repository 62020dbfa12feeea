// The hero's five boost skills: 0 double attack and faster running, 1 the rocket strike, 2 doubled
// critical chance, 3 gold on every hit, 4 the automatic merge. A skill runs for its duration, then
// cools down for its interval; both count down in 0.1 s steps of repeating calls
// ("skillDurationCounter" + i, "skillIntervalCounter" + i) and are written into the save data at
// every step, so a running skill resumes with its time left after a restart and a cool-down goes
// on counting while the game is closed.
//
// It lives on the object of the game controller's heroSkill reference. The battle reads the
// running skills through BoostEffects, the hero menu's purchase buys levels through
// BoostSkillLevels, and the automatic merge's passes run on the board's AutoMergePass found on
// the same object. The skill buttons draw themselves from the state queries below.
#pragma once

#include "core/BoostEffects.h"
#include "core/BoostSkillLevels.h"
#include "core/GameEvents.h"
#include "core/GameStartListener.h"
#include "core/Money.h"
#include "core/SkillStarts.h"
#include "core/SummarySource.h"
#include "core/VideoRewardReceiver.h"

#include "platform/Component.h"
#include "platform/Handles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace forgebound {

class mergeGameController;

class rudarOduvSkillController : public fb::ComponentOf<rudarOduvSkillController>,
                                 public BoostEffects,
                                 public BoostSkillLevels,
                                 public GameStartListener,
                                 public SkillStarts,
                                 public SummarySource,
                                 public VideoRewardReceiver {
public:
    static constexpr const char* kTypeName = "rudarOduvSkillController";
    static constexpr int kSkillCount = 5;
    static constexpr int kAutoMerge = 4;
    static constexpr float kStep = 0.1f; // seconds per counter step
    static constexpr float kMergePassSeconds = 0.5f;

    // One skill's timing and strength (scene values, and the values derived from them).
    struct heroBoostSkillConfig {
        float baseDuration = 0;                 // running time in seconds
        float updatedDuration = 0;              // running time of the next start
        float currDuration = 0;                 // seconds left while running
        float baseInterval = 0;                 // cool-down in seconds at level 0
        float updatedInterval = 0;              // cool-down after the next run
        float currInterval = 0;                 // seconds of cool-down left
        float baseValue = 1;                    // strength: a factor for skills 0 to 2
        int32_t maxSkillLevel = 0;              // highest level that can be bought
        float reduceCoolDownTimeForUpgrade = 0; // cool-down seconds one level removes

        void fields(fb::Fields& f);
    };

    // Which skills run now; a flag is set exactly while its skill runs.
    struct heroBoostSkillState {
        bool doubleAtkHighMoveSpeed = false;
        bool oneStrikeHit = false;
        bool doubleCriticalHitRate = false;
        bool hitGetMoney = false;
        bool autoMerge = false;

        void fields(fb::Fields& f);
    };

    // Effect objects shown while skills 0, 2 and 3 run; the rockets of skill 1.
    fb::ObjectRef heroSkillEffect1, heroSkillEffect3, heroSkillEffect4;
    std::vector<fb::ObjectRef> heroSkillEffectRockets2;
    heroBoostSkillState heroBoostStates;
    std::vector<heroBoostSkillConfig> heroBoostSkillParameter; // indexed by skill, five entries

    rudarOduvSkillController();
    void fields(fb::Fields& f) override;

    // Derives the cool-downs from the levels and the SKILL_INTERVAL_REDUCE ability, and the
    // durations from the base values.
    void initSkillData();
    // Derives the durations again with the two ammunition duration bonuses.
    void updateSkillDurationStateByAmunitionItem();
    // The battle buttons of skills 0 to 3; false when the skill is locked and did not start.
    bool clickSkillBtn(int32_t index);
    // Starts skill 0 or 2 as a surprise reward for `seconds` instead of its duration.
    void clickSurpriseSkillBtn(int32_t index, float seconds) override;
    // Resumes a skill that was running when the game was saved, with its stored time left.
    void clickRestartGameSkillBtn(int32_t index);
    // Resumes a cool-down after a restart, less the time the game was closed.
    void skillRestartGameContinueInterval(int32_t index);
    // The app was in the background for `seconds`: the cool-downs passed that time, as they pass
    // the time a closed game was away.
    void passCoolDowns(double seconds);
    // Starts the automatic merge (paid by gems or a video): one pass now, then every 0.5 s.
    void clickAutoMerge() override;
    // The automatic-merge window's gem button: starts the automatic merge for `gems` gems when it
    // is neither running nor cooling down.
    Purchase buyAutoMerge(int32_t gems);
    void startAutoMerge() { detectMergeItems(); }
    // One pass of the automatic merge; schedules the next while the skill runs.
    void detectMergeItems();

    // --- state, for the buttons, the summary and the tests ---
    bool isRunning(int32_t index) const;
    bool isCooling(int32_t index) const;
    // Seconds left of the run, and of the cool-down.
    float durationLeft(int32_t index) const;
    float intervalLeft(int32_t index) const;
    // The cool-down of skill index 0 to 3 at its level, with the ability's reduction now.
    float derivedInterval(int32_t index) const;
    // Skills 0 to 3 open at a hero level; the automatic merge is always open.
    bool isLocked(int32_t index) const;

    // BoostEffects
    float boost(int k) const override;
    float boostBaseValue(int k) const override;
    bool hitGetMoney() const override { return heroBoostStates.hitGetMoney; }
    // BoostSkillLevels
    int32_t maxSkillLevel(int32_t index) const override;
    void skillLevelRaised(int32_t index) override;
    // GameStartListener: the derived values, then the skills that were running or cooling.
    void prepareGame(bool newGame) override;
    // VideoRewardReceiver: a video of the automatic merge watched to the end starts it.
    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override;
    // SummarySource: "skills" and "autoMerges".
    void writeSummary(fb::Json& game) const override;

private:
    enum class Start { Button, Surprise, Resume };
    // The shared steps of the three ways a skill starts.
    void startSkill(int32_t index, Start how, float surpriseSeconds = 0);
    // Sets a skill's flag and shows or hides its effect objects.
    void setSkillShown(int32_t index, bool on);
    // The running skill ends: flag off, effects off, the cool-down starts from `interval`.
    void endRun(int32_t index, float interval);
    void durationStep(int32_t index);
    void intervalStep(int32_t index);
    // The saved slots of a skill's time left (skill 4 keeps its values on the game controller).
    float& storedDuration(int32_t index);
    float& storedInterval(int32_t index);
    void setHeroRunSpeed(float speed);
    void clearSurpriseFlag(int32_t index);
    mergeGameController* game() const;
    heroBoostSkillConfig* config(int32_t index);
    const heroBoostSkillConfig* config(int32_t index) const;

    // One named method per skill for the repeating calls and the scene's buttons.
    template <int I> void durationCounter() { durationStep(I); }
    template <int I> void intervalCounter() { intervalStep(I); }
    template <int I> void continueInterval() { skillRestartGameContinueInterval(I); }
    template <int I> void skillButton() { clickSkillBtn(I); }
    template <int I> void registerSkill();

    std::array<bool, kSkillCount> surpriseRun_{}; // the run was a surprise's
    Subscriptions resumed_;                       // the app's return from the background
};

} // namespace forgebound

/*
 * Runs five timed skills, each passing from a run into a cool-down, both counted down in short
 * steps by repeating calls that are scheduled by name. The starting methods all lead to
 * startSkill, and a run that counts out leads to endRun. Both, like the counters, write each new
 * time to the skill's own config and to its slot in the save data, so that a later game can go on
 * from there. The constructor registers the callable names, and prepareGame derives the durations
 * and cool-downs before it resumes what the slots hold.
 */
#include "powerups/rudarOduvSkillController.h"

#include "core/AbilityEffects.h"
#include "core/AutoMergePass.h"
#include "core/BattleStage.h"
#include "core/GameView.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/Animator.h"
#include "platform/CharacterRig.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace forgebound {
namespace {

// The counters' names, by skill.
std::string durationCounterName(int32_t index) { return "skillDurationCounter" + std::to_string(index); }
// Registering, scheduling and cancelling a counter all go by this text, so they must build it
// here; skill 2 gives "skillIntervalCounter2".
std::string intervalCounterName(int32_t index) { return "skillIntervalCounter" + std::to_string(index); }

// One 0.1 s step down, never below 0. Rounded to a tenth so that a run of 0.1 s steps lands on 0
// exactly instead of leaving a float crumb that would cost one more step.
float stepDown(float left) {
    // An uneven 7.26 falls onto the grid in its first step: 7.16 * 10 = 71.6 rounds to 72, giving
    // 7.2. A rest of 0.04 rounds to -0.1, which the max below turns into 0.
    float next = std::round((left - rudarOduvSkillController::kStep) * 10.f) / 10.f;
    return std::max(0.f, next);
}

} // namespace

// initSkillData derives the updated pair again from the base pair and the save data, so what is
// read for it here does not last.
void rudarOduvSkillController::heroBoostSkillConfig::fields(fb::Fields& f) {
    f("baseDuration", baseDuration)("updatedDuration", updatedDuration)("currDuration", currDuration);
    f("baseInterval", baseInterval)("updatedInterval", updatedInterval)("currInterval", currInterval);
    f("baseValue", baseValue)("maxSkillLevel", maxSkillLevel)("reduceCoolDownTimeForUpgrade",
                                                              reduceCoolDownTimeForUpgrade);
}

void rudarOduvSkillController::heroBoostSkillState::fields(fb::Fields& f) {
    // One flag per skill, in index order from 0 to kAutoMerge; setSkillShown switches them.
    f("doubleAtkHighMoveSpeed", doubleAtkHighMoveSpeed)("oneStrikeHit", oneStrikeHit)(
        "doubleCriticalHitRate", doubleCriticalHitRate)("hitGetMoney", hitGetMoney)("autoMerge", autoMerge);
}

// A scheduled call is given a name and no argument, so each skill gets callbacks of its own with
// the index built in as the template argument.
template <int I> void rudarOduvSkillController::registerSkill() {
    method(durationCounterName(I), &rudarOduvSkillController::durationCounter<I>);
    method(intervalCounterName(I), &rudarOduvSkillController::intervalCounter<I>);
    method("skillRestartGameContinueInterval" + std::to_string(I), &rudarOduvSkillController::continueInterval<I>);
    // The automatic merge has no numbered button: its start is registered as clickAutoMerge, and
    // skillButton is not instantiated for it.
    if constexpr (I < kAutoMerge)
        method("clickSkillBtn" + std::to_string(I), &rudarOduvSkillController::skillButton<I>);
}

rudarOduvSkillController::rudarOduvSkillController() {
    registerSkill<0>();
    registerSkill<1>();
    registerSkill<2>();
    registerSkill<3>();
    registerSkill<4>();
    method("clickAutoMerge", &rudarOduvSkillController::clickAutoMerge);
    method("startAutoMerge", &rudarOduvSkillController::startAutoMerge);
    // This text must match the one startSkill, endRun and detectMergeItems itself use to schedule
    // and cancel the merge pass.
    method("detectMergeItems", &rudarOduvSkillController::detectMergeItems);
    method("initSkillData", &rudarOduvSkillController::initSkillData);
}

void rudarOduvSkillController::fields(fb::Fields& f) {
    f("heroSkillEffect1", heroSkillEffect1)("heroSkillEffect3", heroSkillEffect3)("heroSkillEffect4", heroSkillEffect4);
    f("heroSkillEffectRockets2", heroSkillEffectRockets2)("heroBoostStates", heroBoostStates);
    f("heroBoostSkillParameter", heroBoostSkillParameter);
    // The checks below judge values that were just read, so writing skips them.
    if (!f.reading()) return;
    // Every counter, button and saved slot is indexed by skill, so the table must be complete.
    if (heroBoostSkillParameter.size() != kSkillCount)
        f.addError(f.path() + ".heroBoostSkillParameter",
                   "needs exactly 5 skills, has " + std::to_string(heroBoostSkillParameter.size()));
    for (size_t i = 0; i < heroBoostSkillParameter.size(); ++i) {
        const heroBoostSkillConfig& c = heroBoostSkillParameter[i];
        std::string at = f.path() + ".heroBoostSkillParameter[" + std::to_string(i) + "]";
        // A run of 0 seconds would never end: durationStep returns on a duration of 0 before it
        // reaches endRun, so the skill's flag would stay on. The negated comparison also reports
        // NaN, which a plain <= 0 would let through.
        if (!(c.baseDuration > 0)) f.addError(at + ".baseDuration", "a skill must run for more than 0 seconds");
        // Zero is allowed: endRun then starts no counter and the skill is ready again at once.
        if (!(c.baseInterval >= 0)) f.addError(at + ".baseInterval", "a cool-down cannot be negative");
        if (c.maxSkillLevel < 0) f.addError(at + ".maxSkillLevel", "a top level cannot be negative");
    }
}

// Looked up anew on each call; the result can be null, so callers test it together with
// hasSaveData before they touch saved values.
mergeGameController* rudarOduvSkillController::game() const { return engine().singleton<mergeGameController>(); }

// Returns null for an index outside the table. startSkill and endRun use the result unchecked, so
// their callers have to test it first.
rudarOduvSkillController::heroBoostSkillConfig* rudarOduvSkillController::config(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= heroBoostSkillParameter.size()) return nullptr;
    return &heroBoostSkillParameter[static_cast<size_t>(index)];
}
const rudarOduvSkillController::heroBoostSkillConfig* rudarOduvSkillController::config(int32_t index) const {
    // The cast only shares the bounds check; nothing is written, and the result goes back as
    // const.
    return const_cast<rudarOduvSkillController*>(this)->config(index);
}

// ---------------------------------------------------------------- derived values

float rudarOduvSkillController::derivedInterval(int32_t index) const {
    // The seconds for the level come off first, then the ability takes its share of the rest. With
    // a base of 60 s, 2 s per level, level 5 and an effect of 0.2, the result is 0.8 * (60 - 10) =
    // 40 s.
    const heroBoostSkillConfig* c = config(index);
    mergeGameController* g = game();
    if (!c || !g || !g->hasSaveData()) return c ? c->baseInterval : 0;
    float f = 1;
    const AbilityEffects* abilities = g->component<AbilityEffects>(g->abilityController);
    // The factor needs its own floor: a negative factor times a negative rest would be a positive
    // cool-down that the last max could not catch.
    if (abilities && abilities->unlocked(ABILITY_TYPE::SKILL_INTERVAL_REDUCE))
        f = std::max(0.f, 1 - abilities->effect(ABILITY_TYPE::SKILL_INTERVAL_REDUCE));
    // Levels exist for the hero skills only, so the callers keep kAutoMerge out.
    const int32_t level = g->heroValues().heroSkillLvl[static_cast<size_t>(index)];
    // Levels past the point where nothing is left to remove leave no cool-down, never a negative one.
    return std::max(0.f, f * (c->baseInterval - c->reduceCoolDownTimeForUpgrade * static_cast<float>(level)));
}

// Changes only the updated values. A run or cool-down already under way keeps its time, and the
// new values count from the next start or end.
void rudarOduvSkillController::initSkillData() {
    for (int32_t i = 0; i < static_cast<int32_t>(heroBoostSkillParameter.size()); ++i) {
        heroBoostSkillConfig& c = heroBoostSkillParameter[static_cast<size_t>(i)];
        c.updatedInterval = i < kAutoMerge ? derivedInterval(i) : c.baseInterval;
    }
    // The duration bonuses are permanent, so they hold from the start of a game on as well, not
    // only after the next box that raises them.
    updateSkillDurationStateByAmunitionItem();
}

void rudarOduvSkillController::updateSkillDurationStateByAmunitionItem() {
    // Starting from the base each time keeps a repeated call from adding the same bonus twice.
    // Without save data the durations stay at the base.
    for (heroBoostSkillConfig& c : heroBoostSkillParameter) c.updatedDuration = c.baseDuration;
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || heroBoostSkillParameter.size() < 3) return;
    const gameSaveData::shopAmmunition& bonus = g->ammunitionBonuses();
    // Only skills 0 and 2 have a duration bonus; the size check above covers both indices.
    heroBoostSkillParameter[0].updatedDuration += bonus.violentDurationAdd.value;
    heroBoostSkillParameter[2].updatedDuration += bonus.furyDurationAdd.value;
}

int32_t rudarOduvSkillController::maxSkillLevel(int32_t index) const {
    // The automatic merge cannot be levelled, so it gets 0 just like an index outside the table.
    const heroBoostSkillConfig* c = index < kAutoMerge ? config(index) : nullptr;
    return c ? c->maxSkillLevel : 0;
}

void rudarOduvSkillController::skillLevelRaised(int32_t index) {
    // A cool-down already counting is not shortened; the new length applies when the next run
    // ends.
    if (heroBoostSkillConfig* c = index < kAutoMerge ? config(index) : nullptr)
        c->updatedInterval = derivedInterval(index);
}

// ---------------------------------------------------------------- state

bool rudarOduvSkillController::isRunning(int32_t index) const {
    const heroBoostSkillConfig* c = config(index);
    return c && c->currDuration > 0;
}
bool rudarOduvSkillController::isCooling(int32_t index) const {
    const heroBoostSkillConfig* c = config(index);
    // A running skill does not count as cooling, whatever currInterval holds, so isRunning and
    // isCooling are never both true. intervalLeft follows the same rule.
    return c && !isRunning(index) && c->currInterval > 0;
}
float rudarOduvSkillController::durationLeft(int32_t index) const {
    const heroBoostSkillConfig* c = config(index);
    return c ? c->currDuration : 0;
}
float rudarOduvSkillController::intervalLeft(int32_t index) const {
    const heroBoostSkillConfig* c = config(index);
    return c && !isRunning(index) ? c->currInterval : 0;
}
bool rudarOduvSkillController::isLocked(int32_t index) const {
    mergeGameController* g = game();
    // This test comes first because the automatic merge is never locked, not even without save
    // data.
    if (index >= kAutoMerge) return false;
    if (!g || !g->hasSaveData() || index < 0) return true;
    // The sum level is compared with the skill's threshold, and reaching it exactly is enough:
    // with a threshold of 10, level 9 is locked and level 10 is not.
    return g->heroValues().heroAllAbilityBonusLvl < g->data().rudarOduvUnlockSkillLevel[static_cast<size_t>(index)];
}

float rudarOduvSkillController::boost(int k) const {
    const heroBoostSkillConfig* c = config(k);
    if (!c) return 1;
    // The flags decide here, not the time left. Skills 1 and 3 and the automatic merge give 1 even
    // while they run.
    if (k == 0 && heroBoostStates.doubleAtkHighMoveSpeed) return c->baseValue;
    if (k == 2 && heroBoostStates.doubleCriticalHitRate) return c->baseValue;
    return 1;
}

float rudarOduvSkillController::boostBaseValue(int k) const {
    const heroBoostSkillConfig* c = config(k);
    return c ? c->baseValue : 1;
}

float& rudarOduvSkillController::storedDuration(int32_t index) {
    // The result refers to the slot itself, so assigning to it changes the save data. The
    // controller is not tested here; callers must have done so.
    mergeGameController& g = *game();
    if (index == kAutoMerge) return g.autoMergeRunLeft();
    return g.skillDurationsLeft()[static_cast<size_t>(index)];
}
float& rudarOduvSkillController::storedInterval(int32_t index) {
    mergeGameController& g = *game();
    if (index == kAutoMerge) return g.autoMergeCoolDownLeft();
    return g.skillIntervalsLeft()[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- starting

bool rudarOduvSkillController::clickSkillBtn(int32_t index) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || index < 0 || index >= kAutoMerge || !config(index)) return false;
    // The click sounds for each valid index, even if the press then starts nothing.
    g->playSoundEffect(g->SoundNormalButton);
    // The battle button of a skill not yet released by the hero menu opens that menu instead.
    if (!g->heroValues().isHeroSkillUnlocked[static_cast<size_t>(index)]) return false;
    // A press while the skill runs or cools is a stale button: the skill is not started twice.
    if (isRunning(index) || isCooling(index)) return true;
    startSkill(index, Start::Button);
    return true;
}

void rudarOduvSkillController::clickSurpriseSkillBtn(int32_t index, float seconds) {
    mergeGameController* g = game();
    // A surprise exists for skills 0 and 2 only. It asks neither for the unlock nor for a
    // cool-down, and its time replaces what is left of a run instead of adding to it.
    if (!g || !g->hasSaveData() || (index != 0 && index != 2) || !config(index)) return;
    g->playSoundEffect(g->SoundNormalButton);
    // Raised before startSkill, so the flag already stands when the start is published and the
    // view refreshed; endRun clears it.
    surpriseRun_[static_cast<size_t>(index)] = true;
    startSkill(index, Start::Surprise, seconds);
}

void rudarOduvSkillController::clickRestartGameSkillBtn(int32_t index) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || !config(index)) return;
    startSkill(index, Start::Resume);
}

Purchase rudarOduvSkillController::buyAutoMerge(int32_t gems) {
    mergeGameController* g = game();
    // Availability is settled before any gems are spent, so a press during a run or a cool-down
    // costs nothing.
    if (!g || !g->hasSaveData() || isRunning(kAutoMerge) || isCooling(kAutoMerge)) return Purchase::Unavailable;
    if (!g->wallet().spend(Currency::Gems, gems, MoneyReason::AutoMerge)) return Purchase::Short;
    clickAutoMerge();
    return Purchase::Bought;
}

// The common start for the purchase and the watched video, whose callers settle the payment or the
// reward first.
void rudarOduvSkillController::clickAutoMerge() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || !config(kAutoMerge)) return;
    g->playSoundEffect(g->SoundNormalButton);
    startSkill(kAutoMerge, Start::Button);
}

void rudarOduvSkillController::startSkill(int32_t index, Start how, float surpriseSeconds) {
    heroBoostSkillConfig& c = *config(index);
    // A resumed run goes on with what its slot holds, say 12.3 s of 30; a button start gets the
    // full updated duration.
    c.currDuration = how == Start::Resume ? storedDuration(index) : c.updatedDuration;
    if (how == Start::Surprise) {
        // A surprise runs for its own time and drops a cool-down the skill was in.
        cancelInvoke(intervalCounterName(index));
        c.currDuration = surpriseSeconds;
        c.currInterval = 0;
        storedInterval(index) = 0;
    }
    // The saved slot holds the run from its first step on, so a save right now resumes it.
    storedDuration(index) = c.currDuration;
    // Must come before detectMergeItems below, which schedules its next pass only while the
    // autoMerge flag is on.
    setSkillShown(index, true);
    if (index == 0) setHeroRunSpeed(c.baseValue);
    // A surprise can start over a running skill, so the old counter goes first and the time is not
    // counted twice.
    cancelInvoke(durationCounterName(index));
    // The first step falls one kStep after the start, so a run of 10 s takes 100 steps of 0.1 s.
    invokeRepeating(durationCounterName(index), kStep, kStep);
    if (index == kAutoMerge) {
        // Resuming waits one call for the boards, which are built after the skills resume.
        if (how == Start::Resume)
            invoke("detectMergeItems", 0);
        else
            detectMergeItems();
    }
    // A resumed run is the continuation of one already started, so listeners are not told of it
    // again.
    if (how != Start::Resume) game()->events().publish(BoostSkillStarted{index});
    if (GameView* u = game()->view()) u->refreshGameStatusIndicatorUI();
}

void rudarOduvSkillController::setSkillShown(int32_t index, bool on) {
    auto show = [&](fb::ObjectRef ref) {
        // A reference that finds no object is passed over; the skill's flag is set all the same.
        if (fb::Object* o = engine().get(ref)) o->setActive(on);
    };
    switch (index) {
    case 0:
        heroBoostStates.doubleAtkHighMoveSpeed = on;
        show(heroSkillEffect1);
        break;
    case 1:
        heroBoostStates.oneStrikeHit = on;
        // The rockets finish their flight by themselves once the strike is over.
        if (on)
            for (fb::ObjectRef rocket : heroSkillEffectRockets2) show(rocket);
        break;
    case 2:
        heroBoostStates.doubleCriticalHitRate = on;
        show(heroSkillEffect3);
        break;
    case 3:
        heroBoostStates.hitGetMoney = on;
        show(heroSkillEffect4);
        break;
    case kAutoMerge: heroBoostStates.autoMerge = on; break;
    default: break;
    }
}

void rudarOduvSkillController::setHeroRunSpeed(float speed) {
    mergeGameController* g = game();
    HeroStage* hero = g ? g->heroStage() : nullptr;
    fb::CharacterRig* rig = hero ? hero->heroRig() : nullptr;
    // The hero, its rig or the animator may be absent, and then the speed is simply not set.
    if (fb::Animator* animator = rig ? rig->animator() : nullptr) animator->setFloat("heroRunSpeed", speed);
}

void rudarOduvSkillController::clearSurpriseFlag(int32_t index) { surpriseRun_[static_cast<size_t>(index)] = false; }

// ---------------------------------------------------------------- counters

void rudarOduvSkillController::durationStep(int32_t index) {
    mergeGameController* g = game();
    heroBoostSkillConfig* c = config(index);
    // The guard on 0 keeps a late call from ending the same run a second time.
    if (!g || !g->hasSaveData() || !c || c->currDuration <= 0) return;
    c->currDuration = stepDown(c->currDuration);
    // Written at each step, so a save at any moment holds the current time left.
    storedDuration(index) = c->currDuration;
    if (c->currDuration > 0) return;
    // The cool-down ability may have changed during the run: the cool-down follows it now.
    if (index < kAutoMerge) c->updatedInterval = derivedInterval(index);
    endRun(index, c->updatedInterval);
}

// Also serves to enter a cool-down without a run before it, as after loading a game; that is why
// the interval is a parameter and not taken from the config.
void rudarOduvSkillController::endRun(int32_t index, float interval) {
    heroBoostSkillConfig& c = *config(index);
    cancelInvoke(durationCounterName(index));
    c.currDuration = 0;
    storedDuration(index) = 0;
    c.currInterval = interval;
    storedInterval(index) = interval;
    // Any older cool-down counter is dropped before a new one starts, and with an interval of 0
    // none is left.
    cancelInvoke(intervalCounterName(index));
    if (interval > 0) invokeRepeating(intervalCounterName(index), kStep, kStep);
    setSkillShown(index, false);
    if (index == 0) setHeroRunSpeed(1);
    if (index == 0 || index == 2) clearSurpriseFlag(index);
    // A merge pass may still be pending from the last one; without this it would run once more
    // after the end.
    if (index == kAutoMerge) cancelInvoke("detectMergeItems");
    if (GameView* u = game()->view()) u->refreshGameStatusIndicatorUI();
}

void rudarOduvSkillController::intervalStep(int32_t index) {
    mergeGameController* g = game();
    heroBoostSkillConfig* c = config(index);
    if (!g || !g->hasSaveData() || !c || c->currInterval <= 0) return;
    c->currInterval = stepDown(c->currInterval);
    storedInterval(index) = c->currInterval;
    // The view is refreshed when the cool-down is over, not at each step.
    if (c->currInterval <= 0) {
        cancelInvoke(intervalCounterName(index));
        if (GameView* u = g->view()) u->refreshGameStatusIndicatorUI();
    }
}

void rudarOduvSkillController::skillRestartGameContinueInterval(int32_t index) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || !config(index)) return;
    const std::optional<std::string>& saved = g->lastSaveTime();
    fb::DateTime off = fb::DateTime::fromBinaryText(saved ? *saved : std::string());
    // A clock set back before the last save counts as no time away: the cool-down never grows.
    double away = std::max(0.0, engine().clock().now().secondsSince(off));
    float left = storedInterval(index);
    // Time away counts against a cool-down, while prepareGame resumes a run with its full rest.
    // With 45 s left and 30.04 s away, 14.96 is rounded to 15.0, back onto the grid of tenths, and
    // endRun starts the counter with it.
    if (static_cast<double>(left) > away) {
        endRun(index, static_cast<float>(std::round((left - away) * 10.0) / 10.0));
    } else {
        // The cool-down passed while the game was closed.
        storedInterval(index) = 0;
        config(index)->currInterval = 0;
    }
}

void rudarOduvSkillController::passCoolDowns(double seconds) {
    mergeGameController* g = game();
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!g || !g->hasSaveData() || !(seconds > 0)) return;
    bool ended = false;
    // The config test ends the loop early if the table holds fewer skills.
    for (int32_t i = 0; i < kSkillCount && config(i); ++i) {
        heroBoostSkillConfig& c = *config(i);
        if (c.currInterval <= 0) continue;
        // With 20.5 s left and 7.23 s passed, 13.27 becomes 13.3; a longer absence stops at 0.
        c.currInterval = std::max(0.f, static_cast<float>(std::round((c.currInterval - seconds) * 10.0) / 10.0));
        storedInterval(i) = c.currInterval;
        if (c.currInterval > 0) continue;
        // The counter has to be stopped here: at 0 intervalStep returns before it reaches its own
        // cancel.
        cancelInvoke(intervalCounterName(i));
        ended = true;
    }
    if (GameView* u = g->view(); u && ended) u->refreshGameStatusIndicatorUI();
}

void rudarOduvSkillController::prepareGame(bool newGame) {
    // Dropping the earlier subscription keeps a second prepared game from taking the same
    // background time off twice.
    resumed_.clear();
    if (mergeGameController* g = game())
        resumed_.add(g->events().subscribe<AppPaused>([this](const AppPaused& p) {
            // Acts on the return to the game only, when the time spent in the background is known.
            if (!p.paused) passCoolDowns(p.backgroundSeconds);
        }));
    initSkillData();
    if (newGame) return;
    for (int32_t i = 0; i < kSkillCount && config(i); ++i) {
        // The run is looked at first: a skill with run time left resumes it, and endRun sets its
        // cool-down afterwards.
        if (storedDuration(i) > 0)
            clickRestartGameSkillBtn(i);
        else if (storedInterval(i) > 0)
            skillRestartGameContinueInterval(i);
    }
}

// ---------------------------------------------------------------- automatic merge

void rudarOduvSkillController::detectMergeItems() {
    mergeGameController* g = game();
    if (!g) return;
    if (auto* pass = object().getComponent<AutoMergePass>()) pass->autoMergeItems();
    // startSkill calls this directly as well as through the schedule, so a pending call is dropped
    // first and only one chain of passes goes on.
    cancelInvoke("detectMergeItems");
    // The chain ends by itself once setSkillShown has cleared the flag.
    if (heroBoostStates.autoMerge) invoke("detectMergeItems", kMergePassSeconds);
}

void rudarOduvSkillController::videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
    // Rewards of other types and videos not watched to the end start nothing here.
    if (type == VIDEO_ADS_REWARD_TYPE::AUTO_MERGE && watched) clickAutoMerge();
}

// ---------------------------------------------------------------- summary

void rudarOduvSkillController::writeSummary(fb::Json& out) const {
    mergeGameController* g = game();
    // Without save data no keys are added, since the locks and levels below are read from it.
    if (!g || !g->hasSaveData()) return;
    fb::Json skills = fb::Json::array();
    for (int32_t i = 0; i < static_cast<int32_t>(heroBoostSkillParameter.size()); ++i) {
        fb::Json s{{"running", isRunning(i)},
                   {"secondsLeft", durationLeft(i)},
                   {"coolDownLeft", intervalLeft(i)},
                   {"locked", isLocked(i)}};
        // Only the hero skills have a level, so the entry of the automatic merge lacks this key.
        if (i < kAutoMerge) s["level"] = g->heroValues().heroSkillLvl[static_cast<size_t>(i)];
        skills.push_back(s);
    }
    out["skills"] = skills;
    const auto* pass = object().getComponent<AutoMergePass>();
    // Without an AutoMergePass on the same object the count is given as 0, so the key is still
    // there.
    out["autoMerges"] = pass ? pass->autoMergesDone() : 0;
}

} // namespace forgebound

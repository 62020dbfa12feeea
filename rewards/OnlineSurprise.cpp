/*
 * Runs a cycle of announcing a surprise, drawing one offer by weight, and paying it at once or
 * after a rewarded video. Two named timers drive it: the wait for the next announcement, and the
 * time after which an unclaimed one leaves and the wait starts again. A tap stops the wait, and it
 * stays stopped until the offer is rejected, paid, or has lost its video. The drawn type and value
 * are held in surpriseMenuAttris from the opening of the menu until payment, so the draw has to
 * come before accepting, and accepting before the watch result.
 */
#include "rewards/OnlineSurprise.h"

#include "rewards/RewardPickups.h"
#include "rewards/mergeSuppriseController.h"

#include "core/AbilityChoice.h"
#include "core/AdGateway.h"
#include "core/GameView.h"
#include "core/PetSquad.h"
#include "core/STGDataController.h"
#include "core/SkillStarts.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/EnumField.h"

#include <cmath>

namespace forgebound {
namespace {

// Half the side of the square around the object in which pickups appear: with 0.4 each lands up to
// 0.4 away in x and in y.
constexpr float kFreeSpread = 0.4f;
constexpr float kVideoSpread = 0.8f;
// The no-video offer the menu falls back to when a video offer is drawn without a video.
constexpr int32_t kNoVideoIndex = 5;

// An unset or dead reference is skipped, so a scene may leave out any of the objects, and
// setActive runs just on a real change.
void setShown(fb::Engine& engine, fb::ObjectRef ref, bool shown) {
    if (fb::Object* o = engine.get(ref); o && o->activeSelf() != shown) o->setActive(shown);
}

} // namespace

// The type is stored as an integer of the enum, so the order of the enum values is part of the
// scene format.
void OnlineSurprise::surpriseAttri::fields(fb::Fields& f) {
    fb::enumField(f, "type", type, kSurpriseTypeCount);
    f("surpriseTitleSprite", surpriseTitleSprite)("surpriseTitleText", surpriseTitleText)(
        "surpriseTitleText_cn", surpriseTitleText_cn)("surpriseContentText", surpriseContentText)(
        "surpriseContentText_cn", surpriseContentText_cn)("surpriseShowRate", surpriseShowRate);
    // Written as a negated comparison so that NaN fails too; a NaN or negative weight would spoil
    // the running total in drawOffer.
    if (f.reading() && !(surpriseShowRate >= 0))
        f.addError(f.path() + ".surpriseShowRate", "expected a weight of 0 or more");
}

// Just the offer list comes from the scene; the current offer and the flags of the timed gifts are
// run-time state. Both checks guard the entry that showSurprise switches to without looking when
// no video is available: it must exist and must be payable without one.
void OnlineSurprise::surpriseMenuAttri::fields(fb::Fields& f) {
    f("surpriseAttribs", surpriseAttribs);
    if (f.reading() && surpriseAttribs.size() > static_cast<size_t>(kNoVideoIndex) &&
        needsVideo(surpriseAttribs[kNoVideoIndex].type))
        f.addError(f.path() + ".surpriseAttribs[5].type",
                   "expected a gift without a video (5 or 6): the menu offers it when no video is available");
    if (f.reading() && surpriseAttribs.size() <= static_cast<size_t>(kNoVideoIndex))
        f.addError(f.path() + ".surpriseAttribs", "expected at least 6 offers, the one at index 5 without a video");
}

// The timers find their methods by these strings, so each name used with invoke, cancelInvoke or
// isInvoking in this class must be registered here with the same spelling.
OnlineSurprise::OnlineSurprise() {
    method("showSurpriseInfor", &OnlineSurprise::showSurpriseInfor);
    method("autoStopShowSurpriseInfor", &OnlineSurprise::autoStopShowSurpriseInfor);
    method("showSurprise", &OnlineSurprise::showSurprise);
    method("acceptSurpriseGift", &OnlineSurprise::acceptSurpriseGift);
    method("rejectSurpriseGift", &OnlineSurprise::rejectSurpriseGift);
    method("finishDoubleMonsterMoney", &OnlineSurprise::finishDoubleMonsterMoney);
}

void OnlineSurprise::fields(fb::Fields& f) {
    f("flyingSurpriseObj", flyingSurpriseObj)("surpriseMenu", surpriseMenu)("surpriseInforBtn", surpriseInforBtn)(
        "coinCashPrefab", coinCashPrefab)("diamondPrefab", diamondPrefab)(
        "invokeSurpriseInterval", invokeSurpriseInterval)("longSurpriseDuration", longSurpriseDuration)(
        "surpriseShowSeconds", surpriseShowSeconds)("surpriseMenuAttris", surpriseMenuAttris);
}

mergeGameController* OnlineSurprise::game() const { return engine().singleton<mergeGameController>(); }

void OnlineSurprise::refreshView() {
    if (mergeGameController* g = game())
        if (GameView* v = g->view()) v->refreshGameStatusIndicatorUI();
}

// The wait helper is told whether this is a continued game, because just then can a rest of an
// earlier wait be taken over.
void OnlineSurprise::startGame(bool newGame) {
    if (mergeGameController* g = game()) wait_.start(*this, engine().saves(), g->events(), !newGame);
    // Timed gifts do not outlast a run; the menu and the announcement start hidden.
    surpriseMenuAttris.isSurpriseDoubleMonsterMoney = false;
    setShown(engine(), flyingSurpriseObj, false);
    setShown(engine(), surpriseInforBtn, false);
    setShown(engine(), surpriseMenu, false);
}

// Any type other than the two free ones counts as needing a video, so a newly added type does too
// until it is named here.
bool OnlineSurprise::needsVideo(ONLINE_SURPRISE_TYPE type) {
    return type != ONLINE_SURPRISE_TYPE::GET_FREE_MONEY && type != ONLINE_SURPRISE_TYPE::GET_FREE_DIAMOND;
}

// ---------------------------------------------------------------- the cycle

void OnlineSurprise::startInvokeSurprise() {
    // The old call is cancelled first so that a single wait is pending however often this runs.
    // The flag is taken before firstWait, and so tells whether the wait scheduled below is the
    // rest kept from the save.
    cancelInvoke("showSurpriseInfor");
    waitingKeptRest_ = wait_.holdsWait();
    invoke("showSurpriseInfor", wait_.firstWait(invokeSurpriseInterval));
}

// A kept rest that is still pending goes on undisturbed; otherwise the wait starts over. Without
// this check, resuming would replace the short rest of a continued game with a new wait.
void OnlineSurprise::resumeSurprises() {
    if (waitingKeptRest_ && isInvoking("showSurpriseInfor")) return;
    startInvokeSurprise();
}

void OnlineSurprise::stopInvokeSurprise() {
    cancelInvoke("showSurpriseInfor");
    waitingKeptRest_ = false;
}

void OnlineSurprise::showSurpriseInfor() {
    // The kept rest has run out here, so a later resumeSurprises must be free to start a new wait.
    waitingKeptRest_ = false;
    mergeGameController* g = game();
    AdGateway* gateway = g ? g->adGateway() : nullptr;
    if (!gateway || !gateway->isAdsAvail(kAdsRewardedVideo)) {
        startInvokeSurprise();
        return;
    }
    showFlyingSurprise();
}

// With the menu open this does nothing and schedules nothing, as the open offer starts the next
// wait when it is settled. Otherwise the leave timer is renewed, so a repeated call gives the
// announcement its full time again.
void OnlineSurprise::showFlyingSurprise() {
    if (fb::Object* menu = engine().get(surpriseMenu); menu && menu->activeSelf()) return;
    setShown(engine(), flyingSurpriseObj, true);
    setShown(engine(), surpriseInforBtn, true);
    ++surprisesShown;
    cancelInvoke("autoStopShowSurpriseInfor");
    invoke("autoStopShowSurpriseInfor", surpriseShowSeconds);
}

// With the default values and a full wait, the next announcement is due 30 + 90 = 120 seconds
// after the unclaimed one appeared.
void OnlineSurprise::autoStopShowSurpriseInfor() {
    setShown(engine(), flyingSurpriseObj, false);
    setShown(engine(), surpriseInforBtn, false);
    startInvokeSurprise();
}

// ---------------------------------------------------------------- the offer

bool OnlineSurprise::grantable(ONLINE_SURPRISE_TYPE type) const {
    mergeGameController* g = game();
    if (!g) return false;
    switch (type) {
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_ATTACK_MOVESPEED_AFTER_VIDEO:
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_CRITICAL_AFTER_VIDEO: return g->component<SkillStarts>(g->heroSkill);
    case ONLINE_SURPRISE_TYPE::GET_PET_FRAGMENTS: return g->component<PetSquad>(g->petManager);
    case ONLINE_SURPRISE_TYPE::GET_EXTRA_ABILITY: return g->component<AbilityChoice>(g->UIController);
    default: return true;
    }
}

// Draws once per entry against the weight that is still left, which gives each entry its share of
// the whole. With weights 2, 3 and 5 the first is taken with 2/10, the second with 8/10 * 3/8 =
// 3/10 and the third with 8/10 * 5/8 = 5/10.
int32_t OnlineSurprise::drawOffer() {
    const std::vector<surpriseAttri>& offers = surpriseMenuAttris.surpriseAttribs;
    // A gift the game cannot grant (its feature is missing) weighs nothing.
    auto weight = [&](const surpriseAttri& a) { return grantable(a.type) ? a.surpriseShowRate : 0.f; };
    float total = 0;
    for (const surpriseAttri& a : offers) total += weight(a);
    for (size_t a = 0; a < offers.size(); ++a) {
        const float r = engine().random().range(0.f, total);
        // The strict comparison keeps an entry of weight 0 from being drawn, even when r is
        // exactly 0.
        if (r < weight(offers[a])) return static_cast<int32_t>(a);
        total -= weight(offers[a]);
    }
    // Reached when no entry has any weight, or when rounding in the subtractions lets the last
    // comparison fail.
    return -1;
}

void OnlineSurprise::showSurprise() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || surpriseMenuAttris.surpriseAttribs.empty()) return;
    g->playSoundEffect(g->SoundNormalButton);
    // The announcement has been claimed; its leave timer would otherwise start a new wait behind
    // the open menu.
    cancelInvoke("autoStopShowSurpriseInfor");
    setShown(engine(), flyingSurpriseObj, false);
    setShown(engine(), surpriseInforBtn, false);
    setShown(engine(), surpriseMenu, true);
    g->events().publish(SurpriseOpened{});

    int32_t index = drawOffer();
    if (index < 0) {
        index = 0;
    } else {
        // Availability is asked again at the tap, since the announcement may have been on screen
        // for a while. A drawn pet shard offer without a video, for example, becomes the entry at
        // index 5.
        AdGateway* gateway = g->adGateway();
        const bool video = gateway && gateway->isAdsAvail(kAdsRewardedVideo);
        if (needsVideo(surpriseMenuAttris.surpriseAttribs[static_cast<size_t>(index)].type) && !video)
            index = kNoVideoIndex;
    }
    setOffer(index);
    // No wait runs while the menu is open. The view is refreshed last, when type, value and index
    // all belong to the new offer.
    stopInvokeSurprise();
    refreshView();
}

// Fixes the amount when the menu opens, so that what is shown is what is paid later, even if the
// monster or scene changes meanwhile. The caller must have checked the game controller and pass a
// valid index; neither is tested here.
void OnlineSurprise::setOffer(int32_t index) {
    mergeGameController* g = game();
    surpriseMenuAttri& m = surpriseMenuAttris;
    m.currSurpriseIndex = index;
    m.currSurpriseType = m.surpriseAttribs[static_cast<size_t>(index)].type;
    const double worth = currentMonsterGoldWorth(*g);
    // The scene index can lie outside the list, also below 0; the bonus is then 0.
    const int32_t scene = g->sceneInPlay();
    const float cashBonus = scene >= 0 && static_cast<size_t>(scene) < g->gameScenes.size()
                                ? g->gameScenes[static_cast<size_t>(scene)].cashBonus
                                : 0;
    fb::Random& random = engine().random();
    switch (m.currSurpriseType) {
    case ONLINE_SURPRISE_TYPE::GET_DIAMOND_AFTER_VIDEO: m.currSurpriseValue = random.range(10, 16); break;
    // A monster worth 20 with a cashBonus of 0.5 gives 20 * (0.5 * 700) = 7000 gold.
    case ONLINE_SURPRISE_TYPE::GET_MONEY_AFTER_VIDEO: m.currSurpriseValue = worth * double{cashBonus * 700.f}; break;
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_ATTACK_MOVESPEED_AFTER_VIDEO:
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_CRITICAL_AFTER_VIDEO:
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_DOUBLE_MONEY_MONSTER_AFTER_VIDEO:
        m.currSurpriseValue = longSurpriseDuration;
        break;
    // A whole multiple of the monster's worth: a draw of 3 on a worth of 20 offers 60 gold.
    case ONLINE_SURPRISE_TYPE::GET_FREE_MONEY: m.currSurpriseValue = worth * random.range(1, 5); break;
    case ONLINE_SURPRISE_TYPE::GET_FREE_DIAMOND: m.currSurpriseValue = random.range(1, 3); break;
    case ONLINE_SURPRISE_TYPE::GET_PET_FRAGMENTS: m.currSurpriseValue = random.range(1, 5); break;
    // This gift has no amount. The value of an earlier offer stays in place, and the grant does
    // not read it.
    case ONLINE_SURPRISE_TYPE::GET_EXTRA_ABILITY: break;
    }
}

void OnlineSurprise::closeMenu() { setShown(engine(), surpriseMenu, false); }

// ---------------------------------------------------------------- accepting

void OnlineSurprise::acceptSurpriseGift() {
    mergeGameController* g = game();
    fb::Object* menu = engine().get(surpriseMenu);
    // The open menu is the permission to pay: closeMenu below runs before any payment, so a second
    // tap finds the menu inactive and ends here.
    if (!g || !g->hasSaveData() || !menu || !menu->activeSelf()) return;
    g->playSoundEffect(g->SoundNormalButton);
    g->events().publish(SurpriseAccepted{});
    // Counted before the video, so accepted runs ahead of granted when a video is missing or not
    // watched to the end.
    ++surprisesAccepted;
    closeMenu();
    const surpriseMenuAttri& m = surpriseMenuAttris;
    const fb::Vec3 origin = object().worldPosition();
    // Free gifts are paid on the spot. Gold is split into coins, while gems fly one by one: a
    // value of 2 makes two pickups worth 1 each.
    if (!needsVideo(m.currSurpriseType)) {
        if (m.currSurpriseType == ONLINE_SURPRISE_TYPE::GET_FREE_MONEY)
            spawnRewardGold(engine(), *g, coinCashPrefab, origin, kFreeSpread, m.currSurpriseValue,
                            MoneyReason::Surprise);
        else
            spawnRewardPickups(engine(), *g, diamondPrefab, origin, kFreeSpread,
                               static_cast<int32_t>(m.currSurpriseValue), 1, true, MoneyReason::Surprise);
        ++surprisesGranted;
        startInvokeSurprise();
        g->events().publish(SurpriseGranted{});
        refreshView();
        return;
    }
    auto* gateway = g->component<mergeSuppriseController>(g->surpriseController);
    if (!gateway || !gateway->isAdsAvail(kAdsRewardedVideo)) {
        // The video went away while the menu was open: nothing to watch, the wait starts over.
        startInvokeSurprise();
        return;
    }
    // The flag marks the coming video as the surprise's and is set before showAds, so it is in
    // place whenever the result arrives. Payment then follows through watchResult.
    gateway->isSurpriseWatch = true;
    gateway->showAds(kAdsRewardedVideo);
}

void OnlineSurprise::rejectSurpriseGift() {
    if (mergeGameController* g = game()) g->playSoundEffect(g->SoundNormalButton);
    closeMenu();
    startInvokeSurprise();
}

void OnlineSurprise::watchResult(VIDEO_WATCH_FLAG flag, bool watched) {
    // An unpaid video grants nothing; the gateway starts the wait over.
    if (flag == VIDEO_WATCH_FLAG::SURPRISE && watched) finishWatchVideoAndGetGift();
}

// Pays the type and value that setOffer stored. The menu is closed and the wait stopped while the
// video runs, so the cycle does not replace the offer in between.
void OnlineSurprise::finishWatchVideoAndGetGift() {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return;
    surpriseMenuAttri& m = surpriseMenuAttris;
    const fb::Vec3 origin = object().worldPosition();
    switch (m.currSurpriseType) {
    case ONLINE_SURPRISE_TYPE::GET_DIAMOND_AFTER_VIDEO:
        spawnRewardPickups(engine(), *g, diamondPrefab, origin, kVideoSpread, static_cast<int32_t>(m.currSurpriseValue),
                           1, true, MoneyReason::Surprise);
        break;
    case ONLINE_SURPRISE_TYPE::GET_MONEY_AFTER_VIDEO:
        spawnRewardGold(engine(), *g, coinCashPrefab, origin, kVideoSpread, m.currSurpriseValue, MoneyReason::Surprise);
        break;
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_ATTACK_MOVESPEED_AFTER_VIDEO:
        m.isSurpriseDoubleAttack = true;
        // Index 0 is the double attack skill and 2 the critical one; the offer's value replaces
        // the skill's own duration.
        if (auto* skills = g->component<SkillStarts>(g->heroSkill))
            skills->clickSurpriseSkillBtn(0, static_cast<float>(m.currSurpriseValue));
        break;
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_CRITICAL_AFTER_VIDEO:
        m.isSurpriseDoubleCritical = true;
        if (auto* skills = g->component<SkillStarts>(g->heroSkill))
            skills->clickSurpriseSkillBtn(2, static_cast<float>(m.currSurpriseValue));
        break;
    case ONLINE_SURPRISE_TYPE::GET_DOUBLE_DOUBLE_MONEY_MONSTER_AFTER_VIDEO:
        m.isSurpriseDoubleMonsterMoney = true;
        startDoubleMonsterMoney(static_cast<float>(m.currSurpriseValue));
        break;
    case ONLINE_SURPRISE_TYPE::GET_PET_FRAGMENTS:
        if (auto* pets = g->component<PetSquad>(g->petManager))
            pets->showSurpriseDropPetShardsEffect(static_cast<int32_t>(m.currSurpriseValue));
        break;
    case ONLINE_SURPRISE_TYPE::GET_EXTRA_ABILITY:
        if (auto* abilities = g->component<AbilityChoice>(g->UIController)) abilities->openAbilitySelectMenu();
        break;
    // These were paid in acceptSurpriseGift without a video; returning here keeps them from being
    // counted and starting the wait a second time.
    case ONLINE_SURPRISE_TYPE::GET_FREE_MONEY:
    case ONLINE_SURPRISE_TYPE::GET_FREE_DIAMOND: return;
    }
    ++surprisesGranted;
    startInvokeSurprise();
    refreshView();
}

// With 180 seconds, a second grant 100 seconds into the first moves the end from 180 to 280
// seconds after the first start.
void OnlineSurprise::startDoubleMonsterMoney(float duration) {
    // A second grant starts the full time again; the gold is doubled once, never twice.
    cancelInvoke("finishDoubleMonsterMoney");
    invoke("finishDoubleMonsterMoney", duration);
}

void OnlineSurprise::finishDoubleMonsterMoney() { surpriseMenuAttris.isSurpriseDoubleMonsterMoney = false; }

// ---------------------------------------------------------------- summary

void OnlineSurprise::writeSummary(fb::Json& out) const {
    // The first three are running counts that startGame does not reset; the last is the present
    // state of the timed gift.
    out["surprises"] = {{"shown", surprisesShown},
                        {"accepted", surprisesAccepted},
                        {"granted", surprisesGranted},
                        {"doubleMonsterGold", surpriseMenuAttris.isSurpriseDoubleMonsterMoney}};
}

} // namespace forgebound

// Offline gold, the game controller's side: the gold of the time away, offered in its window when
// the player comes back and paid as flying coins, plain, tripled (by video or gems) or five-fold.
#include "core/mergeGameController.h"

#include "core/AdGateway.h"
#include "core/BattleStage.h"
#include "core/GameView.h"
#include "core/HeroCoins.h"
#include "core/OfflineGoldView.h"
#include "core/STGDataController.h"
#include "core/SurpriseOffers.h"

#include "platform/DateTime.h"
#include "platform/Pool.h"

#include <charconv>
#include <cmath>

namespace forgebound {
namespace {

// The gold is split into this many coins unless it is too little for that.
constexpr int32_t kOfflineCoins = 20;

} // namespace

void mergeGameController::registerOfflineGoldMethods() {
    method("startOfflineGoldDouble", &mergeGameController::startOfflineGoldDouble);
    method("startOfflineGoldByDiamond", &mergeGameController::startOfflineGoldByDiamond);
    method("getOfflineGold1", &mergeGameController::getOfflineGold1);
}

// Gives the plain collect a form without arguments, so that it can be registered by name next to
// the two paid routes.
void mergeGameController::getOfflineGold1() { getOfflineGold(1); }

// Parses the stored leave time and measures it against the engine's clock. The caller must have
// checked gameStutasData, which is dereferenced here at once. An empty result means the time is
// unusable, while 0 is a valid answer.
std::optional<double> mergeGameController::secondsAway() const {
    const std::string& text = gameStutasData->gameData.currGameOffTime;
    int64_t packed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // from_chars stops at the first character that doesn't fit, so the end check is what rejects a
    // text like "123abc"; a number too large for 64 bits sets the error instead.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    fb::DateTime left = fb::DateTime::fromBinary(packed);
    if (left.ticks() <= 0) return std::nullopt;
    const double seconds = engine().clock().now().secondsSince(left);
    // A leave time after now means the clock was moved back: nothing can be told about the time away.
    if (!(seconds >= 0)) return std::nullopt;
    return seconds;
}

void mergeGameController::findOfflineGold() {
    if (!gameStutasData) return;
    const gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    const gameSaveData::heroAttribute& hero = status.heroGameAttri;
    std::optional<double> away = secondsAway();
    // A negative scene index turns into a huge unsigned value, so the single comparison with the
    // size below rejects it too.
    const size_t sceneIndex = static_cast<size_t>(status.gameSceneIndex);
    if (!away || sceneIndex >= gameScenes.size()) {
        engine().log().warning("The leave time \"" + status.currGameOffTime +
                               "\" cannot be used (missing, unreadable or in the future); no offline gold is offered.");
        // Nothing is owed, so the next save may write a leave time that works again.
        offlineGoldNum = 0;
        haveGotOfflineGoldNow = true;
        if (SurpriseOffers* surprises = surpriseOffers()) surprises->resumeSurprises();
        return;
    }
    const gameScene& scene = gameScenes[sceneIndex];
    STGDataController& formulas = data();
    const float r = status.shopAmunitionAttri.reduceNomalMonsterLifePercent.value;
    const double hp = formulas.MonsterNormalHP(status.gameLevel, false);
    const double w = formulas.caculateRudarOduvWeaponOriAttackValue(scene.weaponUnlockLvl);
    const float lifeLeft = 1.f - r;
    const float upgradeBonus = static_cast<float>(scene.heroUpgradUnlockLvl) / 120.f + 1.f;
    // With r = 0.25 and an unlock level of 60 the factors are 0.75 and 1.5, so h = hp * w * 0.75 *
    // 1.5 / 3 = 0.375 * hp * w.
    const double h = hp * double{lifeLeft} * (w * double{upgradeBonus}) / 3;
    const double worth = formulas.caculateMonsterGoldWorth(h, status.gameLevel, false, 1, 1, 1);
    offlineGoldNum = formulas.caculateOfflineGoldGain(*away, totalHeroDPS, worth, h, hero.accuracy * scene.cashBonus);
    // Beyond the range of a double nothing sensible can be paid.
    if (!std::isfinite(offlineGoldNum)) offlineGoldNum = 0;
    // This copy outlives the payment, which zeroes offlineGoldNum, so the summary can still tell
    // what was offered.
    offlineGoldOffered = offlineGoldNum;
    offlineGoldSecondsAway = *away;
    offlineGoldPayment.clear();
    ++offlineGoldOffers;
    // A positive amount clears the flag, which makes saveGame keep the old leave time until the
    // gold is collected. With nothing to offer no window has to be closed first, so the surprises
    // resume right here.
    if (offlineGoldNum > 0) {
        if (OfflineGoldView* window = offlineGoldView())
            window->refreshOfflineGoldUI(formulas.changeBigNumToGameStr(offlineGoldNum));
        haveGotOfflineGoldNow = false;
    } else if (SurpriseOffers* surprises = surpriseOffers()) {
        surprises->resumeSurprises();
    }
}

// An available video takes precedence, and that path returns with no gems spent and the offer
// still open. Otherwise the triple amount is bought with gems.
void mergeGameController::startOfflineGoldDouble() {
    if (!gameStutasData || offlineGoldNum <= 0) return;
    playSoundEffect(SoundNormalButton);
    AdGateway* gateway = adGateway();
    if (gateway && gateway->offlineVideoAvailable()) {
        gateway->doubleOfflineMoneyByWatchVideo();
        events().publish(VideoAsked{VideoFor::OfflineGold});
        return;
    }
    // The gems are taken before any coin is spawned; a refused spend leaves offlineGoldNum as it
    // was, so the offer can still be collected another way.
    if (!wallet().spend(Currency::Gems, offlineGoldAdsDiamondNum, MoneyReason::OfflineGold)) return;
    getOfflineGold(3);
    events().publish(OfflineGoldForGems{3});
}

void mergeGameController::startOfflineGoldByDiamond() {
    if (!gameStutasData || offlineGoldNum <= 0) return;
    playSoundEffect(SoundNormalButton);
    if (!wallet().spend(Currency::Gems, offlineGoldPureDiamondNum, MoneyReason::OfflineGold)) return;
    getOfflineGold(5);
    events().publish(OfflineGoldForGems{5});
}

// Splits offlineGoldNum into coins; the rate raises the value of a coin, not the number of coins.
// 50 gold at rate 3 gives 20 coins of 7.5, together 150.
void mergeGameController::spawnOfflineGoldCoins(double rate) {
    double v = offlineGoldNum / kOfflineCoins;
    int32_t n = kOfflineCoins;
    if (v < 1) {
        // Coins here are worth 1 before the rate: 12.6 gold becomes 12 coins, and 0.4 gold still
        // gives one.
        n = std::max(static_cast<int32_t>(std::floor(offlineGoldNum)), 1);
        v = 1;
    }
    MonsterStage* monster = monsterStage();
    fb::Object* prefab = monster ? object(monster->goldCoinTemplate()) : nullptr;
    // The component is checked on the template because the loop below uses it on each spawned coin
    // without a further check.
    if (!prefab || !prefab->getComponent<HeroCoins>()) {
        // Without a coin template the gold is booked at once.
        gameAddMoney(v * rate * n, false, MoneyReason::OfflineGold);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const float angle = engine().random().range(0.f, 360.f);
        fb::Object& coin = engine().pool().spawn(*prefab, {0, 0, prefab->worldPosition().z}, angle);
        auto* flying = coin.getComponent<HeroCoins>();
        // Value and reason are set before the flight is started, as the template knows neither.
        flying->currCoinValue = v * rate;
        flying->reason = MoneyReason::OfflineGold;
        flying->startDelayFly();
    }
}

void mergeGameController::getOfflineGold(int32_t rate) {
    if (!gameStutasData) return;
    // A second tap (or a video ending after a plain collect) finds nothing left to pay.
    if (offlineGoldNum > 0) {
        spawnOfflineGoldCoins(rate);
        // Gives "plain", "gems3" or "gems5"; the video route writes its own label.
        offlineGoldPayment = rate == 1 ? "plain" : "gems" + std::to_string(rate);
    }
    // Must come after the spawning, which reads this amount, and it is what makes a repeated call
    // pay nothing.
    offlineGoldNum = 0;
    if (GameView* u = view()) u->refreshGameStatusIndicatorUI();
    haveGotOfflineGoldNow = true;
    if (OfflineGoldView* window = offlineGoldView()) window->hideOfflineGoldWindow();
    if (SurpriseOffers* surprises = surpriseOffers()) surprises->resumeSurprises();
}

// Pays three times the gold despite its name, the same rate as the gem purchase in
// startOfflineGoldDouble. It leaves the window and the surprises as they are.
void mergeGameController::getOfflineGoldDouble() {
    if (!gameStutasData) return;
    if (offlineGoldNum > 0) {
        spawnOfflineGoldCoins(3);
        offlineGoldPayment = "video";
    }
    offlineGoldNum = 0;
    if (GameView* u = view()) u->refreshGameStatusIndicatorUI();
    haveGotOfflineGoldNow = true;
}

// The figures stay those of the last computed offer, even after payment. The offers count includes
// offers that came to 0 gold, and paidBy is null until one of the routes has paid.
void mergeGameController::writeOfflineGoldSummary(fb::Json& out) const {
    out["offlineGold"] = {{"offered", offlineGoldOffered},
                          {"secondsAway", offlineGoldSecondsAway},
                          {"offers", offlineGoldOffers},
                          {"paidBy", offlineGoldPayment.empty() ? fb::Json(nullptr) : fb::Json(offlineGoldPayment)}};
}

} // namespace forgebound

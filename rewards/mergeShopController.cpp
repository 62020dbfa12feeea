/*
 * Runs the shop's three video rows: gems, gold and pet shards. A tap marks the row as waiting and
 * asks for a video; a watched one pays the row and starts its cooldown, which repeating calls
 * count down and copy into the save data at each step. Gems and gold also have a daily limit,
 * counted when the video starts, while shards have just the cooldown. Time spent in the background
 * or with the game closed is taken off the cooldowns. Purchases are tallied by item for the
 * summary.
 */
#include "rewards/mergeShopController.h"

#include "rewards/RewardPickups.h"
#include "rewards/mergeSuppriseController.h"

#include "core/AdGateway.h"
#include "core/GameView.h"
#include "core/PetSquad.h"
#include "core/STGDataController.h"
#include "core/defaultSaveEntries.h"
#include "core/mergeGameController.h"

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/SaveFiles.h"

#include <algorithm>
#include <cmath>

namespace forgebound {
namespace {

// Both the period of the repeating calls and the seconds each call takes off; the two must stay
// equal for the cooldowns to run in real time.
constexpr float kTick = 0.1f;
constexpr float kPickupSpread = 0.8f;
// These values identify rows by their type, and the first two also index the stored waits in
// shopVideoWaitsLeft.
constexpr int32_t kGems = static_cast<int32_t>(SHOP_BUY_TYPE::SHOP_DIAMOND_VIDEO);
constexpr int32_t kCash = static_cast<int32_t>(SHOP_BUY_TYPE::SHOP_CASH_VIDEO);
constexpr int32_t kShards = static_cast<int32_t>(SHOP_BUY_TYPE::SHOP_FREE_PET_SHARDS);

} // namespace

void mergeShopController::shopBuyItemAttri::fields(fb::Fields& f) {
    f("type", type)("minNum", minNum)("maxNum", maxNum)("num", num)("intervalTime", intervalTime)("currInterval",
                                                                                                  currInterval);
    // The rewards are drawn between these two bounds, so they must be in order; equal bounds are
    // accepted.
    if (f.reading() && maxNum < minNum)
        f.addError(f.path() + ".maxNum", "expected maxNum not below minNum (" + std::to_string(minNum) + ")");
}

// The three interval names must match those tickName returns, or a cooldown would be scheduled
// under a name without a method. The click names each bind one row to the same template.
mergeShopController::mergeShopController() {
    method("processGemsWatchFinishedInterval", &mergeShopController::processGemsWatchFinishedInterval);
    method("processCashWatchFinishedInterval", &mergeShopController::processCashWatchFinishedInterval);
    method("processShardsWatchFinishedInterval", &mergeShopController::processShardsWatchFinishedInterval);
    method("getMoneyByWatchVideoClick0", &mergeShopController::watchClick<kGems>);
    method("getMoneyByWatchVideoClick1", &mergeShopController::watchClick<kCash>);
    method("getMoneyByWatchVideoClick8", &mergeShopController::watchClick<kShards>);
}

void mergeShopController::fields(fb::Fields& f) {
    f("shopBuyItems", shopBuyItems)("coinCashPrefab", coinCashPrefab)("diamondPrefab", diamondPrefab);
}

mergeGameController* mergeShopController::game() const { return engine().singleton<mergeGameController>(); }

// Without the game controller there are no events to join, so purchases are not tallied and
// background time is not taken off.
void mergeShopController::start() {
    mergeGameController* g = game();
    if (!g) return;
    subscriptions_.add(
        g->events().subscribe<ItemBought>([this](const ItemBought& bought) { countPurchase(bought.kind, bought.ID); }));
    // The cooldowns run on the calendar, as after a restart: time in the background passes for them.
    subscriptions_.add(g->events().subscribe<AppPaused>([this](const AppPaused& p) {
        // Going into the background is ignored; the return carries the seconds. A row with 300
        // seconds left after 120 in the background has 180 left.
        if (p.paused || !(p.backgroundSeconds > 0)) return;
        for (const shopBuyItemAttri& r : shopBuyItems)
            if (r.currInterval > 0) passTime(r.type, static_cast<float>(p.backgroundSeconds));
    }));
}

// Looks a row up by its type, not by its position, so the scene may list the rows in any order.
// The result is null for a type that is not listed, and callers have to check it.
mergeShopController::shopBuyItemAttri* mergeShopController::row(int32_t index) {
    auto r = std::find_if(shopBuyItems.begin(), shopBuyItems.end(),
                          [index](const shopBuyItemAttri& a) { return a.type == index; });
    return r == shopBuyItems.end() ? nullptr : &*r;
}

// Shares the search above; the cast is sound because that search changes nothing, and the result
// is const again.
const mergeShopController::shopBuyItemAttri* mergeShopController::row(int32_t index) const {
    return const_cast<mergeShopController*>(this)->row(index);
}

// Shards have no daily counter and report 0.
int32_t mergeShopController::videosToday(int32_t index) const {
    return index == kGems ? currShopAdsGetDiamondTimes : index == kCash ? currShopAdsGetMoneyTimes : 0;
}

// Without a game controller the limit is 0, which closes the limited rows.
int32_t mergeShopController::videosPerDay() const {
    mergeGameController* g = game();
    return g ? g->data().adsGetDiamondMoneyMaxTimes : 0;
}

bool mergeShopController::isWaitingForVideo(int32_t index) const { return waitingRow_ == index; }

// A row can be watched when a video is ready, its cooldown is over and its own video is not
// already pending. The daily limit applies to gems and gold alone.
bool mergeShopController::canWatch(int32_t index) const {
    mergeGameController* g = game();
    const shopBuyItemAttri* r = row(index);
    AdGateway* gateway = g ? g->adGateway() : nullptr;
    if (!r || !gateway || !g->hasSaveData() || !gateway->isAdsAvail(kAdsRewardedVideo)) return false;
    if (r->currInterval > 0 || waitingRow_ == index) return false;
    return index == kShards || videosToday(index) < videosPerDay();
}

// Looks at the gem and gold rows; a ready shard row does not count here.
bool mergeShopController::isVideoRowWaiting() const {
    mergeGameController* g = game();
    AdGateway* gateway = g ? g->adGateway() : nullptr;
    if (!gateway || !g->hasSaveData() || !gateway->isAdsAvail(kAdsRewardedVideo)) return false;
    const int32_t cap = videosPerDay();
    if (currShopAdsGetDiamondTimes >= cap && currShopAdsGetMoneyTimes >= cap) return false;
    const shopBuyItemAttri *gems = row(kGems), *cash = row(kCash);
    return (gems && gems->currInterval <= 0) || (cash && cash->currInterval <= 0);
}

// Uses the upper bound alone, without a draw: maxNum 50 at a monster worth of 20 gives 1000. The
// amount follows the monster in play, so it can change between two calls.
double mergeShopController::cashRowAmount() const {
    mergeGameController* g = game();
    const shopBuyItemAttri* r = row(kCash);
    return g && r ? r->maxNum * currentMonsterGoldWorth(*g) : 0;
}

// Points straight into the save data, so writing through it changes what the next save holds. It
// is null before save data exists and for a row without a stored slot; callers must check.
float* mergeShopController::storedLeft(int32_t index) const {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData()) return nullptr;
    if (index == kShards) return &g->petShardsVideoWaitLeft();
    if (index == kGems || index == kCash) return &g->shopVideoWaitsLeft()[static_cast<size_t>(index)];
    return nullptr;
}

// Every type other than gems and gold gets the shard name, so starting a cooldown for a further
// row type would need its own case and its own registered method.
const char* mergeShopController::tickName(int32_t index) {
    switch (index) {
    case kGems: return "processGemsWatchFinishedInterval";
    case kCash: return "processCashWatchFinishedInterval";
    default: return "processShardsWatchFinishedInterval";
    }
}

// ---------------------------------------------------------------- videos

void mergeShopController::getMoneyByWatchVideoClick(int32_t index) {
    mergeGameController* g = game();
    // The button is off when the row cannot pay; a late tap is checked again here.
    if (!g || !canWatch(index)) return;
    g->playSoundEffect(g->SoundNormalButton);
    // Set before the request, so that a result arriving at once still finds the row marked and can
    // clear it.
    waitingRow_ = index;
    // Shards are requested by reward type and answered in videoResult; gems and gold set a watch
    // flag on the gateway and are answered in watchResult.
    if (index == kShards) {
        g->adGateway()->requestVideo(VIDEO_ADS_REWARD_TYPE::FREE_PET_SHARDS);
    } else if (auto* gateway = g->component<mergeSuppriseController>(g->surpriseController)) {
        // The count grows when the video starts, paid or not.
        if (index == kCash) {
            gateway->isShopGetCashWatch = true;
            ++currShopAdsGetMoneyTimes;
        } else {
            gateway->isShopGetDiamondWatch = true;
            ++currShopAdsGetDiamondTimes;
        }
        // Stored before the video opens, so closing the game during the video does not give the
        // attempt back.
        saveAdsDiamondMoneyTimes();
        gateway->showAds(kAdsRewardedVideo);
    }
    if (GameView* v = g->view()) v->refreshGameStatusIndicatorUI();
}

// Results meant for other receivers map to -1 and are ignored. An unpaid video frees the row again
// without reward or cooldown, but the daily count taken at the start stays.
void mergeShopController::watchResult(VIDEO_WATCH_FLAG flag, bool watched) {
    const int32_t index = flag == VIDEO_WATCH_FLAG::SHOP_GET_DIAMOND ? kGems
                          : flag == VIDEO_WATCH_FLAG::SHOP_GET_CASH  ? kCash
                                                                     : -1;
    if (index < 0) return;
    if (waitingRow_ == index) waitingRow_ = -1;
    if (watched) {
        getShopBuyVideoReward(index);
        startWatchFinishedInterval(index);
    }
    if (mergeGameController* g = game())
        if (GameView* v = g->view()) v->refreshGameStatusIndicatorUI();
}

// The shard row's counterpart of watchResult: the waiting mark goes whatever the outcome, while
// reward and cooldown need a watched video.
void mergeShopController::videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
    if (type != VIDEO_ADS_REWARD_TYPE::FREE_PET_SHARDS) return;
    if (waitingRow_ == kShards) waitingRow_ = -1;
    mergeGameController* g = game();
    const shopBuyItemAttri* r = row(kShards);
    if (watched && g && r) {
        // The bounds are scene numbers that may have fractions, while the draw is in whole shards;
        // 3.9 becomes 3.
        const int32_t n =
            engine().random().range(static_cast<int>(std::floor(r->minNum)), static_cast<int>(std::floor(r->maxNum)));
        if (PetSquad* pets = g->component<PetSquad>(g->petManager)) pets->showSurpriseDropPetShardsEffect(n);
        startWatchFinishedInterval(kShards);
    }
    if (g)
        if (GameView* v = g->view()) v->refreshGameStatusIndicatorUI();
}

void mergeShopController::getShopBuyVideoReward(int32_t type) {
    mergeGameController* g = game();
    const shopBuyItemAttri* r = row(type);
    if (!g || !g->hasSaveData() || !r) return;
    const fb::Vec3 origin = object().worldPosition();
    if (type == kCash) {
        // The amount is worked out again at payment, so it follows the monster on the field after
        // the video. The number of coins and the value of each are then both derived from this one
        // figure.
        row(kCash)->num = cashRowAmount();
        const double w = row(kCash)->num;
        const int32_t k = g->data().caculateMonsterDieGoldDropNum(w);
        spawnRewardPickups(engine(), *g, coinCashPrefab, origin, kPickupSpread, k,
                           g->data().caculateMonsterDropGoldValues(w, false), false, MoneyReason::Video);
    } else if (type == kGems) {
        // The number drawn is the number of gems, each pickup being worth 1.
        const int32_t k =
            engine().random().range(static_cast<int>(std::floor(r->minNum)), static_cast<int>(std::floor(r->maxNum)));
        spawnRewardPickups(engine(), *g, diamondPrefab, origin, kPickupSpread, k, 1, true, MoneyReason::Video);
    }
}

// ---------------------------------------------------------------- cooldowns

void mergeShopController::startWatchFinishedInterval(int32_t index) {
    shopBuyItemAttri* r = row(index);
    if (!r) return;
    // A cooldown still running is stopped first; two repeating calls under one name would count at
    // double speed.
    cancelInvoke(tickName(index));
    r->currInterval = r->intervalTime;
    if (float* left = storedLeft(index)) *left = r->currInterval;
    // A row with an interval of 0 gets no repeating call and is open again at once.
    if (r->currInterval > 0) invokeRepeating(tickName(index), kTick, kTick);
}

// Continues a stored cooldown after a restart, less the time since the last save. With 300 seconds
// stored, 120 away leave 180, while 400 away clear the slot and leave the row open. It relies on
// prepareGame having set currInterval to 0, because the early returns do not touch it.
void mergeShopController::restartGameWatchFinishedInterval(int32_t index) {
    mergeGameController* g = game();
    shopBuyItemAttri* r = row(index);
    float* left = storedLeft(index);
    if (!g || !r || !left || *left <= 0) return;
    const std::optional<std::string>& lastSave = g->lastSaveTime();
    if (!lastSave) return;
    const double e = engine().clock().now().secondsSince(fb::DateTime::fromBinaryText(*lastSave));
    // A clock set back counts as no time away; a cooldown never grows past its full length.
    const double away = std::max(e, 0.0);
    if (away >= *left) {
        *left = 0;
        return;
    }
    // The upper bound also covers a scene whose interval is now shorter: 100 seconds left against
    // an interval of 60 become 60.
    r->currInterval = std::min(static_cast<float>(*left - away), r->intervalTime);
    *left = r->currInterval;
    cancelInvoke(tickName(index));
    invokeRepeating(tickName(index), kTick, kTick);
}

void mergeShopController::tick(int32_t index) { passTime(index, kTick); }

// Shared by the 0.1 second steps and the return from the background, so both keep the row and its
// stored slot equal and end the cooldown in the same way.
void mergeShopController::passTime(int32_t index, float seconds) {
    shopBuyItemAttri* r = row(index);
    if (!r) return;
    // Clamped so that the last step, or a long absence, ends at exactly 0.
    if (r->currInterval > 0) r->currInterval = std::max(r->currInterval - seconds, 0.f);
    if (float* left = storedLeft(index)) *left = r->currInterval;
    // The end stops the repeating call and refreshes the indicators, since the row may now be
    // available.
    if (r->currInterval <= 0) {
        cancelInvoke(tickName(index));
        if (mergeGameController* g = game())
            if (GameView* v = g->view()) v->refreshGameStatusIndicatorUI();
    }
}

void mergeShopController::processGemsWatchFinishedInterval() { tick(kGems); }
void mergeShopController::processCashWatchFinishedInterval() { tick(kCash); }
void mergeShopController::processShardsWatchFinishedInterval() { tick(kShards); }

void mergeShopController::prepareGame(bool newGame) {
    // Clears what an earlier game in this session left: no old repeating call may go on counting
    // against the new save data.
    for (shopBuyItemAttri& r : shopBuyItems) {
        cancelInvoke(tickName(r.type));
        r.currInterval = 0;
    }
    // The result of a video requested earlier may not arrive any more, and a row still marked
    // would stay closed in canWatch.
    waitingRow_ = -1;
    if (newGame) return;
    mergeGameController* g = game();
    fb::SaveFiles& saves = engine().saves();
    // The game controller reads this stored value after the features joined; it is needed now.
    const std::string shardsKey(kPetShardsAdsIntervalLeftKey);
    if (g && saves.hasKey(shardsKey)) g->petShardsVideoWaitLeft() = saves.getFloat(shardsKey);
    for (int32_t index : {kGems, kCash, kShards}) restartGameWatchFinishedInterval(index);
}

// ---------------------------------------------------------------- daily counters

void mergeShopController::saveAdsDiamondMoneyTimes() {
    // The counters are kept under their own keys, apart from the cooldown slots in the game's save
    // data.
    fb::SaveFiles& saves = engine().saves();
    saves.setInt(std::string(kShopAdsDiamondTimesKey), currShopAdsGetDiamondTimes);
    saves.setInt(std::string(kShopAdsMoneyTimesKey), currShopAdsGetMoneyTimes);
}

void mergeShopController::loadAdsDiamondMoneyTimes() {
    fb::SaveFiles& saves = engine().saves();
    const std::string gems(kShopAdsDiamondTimesKey), cash(kShopAdsMoneyTimesKey);
    // A missing key leaves the counter as it is. A negative number is raised to 0, as -2 with a
    // limit of 5 would allow 7 videos.
    if (saves.hasKey(gems)) currShopAdsGetDiamondTimes = std::max(saves.getInt(gems), 0);
    if (saves.hasKey(cash)) currShopAdsGetMoneyTimes = std::max(saves.getInt(cash), 0);
}

void mergeShopController::countPurchase(int32_t kind, int32_t level) {
    static const char* const kKinds[] = {"weapon", "armor", "helmet"};
    // Checked before kind is used as an index into the three names. Kind 1 at level 3 is then
    // tallied under "armor 3".
    if (kind < 0 || kind > 2) return;
    ++boughtToday_[std::string(kKinds[kind]) + " " + std::to_string(level)];
}

// Starts the daily figures again and stores the zeros at once, so a restart does not load the old
// counts. The interstitial count is cleared in its stored form; the purchase tally lives in memory
// alone.
void mergeShopController::resetAdsDiamondMoneyTimes() {
    boughtToday_.clear();
    currShopAdsGetDiamondTimes = 0;
    currShopAdsGetMoneyTimes = 0;
    saveAdsDiamondMoneyTimes();
    engine().saves().setInt(std::string(kCurrAdsInterstitialPlayNumKey), 0);
}

// ---------------------------------------------------------------- summary

void mergeShopController::writeSummary(fb::Json& out) const {
    fb::Json& shop = out["shop"];
    // Entries another writer has already put under "shop" are kept; a new or unusable value
    // becomes an empty object first.
    if (!shop.is_object()) shop = fb::Json::object();
    const int32_t cap = videosPerDay();
    shop["gemVideosToday"] = currShopAdsGetDiamondTimes;
    shop["goldVideosToday"] = currShopAdsGetMoneyTimes;
    // Cut off at 0 for a count above the limit: 6 videos against a limit of 5 leave 0, not -1.
    shop["gemVideosLeft"] = std::max(cap - currShopAdsGetDiamondTimes, 0);
    shop["goldVideosLeft"] = std::max(cap - currShopAdsGetMoneyTimes, 0);
    // Created before the loop so that a day without purchases appears as an empty object.
    shop["boughtToday"] = fb::Json::object();
    for (const auto& [name, count] : boughtToday_) shop["boughtToday"][name] = count;
}

} // namespace forgebound

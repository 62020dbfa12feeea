// An automatic player for headless runs: it looks at the game screen and the save data as a
// person would and plays only through pointer events at the widgets' canvas positions: it goes
// through the first run, merges equal items, buys items and board cells when it can afford
// them, buys hero upgrades, revives for gems when it has them, and switches to a battle scene on
// the map as soon as one opens. Run it before every frame (HeadlessOptions::beforeFrame), after a script.
#pragma once

#include "app/AutoHabit.h"

#include "platform/Math.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace fb {
class Engine;
class Object;
} // namespace fb

namespace forgebound {

class mergeGameController;
class mergeUIController;

class AutoPlayer {
public:
    // Seconds of game time between two decisions, as a person glances at the screen.
    explicit AutoPlayer(double thinkSeconds = 0.3);
    ~AutoPlayer();

    // Sends the pointer input of this frame and, when it is time, decides what to do next.
    void operator()(fb::Engine& engine);

    // What it has done and seen so far.
    int64_t taps() const { return taps_; }
    int64_t drags() const { return drags_; }
    // Boss fights whose time ran out (each fall counts, a revived one twice).
    int64_t bossFalls() const { return bossFalls_; }
    // The longest stretch of game seconds in which it found nothing to do.
    double longestIdleSeconds() const { return longestIdle_; }
    // The longest stretch of game seconds without a new level, a newly worn item, a hero level
    // or a purchase (gold spent).
    double longestStallSeconds() const { return longestStall_; }
    // Gold that came in during the run (kills, surprises, videos, quests, offline gold), and in
    // its last game hour.
    double goldEarned() const { return goldEarned_; }
    double goldEarnedLastHour() const;

    // --- the hand, for the habits ---
    // Queues a tap on a shown, interactable button that nothing covers; false if it cannot be hit.
    bool tap(fb::Engine& engine, fb::Object* button);
    // Queues a tap at a canvas point (a cell, a box).
    void tapAt(fb::Vec2 at);
    void drag(fb::Vec2 from, fb::Vec2 to);
    // The decision just taken merges, buys or collects something (idle time restarts).
    void madeProgress() { progressed_ = true; }
    // Taps towards the option menu: its button in the extra function list, else the list's toggle.
    bool openOptionMenu(fb::Engine& engine, mergeUIController& ui);
    // Puts a habit before the others (a runner's own steps of a person's day).
    void addFirstHabit(std::unique_ptr<AutoHabit> habit) { habits_.insert(habits_.begin(), std::move(habit)); }
    // The first shown button below `root` whose click calls `method`, or nullptr.
    static fb::Object* buttonCalling(fb::Object* root, const std::string& method);
    static bool shown(const fb::Object* o);
    static fb::Vec2 centre(const fb::Object& o);
    // Gems every habit keeps back before it spends gems: the price of two revivals, so a lost
    // boss fight can always be fought again.
    static int32_t gemsKeptForRevival(const mergeUIController& ui);

private:
    struct pointerStep {
        enum class Kind { Tap, Down, Move, Up } kind;
        fb::Vec2 at;
    };
    void decide(fb::Engine& engine, mergeGameController& game, mergeUIController& ui);
    void noteAdvance(const mergeGameController& game, double now);
    void noteGold(fb::Engine& engine);
    bool firstRun(fb::Engine& engine);
    bool switchScene(fb::Engine& engine, mergeGameController& game, mergeUIController& ui);
    bool revive(fb::Engine& engine, mergeUIController& ui);
    bool heroUpgrades(fb::Engine& engine, mergeUIController& ui);
    bool board(fb::Engine& engine, mergeGameController& game, mergeUIController& ui);

    double thinkSeconds_;
    std::vector<std::unique_ptr<AutoHabit>> habits_;
    double nextThink_ = 0;
    double nextUpgradeLook_ = 0;
    std::deque<pointerStep> steps_;
    std::array<bool, 5> visited_{}; // scenes it has switched to once
    int64_t taps_ = 0, drags_ = 0, bossFalls_ = 0;
    bool heroFallen_ = false;
    bool progressed_ = false; // the decision just taken merges or buys
    double lastAction_ = 0, longestIdle_ = 0;
    // What counts as advancing, as last seen: scene, level, worn weapon, armor and helmet, hero level.
    std::array<int64_t, 6> advance_{};
    double lastAdvance_ = 0, longestStall_ = 0;
    // Gold on hand in the last frame (-1 before a game), the total that came in, and that total
    // at each whole game minute of the last hour, oldest first.
    double frameGold_ = -1, goldEarned_ = 0;
    std::deque<double> earnedByMinute_;
    int64_t minute_ = -1;
};

// One line of progress for a headless run: game time, scene, level and sub-level, kills, gold,
// gems and the worn levels.
std::string progressLine(fb::Engine& engine, double gameSeconds);

} // namespace forgebound

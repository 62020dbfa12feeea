// The events of the game (see GameEvents.h): plain records of what happened, published once by
// the feature where it happened.
#pragma once

#include "core/Money.h"

#include <cstdint>
#include <string>

namespace forgebound {

// A monster (or the boss) died. kills counts every kill of the game so far, this one included;
// dropBox is the level of the box a boss left (0: none).
struct MonsterKilled {
    bool isBoss = false;
    int32_t monsterClass = 0; // MONSTER_CLASS
    int64_t kills = 0;
    int32_t dropBox = 0;
};

// A boss fight ended: won (the boss died) or lost (the time ran out and no revival was taken).
struct BossFightEnded {
    bool won = false;
};

// Two equal items became one of level newID on board kind (0 weapons, 1 armors, 2 helmets);
// levelUp is false when two items of the top level merged into one of the same level.
struct ItemsMerged {
    int32_t kind = 0;
    int32_t newID = 0;
    bool levelUp = true;
};

// A shop row of board kind (0 weapons, 1 armors, 2 helmets) and level ID was bought for gold or
// gems; its box drops onto the board.
struct ItemBought {
    int32_t kind = 0;
    int32_t ID = 0;
};

// An item of board kind and level ID left a board in the trash for gold.
struct ItemSold {
    int32_t kind = 0;
    int32_t ID = 0;
    double gold = 0;
};

// The level or sub-level in play changed.
struct LevelChanged {
    int32_t level = 0;
    int32_t subLevel = 0;
};

// A battle scene was entered (0 to 4); its first level follows as LevelChanged.
struct SceneChanged {
    int32_t sceneIndex = 0;
};

// A rewarded video ended: rewarded (watched to the end) or not (closed early, or it failed to
// play). placement is the ad placement it played at. Published after the requests that waited
// for it were paid.
struct VideoEnded {
    std::string placement;
    bool rewarded = false;
};

// A surprise paid its reward (a free one, or one whose video was watched).
struct SurpriseGranted {};

// The app went to the background (paused) or came back; a return tells how long it was away on
// the calendar (cool-downs count that time, as they count the time a closed game was away).
struct AppPaused {
    bool paused = false;
    double backgroundSeconds = 0;
};

// The local date moved to another day while the game ran (the daily quests, which watch the
// date, have started the new day's counts).
struct DayChanged {};

// The game is writing its save files: a feature puts what it keeps into the default save file now.
struct GameSaving {};

// The purse changed by delta (negative for a spend).
struct PurseChanged {
    Currency currency = Currency::Gold;
    double delta = 0;
    MoneyReason reason = MoneyReason::Pickup;
};

// A spend was refused: the purse held less than needed.
struct PurseShort {
    Currency currency = Currency::Gold;
    double needed = 0;
    MoneyReason reason = MoneyReason::Shop;
};

} // namespace forgebound

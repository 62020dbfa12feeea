// The two currencies of the purse and the reasons a change of the purse is booked under.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace forgebound {

enum class Currency : int32_t { Gold = 0, Gems = 1 };

// Why gold or gems came in or went out. Names (reasonName) are the keys of the summary's ledger.
enum class MoneyReason : int32_t {
    NewGame,     // the purse a new game starts with
    Kill,        // a monster's gold and gems, dropped when it is hit or dies
    Pickup,      // a flying coin or gem collected
    Sale,        // an item sold or thrown in the trash
    OfflineGold, // gold earned while away
    Quest,       // a daily quest's reward
    Surprise,    // an online surprise
    Shop,        // a shop row
    Board,       // an item or a cell bought on a board
    Upgrade,     // a hero upgrade
    Skill,       // a boost skill level or use
    AutoMerge,   // the automatic merge
    Pet,         // a pet bought, levelled or sent to fight
    Revive,      // a revival after a lost boss fight
    Ammunition,  // ammunition boxes and bonuses
    DropBox,     // the drop box opened for gems
    Video,       // a rewarded video's payment
    Restore,     // another game took the place of this one (a cloud copy, a kept version, a new game)
    Count
};

// What a purchase asked of a feature came to.
enum class Purchase : int32_t {
    Bought,      // paid and carried out
    Short,       // the wallet refused: the window shows its "not enough" notice
    NoRoom,      // payable, but the board has no free cell for it
    Unavailable, // not on sale now (locked, a top level, already running, nothing to buy)
};

std::string_view reasonName(MoneyReason reason);
std::optional<MoneyReason> reasonFromName(std::string_view name);
std::string_view currencyName(Currency currency);

} // namespace forgebound

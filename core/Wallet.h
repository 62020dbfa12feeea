// The wallet: the one place where the purse (the hero's gold and gems in the save record) changes.
// Every change is booked with a reason; a spend the purse cannot cover is refused here, once, and
// published as PurseShort so the window that asked can show its "not enough" notice. Every change
// is published as PurseChanged. The ledger counts what came in and went out per reason since the
// wallet first held a purse, so the headless summary can check that the purse adds up.
//
// The game controller owns the wallet and points it at the save record's purse whenever save data
// is created or loaded (attach); before that every spend is refused and every earning ignored.
#pragma once

#include "core/Money.h"

#include "platform/Fields.h"

#include <array>
#include <cstdint>
#include <string>

namespace forgebound {

class GameEvents;

class Wallet {
public:
    // The purse to change from now on; events may be null. The first purse held is the ledger's
    // start.
    void attach(double& gold, int32_t& gems, GameEvents* events);
    // Another game's purse replaces the one held (a new game, a restored game): the difference is
    // booked under reason, so the ledger still adds up.
    void replace(double gold, int32_t gems, MoneyReason reason);
    bool attached() const { return gold_ != nullptr; }

    double gold() const { return gold_ ? *gold_ : 0; }
    int32_t gems() const { return gems_ ? *gems_ : 0; }
    double balance(Currency c) const { return c == Currency::Gold ? gold() : gems(); }
    // Whether the purse holds at least amount (a non-finite or negative price is never covered).
    bool canPay(Currency c, double amount) const;

    // Takes amount out for reason, or refuses (returns false, changes nothing, publishes
    // PurseShort) when the purse holds less or no purse is attached. Gems are whole: a fraction is
    // cut off first.
    bool spend(Currency c, double amount, MoneyReason reason);
    // Puts amount in for reason. Gems are whole: a fraction is cut off. Nothing happens for a
    // non-positive or non-finite amount, or before a purse is attached.
    void earn(Currency c, double amount, MoneyReason reason);

    double earned(Currency c, MoneyReason r) const { return earned_[idx(c)][static_cast<size_t>(r)]; }
    double spent(Currency c, MoneyReason r) const { return spent_[idx(c)][static_cast<size_t>(r)]; }
    double startBalance(Currency c) const { return start_[idx(c)]; }
    // Whether each currency's purse equals its start plus everything earned minus everything spent
    // (gold within a relative rounding margin).
    bool balanced() const { return imbalance().empty(); }
    // Empty when balanced, else which purse does not add up and by how much ("gold holds 12 but
    // start 5 + earned 10 - spent 2 is 13").
    std::string imbalance() const;
    // {"start": {gold, gems}, "earned": {gold: {reason: n}, gems: {...}}, "spent": {...},
    //  "balanced": bool}; reasons with nothing booked are left out.
    fb::Json ledger() const;

private:
    static size_t idx(Currency c) { return static_cast<size_t>(c); }
    void book(Currency c, double delta, MoneyReason reason);

    static constexpr size_t kReasons = static_cast<size_t>(MoneyReason::Count);
    double* gold_ = nullptr;
    int32_t* gems_ = nullptr;
    GameEvents* events_ = nullptr;
    bool started_ = false;
    std::array<double, 2> start_{};
    std::array<std::array<double, kReasons>, 2> earned_{};
    std::array<std::array<double, kReasons>, 2> spent_{};
};

} // namespace forgebound

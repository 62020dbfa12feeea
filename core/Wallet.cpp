/*
 * Moves gold and gems in and out of two balances that live outside the wallet, and keeps a running
 * total per currency and reason beside them. Spending, earning and replacing first change the
 * attached balance, then hand the signed change to book, which adds it to the totals and publishes
 * it. Until balances are attached, payments are refused and earnings and replacements are ignored.
 * The starting amounts and the totals let balanced recompute what each balance should be, and
 * ledger exports the same numbers as JSON.
 */
#include "core/Wallet.h"

#include "core/GameEvents.h"

#include <cmath>

namespace forgebound {

namespace {

// Indexed by the numeric value of MoneyReason, so the order must match the enum; a reason added
// there without a name here would read as an empty string.
constexpr std::array<std::string_view, static_cast<size_t>(MoneyReason::Count)> kReasonNames = {
    "newGame", "kill",  "pickup",    "sale", "offlineGold", "quest",      "surprise", "shop",  "board",
    "upgrade", "skill", "autoMerge", "pet",  "revive",      "ammunition", "dropBox",  "video", "restore"};

// Gems are whole numbers: a fraction is cut off toward zero, as a collected gem always was.
double whole(Currency c, double amount) { return c == Currency::Gems ? std::trunc(amount) : amount; }

} // namespace

std::string_view reasonName(MoneyReason reason) {
    const auto i = static_cast<size_t>(reason);
    return i < kReasonNames.size() ? kReasonNames[i] : std::string_view("unknown");
}

std::optional<MoneyReason> reasonFromName(std::string_view name) {
    for (size_t i = 0; i < kReasonNames.size(); ++i)
        if (kReasonNames[i] == name) return static_cast<MoneyReason>(i);
    return std::nullopt;
}

std::string_view currencyName(Currency currency) { return currency == Currency::Gold ? "gold" : "gems"; }

void Wallet::attach(double& gold, int32_t& gems, GameEvents* events) {
    gold_ = &gold;
    gems_ = &gems;
    events_ = events;
    // Only the first attach records the starting amounts; a later one switches the balances but
    // keeps the start and the totals.
    if (!started_) {
        start_ = {gold, static_cast<double>(gems)};
        started_ = true;
    }
}

void Wallet::replace(double gold, int32_t gems, MoneyReason reason) {
    if (!attached()) return;
    // Both differences are taken before the overwrite and booked after it, so a listener to the
    // gold event already sees the new gems. Going from 100 gold to 70 books 30 as spent.
    const double goldDelta = gold - *gold_;
    const double gemsDelta = static_cast<double>(gems) - *gems_;
    *gold_ = gold;
    *gems_ = gems;
    book(Currency::Gold, goldDelta, reason);
    book(Currency::Gems, gemsDelta, reason);
}

bool Wallet::canPay(Currency c, double amount) const {
    // Gems are compared after the cut: a price of 2.9 is payable with 2 gems.
    return attached() && std::isfinite(amount) && amount >= 0 && whole(c, amount) <= balance(c);
}

bool Wallet::spend(Currency c, double amount, MoneyReason reason) {
    if (!canPay(c, amount)) {
        if (events_) events_->publish(PurseShort{c, amount, reason});
        return false;
    }
    const double taken = whole(c, amount);
    if (c == Currency::Gold)
        *gold_ -= taken;
    else
        *gems_ -= static_cast<int32_t>(taken);
    book(c, -taken, reason);
    return true;
}

void Wallet::earn(Currency c, double amount, MoneyReason reason) {
    if (!attached() || !std::isfinite(amount) || amount <= 0) return;
    const double given = whole(c, amount);
    // A gem amount below one, such as 0.7, is cut to zero and leaves no booking or event.
    if (given <= 0) return;
    if (c == Currency::Gold)
        *gold_ += given;
    else
        *gems_ += static_cast<int32_t>(given);
    book(c, given, reason);
}

void Wallet::book(Currency c, double delta, MoneyReason reason) {
    if (delta == 0) return;
    const auto r = static_cast<size_t>(reason);
    // Both totals grow upward: a delta of -30 adds 30 to the spent side.
    if (delta > 0)
        earned_[idx(c)][r] += delta;
    else
        spent_[idx(c)][r] -= delta;
    if (events_) events_->publish(PurseChanged{c, delta, reason});
}

bool Wallet::balanced() const {
    if (!attached()) return true;
    for (Currency c : {Currency::Gold, Currency::Gems}) {
        double in = 0, out = 0;
        for (size_t r = 0; r < kReasons; ++r) {
            in += earned_[idx(c)][r];
            out += spent_[idx(c)][r];
        }
        const double expected = start_[idx(c)] + in - out;
        const double actual = balance(c);
        // Gold is a double that sums many terms: allow the rounding of the largest of them.
        const double margin = 1e-9 * std::max({std::fabs(expected), std::fabs(actual), in, out, 1.0});
        // Written as a negated comparison so that a not-a-number difference counts as unbalanced.
        if (!(std::fabs(actual - expected) <= margin)) return false;
    }
    return true;
}

fb::Json Wallet::ledger() const {
    fb::Json out = {{"start", {{"gold", start_[0]}, {"gems", start_[1]}}},
                    {"earned", {{"gold", fb::Json::object()}, {"gems", fb::Json::object()}}},
                    {"spent", {{"gold", fb::Json::object()}, {"gems", fb::Json::object()}}},
                    {"balanced", balanced()}};
    for (Currency c : {Currency::Gold, Currency::Gems}) {
        const std::string name(currencyName(c));
        for (size_t r = 0; r < kReasons; ++r) {
            const std::string reason(reasonName(static_cast<MoneyReason>(r)));
            if (earned_[idx(c)][r] != 0) out["earned"][name][reason] = earned_[idx(c)][r];
            if (spent_[idx(c)][r] != 0) out["spent"][name][reason] = spent_[idx(c)][r];
        }
    }
    return out;
}

} // namespace forgebound

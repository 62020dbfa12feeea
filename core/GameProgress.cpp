/*
 * Turns the two save texts of a snapshot into a few comparable values and ranks two such sets. The
 * main text must parse into a game record, while the other text only adds the device and the
 * kills, and damage there does not fail the whole. The ranking works on these values alone and
 * touches no file.
 */
#include "core/GameProgress.h"

#include "core/defaultSaveEntries.h"
#include "core/gameSaveData.h"

#include "platform/DateTime.h"

#include <algorithm>
#include <tuple>

namespace forgebound {
namespace {

// Parsing runs with exceptions off, so damaged text comes back as a discarded value and ends as
// nullopt instead of a throw.
std::optional<fb::Json> parse(const std::string& text) {
    fb::Json doc = fb::Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

} // namespace

std::optional<GameProgress> GameProgress::of(const GameSnapshot& snapshot) {
    if (!snapshot.isComplete()) return std::nullopt;
    std::optional<fb::Json> main = parse(snapshot.mainText);
    if (!main || !main->contains(kGameDataTag)) return std::nullopt;
    gameSaveData save;
    if (!save.fromJson((*main)[kGameDataTag])) return std::nullopt;
    save.repairValues();
    const gameSaveData::gameSaveStatus& g = save.gameData;
    GameProgress p;
    p.scene = g.gameSceneIndex;
    p.level = g.gameLevel;
    // Widening the first term makes the whole sum 64-bit, so five large levels cannot overflow
    // int32.
    p.levelsCleared = int64_t{g.gameLevel1} + g.gameLevel2 + g.gameLevel3 + g.gameLevel4 + g.gameLevel5;
    const auto& e = g.heroGameAttri.heroEquipment;
    p.worn = {e.weaponCurrUse.ID, e.armorCurrUse.ID, e.helmetCurrUse.ID};
    p.gold = g.heroGameAttri.moneyNum;
    p.gems = g.heroGameAttri.diamondNum;
    const std::string saved = g.currGameSkillOffTime.value_or(g.currGameOffTime);
    if (!saved.empty()) p.savedAt = fb::DateTime::fromBinaryText(saved).toIso();
    if (std::optional<fb::Json> other = parse(snapshot.otherText)) {
        auto device = other->find(kDeviceKey);
        if (device != other->end() && device->is_string()) p.device = device->get<std::string>();
        auto kills = other->find(std::string(kMaxKillMonstersNumKey));
        if (kills != other->end() && kills->is_number_integer()) p.kills = std::max<int64_t>(0, kills->get<int64_t>());
    }
    return p;
}

bool GameProgress::isMoreAdvancedThan(const GameProgress& other) const {
    auto gear = [](const GameProgress& p) { return int64_t{p.worn[0]} + p.worn[1] + p.worn[2]; };
    // Tuples compare left to right: with equal levelsCleared, worn {4, 3, 5} sums to 12 and beats
    // {6, 2, 3} with 11, whatever the kills.
    auto mine = std::make_tuple(levelsCleared, gear(*this), kills);
    auto theirs = std::make_tuple(other.levelsCleared, gear(other), other.kills);
    if (mine != theirs) return mine > theirs;
    // One device's clock orders its own saves; another device's clock may be set differently.
    const bool sameDevice = !device.empty() && device == other.device;
    if (sameDevice && !savedAt.empty() && !other.savedAt.empty() && savedAt != other.savedAt)
        return savedAt > other.savedAt;
    // Equal gold gives false in both directions, so two false answers mean neither game is ahead.
    return gold > other.gold;
}

fb::Json GameProgress::toJson() const {
    return {{"scene", scene}, {"level", level},     {"levelsCleared", levelsCleared},
            {"worn", worn},   {"kills", kills},     {"gold", gold},
            {"gems", gems},   {"savedAt", savedAt}, {"device", device}};
}

} // namespace forgebound

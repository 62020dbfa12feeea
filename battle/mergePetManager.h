// The pets: the table of the five pets (one per battle scene), their progress in the save data
// and the pets on screen beside the hero. It rolls the shards a killed monster drops for the
// current scene's pet, unlocks a pet once its shards are enough, puts the chosen pet (or, after
// the all-pets purchase, every unlocked pet) on screen at its fighting place, keeps each pet's
// attack values and skill chance in step with the hero, and sells the pets' upgrades.
//
// It lives on the object of the game controller's petManager reference. Callers: the battle and
// the levels through PetSquad (kills, the hero's fight, fury, hero changes, lost fights, scene
// changes), the start of a game through GameStartListener (initPet), the pet window of the UI
// (choosing, buying, the shard effect's end) and the headless summary ("pets").
#pragma once

#include "core/GameEvents.h"
#include "core/GameStartListener.h"
#include "core/PetSquad.h"
#include "core/SummarySource.h"
#include "core/gameEnums.h"
#include "core/gameSaveData.h"

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class mergeGameController;
class mergePetController;
class PetShardsView;

class mergePetManager : public fb::ComponentOf<mergePetManager>,
                        public PetSquad,
                        public GameStartListener,
                        public SummarySource {
public:
    static constexpr const char* kTypeName = "mergePetManager";

    // One pet of the table (entry i belongs to battle scene i).
    struct petAttrib {
        std::string petName;  // localization key of the name
        fb::ObjectRef prefab; // the pet's template
        PET_TYPE type = PET_TYPE::ZOMBIE_PET;
        double normalAtkValue = 0;  // computed
        double skillAtkValue = 0;   // computed
        fb::ObjectRef bulletPrefab; // pooled projectile of the normal attack
        fb::ObjectRef skillPrefab;  // pooled effect of the skill
        float atkHeroPercent = 0;   // share of the hero's damage per second
        float skillAtkScale = 0;    // skill attack as a multiple of the normal attack
        float useSkillRate = 0;     // base chance of using the skill
        float useSkillCurrRate = 0; // computed chance
        float normalAtkUpgradePercent = 0, skillAtkUpgradePercent = 0, skillRateUpgradePercent = 0;
        int32_t unlockShardsNum = 0;
        std::string petIcon; // sprite
        int32_t skillRateUpgradeDiamondNum = 0;
        // The look: the Collection of the pet sprite collection whose first entries dress it, and
        // the tints of its skin and eyes.
        std::string lookCollection;
        fb::Color skinColor{1, 1, 1, 1}, eyeColor{1, 1, 1, 1};

        void fields(fb::Fields& f);
    };

    // A place beside the hero where a pet fights.
    struct fighPosAttrib {
        bool isTaken = false; // a pet has been placed there; never cleared
        fb::Vec3 localPos;    // relative to the pet group

        void fields(fb::Fields& f) { f("isTaken", isTaken)("localPos", localPos); }
    };

    std::vector<petAttrib> petAttribs;
    std::vector<fighPosAttrib> fightPosAttribs;
    float petAtkIntervalBaseMin = 2, petAtkIntervalBaseMax = 3; // seconds between two attacks
    std::vector<fb::ObjectRef> currPet;                         // the pets on screen, in order of creation
    int32_t allPetFightDiamondNum = 0;
    std::string petSpriteCollection; // rig sprite collection of the pets' looks
    fb::ObjectRef petShardsEffect;   // the effect that shows gained shards (a PetShardsView)

    mergePetManager();
    void fields(fb::Fields& f) override;
    void validate() const override;
    // Listens for kills (their shards).
    void start() override;

    // --- creation ---
    // The pets of a game that begins: every chosen and unlocked pet.
    void initPet();
    void prepareGame(bool newGame) override;
    // The pets on screen are replaced by pet i when it is chosen and unlocked.
    void creatChoosenSinglePet(int32_t i);
    // With all-pets-fight on, every unlocked pet not yet on screen joins.
    void creatChoosenMultiPet();

    // --- PetSquad ---
    void updatePetStatus() override;
    void petsStart() override;
    void petsFury() override;
    void petsRush(bool retreat) override;
    void allPetChangeScene() override;

    // --- shards and unlocking ---
    // Shards a killed monster drops for the current scene's pet, by chance times rateBonus.
    void showDropPetShardsEffect(bool isBoss, float rateBonus);
    // The drop-rate factor of a kill: the pet fragment ability and the monster class's scale.
    float killShardRate(const MonsterKilled& kill) const;
    // Shards of a surprise or the free video: added whether or not the pet is unlocked.
    void showSurpriseDropPetShardsEffect(int32_t num) override;
    // Unlocks the current scene's pet when its shards are enough; then lets the all-pets squad
    // grow and redraws the HUD. The shard effect calls it when it closes.
    void judgePetUnlock();

    // --- the pet window's purchases (each false when nothing changed) ---
    // Chooses pet petIndex as the one fighting pet, unless all pets fight.
    bool choosePet(int32_t petIndex);
    bool buyAllPetFight();
    bool buyNormalAtkUpgrade(int32_t petIndex);
    bool buySkillAtkUpgrade(int32_t petIndex);
    bool buySkillRateUpgrade(int32_t petIndex);
    // Gold price of the next normal and skill attack upgrade of a pet.
    double normalAtkUpgradeCost(int32_t petIndex) const;
    double skillAtkUpgradeCost(int32_t petIndex) const;

    // --- reading ---
    // The table entry of a pet type, or nullptr.
    const petAttrib* entryOfType(PET_TYPE type) const;
    // The saved progress of entry i (save data must exist), or nullptr outside the table.
    gameSaveData::petsAttribute* record(int32_t i) const;
    // Whether the pet of entry i holds the shards that unlock it (false outside the table).
    bool hasUnlockShards(int32_t i) const;
    // Index of the current battle scene's entry, or -1 without save data or table entry.
    int32_t currentScenePet() const;
    // The controller of the pet on screen at position j of currPet, or nullptr.
    mergePetController* petOnScreen(size_t j) const;
    void writeSummary(fb::Json& game) const override;

private:
    mergeGameController& game() const;
    Subscriptions subscriptions_;
    // A new pet of entry i on screen, with its look; nullptr without a template.
    mergePetController* creatPet(int32_t i);
    // Gives the pet a fighting place and sends it there.
    void placePet(mergePetController& pet, size_t place);
    void destroyPets();
    void addShards(int32_t num);
    // Redraws the HUD now, for a change the wallet did not make: a paid purchase redraws with its
    // purse at the frame's end, a refused one now (its button was drawn before the purse changed).
    void refreshHud() const;
    PetShardsView* shardsView() const;
};

} // namespace forgebound

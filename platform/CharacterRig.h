// The character rig of the hero, the monsters and their clones: a tree of named sprite parts
// (SpriteRenderer children) grouped into slots ("Head", "Eyes", "Armor", ...), dressed from the
// entries of sprite collections, posed every frame from the Animator on the same object, with
// facial expressions and an optional firearm (RigFirearm on a child). The hero controller, the
// equipment code of the game controller and the monster look builder dress it; the animator's
// per-state keyframes move its parts. Components of one character are listed in the scene in
// the order Animator, CharacterRig, then the character's controller, so the pose is applied after
// the animator has advanced and before the controller aims an arm.
#pragma once

#include "platform/RigSpriteCollection.h"

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fb {
class Animator;
class SpriteRenderer;
} // namespace fb

namespace fb {

class RigFirearm;

class CharacterRig : public fb::ComponentOf<CharacterRig> {
public:
    static constexpr const char* kTypeName = "CharacterRig";

    // A slot: the renderers (paths below the rig's object) that one collection entry dresses; a
    // multi-piece entry's Sprites go to them in order.
    struct rigSlot {
        std::string name;
        std::vector<std::string> parts;
        bool skin = false; // tinted with the skin colour instead of the entry's colour

        void fields(fb::Fields& f) { f("name", name)("parts", parts)("skin", skin); }
    };

    CharacterRig() { setUpdates(true); }
    void fields(fb::Fields& f) override;
    void awake() override;
    void update() override;

    // --- dressing; a null entry takes the part off ---
    void equipMelee(const RigSpriteEntry* weapon, bool twoHanded);
    // Shows the firearm with the entry's sprites (Sprites: body, magazine, slide; or one Sprite)
    // and its rate of fire; the trigger starts released.
    void equipFirearm(const RigSpriteEntry* firearm, float fireRateInMinute);
    void removeFirearm();
    void equipArmor(const RigSpriteEntry* armor);
    void equipHelmet(const RigSpriteEntry* helmet);
    // Dresses any other slot the rig lists (a boss's mantle, say) in the entry's own colour.
    void dressSlot(std::string_view slot, const RigSpriteEntry* entry) { dress(slot, entry); }
    // The hero's face and hair by sex; the skin colour tints the skin slots.
    void setSexParts(const RigSpriteEntry* head, const RigSpriteEntry* hair, const RigSpriteEntry* beard,
                     const RigSpriteEntry* eyes, const RigSpriteEntry* eyebrows, const RigSpriteEntry* mouth,
                     const RigSpriteEntry* glasses, fb::Color skinColor, int sex);
    // A monster's body; skin and eye colours tint the skin slots and the eyes.
    void setMonsterBody(const RigSpriteEntry* head, const RigSpriteEntry* body, const RigSpriteEntry* eyes,
                        const RigSpriteEntry* ear, const RigSpriteEntry* mouth, const RigSpriteEntry* earring,
                        fb::Color skinColor, fb::Color eyeColor);
    // Shows an expression of the expression collection over the eyes and mouth; "Default" (or an
    // unknown name) shows the dressed ones again.
    void setExpression(std::string_view name);
    const std::string& expression() const { return expression_; }

    // --- reading ---
    fb::Animator* animator() const;
    // The firearm below the rig, shown or not; nullptr if the rig has none.
    RigFirearm* firearm() const;
    bool hasFirearm() const { return firearmShown_; }
    bool hasMeleeWeapon() const { return meleeShown_; }
    bool isTwoHanded() const { return twoHanded_; }
    // The sprite shown by a slot's first renderer ("" when the slot is empty or unknown).
    std::string slotSprite(std::string_view slot) const;
    // The slot's first renderer object, or nullptr.
    fb::Object* slotPart(std::string_view slot) const;

    // Slot names the game code dresses.
    static constexpr const char* kHead = "Head";
    static constexpr const char* kBody = "Body";
    static constexpr const char* kEyes = "Eyes";
    static constexpr const char* kEyebrows = "Eyebrows";
    static constexpr const char* kHair = "Hair";
    static constexpr const char* kBeard = "Beard";
    static constexpr const char* kMouth = "Mouth";
    static constexpr const char* kGlasses = "Glasses";
    static constexpr const char* kEars = "Ears";
    static constexpr const char* kEarring = "Earring";
    static constexpr const char* kHelmet = "Helmet";
    static constexpr const char* kArmor = "Armor";
    static constexpr const char* kMeleeWeapon = "MeleeWeapon";
    static constexpr const char* kMeleeTrail = "MeleeTrail";

private:
    struct PartState {
        std::string name;
        fb::ObjectRef object;
        fb::Vec3 restPosition;
        float restRotation = 0;
        fb::Vec2 offset; // this frame's sum over the layers
        float rotation = 0;
        bool posed = false;    // animated this frame
        bool wasPosed = false; // animated last frame
    };
    const rigSlot* findSlot(std::string_view name) const;
    std::vector<fb::SpriteRenderer*> renderers(const rigSlot& slot) const;
    // Dresses a slot from an entry (nullptr: empties it), tinted by `tint` when given.
    void dress(std::string_view slot, const RigSpriteEntry* entry, const fb::Color* tint = nullptr);
    void setSlotSprite(std::string_view slot, const std::string& sprite);
    PartState* partState(const std::string& name);
    // partState() by the animator's own name text, remembered (also when the rig lacks the part).
    PartState* posedPart(const std::string* name);

    std::vector<rigSlot> slots;
    std::string expressionCollection; // sprite collection holding the expressions ("" for none)
    std::string firearmPath = "ArmR/ForearmR/HandR/Firearm";

    std::shared_ptr<const RigSpriteCollection> expressions_;
    std::string expression_ = "Default";
    std::string dressedEyes_, dressedMouth_;
    bool meleeShown_ = false;
    bool firearmShown_ = false;
    bool twoHanded_ = false;
    std::vector<PartState> parts_;
    std::vector<fb::PartPoseView> poses_;                       // reused every frame
    std::unordered_map<const std::string*, size_t> posedParts_; // index in parts_, or npos
    // Found once at awake: every frame reads them.
    fb::ComponentRef<fb::Animator> animator_;
    fb::ComponentRef<RigFirearm> firearm_;
};

} // namespace fb

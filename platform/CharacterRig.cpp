/*
 * Dresses named slots of sprite renderers and, on each update, adds the animator's layer poses to
 * the rest pose of the parts. awake drops the part cache and records the eyes and mouth being
 * worn; update then reaches parts through posedPart and partState, which fill parts_ on first use.
 * Clothing, body and melee changes go through dress, while the firearm is a child object switched
 * on and off. Methods that change the face record the eyes and mouth again before setExpression
 * lays its sprites over them.
 */
#include "platform/CharacterRig.h"

#include "platform/RigFirearm.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace fb {
namespace {

// Depth-first search for a descendant by name: pose tracks name parts, not paths.
fb::Object* findByName(fb::Object& root, const std::string& name) {
    // A child's whole subtree is searched before its next sibling, so with duplicate names the
    // first in that order wins. The root itself is not tested.
    for (fb::Object* child : root.children()) {
        if (child->name() == name) return child;
        if (fb::Object* found = findByName(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

void CharacterRig::fields(fb::Fields& f) {
    f("slots", slots)("expressionCollection", expressionCollection)("firearmPath", firearmPath);
}

void CharacterRig::awake() {
    // A clone of a rig starts with its original's cache; the parts are its own.
    parts_.clear();
    // Holds indices into parts_, so the two must be cleared together.
    posedParts_.clear();
    auto* anim = object().getComponent<fb::Animator>();
    animator_ = anim ? anim->refAs<fb::Animator>() : fb::ComponentRef<fb::Animator>{};
    fb::Object* gunObject = object().find(firearmPath);
    auto* gunComponent = gunObject ? gunObject->getComponent<RigFirearm>() : nullptr;
    firearm_ = gunComponent ? gunComponent->refAs<RigFirearm>() : fb::ComponentRef<RigFirearm>{};
    if (!expressionCollection.empty()) expressions_ = RigSpriteCollection::load(engine(), expressionCollection);
    // These are the sprites setExpression falls back to, so they are read before any expression
    // has been shown by this rig.
    dressedEyes_ = slotSprite(kEyes);
    dressedMouth_ = slotSprite(kMouth);
    meleeShown_ = !slotSprite(kMeleeWeapon).empty();
    if (fb::Object* gun = object().find(firearmPath)) firearmShown_ = gun->activeSelf();
}

fb::Animator* CharacterRig::animator() const {
    // The reference may be unset or its component gone; the lookup then runs on each call without
    // refreshing the cache.
    if (fb::Animator* cached = engine().get(animator_)) return cached;
    return object().getComponent<fb::Animator>();
}

RigFirearm* CharacterRig::firearm() const {
    if (RigFirearm* cached = engine().get(firearm_)) return cached;
    fb::Object* gun = object().find(firearmPath);
    return gun ? gun->getComponent<RigFirearm>() : nullptr;
}

// Keyed by the address of the name, which avoids comparing text for every pose; the string must
// therefore stay in place while the map holds it. Indices are stored instead of pointers because
// parts_ may reallocate as it grows. A name without a part is stored as npos, so the tree is not
// searched again for it until awake clears the map.
CharacterRig::PartState* CharacterRig::posedPart(const std::string* name) {
    auto it = posedParts_.find(name);
    if (it == posedParts_.end()) {
        PartState* p = partState(*name);
        it = posedParts_.emplace(name, p ? static_cast<size_t>(p - parts_.data()) : std::string::npos).first;
    }
    if (it->second == std::string::npos) return nullptr;
    PartState& p = parts_[it->second];
    return engine().get(p.object) ? &p : nullptr;
}

// The part's position and rotation at its first lookup become its rest pose, which later poses are
// added to. The returned pointer holds only until another part is added.
CharacterRig::PartState* CharacterRig::partState(const std::string& name) {
    for (PartState& p : parts_)
        if (p.name == name) return engine().get(p.object) ? &p : nullptr;
    fb::Object* part = findByName(object(), name);
    if (!part) return nullptr;
    parts_.push_back({name, part->ref(), part->localPosition(), part->localRotation()});
    return &parts_.back();
}

void CharacterRig::update() {
    fb::Animator* anim = animator();
    if (!anim || !anim->controller()) return;
    for (PartState& p : parts_) {
        // Last frame's flag is kept so that a part whose animation has just ended can still be
        // told apart from one that was not animated.
        p.wasPosed = p.posed;
        p.posed = false;
        p.offset = {};
        p.rotation = 0;
    }
    // Layers add up, so a hit flinch on layer 1 plays over the walk of layer 0.
    for (int layer = 0; layer < anim->controller()->layerCount(); ++layer) {
        anim->poseInto(layer, poses_);
        for (const fb::PartPoseView& pose : poses_) {
            PartState* p = posedPart(pose.part);
            if (!p) continue;
            p->posed = true;
            p->offset = p->offset + pose.offset;
            p->rotation += pose.rotation;
        }
    }
    for (PartState& p : parts_) {
        // A part posed last frame but not in this one passes once with zero offset and rotation,
        // which puts it back at rest; after that it is left alone.
        if (!p.posed && !p.wasPosed) continue; // left to the code (an aimed arm)
        fb::Object* o = engine().get(p.object);
        if (!o) continue;
        // Computed from the rest pose, not the current position, so offsets don't pile up over
        // frames: layers giving x offsets 0.5 and 0.25 put a part resting at 1 at 1.75.
        o->setLocalPosition({p.restPosition.x + p.offset.x, p.restPosition.y + p.offset.y, p.restPosition.z});
        o->setLocalRotation(p.restRotation + p.rotation);
    }
}

const CharacterRig::rigSlot* CharacterRig::findSlot(std::string_view name) const {
    for (const rigSlot& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<fb::SpriteRenderer*> CharacterRig::renderers(const rigSlot& slot) const {
    std::vector<fb::SpriteRenderer*> out;
    for (const std::string& path : slot.parts) {
        fb::Object* part = object().find(path);
        fb::SpriteRenderer* r = part ? part->getComponent<fb::SpriteRenderer>() : nullptr;
        // A missing part stays in the list as nullptr, so that each index still matches the
        // entry's Sprites.
        out.push_back(r);
    }
    return out;
}

void CharacterRig::dress(std::string_view slotName, const RigSpriteEntry* entry, const fb::Color* tint) {
    const rigSlot* slot = findSlot(slotName);
    if (!slot) return;
    std::vector<fb::SpriteRenderer*> parts = renderers(*slot);
    for (size_t i = 0; i < parts.size(); ++i) {
        fb::SpriteRenderer* r = parts[i];
        if (!r) continue;
        std::string sprite;
        // With three parts and two Sprites, the third part gets an empty name and is hidden.
        // Without Sprites, the first part takes the single Sprite and the others are hidden.
        if (entry)
            sprite = entry->Sprites.empty() ? (i == 0 ? entry->Sprite : std::string())
                                            : (i < entry->Sprites.size() ? entry->Sprites[i] : std::string());
        r->setSprite(sprite);
        r->setEnabled(!sprite.empty());
        // Emptying a slot leaves its colours as they were.
        if (entry) r->setColor(tint ? *tint : entry->Color);
    }
}

void CharacterRig::setSlotSprite(std::string_view slotName, const std::string& sprite) {
    const rigSlot* slot = findSlot(slotName);
    if (!slot) return;
    std::vector<fb::SpriteRenderer*> parts = renderers(*slot);
    if (parts.empty() || !parts[0]) return;
    parts[0]->setSprite(sprite);
    parts[0]->setEnabled(!sprite.empty());
}

std::string CharacterRig::slotSprite(std::string_view slotName) const {
    const rigSlot* slot = findSlot(slotName);
    if (!slot) return {};
    std::vector<fb::SpriteRenderer*> parts = renderers(*slot);
    // A disabled renderer counts as an empty slot, matching how dress and setSlotSprite hide one.
    if (parts.empty() || !parts[0] || !parts[0]->enabled()) return {};
    return parts[0]->sprite();
}

fb::Object* CharacterRig::slotPart(std::string_view slotName) const {
    const rigSlot* slot = findSlot(slotName);
    return slot && !slot->parts.empty() ? object().find(slot->parts[0]) : nullptr;
}

void CharacterRig::equipMelee(const RigSpriteEntry* weapon, bool twoHanded) {
    dress(kMeleeWeapon, weapon);
    if (weapon && !weapon->Linked.empty()) {
        // The trail is dressed from a temporary entry carrying the weapon's Linked text and
        // colour; a weapon without Linked clears the old trail.
        RigSpriteEntry trail{weapon->Name, weapon->Collection, weapon->Linked, {}, {}, weapon->Color};
        dress(kMeleeTrail, &trail);
    } else {
        dress(kMeleeTrail, nullptr);
    }
    meleeShown_ = weapon && !weapon->Sprite.empty();
    twoHanded_ = twoHanded;
}

void CharacterRig::equipFirearm(const RigSpriteEntry* entry, float fireRateInMinute) {
    fb::Object* gun = object().find(firearmPath);
    RigFirearm* firearm = gun ? gun->getComponent<RigFirearm>() : nullptr;
    if (!firearm || !entry) return;
    gun->setActive(true);
    firearm->setFireRate(fireRateInMinute);
    firearm->setSprites(*entry);
    firearm->releaseTrigger();
    firearmShown_ = true;
}

void CharacterRig::removeFirearm() {
    if (RigFirearm* gun = firearm()) {
        // The trigger is released before the object is switched off.
        gun->releaseTrigger();
        gun->object().setActive(false);
    }
    firearmShown_ = false;
}

void CharacterRig::equipArmor(const RigSpriteEntry* armor) { dress(kArmor, armor); }

void CharacterRig::equipHelmet(const RigSpriteEntry* helmet) { dress(kHelmet, helmet); }

void CharacterRig::setSexParts(const RigSpriteEntry* head, const RigSpriteEntry* hair, const RigSpriteEntry* beard,
                               const RigSpriteEntry* eyes, const RigSpriteEntry* eyebrows, const RigSpriteEntry* mouth,
                               const RigSpriteEntry* glasses, fb::Color skinColor, int) {
    dress(kHead, head, &skinColor);
    dress(kHair, hair);
    dress(kBeard, beard);
    dress(kEyes, eyes);
    dress(kEyebrows, eyebrows);
    dress(kMouth, mouth);
    dress(kGlasses, glasses);
    // The remaining skin slots change colour only and keep their sprites; the head already went
    // through dress with the skin colour.
    for (const rigSlot& s : slots)
        if (s.skin && s.name != kHead)
            for (fb::SpriteRenderer* r : renderers(s))
                if (r) r->setColor(skinColor);
    // Must follow dressing and precede setExpression, which writes to the same two slots; read
    // later, an expression's sprite would be remembered as the dressed one.
    dressedEyes_ = slotSprite(kEyes);
    dressedMouth_ = slotSprite(kMouth);
    setExpression(expression_);
}

void CharacterRig::setMonsterBody(const RigSpriteEntry* head, const RigSpriteEntry* body, const RigSpriteEntry* eyes,
                                  const RigSpriteEntry* ear, const RigSpriteEntry* mouth, const RigSpriteEntry* earring,
                                  fb::Color skinColor, fb::Color eyeColor) {
    dress(kHead, head, &skinColor);
    dress(kBody, body, &skinColor);
    dress(kEyes, eyes, &eyeColor);
    dress(kEars, ear, &skinColor);
    dress(kMouth, mouth);
    dress(kEarring, earring);
    dressedEyes_ = slotSprite(kEyes);
    dressedMouth_ = slotSprite(kMouth);
    setExpression(expression_);
}

void CharacterRig::setExpression(std::string_view name) {
    expression_ = std::string(name);
    const RigExpression* e = expressions_ ? expressions_->expression(name) : nullptr;
    // An expression replaces only what is dressed: a rig without eyes gains none, and an
    // expression that names no eyes leaves the dressed ones. The mouth follows the same rule.
    setSlotSprite(kEyes, e && !e->Eyes.empty() && !dressedEyes_.empty() ? e->Eyes : dressedEyes_);
    setSlotSprite(kMouth, e && !e->Mouth.empty() && !dressedMouth_.empty() ? e->Mouth : dressedMouth_);
}

} // namespace fb

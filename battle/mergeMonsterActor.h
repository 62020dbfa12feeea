// A decorative monster that wanders to and fro in the battle background with a random look of a
// random kind: it walks a random distance over a random time, turns round and walks back. Placed
// in the scene; nothing calls it.
#pragma once

#include "battle/MonsterLookBuilder.h"

#include "platform/Component.h"

namespace forgebound {

class mergeMonsterActor : public fb::ComponentOf<mergeMonsterActor> {
public:
    static constexpr const char* kTypeName = "mergeMonsterActor";

    bool isMoveLeft = false;    // first walk to the left
    bool currDirection = false; // the next walk goes right when true
    MonsterLookBuilder monsterLookingData;
    MonsterLookBuilder::colorSets monsterRandomColorList;

    mergeMonsterActor();
    void fields(fb::Fields& f) override;
    void start() override;
    // The end of one walk: the next one the other way.
    void finishMoveOneDirection();

private:
    void walk(float direction);
};

} // namespace forgebound

/*
 * Hands the battle component classes to the registry the caller passes in, one add per class, and
 * keeps no state of its own. The headers are included in full because add is instantiated with
 * each class; a new component therefore needs both its include and its line in the function below.
 * The calls take no arguments and use no result, so nothing here depends on an earlier line.
 */
#include "battle/BattleComponents.h"

#include "battle/CameraSmoothFollow.h"
#include "battle/GrenadeFlight.h"
#include "battle/MissileAid.h"
#include "battle/ParralaxScrolling.h"
#include "battle/PooledLifetime.h"
#include "battle/SceneBackdrop.h"
#include "battle/mergeBattleBackground.h"
#include "battle/mergeBulletDestoryArea.h"
#include "battle/mergeDroneController.h"
#include "battle/mergeMonsterActor.h"
#include "battle/mergeMonsterController.h"
#include "battle/mergeMonsterDropPartsController.h"
#include "battle/mergeMonsterRevieCloneController.h"
#include "battle/mergeNormalBullet.h"
#include "battle/mergePetController.h"
#include "battle/mergePetManager.h"
#include "battle/mergeShowdowCloneController.h"
#include "battle/rudarOduvController.h"
#include "battle/stgDeadEffectCommonTimer.h"
#include "battle/stgEffectCommonTimer.h"
#include "battle/stgNormaHitEffect.h"
#include "battle/stgParticleSpecialDespawnHandle.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

// Each add gets only the type and no name string, so what identifies a component has to come from
// the class itself, as kTypeName does in MissileAid or GrenadeFlight.
void registerBattleComponents(fb::ComponentRegistry& registry) {
    registry.add<mergeNormalBullet>();
    registry.add<rudarOduvController>();
    registry.add<mergeMonsterController>();
    registry.add<mergeMonsterDropPartsController>();
    registry.add<mergeMonsterActor>();
    registry.add<mergeBattleBackground>();
    registry.add<SceneBackdrop>();
    registry.add<stgEffectCommonTimer>();
    registry.add<stgDeadEffectCommonTimer>();
    registry.add<stgNormaHitEffect>();
    registry.add<stgParticleSpecialDespawnHandle>();
    registry.add<CameraSmoothFollow>();
    registry.add<ParralaxScrolling>();
    registry.add<mergeShowdowCloneController>();
    registry.add<mergeMonsterRevieCloneController>();
    registry.add<mergeDroneController>();
    registry.add<MissileAid>();
    registry.add<GrenadeFlight>();
    registry.add<mergeBulletDestoryArea>();
    registry.add<PooledLifetime>();
    registry.add<mergePetManager>();
    registry.add<mergePetController>();
}

} // namespace forgebound

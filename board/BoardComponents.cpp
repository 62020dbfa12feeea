/*
 * Adds the board's component types to the registry it is given, one call per type and with no
 * state of its own; a new board component that scene files name needs its own line here.
 */
#include "board/BoardComponents.h"

#include "board/AutoMergeController.h"
#include "board/mergeCellController.h"
#include "board/mergeEquipGroupLayout.h"
#include "board/mergeItemController.h"
#include "board/mergePresentBoxController.h"
#include "board/mergeShopBoxController.h"
#include "board/mergeTrashController.h"

#include "platform/ComponentRegistry.h"

namespace forgebound {

void registerBoardComponents(fb::ComponentRegistry& registry) {
    registry.add<mergeCellController>();
    registry.add<mergeItemController>();
    registry.add<mergeEquipGroupLayout>();
    registry.add<AutoMergeController>();
    registry.add<mergeTrashController>();
    registry.add<mergePresentBoxController>();
    registry.add<mergeShopBoxController>();
}

} // namespace forgebound

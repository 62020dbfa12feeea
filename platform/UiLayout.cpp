#include "platform/UiLayout.h"

#include "platform/Engine.h"
#include "platform/GridLayout.h"

namespace fb {
namespace {

// Parents first, so a grid inside a grid cell is arranged inside its settled cell.
void layoutTree(Object& object) {
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components())
        if (auto* grid = componentCast<GridLayout>(c.get()); grid && grid->enabled()) grid->arrange();
    for (Object* child : object.children()) layoutTree(*child);
}

} // namespace

void layoutUi(Engine& engine) {
    for (Object* root : engine.roots()) layoutTree(*root);
}

} // namespace fb

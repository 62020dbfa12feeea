/*
 * Adds the canvas widgets and the world drawing components to the registry it is given, with one
 * add call per type. The type is passed as the template argument, so a new component needs its
 * header included here as well as a call.
 */
#include "platform/Bar.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/ParticleEffect.h"
#include "platform/ScrollView.h"
#include "platform/SpriteRenderer.h"
#include "platform/StandardComponents.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/WorldText.h"

namespace fb {

void registerWidgetComponents(ComponentRegistry& registry) {
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<Toggle>();
    registry.add<ScrollView>();
    registry.add<GridLayout>();
    registry.add<Bar>();
    registry.add<SpriteRenderer>();
    registry.add<WorldText>();
    registry.add<Camera>();
    registry.add<ParticleEffect>();
}

} // namespace fb

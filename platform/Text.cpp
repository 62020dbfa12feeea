/*
 * Binds a label's scene fields and, at awake, replaces its literal text with the localized one if
 * a key is set.
 */
#include "platform/Text.h"

#include "platform/Engine.h"
#include "platform/EnumField.h"
#include "platform/Localization.h"

namespace fb {

void Text::fields(Fields& f) {
    f("text", text_)("fontSize", fontSize_)("color", color_);
    enumField(f, "alignment", alignment_, 3);
    f("bold", bold_)("raycastTarget", raycastTarget_)("key", key_);
}

void Text::awake() {
    if (!key_.empty()) text_ = engine().localization().text(key_);
}

} // namespace fb

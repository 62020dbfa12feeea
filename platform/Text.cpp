#include "platform/Text.h"

#include "platform/EnumField.h"

namespace fb {

void Text::fields(Fields& f) {
    f("text", text_)("fontSize", fontSize_)("color", color_);
    enumField(f, "alignment", alignment_, 3);
    f("bold", bold_)("raycastTarget", raycastTarget_);
}

} // namespace fb

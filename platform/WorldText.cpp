/*
 * Lists the text's stored properties under the keys by which scene data names them.
 */
#include "platform/WorldText.h"

namespace fb {

void WorldText::fields(Fields& f) {
    f("text", text_)("fontSize", fontSize_)("color", color_)("outline", outline_)("bold", bold_)("sortingOrder",
                                                                                                 sortingOrder_);
}

} // namespace fb

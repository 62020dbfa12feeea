// Temporary body until the SDK interfaces land.
#include "platform/Services.h"

namespace fb {
void Services::update(double) {}
} // namespace fb

// A component whose player-visible state belongs in the "game" object of a headless run's summary
// (docs/scripts.md lists the keys). Each feature's controller implements it; the summary writer
// asks every component of the scene that does, so a new feature adds its keys from its own file.
#pragma once

#include "platform/Fields.h"

namespace forgebound {

class SummarySource {
public:
    virtual ~SummarySource() = default;

    // Adds this feature's keys to the summary's "game" object.
    virtual void writeSummary(fb::Json& game) const = 0;
};

} // namespace forgebound

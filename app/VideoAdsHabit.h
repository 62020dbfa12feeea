// The automatic player's way with rewarded videos, as a thoughtful player watches them: it sits
// through a playing video, takes the offline gold tripled by video (or collects it plainly when no
// video is offered), revives a lost boss fight by video when the window offers one, and wins a
// board cell by video when its gold is short.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class VideoAdsHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;
};

} // namespace forgebound

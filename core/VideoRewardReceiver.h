// The end of a rewarded video, heard by the feature that asked for it. The ad gateway tells every
// component of the scene that implements this (the revive window, the cell purchase, the daily
// quest bonus, the shop, the drop-box window, the automatic merge, the surprises...); each acts
// only on its own reward type or watch flag, so a reward reaches only the request that asked.
// The gateway itself carries out what belongs to the game controller (a revival, offline gold).
#pragma once

#include "core/AdGateway.h"

#include <cstdint>

namespace forgebound {

// The gateway's watch flags, by request; a flag set when a video starts wins over the reward type.
enum class VIDEO_WATCH_FLAG : int32_t {
    OFFLINE_MONEY = 0,    // isOfflineMoneyWatch: offline gold tripled
    SURPRISE = 1,         // isSurpriseWatch: an accepted surprise gift
    OPEN_DROP_BOX = 2,    // isOpenDropBoxWatch: a boss drop box opened
    SHOP_GET_DIAMOND = 3, // isShopGetDiamondWatch: the shop's gem video
    SHOP_GET_CASH = 4,    // isShopGetCashWatch: the shop's gold video
};

class VideoRewardReceiver {
public:
    virtual ~VideoRewardReceiver() = default;

    // A video asked for with a reward type ended: watched to the end (paid) or not.
    virtual void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
        (void)type;
        (void)watched;
    }
    // A video asked for with a watch flag ended.
    virtual void watchResult(VIDEO_WATCH_FLAG flag, bool watched) {
        (void)flag;
        (void)watched;
    }
};

} // namespace forgebound

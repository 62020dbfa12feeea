// The shop window (shopUpdateMenu): tabs for weapons, armors, helmets and a gems-and-gold page.
// An equipment page lists the levels around the worn one and sells those well below it for gold,
// two or three below for gems, four below for a video (gold without one); a bought item drops onto
// the board as a shop box. The gems-and-gold page shows the shop controller's video rows
// (rewards/mergeShopController) with today's count, the cooldown mask and timer, and the free pet
// shards row. The Shop button of the head-up display opens the window.
#pragma once

#include "core/VideoRewardReceiver.h"
#include "core/gameSaveData.h"
#include "ui/UiWindow.h"

#include <cstdint>
#include <string>

namespace forgebound {

class STGDataController;
class mergeShopController;

class ShopWindow : public UiWindowOf<ShopWindow>, public VideoRewardReceiver {
public:
    using UiWindowOf::UiWindowOf;

    fb::ObjectRef shopUpdateMenu;
    std::string shopButtonEnabled = "button_green", shopButtonVideo = "button_blue";
    int32_t currBuyEquipIndex = 0; // the level of the last row tapped
    int32_t currShopPage = 0;      // 0 weapons, 1 armors, 2 helmets, 3 gems and gold

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    void refreshOpen(mergeGameController& g) override;
    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override;

    // The Shop button: opens the page of the chosen board, or closes the window.
    void openShopUpdateMenu();
    void closeShopUpdateMenu();
    void fastOpenShopDiamondWindow();
    void changeShopEquipWindow(int32_t index);
    void refreshShopItemUI(int32_t index);
    // The buy button of row slot `slot` of the equipment page.
    void shopBuyButtonOnClick(int32_t slot);
    // The level row slot `slot` shows on the current page, or -1.
    int32_t levelOfSlot(mergeGameController& g, int32_t slot) const;

    static constexpr int32_t kRowSlots = 12;

private:
    mergeShopController* shop() const;
    // The price a gold or gem row shows.
    static std::string priceText(STGDataController& data, const gameSaveData::shopItemAttribute& row);
    void refreshEquipPage(mergeGameController& g, fb::Object& page);
    // Sizes the equipment list to its shown rows, so that it scrolls over them only.
    static void fitListToRows(fb::Object* list, int32_t rows);
    void refreshVideoPage(mergeGameController& g, fb::Object& page);
    // Whether the current scene's pet already has the shards that unlock it.
    bool petHasShards(mergeGameController& g) const;

    template <int I> void tab() { changeShopEquipWindow(I); }
    template <int I> void buy() { shopBuyButtonOnClick(I); }
    template <int... I> void addBuyMethods(UiWindowMethods& m, std::integer_sequence<int, I...>);
};

} // namespace forgebound

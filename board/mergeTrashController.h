// The trash beside the boards: an item dropped on it is sold for gold. It shows when a drag
// begins (mergeItemController::OnBeginDrag) and hides by itself kAutoDisableSeconds after the
// last drag or drop, unless the pointer comes onto it in between. It refuses the last board copy
// of the level the hero wears, which then flies back to its cell. The UI controller's itemTrash
// reference names its object, whose children "trashOutline" (shown while a dragged item is over
// the trash) and "money_effect" (shown on a sale) it drives.
#pragma once

#include "core/SummarySource.h"

#include "platform/Component.h"
#include "platform/EventSystem.h"

#include <cstdint>

namespace fb {
class Engine;
}

namespace forgebound {

class mergeItemController;

class mergeTrashController : public fb::ComponentOf<mergeTrashController>,
                             public fb::PointerHandler,
                             public SummarySource {
public:
    static constexpr const char* kTypeName = "mergeTrashController";
    static constexpr double kAutoDisableSeconds = 5;

    mergeTrashController();
    // Becoming active cancels a pending hiding.
    void onEnable() override { cancelTrashAutoDisable(); }

    bool handlesPointer(fb::PointerEventKind kind) const override;
    void onPointerEnter(fb::PointerEvent&) override { OnPointerEnter(); }
    void onPointerExit(fb::PointerEvent&) override { OnPointerExit(); }
    void onDrop(fb::PointerEvent& e) override { OnDrop(&e); }

    void OnPointerEnter();
    void OnPointerExit();
    // Sells the dragged item unless it is the last board copy of the worn level; `data` is null
    // when no pointer gesture carries the drop.
    void OnDrop(const fb::PointerEvent* data);

    void cancelTrashAutoDisable();
    // Hides the trash kAutoDisableSeconds from now (a pending hiding starts over).
    void startAutoDisableTrash();
    void autoDisableTrash();

    // Whether selling this item now is allowed: it is not the only board item of the worn level.
    bool canSell(const mergeItemController& item) const;
    // Items sold during this run.
    int64_t itemsSold() const { return itemsSold_; }

    // "sold": items sold.
    void writeSummary(fb::Json& game) const override;

    // The trash of the game's boards, or nullptr.
    static mergeTrashController* of(fb::Engine& engine);
    // A drag begins: the trash shows, or stops hiding by itself when it is shown.
    static void dragBegins(fb::Engine& engine);
    // A drag or a drop on a cell ended: a shown trash hides by itself later.
    static void dragEnds(fb::Engine& engine);

private:
    void showChild(const char* name, bool shown);

    int64_t itemsSold_ = 0;
};

} // namespace forgebound

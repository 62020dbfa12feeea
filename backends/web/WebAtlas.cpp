/*
 * Shares out texture pages among framed pictures. Callers see slots without the frame, while the
 * packers work with the framed box.
 */
#include "backends/web/WebAtlas.h"

#include "backends/web/WebGlue.h"

#include <algorithm>

namespace fb {

WebAtlas::WebAtlas(int pageWidth, int pageHeight, int maxSize)
    : pageWidth_(std::min(pageWidth, maxSize)), pageHeight_(std::min(pageHeight, maxSize)), maxSize_(maxSize) {}

void WebAtlas::openPageFor(const std::vector<std::pair<int, int>>& sizes) {
    if (!pages_.empty()) return;
    int width = pageWidth_;
    // The trial and the real page must have the same width, or the shelves would break at other
    // places.
    for (auto [w, h] : sizes) width = std::max(width, w + 2 * kFrame);
    // A trial packing on an endless page: the real page, as tall as the trial used, packs the
    // same pictures at the same places.
    ShelfPacker trial(width, 1 << 20);
    int bottom = 0;
    for (auto [w, h] : sizes) {
        auto box = trial.allocate(w + 2 * kFrame, h + 2 * kFrame);
        if (!box) return;
        bottom = std::max(bottom, box->y + box->h);
    }
    // If the trial used 700 pixels and a usual page is 1024 high, the page gets 1724, or maxSize_
    // if that is less.
    addPage(width, std::min(bottom + pageHeight_, maxSize_));
}

std::optional<WebAtlas::Slot> WebAtlas::allocate(int w, int h, bool mayAddPage) {
    // A 100 x 50 picture takes a 104 x 54 box, and its slot starts 2 pixels inside.
    int framedW = w + 2 * kFrame, framedH = h + 2 * kFrame;
    auto slot = [&](size_t i, const ShelfPacker::Box& box) {
        return Slot{static_cast<int>(i), box.x + kFrame, box.y + kFrame, w, h, pages_[i].w, pages_[i].h};
    };
    for (size_t i = 0; i < pages_.size(); ++i)
        if (auto box = pages_[i].packer.allocate(framedW, framedH)) return slot(i, *box);
    // A picture larger than a usual page gets a page of its own framed size, unless that exceeds
    // maxSize_.
    if (!mayAddPage || !addPage(std::max(pageWidth_, framedW), std::max(pageHeight_, framedH))) return std::nullopt;
    auto box = pages_.back().packer.allocate(framedW, framedH);
    if (!box) return std::nullopt;
    return slot(pages_.size() - 1, *box);
}

// Rebuilds the framed box from the slot, so the slot must come back unchanged.
void WebAtlas::release(const Slot& slot) {
    if (slot.page < 0 || static_cast<size_t>(slot.page) >= pages_.size()) return;
    pages_[static_cast<size_t>(slot.page)].packer.release(
        {slot.x - kFrame, slot.y - kFrame, slot.w + 2 * kFrame, slot.h + 2 * kFrame});
}

bool WebAtlas::addPage(int w, int h) {
    if (w > maxSize_ || h > maxSize_) return false;
    // Uses the size before the push, so the page script's number equals the index in pages_.
    fb_js_gl_add_page(static_cast<int>(pages_.size()), w, h);
    pages_.push_back({w, h, ShelfPacker(w, h)});
    return true;
}

} // namespace fb

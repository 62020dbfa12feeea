// Marks the root of a tree of UI widgets laid out on the 720 x 1280 reference canvas. The draw
// list builder draws every canvas in tree order, lower sortOrder first; the event system hits
// them in the reverse order. A canvas below another canvas is a layer: it keeps its place in the
// tree (its parent's frame), but is drawn and hit in sortOrder among the canvases, not within its parent.
#pragma once

#include "platform/Component.h"

namespace fb {

class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";
    void fields(Fields& f) override { f("sortOrder", sortOrder_); }
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

private:
    int sortOrder_ = 0;
};

} // namespace fb

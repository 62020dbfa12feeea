/*
 * Shapes append to one vertex array, and their indices count from its size before the append;
 * flush empties both arrays together, so numbering restarts at 0.
 */
#include "backends/sdl/GeometryBatch.h"

namespace fb {

void GeometryBatch::use(SDL_Texture* texture) {
    if (texture == texture_) return;
    // Must run before texture_ changes, since flush draws with it.
    flush();
    texture_ = texture;
}

void GeometryBatch::quad(const SDL_Vertex (&corners)[4]) {
    int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void GeometryBatch::fan(const SDL_Vertex& centre, std::span<const SDL_Vertex> rim) {
    int middle = static_cast<int>(vertices_.size());
    vertices_.push_back(centre);
    vertices_.insert(vertices_.end(), rim.begin(), rim.end());
    // The fan is not closed: 3 rim points give 2 triangles, so a full circle needs its first point
    // repeated last.
    for (int i = 1; i < static_cast<int>(rim.size()); ++i) {
        indices_.push_back(middle);
        indices_.push_back(middle + i);
        indices_.push_back(middle + i + 1);
    }
}

void GeometryBatch::flush() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

} // namespace fb

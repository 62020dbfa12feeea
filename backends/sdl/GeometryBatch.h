// Triangles collected for one SDL_RenderGeometry call. With software GL each draw call costs
// far more than the triangles in it, so the SDL renderer adds every quad and fan of a frame here
// and the batch goes to SDL only when the texture changes, when the clip changes (the renderer
// flushes first) or at the end of the frame.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace fb {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Makes `texture` the one of the next triangles, drawing what was collected with another.
    void use(SDL_Texture* texture);
    // Two triangles through four corners given around the quad.
    void quad(const SDL_Vertex (&corners)[4]);
    // Triangles from `centre` to each pair of neighbouring points of `rim`.
    void fan(const SDL_Vertex& centre, std::span<const SDL_Vertex> rim);
    // Draws what was collected, as one call.
    void flush();

    // SDL_RenderGeometry calls since the last resetDrawCalls.
    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

} // namespace fb

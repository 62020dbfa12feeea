#include "backends/sdl/FrameDamage.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace fb {

namespace {

// A frame of the game changes a few dozen commands; past this many the two frames are so
// different that drawing everything again costs less than lining them up.
constexpr int kMaxEdits = 160;
// Changes covering more of the output than this are drawn as one whole frame: passes over many
// rectangles would draw most commands several times.
constexpr double kWholeShare = 0.6;

uint64_t mix(uint64_t h, uint64_t v) {
    // splitmix64's finalizer over the running hash and the next value.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

// Equal floats give equal bits: -0 becomes +0.
uint64_t bits(float f) { return std::bit_cast<uint32_t>(f + 0.0f); }

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Lines up the middles of two frames by Myers' shortest edit script and marks what is left over:
// `beforeLeft[i]` and `afterLeft[j]` for the commands with no equal in the other frame. False
// when more than kMaxEdits edits would be needed.
template <class Equal>
bool lineUp(int n, int m, Equal equal, std::vector<char>& beforeLeft, std::vector<char>& afterLeft) {
    int limit = std::min(n + m, kMaxEdits);
    // v[k + limit + 1]: the furthest x on diagonal k = x - y; trace holds v's diagonals -d..d after
    // each d, to walk the script back.
    std::vector<int> v(2 * static_cast<size_t>(limit) + 3, 0);
    auto at = [&](int k) -> int& { return v[static_cast<size_t>(k + limit + 1)]; };
    std::vector<int> trace;
    std::vector<size_t> traceStart;
    int edits = -1;
    for (int d = 0; d <= limit && edits < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && equal(x, y)) ++x, ++y;
            at(k) = x;
            if (x >= n && y >= m) edits = d;
        }
        traceStart.push_back(trace.size());
        for (int k = -d; k <= d; k += 2) trace.push_back(at(k));
    }
    if (edits < 0) return false;
    auto traced = [&](int d, int k) {
        return trace[traceStart[static_cast<size_t>(d)] + static_cast<size_t>(k + d) / 2];
    };
    int x = n, y = m;
    for (int d = edits; d > 0; --d) {
        int k = x - y;
        bool down = k == -d || (k != d && traced(d - 1, k - 1) < traced(d - 1, k + 1));
        int previousK = down ? k + 1 : k - 1;
        int previousX = traced(d - 1, previousK);
        int previousY = previousX - previousK;
        if (down)
            afterLeft[static_cast<size_t>(previousY)] = 1;
        else
            beforeLeft[static_cast<size_t>(previousX)] = 1;
        x = previousX;
        y = previousY;
    }
    return true;
}

} // namespace

uint64_t FrameDamage::keyOf(const DrawCommand& c, const SDL_Rect& clip) {
    uint64_t h = static_cast<uint64_t>(c.kind);
    for (float f : {c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.rotation, c.color.r, c.color.g, c.color.b, c.color.a,
                    c.fillAmount, c.fontSize})
        h = mix(h, bits(f));
    h = mix(h, std::hash<std::string_view>{}(c.sprite));
    h = mix(h, std::hash<std::string_view>{}(c.text));
    h = mix(h, static_cast<uint64_t>(c.fill) | static_cast<uint64_t>(c.align) << 8 |
                   static_cast<uint64_t>(c.flipX) << 16 | static_cast<uint64_t>(c.bold) << 17 |
                   static_cast<uint64_t>(c.preserveAspect) << 18 | static_cast<uint64_t>(c.fillOrigin & 0xFF) << 24);
    for (int v : {clip.x, clip.y, clip.w, clip.h}) h = mix(h, static_cast<uint32_t>(v));
    return h;
}

std::vector<SDL_Rect> FrameDamage::between(const Frame& before, const Frame& after, const SDL_Rect& output) {
    auto equal = [&](size_t i, size_t j) {
        const Footprint& a = before.footprints[i];
        const Footprint& b = after.footprints[j];
        return a.key == b.key && SDL_RectEquals(&a.clip, &b.clip) &&
               before.commands[a.command] == after.commands[b.command];
    };
    size_t n = before.footprints.size(), m = after.footprints.size();
    size_t first = 0;
    while (first < n && first < m && equal(first, first)) ++first;
    size_t last = 0; // equal commands at both ends
    while (last < n - first && last < m - first && equal(n - 1 - last, m - 1 - last)) ++last;
    int middleN = static_cast<int>(n - first - last), middleM = static_cast<int>(m - first - last);
    std::vector<char> beforeLeft(static_cast<size_t>(middleN), 0), afterLeft(static_cast<size_t>(middleM), 0);
    auto middleEqual = [&](int i, int j) {
        return equal(first + static_cast<size_t>(i), first + static_cast<size_t>(j));
    };
    if (!lineUp(middleN, middleM, middleEqual, beforeLeft, afterLeft)) return {output};

    std::vector<SDL_Rect> areas;
    for (size_t i = 0; i < beforeLeft.size(); ++i)
        if (beforeLeft[i]) areas.push_back(before.footprints[first + i].area);
    for (size_t j = 0; j < afterLeft.size(); ++j)
        if (afterLeft[j]) areas.push_back(after.footprints[first + j].area);
    for (SDL_Rect& a : areas)
        if (!SDL_IntersectRect(&a, &output, &a)) a = {};
    std::erase_if(areas, [](const SDL_Rect& a) { return a.w <= 0 || a.h <= 0; });
    merge(areas, kMaxAreas);
    long long covered = 0;
    for (const SDL_Rect& a : areas) covered += areaOf(a);
    if (static_cast<double>(covered) > kWholeShare * static_cast<double>(areaOf(output))) return {output};
    return areas;
}

void FrameDamage::merge(std::vector<SDL_Rect>& areas, size_t most) {
    // Overlapping rectangles become their union: an overlap drawn twice costs twice, and the
    // union of two overlapping ones is seldom much larger than both.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (SDL_HasIntersection(&areas[i], &areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (areas.size() > most) {
        size_t bestI = 0, bestJ = 1;
        long long bestGrowth = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                long long growth = areaOf(unite(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
                if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
            }
        areas[bestI] = unite(areas[bestI], areas[bestJ]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // The union may now overlap others.
        merge(areas, areas.size());
    }
}

} // namespace fb

#include "backends/sdl/SpriteCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

namespace fb {

namespace {

namespace fs = std::filesystem;

// Written first; a new layout of the file gets a new magic.
constexpr char kMagic[8] = {'F', 'B', 'S', 'P', 'R', 'T', '0', '1'};
// Far beyond what the game uses; a header past them is damage, not a picture to allocate.
constexpr uint32_t kMaxPictures = 100000, kMaxName = 4096;
constexpr int32_t kMaxSide = 4096, kMaxSlice = 1024;

// The words are read as they lie in memory: the checksum of a file is the same for any way of
// cutting it into pieces only on a little-endian machine, which every target of the game is.
static_assert(std::endian::native == std::endian::little);

// A fast 64-bit checksum of a byte stream, eight bytes at a time: a cache of tens of megabytes
// must be checked in a few milliseconds. It catches damage, not tampering.
class Checksum {
public:
    void add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n > 0 && filled_ > 0; --n) push(*p++);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        for (; n > 0; --n) push(*p++);
    }
    uint64_t value() const {
        Checksum end = *this;
        end.mix(end.word_ ^ (static_cast<uint64_t>(end.filled_) << 56));
        return end.h_;
    }

private:
    void mix(uint64_t word) {
        h_ = (h_ ^ word) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void push(unsigned char byte) {
        word_ |= static_cast<uint64_t>(byte) << (8 * filled_);
        if (++filled_ == 8) {
            mix(word_);
            word_ = 0;
            filled_ = 0;
        }
    }
    uint64_t h_ = 0x243F6A8885A308D3ull;
    uint64_t word_ = 0;
    int filled_ = 0;
};

// Writes and sums what it writes.
struct SummedWriter {
    std::ofstream& out;
    Checksum sum;
    void bytes(const void* data, size_t n) {
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
        sum.add(data, n);
    }
    template <class T> void value(T v) { bytes(&v, sizeof v); }
};

template <class T> bool readValue(std::ifstream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

// Whether the file ends in the checksum of all before it.
bool checksumHolds(std::ifstream& in, uintmax_t size) {
    if (size < sizeof(kMagic) + 8 + 4 + 8) return false;
    Checksum sum;
    std::vector<char> chunk(1 << 20);
    for (uintmax_t left = size - 8; left > 0;) {
        size_t n = static_cast<size_t>(std::min<uintmax_t>(left, chunk.size()));
        if (!in.read(chunk.data(), static_cast<std::streamsize>(n))) return false;
        sum.add(chunk.data(), n);
        left -= n;
    }
    uint64_t stored = 0;
    return readValue(in, stored) && stored == sum.value();
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

uint64_t SpriteCache::key(const fs::path& spritesFile, const fs::path& iconSetFile, float iconScale) {
    Checksum sum;
    sum.add(kMagic, sizeof kMagic);
    // Icons at their mapped size keep the key they had before they could be scaled.
    if (iconScale != 1) sum.add(&iconScale, sizeof iconScale);
    std::ifstream mapping(spritesFile, std::ios::binary);
    std::vector<char> text((std::istreambuf_iterator<char>(mapping)), std::istreambuf_iterator<char>());
    sum.add(text.data(), text.size());
    // The icon set is 6 MB: its size and time stand for its content.
    std::error_code ec;
    int64_t iconBytes = static_cast<int64_t>(fs::file_size(iconSetFile, ec));
    if (ec) iconBytes = -1;
    int64_t iconTime = ec ? 0 : fs::last_write_time(iconSetFile, ec).time_since_epoch().count();
    sum.add(&iconBytes, sizeof iconBytes);
    sum.add(&iconTime, sizeof iconTime);
    // Another SDL_image may draw the same vectors differently.
    const SDL_version* image = IMG_Linked_Version();
    sum.add(image, sizeof *image);
    return sum.value();
}

bool SpriteCache::read(const fs::path& file, uint64_t key, const std::function<void(const std::vector<Size>&)>& begin,
                       const std::function<void(const Picture&)>& each) {
    std::error_code ec;
    uintmax_t size = fs::file_size(file, ec);
    if (ec) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in || !checksumHolds(in, size)) return false;
    in.clear();
    in.seekg(0);
    char magic[sizeof kMagic];
    uint64_t storedKey = 0;
    uint32_t count = 0;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return false;
    if (!readValue(in, storedKey) || storedKey != key || !readValue(in, count) || count > kMaxPictures) return false;
    struct Entry {
        std::string name;
        int32_t w = 0, h = 0, slice = 0;
    };
    std::vector<Entry> index(count);
    std::vector<Size> sizes;
    uintmax_t expected = sizeof(kMagic) + sizeof storedKey + sizeof count + 8;
    for (Entry& e : index) {
        uint32_t nameLength = 0;
        if (!readValue(in, nameLength) || nameLength > kMaxName) return false;
        e.name.resize(nameLength);
        if (!in.read(e.name.data(), nameLength)) return false;
        if (!readValue(in, e.w) || !readValue(in, e.h) || !readValue(in, e.slice)) return false;
        if (e.w < 1 || e.h < 1 || e.w > kMaxSide || e.h > kMaxSide || e.slice < 0 || e.slice > kMaxSlice) return false;
        sizes.push_back({e.w, e.h});
        expected += sizeof nameLength + nameLength + 3 * sizeof(int32_t) + static_cast<uintmax_t>(e.w) * e.h * 4;
    }
    if (expected != size) return false;
    begin(sizes);
    std::vector<unsigned char> pixels;
    for (Entry& e : index) {
        pixels.resize(static_cast<size_t>(e.w) * e.h * 4);
        if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()))) return false;
        std::unique_ptr<SDL_Surface, SurfaceFree> surface(
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), e.w, e.h, 32, e.w * 4, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) return false;
        each({std::move(e.name), surface.get(), e.slice});
    }
    return true;
}

bool SpriteCache::write(const fs::path& file, uint64_t key, const std::vector<Picture>& pictures) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // A name of this process's own: two games starting on one save directory never write into
    // one temporary file.
    fs::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    // A start that crashed while writing left its temporary file; each is as large as the cache.
    std::string stale = file.filename().string() + ".tmp";
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec))
        if (entry.path().filename().string().starts_with(stale) && entry.path() != temp) fs::remove(entry.path(), ec);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    SummedWriter writer{out, {}};
    writer.bytes(kMagic, sizeof kMagic);
    writer.value(key);
    writer.value(static_cast<uint32_t>(pictures.size()));
    for (const Picture& p : pictures) {
        writer.value(static_cast<uint32_t>(p.name.size()));
        writer.bytes(p.name.data(), p.name.size());
        writer.value(static_cast<int32_t>(p.surface->w));
        writer.value(static_cast<int32_t>(p.surface->h));
        writer.value(static_cast<int32_t>(p.slice));
    }
    bool converted = true;
    for (const Picture& p : pictures) {
        std::unique_ptr<SDL_Surface, SurfaceFree> argb(
            SDL_ConvertSurfaceFormat(p.surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) {
            converted = false;
            break;
        }
        for (int y = 0; y < argb->h; ++y)
            writer.bytes(static_cast<const unsigned char*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                         static_cast<size_t>(argb->w) * 4);
    }
    uint64_t sum = writer.sum.value();
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    out.close();
    bool renamed = converted && !out.fail();
    if (renamed) fs::rename(temp, file, ec);
    renamed = renamed && !ec;
    if (!renamed) fs::remove(temp, ec);
    return renamed;
}

} // namespace fb

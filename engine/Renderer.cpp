// SDL renderer back end: the frame's recorded drawing, its playback, and the bounded texture caches.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "engine/Assets.h"
#include "engine/Clip.h"
#include "platform/Threads.h"

namespace {
constexpr std::uint64_t CACHE_FRAMES = 180;  // a texture unused this long is freed
constexpr int MIN_OPAQUE_CORE = 64 * 64;     // smaller cores do not repay the extra blits

// SVG pictures are rasterised at the size they are drawn, so a still picture is copied, not scaled (a scaled
// copy is slower and makes a copy of the scaled picture on the way); a size in motion is served by the last
// texture until it holds.
int RasterSize(int px) {
    return std::clamp(px, 4, 4096);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask)
        return true;
    if (s->format->BytesPerPixel != 4)
        return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    const Uint32 mask = s->format->Amask;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return opaque;
}

// A rectangle of fully opaque pixels grown from the picture's middle (empty when the middle is not opaque):
// the part that blending leaves exactly as it is. Grown across then down, and down then across, the larger
// kept: a rounded panel keeps its whole middle either way round.
SDL_Rect OpaqueCore(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 3 || s->h < 3)
        return {};
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return {};
    const Uint32 mask = s->format->Amask;
    auto opaque = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        return (*reinterpret_cast<const Uint32*>(row + x * 4) & mask) == mask;
    };
    auto rowOpaque = [&](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            if (!opaque(x, y))
                return false;
        return true;
    };
    auto columnOpaque = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            if (!opaque(x, y))
                return false;
        return true;
    };
    SDL_Rect core{};
    const int cx = s->w / 2, cy = s->h / 2;
    if (opaque(cx, cy)) {
        int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
        while (x0 > 0 && opaque(x0 - 1, cy))
            --x0;
        while (x1 + 1 < s->w && opaque(x1 + 1, cy))
            ++x1;
        while (y0 > 0 && rowOpaque(y0 - 1, x0, x1))
            --y0;
        while (y1 + 1 < s->h && rowOpaque(y1 + 1, x0, x1))
            ++y1;
        core = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        x0 = x1 = cx, y0 = y1 = cy;
        while (y0 > 0 && opaque(cx, y0 - 1))
            --y0;
        while (y1 + 1 < s->h && opaque(cx, y1 + 1))
            ++y1;
        while (x0 > 0 && columnOpaque(x0 - 1, y0, y1))
            --x0;
        while (x1 + 1 < s->w && columnOpaque(x1 + 1, y0, y1))
            ++x1;
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > core.w * core.h)
            core = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return core;
}

// The pixels of a picture inside its transparent margins, as a view of them with a pixel of margin kept all
// round (so edges blend into transparency as before), when the margins hold at least a quarter of it; null
// when they do not.
SDL_Surface* InsideMargins(SDL_Surface* s, RasterCache::Placement& placement) {
    constexpr int MIN_PIXELS = 64 * 64;  // small pictures are not worth a second look
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w * s->h < MIN_PIXELS || SDL_MUSTLOCK(s))
        return nullptr;
    const Uint32 mask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        int first = 0;
        while (first < s->w && !(row[first] & mask))
            ++first;
        if (first == s->w)
            continue;
        int last = s->w - 1;
        while (!(row[last] & mask))
            --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0)
        return nullptr;  // nothing drawn at all: the whole transparent picture stands as it is
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(s->w - 1, x1 + 1), y1 = std::min(s->h - 1, y1 + 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (static_cast<long long>(w) * h * 4 > static_cast<long long>(s->w) * s->h * 3)
        return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y0) * s->pitch + x0 * 4, w, h, 32,
        s->pitch, s->format->format);
    if (view)
        placement = {x0, y0, s->w, s->h};
    return view;
}

// The part of the picture a texture of `width` x `height` placed so holds, in fractions of the picture.
Rect AreaOf(const RasterCache::Placement& p, int width, int height) {
    if (p.wholeWidth <= 0 || p.wholeHeight <= 0)
        return {0, 0, 1, 1};
    const auto W = static_cast<float>(p.wholeWidth), H = static_cast<float>(p.wholeHeight);
    return {static_cast<float>(p.x) / W, static_cast<float>(p.y) / H, static_cast<float>(width) / W,
            static_cast<float>(height) / H};
}

// A screen-sized opaque picture (a chapter's background) in 16 bits a pixel, ordered-dithered so its
// gradients do not band: half the memory of the largest texture the game keeps, and a fast copy onto the
// output all the same.
constexpr int DITHERED_MIN_PIXELS = 1024 * 1024;

SDL_Surface* DitheredRgb565(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s))
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 16, SDL_PIXELFORMAT_RGB565);
    if (!out)
        return nullptr;
    static constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; ++y) {
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        auto* to = reinterpret_cast<Uint16*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(in[x], f, &r, &g, &b);
            // The threshold of this pixel's place in the pattern, from 1/32 to 31/32 of a step.
            const int t = BAYER[y & 3][x & 3] * 2 + 1;
            auto level = [t](int v, int steps) {
                return std::min(steps, (v * steps * 32 + t * 255) / (255 * 32));
            };
            to[x] = static_cast<Uint16>((level(r, 31) << 11) | (level(g, 63) << 5) | level(b, 31));
        }
    }
    return out;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture's pixels made ready for a texture: `source` is what the texture is made from, one of `owner`,
// `view` and `inside` (freed in that reverse order: views before the pixels they lie over).
struct Prepared {
    SurfacePtr owner, view, inside;
    SDL_Surface* source = nullptr;
    bool opaque = false;
    SDL_Rect core{};
    RasterCache::Placement placement;
};

// Makes a picture's pixels ready for a texture; touches nothing but the surfaces, so it runs on a worker too.
Prepared Prepare(SurfacePtr rasterised, SDL_Surface* source, bool software, bool inOutputLayout,
                 bool trimMargins) {
    Prepared p;
    p.owner = std::move(rasterised);
    p.opaque = source->format->BytesPerPixel == 4 && IsOpaque(source);
    // An opaque picture in the output's own layout is copied row by row instead of converted pixel by pixel
    // every frame; reordering the channels of an opaque picture loses nothing.
    if (p.opaque && software && !inOutputLayout && source->w * source->h >= DITHERED_MIN_PIXELS) {
        if (SDL_Surface* dithered = DitheredRgb565(source)) {
            p.owner.reset(dithered);  // the rasterised copy is no longer needed: keep the peak down
            source = dithered;
        }
    } else if ((p.opaque || inOutputLayout) && software &&
               source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (source == p.owner.get() && source->format->format == SDL_PIXELFORMAT_ABGR8888 &&
            !SDL_MUSTLOCK(source)) {
            // The rasteriser's own pixels, red and blue swapped in place: no second screen-sized copy.
            for (int y = 0; y < source->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * source->pitch);
                for (int x = 0; x < source->w; ++x)
                    row[x] = (row[x] & 0xFF00FF00u) | ((row[x] >> 16) & 0xFFu) | ((row[x] & 0xFFu) << 16);
            }
            p.view.reset(SDL_CreateRGBSurfaceWithFormatFrom(source->pixels, source->w, source->h, 32,
                                                            source->pitch, SDL_PIXELFORMAT_ARGB8888));
            if (p.view)
                source = p.view.get();
        } else if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0)) {
            p.view.reset();
            p.owner.reset(converted);
            source = converted;
        }
    }
    if (trimMargins && !p.opaque) {
        p.inside.reset(InsideMargins(source, p.placement));
        if (p.inside)
            source = p.inside.get();
    }
    if (software && !p.opaque) {
        const SDL_Rect c = OpaqueCore(source);
        if (c.w * c.h >= MIN_OPAQUE_CORE)
            p.core = c;
    }
    p.source = source;
    return p;
}

std::size_t BytesOf(int width, int height, int bytesPerPixel = 4) {
    return static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) *
           static_cast<std::size_t>(bytesPerPixel);
}
}  // namespace

struct Renderer::Ahead {
    std::map<SpriteKey, std::future<Prepared>> pictures;
};

bool Renderer::Command::operator==(const Command& o) const {
    return kind == o.kind && blend == o.blend && nearest == o.nearest && std::equal(rgba, rgba + 4, o.rgba) &&
           textureId == o.textureId && std::equal(dst, dst + 4, o.dst) && std::equal(src, src + 4, o.src) &&
           vertexCount == o.vertexCount && indexCount == o.indexCount;
}

void Renderer::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    comparable = true;
}

Renderer::Renderer(SDL_Renderer* renderer, Assets* assets)
    : _sdl(renderer), _assets(assets), _ahead(std::make_unique<Ahead>()) {
    SDL_RendererInfo info{};
    _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    _batching = renderer && !_software;
}

Renderer::~Renderer() {
    for (auto& [k, c] : _sprites)
        if (c.info.texture)
            SDL_DestroyTexture(c.info.texture);
    for (auto& [k, c] : _texts)
        if (c.info.texture && c.page < 0)
            SDL_DestroyTexture(c.info.texture);
    for (auto& [k, c] : _composites)
        if (c.info.texture && c.page < 0)
            SDL_DestroyTexture(c.info.texture);
}

void Renderer::SetOutputKeepsPixels(bool keeps) {
    _keepsPixels = keeps;
    InvalidateOutput();
}

void Renderer::SetOutputShowsLastFrame(bool shows) {
    _showsLast = shows;
    InvalidateOutput();
}

void Renderer::SetBatching(bool on) {
    if (on == _batching)
        return;
    // Text and composed nine-slices made for the other way are made again: on pages or on their own textures.
    for (auto& [key, entry] : _texts)
        Forget(entry);
    _texts.clear();
    for (auto& [key, entry] : _composites)
        Forget(entry);
    _composites.clear();
    _batching = on;
}

void Renderer::InvalidateOutput() {
    _lastValid = false;
    DropUnder();
}

void Renderer::TextureFree::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

// ---------------------------------------------------------------- recording

void Renderer::Record(Command c, SDL_Texture* texture) {
    c.texture = texture;
    if (texture) {
        const auto it = _known.find(texture);
        if (it == _known.end())
            _current.comparable = false;
        else
            c.textureId = it->second.id;
    }
    _current.commands.push_back(c);
}

void Renderer::Clear(Color c) {
    Command cmd;
    cmd.kind = Kind::CLEAR;
    cmd.rgba[0] = ToByte(c.r), cmd.rgba[1] = ToByte(c.g), cmd.rgba[2] = ToByte(c.b),
    cmd.rgba[3] = ToByte(c.a);
    Record(cmd, nullptr);
}

void Renderer::DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
    if (vertices.empty())
        return;
    Command cmd;
    cmd.kind = Kind::GEOMETRY;
    cmd.firstVertex = static_cast<std::uint32_t>(_current.vertices.size());
    cmd.vertexCount = static_cast<std::uint32_t>(vertices.size());
    cmd.firstIndex = static_cast<std::uint32_t>(_current.indices.size());
    cmd.indexCount = static_cast<std::uint32_t>(indices.size());
    for (const auto& v : vertices)
        // Whole pixels: the software rasteriser leaves hairline gaps between triangles at fractional edges.
        _current.vertices.push_back({std::round(v.position.x * _ppu), std::round(v.position.y * _ppu),
                                     ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                                     ToByte(v.color.a), v.uv.x, v.uv.y});
    _current.indices.insert(_current.indices.end(), indices.begin(), indices.end());
    Record(cmd, texture);
}

void Renderer::DrawRect(SDL_Texture* texture, Rect r, Rect uv, Color c, bool opaqueTexture) {
    const float x0 = std::round(r.x * _ppu), y0 = std::round(r.y * _ppu);
    const float x1 = std::round((r.x + r.w) * _ppu), y1 = std::round((r.y + r.h) * _ppu);
    if (x1 <= x0 || y1 <= y0)
        return;
    Command cmd;
    cmd.rgba[0] = ToByte(c.r), cmd.rgba[1] = ToByte(c.g), cmd.rgba[2] = ToByte(c.b),
    cmd.rgba[3] = ToByte(c.a);
    cmd.dst[0] = x0, cmd.dst[1] = y0, cmd.dst[2] = x1 - x0, cmd.dst[3] = y1 - y0;
    if (!texture) {
        cmd.kind = Kind::FILL;
        Record(cmd, nullptr);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    cmd.kind = Kind::COPY;
    cmd.src[0] = static_cast<int>(std::lround(uv.x * static_cast<float>(tw)));
    cmd.src[1] = static_cast<int>(std::lround(uv.y * static_cast<float>(th)));
    cmd.src[2] = std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw))));
    cmd.src[3] = std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))));
    // A picture made for this size can come out a pixel off the rounded rectangle: drawn at its own size
    // rather than scaled by one pixel.
    for (int i : {2, 3})
        if (std::fabs(cmd.dst[i] - static_cast<float>(cmd.src[i])) <= 1.f)
            cmd.dst[i] = static_cast<float>(cmd.src[i]);
    cmd.blend = !(opaqueTexture && c.a >= 0.999f);
    Record(cmd, texture);
}

void Renderer::DrawCells(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst, int count, Color c) {
    if (!texture)
        return;
    Command cmd;
    cmd.kind = Kind::COPY;
    cmd.rgba[0] = ToByte(c.r), cmd.rgba[1] = ToByte(c.g), cmd.rgba[2] = ToByte(c.b),
    cmd.rgba[3] = ToByte(c.a);
    const auto meta = _known.find(texture);
    const PixelRect core = meta != _known.end() ? meta->second.core : PixelRect{};
    for (int i = 0; i < count; ++i) {
        if (dst[i].w <= 0 || dst[i].h <= 0 || src[i].w <= 0 || src[i].h <= 0)
            continue;
        // A cell inside the picture's opaque core, not faded, blends to itself: copied, which is far cheaper
        // when scaled (a panel's middle).
        const bool inCore = core.w > 0 && src[i].x >= core.x && src[i].y >= core.y &&
                            src[i].x + src[i].w <= core.x + core.w && src[i].y + src[i].h <= core.y + core.h;
        cmd.blend = !(inCore && cmd.rgba[3] == 255);
        // A panel's middle is one colour (or a gentle gradient) stretched: unfiltered it looks the same, and
        // the software renderer scales it in place instead of through a copy of the stretched cell.
        cmd.nearest = inCore;
        cmd.dst[0] = static_cast<float>(dst[i].x), cmd.dst[1] = static_cast<float>(dst[i].y);
        cmd.dst[2] = static_cast<float>(dst[i].w), cmd.dst[3] = static_cast<float>(dst[i].h);
        cmd.src[0] = src[i].x, cmd.src[1] = src[i].y, cmd.src[2] = src[i].w, cmd.src[3] = src[i].h;
        Record(cmd, texture);
    }
}

// ---------------------------------------------------------------- playback

bool Renderer::SameFrame(const Frame& a, const Frame& b) {
    if (!a.comparable || !b.comparable || a.commands != b.commands || a.indices != b.indices ||
        a.vertices.size() != b.vertices.size())
        return false;
    return a.vertices.empty() ||
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(PixelVertex)) == 0;
}

// The output pixels a command can touch, with a pixel of margin.
Renderer::PixelRect Renderer::Bounds(const Frame& frame, const Command& c) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (c.kind == Kind::CLEAR)
        return {0, 0, _outputW, _outputH};
    if (c.kind == Kind::GEOMETRY) {
        if (c.vertexCount == 0)
            return {};
        x0 = x1 = frame.vertices[c.firstVertex].x, y0 = y1 = frame.vertices[c.firstVertex].y;
        for (std::uint32_t i = 1; i < c.vertexCount; ++i) {
            const PixelVertex& v = frame.vertices[c.firstVertex + i];
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
    } else {
        x0 = c.dst[0], y0 = c.dst[1], x1 = c.dst[0] + c.dst[2], y1 = c.dst[1] + c.dst[3];
    }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

namespace {
bool Overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return aw > 0 && ah > 0 && bw > 0 && bh > 0 && ax < bx + bw && bx < ax + aw && ay < by + bh &&
           by < ay + ah;
}
}  // namespace

// Where this frame differs from the last, when both drew the same sequence of things: the union of what the
// changed commands covered then and cover now, grown until no scaled picture is cut by it (a scaled blit
// cut by a clip may sample differently). Empty when the frames cannot be compared so.
Renderer::PixelRect Renderer::Damage() const {
    if (!_current.comparable || !_last.comparable || _current.commands.size() != _last.commands.size())
        return {0, 0, _outputW, _outputH};
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    auto add = [&](PixelRect r) {
        if (r.w <= 0 || r.h <= 0)
            return;
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w),
        y1 = std::max(y1, r.y + r.h);
    };
    for (std::size_t i = 0; i < _current.commands.size(); ++i) {
        const Command& a = _current.commands[i];
        const Command& b = _last.commands[i];
        if (!SameCommand(_current, i, _last, i)) {
            add(Bounds(_current, a));
            add(Bounds(_last, b));
        }
    }
    if (x1 <= x0)
        return {};
    for (bool grown = true; grown;) {
        grown = false;
        for (const Command& c : _current.commands) {
            if (c.kind != Kind::COPY ||
                (c.dst[2] == static_cast<float>(c.src[2]) && c.dst[3] == static_cast<float>(c.src[3])))
                continue;
            const PixelRect r = Bounds(_current, c);
            if (!Overlap(x0, y0, x1 - x0, y1 - y0, r.x, r.y, r.w, r.h))
                continue;
            if (r.x < x0 || r.y < y0 || r.x + r.w > x1 || r.y + r.h > y1) {
                add(r);
                grown = true;
            }
        }
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, _outputW), y1 = std::min(y1, _outputH);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Renderer::SameCommand(const Frame& x, std::size_t i, const Frame& y, std::size_t j) {
    const Command& a = x.commands[i];
    const Command& b = y.commands[j];
    if (!(a == b))
        return false;
    return a.kind != Kind::GEOMETRY ||
           (std::equal(x.indices.begin() + a.firstIndex, x.indices.begin() + a.firstIndex + a.indexCount,
                       y.indices.begin() + b.firstIndex) &&
            std::memcmp(&x.vertices[a.firstVertex], &y.vertices[b.firstVertex],
                        a.vertexCount * sizeof(PixelVertex)) == 0);
}

std::size_t Renderer::CommonPrefix() const {
    if (!_current.comparable || !_last.comparable)
        return 0;
    const std::size_t n = std::min(_current.commands.size(), _last.commands.size());
    std::size_t i = 0;
    while (i < n && SameCommand(_current, i, _last, i))
        ++i;
    return i;
}

bool Renderer::SaveUnder(std::size_t count) {
    if (!_under) {
        _under.reset(SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, _outputW,
                                       _outputH));
        if (!_under)
            return false;
        SDL_SetTextureBlendMode(_under.get(), SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_under.get(), nullptr, &pixels, &pitch) != 0) {
        DropUnder();
        return false;
    }
    const bool read = SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(_under.get());
    if (!read) {
        DropUnder();
        return false;
    }
    _underCount = count;
    _underUsed = _frame;
    return true;
}

void Renderer::RestoreUnder(const SDL_Rect* part) {
    SDL_RenderCopy(_sdl, _under.get(), part, part);
    ++_drawCalls;
    _underUsed = _frame;
}

void Renderer::DropUnder() {
    _under.reset();
    _underCount = 0;
}

void Renderer::EndFrame() {
    if (_sdl)
        SDL_GetRendererOutputSize(_sdl, &_outputW, &_outputH);
    _drawCalls = 0;
    _frameCommands = _current.commands.size();
    const bool showing = (_keepsPixels || _showsLast) && _lastValid;
    _lastKept = showing && SameFrame(_current, _last);
    if (_lastKept) {
        ++_kept;  // the output still shows exactly this frame
    } else if (_keepsPixels && _lastValid) {
        // What lies under an animation (the frame's first commands, the same as the last frame's) is kept
        // as it stood once it held for two frames: the frames after start from it and play the rest.
        const std::size_t prefix = CommonPrefix();
        if (_under && (_underCount > prefix || _outputW * _outputH == 0))
            DropUnder();
        const std::size_t n = _current.commands.size();
        const PixelRect d = Damage();
        const bool whole = d.w * d.h * 2 > _outputW * _outputH;
        // Worth its copy of the output only when a good part of the screen is drawn again.
        const bool large = d.w * d.h * 4 > _outputW * _outputH;
        if ((!_under || _underCount < prefix) && _software && large && prefix > 1 && prefix == _lastPrefix &&
            prefix < n) {
            Play(_current, false, 0, prefix);
            SaveUnder(prefix);
            Play(_current, false, prefix, n);
        } else {
            // Only the part that changed is drawn again, from the bottom up, clipped to it.
            const std::size_t first = _under ? _underCount : 0;
            if (whole) {
                if (_under)
                    RestoreUnder(nullptr);
                Play(_current, false, first, n);
            } else if (d.w > 0 && d.h > 0) {
                const SDL_Rect clip{d.x, d.y, d.w, d.h};
                SDL_RenderSetClipRect(_sdl, &clip);
                if (_under)
                    RestoreUnder(&clip);
                Play(_current, true, first, n);
                SDL_RenderSetClipRect(_sdl, nullptr);
            }
        }
        _lastPrefix = prefix;
        ++_played;
    } else {
        Play(_current, false);
        ++_played;
        _lastValid = _keepsPixels || _showsLast;
    }
    std::swap(_current, _last);
    _current.Clear();

    ++_frame;
    if (_frame % 60 != 0)
        return;
    auto purge = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (_frame - it->second.lastUsed > CACHE_FRAMES) {
                Forget(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    purge(_sprites);
    purge(_texts);
    purge(_composites);
    if (_under && _frame - _underUsed > CACHE_FRAMES)
        DropUnder();  // the animation it served is over
    std::erase_if(_pendingSprites, [this](const auto& p) { return p.second < _frame; });
    std::erase_if(_pendingTexts, [this](const auto& p) { return p.second < _frame; });
}

void Renderer::Play(const Frame& frame, bool clipped, std::size_t first, std::size_t end) {
    if (!_sdl)
        return;
    if (_batching) {
        PlayBatched(frame, clipped, first,
                    end == 0 || end > frame.commands.size() ? frame.commands.size() : end);
        return;
    }
    SDL_Rect clip{};
    if (clipped)
        SDL_RenderGetClipRect(_sdl, &clip);
    std::vector<SDL_Vertex> vertices;
    if (end == 0 || end > frame.commands.size())
        end = frame.commands.size();
    for (std::size_t i = first; i < end; ++i) {
        const Command& c = frame.commands[i];
        if (clipped && c.kind != Kind::CLEAR) {
            const PixelRect r = Bounds(frame, c);
            if (!Overlap(clip.x, clip.y, clip.w, clip.h, r.x, r.y, r.w, r.h))
                continue;
        }
        switch (c.kind) {
            case Kind::CLEAR:
                PlayClear(c, clipped ? &clip : nullptr);
                break;
            case Kind::FILL: {
                const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
                SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_sdl, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
                SDL_RenderFillRectF(_sdl, &dst);
                ++_drawCalls;
                break;
            }
            case Kind::COPY:
                PlayCopy(c);
                break;
            case Kind::GEOMETRY: {
                vertices.clear();
                for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
                    const PixelVertex& v = frame.vertices[c.firstVertex + i];
                    vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
                }
                const int* indices = frame.indices.data() + c.firstIndex;
                const int indexCount = static_cast<int>(c.indexCount);
                // Triangles always blend, in their vertices' colour: a texture last copied without blending
                // or tinted, or the renderer's own starting mode for flat colour, would otherwise show
                // through.
                if (c.texture) {
                    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);  // the colour is the vertices'
                    SDL_SetTextureAlphaMod(c.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
                }
                if (!_software ||
                    !DrawInBands(c.texture, vertices, indices, indexCount, clipped ? &clip : nullptr)) {
                    SDL_RenderGeometry(_sdl, c.texture, vertices.data(), static_cast<int>(vertices.size()),
                                       indices, indexCount);
                    ++_drawCalls;
                }
                break;
            }
        }
    }
}

void Renderer::PlayBatched(const Frame& frame, bool clipped, std::size_t first, std::size_t end) {
    SDL_Rect clip{};
    if (clipped)
        SDL_RenderGetClipRect(_sdl, &clip);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
    bool blend = true, nearest = false;
    auto flush = [&] {
        if (indices.empty())
            return;
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);  // the colour is the vertices'
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        } else {
            SDL_SetRenderDrawBlendMode(_sdl, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(_sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++_drawCalls;
        vertices.clear();
        indices.clear();
    };
    // Starts a run when this draw cannot join the one open.
    auto join = [&](SDL_Texture* t, bool b, bool n) {
        if (!indices.empty() && (t != texture || b != blend || n != nearest))
            flush();
        texture = t, blend = b, nearest = n;
    };
    auto quad = [&](const float* dst, const std::uint8_t* rgba, float u0, float v0, float u1, float v1) {
        const int base = static_cast<int>(vertices.size());
        const SDL_Color color{rgba[0], rgba[1], rgba[2], rgba[3]};
        const float x0 = dst[0], y0 = dst[1], x1 = dst[0] + dst[2], y1 = dst[1] + dst[3];
        vertices.push_back({{x0, y0}, color, {u0, v0}});
        vertices.push_back({{x1, y0}, color, {u1, v0}});
        vertices.push_back({{x1, y1}, color, {u1, v1}});
        vertices.push_back({{x0, y1}, color, {u0, v1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (std::size_t i = first; i < end; ++i) {
        const Command& c = frame.commands[i];
        switch (c.kind) {
            case Kind::CLEAR:
                flush();
                PlayClear(c, clipped ? &clip : nullptr);
                break;
            case Kind::FILL:
                join(nullptr, true, false);
                quad(c.dst, c.rgba, 0, 0, 0, 0);
                break;
            case Kind::COPY: {
                int tw = 0, th = 0;
                SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
                if (tw <= 0 || th <= 0)
                    break;
                join(c.texture, c.blend, c.nearest);
                const auto w = static_cast<float>(tw), h = static_cast<float>(th);
                quad(c.dst, c.rgba, static_cast<float>(c.src[0]) / w, static_cast<float>(c.src[1]) / h,
                     static_cast<float>(c.src[0] + c.src[2]) / w,
                     static_cast<float>(c.src[1] + c.src[3]) / h);
                break;
            }
            case Kind::GEOMETRY: {
                join(c.texture, true, false);
                const int base = static_cast<int>(vertices.size());
                for (std::uint32_t k = 0; k < c.vertexCount; ++k) {
                    const PixelVertex& v = frame.vertices[c.firstVertex + k];
                    vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
                }
                for (std::uint32_t k = 0; k < c.indexCount; ++k)
                    indices.push_back(base + frame.indices[c.firstIndex + k]);
                break;
            }
        }
    }
    flush();
}

void Renderer::PlayClear(const Command& c, const SDL_Rect* clip) {
    SDL_SetRenderDrawColor(_sdl, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
    if (clip) {  // a clear ignores the clip: the same pixels set as a copy of the colour
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_sdl, clip);
    } else {
        SDL_RenderClear(_sdl);
    }
    ++_drawCalls;
}

void Renderer::PlayCopy(const Command& c) {
    SDL_Texture* texture = c.texture;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
    const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
    const float x0 = dst.x, y0 = dst.y;
    SDL_SetTextureColorMod(texture, c.rgba[0], c.rgba[1], c.rgba[2]);
    SDL_SetTextureAlphaMod(texture, c.rgba[3]);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, c.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const auto meta = c.blend && c.rgba[3] == 255 ? _known.find(texture) : _known.end();
    if (meta != _known.end() && meta->second.core.w > 0 && src.x == 0 && src.y == 0 && src.w == tw &&
        src.h == th && static_cast<int>(dst.w) == tw && static_cast<int>(dst.h) == th) {
        // Unscaled and not faded: an opaque pixel blends to itself, so the opaque core is a plain copy and
        // only the rim around it is blended.
        const PixelRect k = meta->second.core;
        const SDL_Rect rim[4] = {{0, 0, tw, k.y},
                                 {0, k.y + k.h, tw, th - k.y - k.h},
                                 {0, k.y, k.x, k.h},
                                 {k.x + k.w, k.y, tw - k.x - k.w, k.h}};
        auto copy = [&](const SDL_Rect& part) {
            if (part.w <= 0 || part.h <= 0)
                return;
            const SDL_FRect to{x0 + static_cast<float>(part.x), y0 + static_cast<float>(part.y),
                               static_cast<float>(part.w), static_cast<float>(part.h)};
            SDL_RenderCopyF(_sdl, texture, &part, &to);
            ++_drawCalls;
        };
        for (const auto& part : rim)
            copy(part);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        copy({k.x, k.y, k.w, k.h});
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_RenderCopyF(_sdl, texture, &src, &dst);
    ++_drawCalls;
}

// The software rasteriser tests every pixel of each triangle's bounding box, so a long diagonal line costs
// its whole box. Drawn in horizontal bands, each clipped to the span the triangles cover in it, only a
// little more than the line itself is visited; the rasteriser's integer edge tests set the same pixels.
bool Renderer::DrawInBands(SDL_Texture* texture, const std::vector<SDL_Vertex>& v, const int* idx,
                           int indexCount, const SDL_Rect* outer) {
    constexpr int BAND = 16;
    if (indexCount < 3 || indexCount % 3 != 0)
        return false;
    float minY = v[0].position.y, maxY = minY, minX = v[0].position.x, maxX = minX;
    double area = 0;
    for (int t = 0; t < indexCount; t += 3) {
        for (int k = 0; k < 3; ++k) {
            const int i = idx[t + k];
            if (i < 0 || i >= static_cast<int>(v.size()))
                return false;
        }
        const SDL_FPoint a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    for (const auto& p : v) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    const double box = static_cast<double>(maxX - minX) * static_cast<double>(maxY - minY);
    if (maxY - minY < 4 * BAND || area * 4 > box)
        return false;  // compact shapes: one pass is cheaper
    const int count = static_cast<int>(v.size());
    for (int y0 = static_cast<int>(std::floor(minY)) - 1; y0 <= static_cast<int>(std::ceil(maxY)) + 1;
         y0 += BAND) {
        const float top = static_cast<float>(y0), bottom = static_cast<float>(y0 + BAND);
        float left = 1e9f, right = -1e9f;
        // The span of every triangle edge within the band: its ends inside the band and its crossings of the
        // band's lines.
        for (int t = 0; t < indexCount; t += 3)
            for (int k = 0; k < 3; ++k) {
                const SDL_FPoint a = v[idx[t + k]].position, b = v[idx[t + (k + 1) % 3]].position;
                auto take = [&](float x) { left = std::min(left, x), right = std::max(right, x); };
                if (a.y >= top && a.y <= bottom)
                    take(a.x);
                for (float line : {top, bottom})
                    if ((a.y - line) * (b.y - line) < 0)
                        take(a.x + (b.x - a.x) * (line - a.y) / (b.y - a.y));
            }
        if (left > right)
            continue;
        // Two pixels of margin on every side: the band rectangle, not the edges, limits what is drawn.
        const SDL_Rect clip{static_cast<int>(std::floor(left)) - 2, y0,
                            static_cast<int>(std::ceil(right)) - static_cast<int>(std::floor(left)) + 4,
                            BAND};
        // Inside a partial redraw, each band keeps to the part being drawn again.
        SDL_Rect part = clip;
        if (outer && !SDL_IntersectRect(&clip, outer, &part))
            continue;
        SDL_RenderSetClipRect(_sdl, &part);
        SDL_RenderGeometry(_sdl, texture, v.data(), count, idx, indexCount);
        ++_drawCalls;
    }
    SDL_RenderSetClipRect(_sdl, outer);
    return true;
}

// ---------------------------------------------------------------- texture caches

void Renderer::Remember(Cached& entry, SDL_Texture* texture, int width, int height, bool opaque,
                        PixelRect core) {
    entry.info = {texture, width, height, opaque};
    entry.lastUsed = _frame;
    Uint32 format = 0;
    if (texture)
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    entry.bytes = texture ? BytesOf(width, height, SDL_BYTESPERPIXEL(format)) : 0;
    if (!texture)
        return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _known[texture] = {_nextTextureId++, core};
    _cachedBytes += entry.bytes;
}

void Renderer::Forget(Cached& entry) {
    if (!entry.info.texture)
        return;
    if (entry.page >= 0) {
        TextPage& page = _pages[static_cast<std::size_t>(entry.page)];
        entry.info.texture = nullptr;
        entry.page = -1;
        if (--page.live == 0) {
            // Nothing left on it: its places are free again, and a frame naming it before cannot match one
            // naming it after.
            page.packer.Reset();
            _known[page.texture.get()].id = _nextTextureId++;
        }
        return;
    }
    _known.erase(entry.info.texture);
    SDL_DestroyTexture(entry.info.texture);
    entry.info.texture = nullptr;
    _cachedBytes -= entry.bytes;
    entry.bytes = 0;
}

// Frees the least recently drawn textures until `bytes` more fit the bound; what this frame drew stays.
void Renderer::MakeRoom(std::size_t bytes) {
    while (_cachedBytes + bytes > _cacheBound) {
        std::uint64_t oldest = _frame;
        std::function<void()> evict;
        auto scan = [&](auto& cache) {
            for (auto it = cache.begin(); it != cache.end(); ++it)
                // A line on a page frees no memory of its own.
                if (it->second.info.texture && it->second.page < 0 && it->second.lastUsed < oldest) {
                    oldest = it->second.lastUsed;
                    evict = [this, &cache, it] {
                        Forget(it->second);
                        cache.erase(it);
                    };
                }
        };
        scan(_sprites);
        scan(_texts);
        scan(_composites);
        if (!evict)
            return;  // all of it is on this frame: go over the bound rather than fail a draw
        evict();
    }
}

Renderer::TextureInfo Renderer::SlicedTexture(const std::string& name, SDL_Texture* source, int width,
                                              int height, const SDL_Rect* src, const SDL_Rect* dst) {
    CompositeKey key{name, width, height, {}};
    for (int i = 0; i < 9; ++i) {
        const int cell[8] = {src[i].x, src[i].y, src[i].w, src[i].h, dst[i].x, dst[i].y, dst[i].w, dst[i].h};
        std::copy(cell, cell + 8, key.cells.begin() + i * 8);
    }
    if (auto it = _composites.find(key); it != _composites.end()) {
        it->second.lastUsed = _frame;
        return it->second.info;
    }
    MakeRoom(BytesOf(width, height));
    Cached& entry = _composites.emplace(std::move(key), Cached{}).first->second;
    SDL_Texture* texture = _sdl ? SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                    std::max(1, width), std::max(1, height))
                                : nullptr;
    PixelRect core;
    if (texture) {
        // Drawn now, while the frame is only being recorded: nothing is on the output's way.
        SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
        SDL_SetRenderTarget(_sdl, texture);
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
        SDL_RenderClear(_sdl);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);  // the picture's own alpha, copied
        for (int i = 0; i < 9; ++i)
            if (dst[i].w > 0 && dst[i].h > 0 && src[i].w > 0 && src[i].h > 0)
                SDL_RenderCopy(_sdl, source, &src[i], &dst[i]);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        if (_batching)
            // On the shared page, tiles of every size join one run with the text instead of a call each.
            if (SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(
                    0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888)) {
                const bool placed = SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                         pixels->pixels, pixels->pitch) == 0 &&
                                    PlaceOnPage(entry, pixels);
                SDL_FreeSurface(pixels);
                if (placed) {
                    SDL_SetRenderTarget(_sdl, previous);
                    SDL_DestroyTexture(texture);
                    return entry.info;
                }
            }
        if (_software)
            if (SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(
                    0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888)) {
                if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                         pixels->pitch) == 0) {
                    const SDL_Rect c = OpaqueCore(pixels);
                    if (c.w * c.h >= MIN_OPAQUE_CORE)
                        core = {c.x, c.y, c.w, c.h};
                }
                SDL_FreeSurface(pixels);
            }
        SDL_SetRenderTarget(_sdl, previous);
    }
    Remember(entry, texture, width, height, false, core);
    return entry.info;
}

Renderer::TextureInfo Renderer::SpriteTexture(const Sprite& sprite, int pixelWidth, int pixelHeight,
                                              bool inOutputLayout, bool trimMargins) {
    int w = sprite.width, h = sprite.height;
    if (sprite.isSvg) {
        w = RasterSize(pixelWidth);
        h = RasterSize(pixelHeight);
    }
    inOutputLayout = inOutputLayout && _software;
    trimMargins = trimMargins && sprite.isSvg && !inOutputLayout;
    auto key = std::make_tuple(sprite.name, w, h, inOutputLayout, trimMargins);
    const std::string cacheName = inOutputLayout ? sprite.name + "_output"
                                  : trimMargins  ? sprite.name + "_trimmed"
                                                 : sprite.name;
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        it->second.lastUsed = _frame;
        return it->second.info;  // a picture that could not be made is not tried again every frame either
    }
    if (sprite.isSvg) {
        auto& asked = _pendingSprites[key];
        const bool held = asked == _frame;  // asked on the frame before too
        asked = _frame + 1;
        if (!held)
            if (Cached* standIn = StandIn(_sprites, [&](const auto& k) {
                    return std::get<0>(k) == sprite.name && std::get<3>(k) == inOutputLayout &&
                           std::get<4>(k) == trimMargins;
                }))
                return standIn->info;
        _pendingSprites.erase(key);
    }
    MakeRoom(BytesOf(w, h));
    Cached& entry = _sprites.emplace(key, Cached{}).first->second;

    if (sprite.isSvg && _assets && _sdl) {
        const RasterCache::Raster r =
            _assets->GetRasterCache().Load(_sdl, cacheName, sprite.sourceHash, w, h);
        if (r.texture) {
            Remember(entry, r.texture, r.width, r.height, r.opaque, {r.core.x, r.core.y, r.core.w, r.core.h});
            entry.info.area = AreaOf(r.placement, r.width, r.height);
            return entry.info;
        }
    }
    Prepared picture;
    if (auto ahead = _ahead->pictures.find(key); ahead != _ahead->pictures.end()) {
        picture = ahead->second.get();  // made ahead on a worker (waited for when not done yet)
        _ahead->pictures.erase(ahead);
        if (picture.owner && _assets)
            _assets->CountRasterised();
    } else if (_sdl) {
        SurfacePtr rasterised(sprite.isSvg && _assets ? _assets->Rasterise(sprite, w, h) : nullptr);
        SDL_Surface* source = rasterised ? rasterised.get() : sprite.natural;
        if (source)
            picture = Prepare(std::move(rasterised), source, _software, inOutputLayout, trimMargins);
    }
    SDL_Texture* texture = nullptr;
    if (picture.source && _sdl) {
        texture = SDL_CreateTextureFromSurface(_sdl, picture.source);
        if (texture && sprite.isSvg && _assets)
            _assets->GetRasterCache().Store(
                cacheName, sprite.sourceHash, w, h, picture.source, picture.opaque,
                {picture.core.x, picture.core.y, picture.core.w, picture.core.h}, picture.placement);
    }
    const int width = picture.source ? picture.source->w : 0, height = picture.source ? picture.source->h : 0;
    const PixelRect core{picture.core.x, picture.core.y, picture.core.w, picture.core.h};
    Remember(entry, texture, width, height, picture.opaque, texture ? core : PixelRect{});
    entry.info.area = AreaOf(picture.placement, width, height);
    return entry.info;
}

void Renderer::Prefetch(const Sprite& sprite, int pixelWidth, int pixelHeight, bool inOutputLayout,
                        bool trimMargins) {
    if (!sprite.isSvg || !_sdl)
        return;
    const int w = RasterSize(pixelWidth), h = RasterSize(pixelHeight);
    inOutputLayout = inOutputLayout && _software;
    trimMargins = trimMargins && !inOutputLayout;
    const SpriteKey key{sprite.name, w, h, inOutputLayout, trimMargins};
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        it->second.lastUsed = _frame;  // made: kept while it is asked for
        return;
    }
    auto ahead = _ahead->pictures.find(key);
    if (ahead == _ahead->pictures.end()) {
        // The worker reads the sprite's bytes, which live as long as the assets, and nothing else.
        const bool software = _software;
        _ahead->pictures.emplace(
            key,
            std::async(Threads::AHEAD, [&bytes = sprite.bytes, w, h, software, inOutputLayout, trimMargins] {
                SurfacePtr rasterised(Assets::RasteriseSvg(bytes, w, h));
                SDL_Surface* source = rasterised.get();
                return source ? Prepare(std::move(rasterised), source, software, inOutputLayout, trimMargins)
                              : Prepared{};
            }));
        return;
    }
    // Ready: only the upload is left for this frame.
    if (ahead->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        SpriteTexture(sprite, pixelWidth, pixelHeight, inOutputLayout, trimMargins);
}

Renderer::TextureInfo Renderer::TextTexture(const std::string& font, int pointSize, const std::string& text) {
    auto key = std::make_tuple(font, pointSize, text);
    if (auto it = _texts.find(key); it != _texts.end()) {
        it->second.lastUsed = _frame;
        return it->second.info;
    }
    {
        auto& asked = _pendingTexts[key];
        const bool held = asked == _frame;  // asked on the frame before too
        asked = _frame + 1;
        if (!held)
            if (Cached* standIn = StandIn(
                    _texts, [&](const auto& k) { return std::get<0>(k) == font && std::get<2>(k) == text; }))
                return standIn->info;
        _pendingTexts.erase(key);
    }
    Cached& entry = _texts.emplace(key, Cached{}).first->second;
    entry.lastUsed = _frame;
    TTF_Font* f = _assets ? _assets->GetFont(font, pointSize) : nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    if (f && !text.empty() && _sdl)
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            if (_batching && PlaceOnPage(entry, s)) {
                entry.info.pointSize = pointSize;
                SDL_FreeSurface(s);
                return entry.info;
            }
            MakeRoom(BytesOf(s->w, s->h));
            texture = SDL_CreateTextureFromSurface(_sdl, s);
            width = s->w;
            height = s->h;
            SDL_FreeSurface(s);
        }
    Remember(entry, texture, width, height, false, {});
    entry.info.pointSize = pointSize;
    return entry.info;
}

bool Renderer::PlaceOnPage(Cached& entry, SDL_Surface* pixels) {
    std::optional<AtlasPacker::Place> place;
    std::size_t index = 0;
    for (; index < _pages.size() && !place; ++index)
        place = _pages[index].packer.Add(pixels->w, pixels->h);
    if (place) {
        --index;
    } else {
        if (_pages.size() >= MAX_TEXT_PAGES || pixels->w > TEXT_PAGE_SIZE || pixels->h > TEXT_PAGE_SIZE)
            return false;  // a texture of its own, as without batching
        SDL_Texture* texture = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 TEXT_PAGE_SIZE, TEXT_PAGE_SIZE);
        if (!texture)
            return false;
        const std::vector<Uint32> clear(static_cast<std::size_t>(TEXT_PAGE_SIZE) * TEXT_PAGE_SIZE, 0);
        SDL_UpdateTexture(texture, nullptr, clear.data(), TEXT_PAGE_SIZE * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Not counted against the bound: evicting lines frees none of a page's memory, so counted it would
        // only push the pictures out, to be rasterised again frame after frame.
        _known[texture] = {_nextTextureId++, {}};
        _pages.push_back(
            {std::unique_ptr<SDL_Texture, TextureFree>(texture), AtlasPacker(TEXT_PAGE_SIZE, 2), 0});
        index = _pages.size() - 1;
        place = _pages[index].packer.Add(pixels->w, pixels->h);
        if (!place)
            return false;
    }
    SDL_Surface* argb = pixels->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? pixels
                            : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return false;
    TextPage& page = _pages[index];
    const SDL_Rect at{place->x, place->y, pixels->w, pixels->h};
    const bool copied = SDL_UpdateTexture(page.texture.get(), &at, argb->pixels, argb->pitch) == 0;
    if (argb != pixels)
        SDL_FreeSurface(argb);
    if (!copied)
        return false;
    ++page.live;
    entry.page = static_cast<int>(index);
    entry.lastUsed = _frame;
    entry.bytes = 0;
    const auto size = static_cast<float>(TEXT_PAGE_SIZE);
    entry.info = {page.texture.get(), pixels->w, pixels->h, false};
    entry.info.uv = {static_cast<float>(at.x) / size, static_cast<float>(at.y) / size,
                     static_cast<float>(at.w) / size, static_cast<float>(at.h) / size};
    return true;
}

// ---------------------------------------------------------------- draw list

void DrawList::Quad(SDL_Texture* texture, Rect r, Rect uv, Color color, bool opaqueTexture) {
    color.a *= alpha;
    if (color.a <= 0.001f)
        return;
    if (world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
        // Unrotated: a blit is many times faster than triangles in the software renderer.
        const Vec2 p0 = world.Apply({r.x, r.y}), p1 = world.Apply({r.x + r.w, r.y + r.h});
        Rect canvas{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        if (clip) {
            const auto cut = Clip::Quad(canvas, uv, *clip);
            if (!cut)
                return;
            canvas = cut->first;
            uv = cut->second;
        }
        _renderer.DrawRect(texture, canvas, uv, color, opaqueTexture);
        return;
    }
    std::vector<Vertex> v{
        {world.Apply({r.x, r.y}), color, {uv.x, uv.y}},
        {world.Apply({r.x + r.w, r.y}), color, {uv.x + uv.w, uv.y}},
        {world.Apply({r.x + r.w, r.y + r.h}), color, {uv.x + uv.w, uv.y + uv.h}},
        {world.Apply({r.x, r.y + r.h}), color, {uv.x, uv.y + uv.h}},
    };
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    DrawClipped(texture, v, indices);
}

void DrawList::Triangles(SDL_Texture* texture, std::vector<Vertex> vertices,
                         const std::vector<int>& indices) {
    for (auto& v : vertices) {
        v.position = world.Apply(v.position);
        v.color.a *= alpha;
    }
    DrawClipped(texture, vertices, indices);
}

void DrawList::DrawClipped(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) {
    if (!clip) {
        _renderer.DrawTriangles(texture, vertices, indices);
        return;
    }
    std::vector<Vertex> cutVertices;
    std::vector<int> cutIndices;
    Clip::Triangles(vertices, indices, *clip, cutVertices, cutIndices);
    if (!cutIndices.empty())
        _renderer.DrawTriangles(texture, cutVertices, cutIndices);
}

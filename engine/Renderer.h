// Drawing on an SDL renderer: textured triangles in canvas units, with bounded texture caches for pictures
// and text. A frame's drawing is recorded and played at its end, so a frame drawn exactly like the one before
// is not drawn again on an output that keeps its pixels (the headless surface).
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/AtlasPacker.h"
#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Surface;
struct Sprite;
class Assets;

struct Vertex {
    Vec2 position;  // canvas units, already in world space
    Color color;
    Vec2 uv;
};

class Renderer final {
public:
    // Pixels the picture and text caches may hold together, besides the shared pages (at most MAX_TEXT_PAGES
    // of TEXT_PAGE_SIZE squared); what the frame being drawn uses stays even over it, so a draw never fails
    // for want of room.
    static constexpr std::size_t DEFAULT_CACHE_BYTES = std::size_t{16} << 20;

    // `renderer` and `assets` are not owned.
    Renderer(SDL_Renderer* renderer, Assets* assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Sdl() const { return _sdl; }
    // `pixelsPerUnit` maps canvas units to output pixels.
    void SetPixelsPerUnit(float ppu) { _ppu = ppu; }
    float PixelsPerUnit() const { return _ppu; }
    // The output keeps what was drawn until it is drawn again (a memory surface, not a window's swap chain).
    void SetOutputKeepsPixels(bool keeps);
    // The output goes on showing the last frame until it is drawn again, but keeps none of its pixels to
    // draw on (a browser's canvas): a frame like the last is neither drawn nor needs presenting (see
    // LastFrameKept), any other is drawn whole.
    void SetOutputShowsLastFrame(bool shows);
    // Something else drew on the output: the next frame is drawn whole.
    void InvalidateOutput();
    // Draws of one texture with the same blending and sampling, one after another, are played as one
    // geometry call, and lines of text share pages of one texture so they can be: an accelerated output
    // pays for every call whatever its size. On by default there, off on the software renderer, where a
    // blit of each beats triangles.
    void SetBatching(bool on);
    bool Batching() const { return _batching; }

    void Clear(Color color);
    // An axis-aligned rectangle in canvas units with a uv rectangle (0..1): the fast path of the software
    // renderer (a blit instead of triangles). Texture may be null for flat colour.
    void DrawRect(SDL_Texture* texture, Rect canvas, Rect uv, Color color, bool opaqueTexture = false);
    // Triangles in canvas units; texture may be null for flat colour.
    void DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices);
    // Cells of a picture blended at output pixels (a nine-slice drawn straight from its source): `src` in
    // texture pixels, `dst` in output pixels; empty cells are skipped.
    void DrawCells(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst, int count, Color color);

    // A texture of the picture at about this pixel size (SVG) or its own (PNG); null when missing.
    struct TextureInfo {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // no transparent pixel: drawn without blending when fully opaque
        int pointSize = 0;    // text: the point size it was rendered at
        // The part of the picture the texture holds, in fractions of the picture: less than the whole when
        // wide transparent margins were cut off.
        Rect area{0, 0, 1, 1};
        // The part of the texture that holds it, in fractions of the texture: less than the whole for a line
        // of text on a shared page.
        Rect uv{0, 0, 1, 1};
    };
    // While a picture or a text changes size from frame to frame (a scale or font-size tween), the texture of
    // the last frame stands in, scaled, and the exact one is made once the size holds for two frames: an
    // animation does not rasterise, nor keep, a texture per step.
    //
    // `inOutputLayout` keeps the picture in the output's pixel layout (software drawing), as cells drawn from
    // one picture then blend the same as a copy of it would.
    //
    // `trimMargins` lets an SVG picture keep only the part inside its transparent margins when they are wide
    // (see `area`): a wheel's slice or a glow then takes a fraction of its square's pixels.
    TextureInfo SpriteTexture(const Sprite& sprite, int pixelWidth, int pixelHeight,
                              bool inOutputLayout = false, bool trimMargins = false);
    // Starts making that texture away from the frame (rasterised on a worker), so the frame that first draws
    // it finds it made; asked for again on later frames, it is uploaded once ready and kept while asked for.
    // The arguments are SpriteTexture's. For a large picture shown next (a chapter's background).
    void Prefetch(const Sprite& sprite, int pixelWidth, int pixelHeight, bool inOutputLayout = false,
                  bool trimMargins = false);
    // A nine-slice composed once at a pixel size from the cells of its picture (`src` in the picture's
    // pixels, `dst` in the composed one's); cached with the other textures. For small nine-slices drawn many
    // times a frame (board tiles), where one blit beats nine scaled ones; batched, it lies on a shared page
    // (see `uv`), so tiles a pixel apart in size still join one run.
    static constexpr int MAX_COMPOSED_PIXELS = 256 * 256;
    TextureInfo SlicedTexture(const std::string& name, SDL_Texture* source, int width, int height,
                              const SDL_Rect* src, const SDL_Rect* dst);
    // One line of white text (coloured by vertex colour) at a point size; see `pointSize` of the result.
    TextureInfo TextTexture(const std::string& font, int pointSize, const std::string& text);

    // Ends the frame: plays what was drawn (unless nothing changed on an output that kept the last frame),
    // then drops cached textures not used for a while. Call once per drawn frame.
    void EndFrame();

    void SetCacheBound(std::size_t bytes) { _cacheBound = bytes; }
    std::size_t CacheBound() const { return _cacheBound; }
    std::size_t CachedBytes() const { return _cachedBytes; }
    std::size_t CachedTextureCount() const { return _sprites.size() + _texts.size() + _composites.size(); }
    // Shared pages of text made (batching only).
    std::size_t TextPageCount() const { return _pages.size(); }
    // Frames played, and frames left as they were because they matched the last one.
    std::uint64_t FramesPlayed() const { return _played; }
    std::uint64_t FramesKept() const { return _kept; }
    // The last frame ended was left as the output shows it: there is nothing new to present.
    bool LastFrameKept() const { return _lastKept; }
    // Of the last frame ended: the SDL draw calls it issued on the output (none when it was kept, fewer when
    // only a part was drawn again), and the drawing it recorded (what an output that keeps nothing replays).
    std::size_t DrawCalls() const { return _drawCalls; }
    std::size_t FrameCommands() const { return _frameCommands; }

private:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Cached {
        TextureInfo info;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0;
        int page = -1;  // the shared page of text it lies on, whose texture it does not own
    };
    struct TextureMeta {
        std::uint64_t id = 0;  // never reused, so a frame naming a freed texture cannot match a new one
        PixelRect core;        // opaque middle of a software-drawn picture (empty when none)
    };
    // A vertex in output pixels, as SDL takes it.
    struct PixelVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    enum class Kind : std::uint8_t { CLEAR, FILL, COPY, GEOMETRY };
    struct Command {
        Kind kind = Kind::CLEAR;
        bool blend = true;
        bool nearest =
            false;  // scaled without filtering: for pixels all of one colour, and no copy on the way
        std::uint8_t rgba[4] = {0, 0, 0, 0};
        std::uint64_t textureId = 0;
        SDL_Texture* texture = nullptr;
        float dst[4] = {0, 0, 0, 0};  // x, y, w, h in output pixels
        int src[4] = {0, 0, 0, 0};
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command& o) const;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<PixelVertex> vertices;
        std::vector<int> indices;
        bool comparable = true;  // false once it drew a texture the caches do not know
        void Clear();
    };

    void Record(Command command, SDL_Texture* texture);
    // Plays the commands [first, end) of the frame as runs of one texture, each one geometry call.
    void PlayBatched(const Frame& frame, bool clipped, std::size_t first, std::size_t end);
    // A place for a line of text on a shared page, its pixels copied there; false when none is left.
    bool PlaceOnPage(Cached& entry, SDL_Surface* pixels);
    // Plays the commands [first, end) of the frame (all of them when `end` is 0).
    void Play(const Frame& frame, bool clipped, std::size_t first = 0, std::size_t end = 0);
    // Clears the output, or only the clip when one is given.
    void PlayClear(const Command& c, const SDL_Rect* clip);
    static bool SameCommand(const Frame& a, std::size_t i, const Frame& b, std::size_t j);
    // How many leading commands the frame shares with the last one.
    std::size_t CommonPrefix() const;
    // The output as it stood after the first `_underCount` commands (what lies under an animation), kept
    // while frames keep those commands, so a frame plays only what lies above them.
    bool SaveUnder(std::size_t count);
    void RestoreUnder(const SDL_Rect* part);
    void DropUnder();
    PixelRect Bounds(const Frame& frame, const Command& c) const;
    PixelRect Damage() const;
    void PlayCopy(const Command& c);
    // `outer`: the clip of a partial redraw, or null.
    bool DrawInBands(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const int* indices,
                     int indexCount, const SDL_Rect* outer);
    void Remember(Cached& entry, SDL_Texture* texture, int width, int height, bool opaque, PixelRect core);
    void MakeRoom(std::size_t bytes);
    void Forget(Cached& entry);
    static bool SameFrame(const Frame& a, const Frame& b);
    // A texture of the same picture or text drawn on the last frame and not yet on this one, if any.
    template <class Cache, class Same>
    Cached* StandIn(Cache& cache, Same same) {
        for (auto& [key, entry] : cache)
            if (entry.info.texture && entry.lastUsed + 1 == _frame && same(key)) {
                entry.lastUsed = _frame;
                return &entry;
            }
        return nullptr;
    }

    SDL_Renderer* _sdl;
    Assets* _assets;
    bool _software = false;
    bool _keepsPixels = false;
    bool _showsLast = false;
    bool _lastKept = false;
    float _ppu = 1;
    int _outputW = 0, _outputH = 0;
    std::uint64_t _frame = 0;
    std::uint64_t _nextTextureId = 1;
    std::size_t _cacheBound = DEFAULT_CACHE_BYTES;
    std::size_t _cachedBytes = 0;
    using SpriteKey = std::tuple<std::string, int, int, bool, bool>;  // name, size, layout, trimmed
    std::map<SpriteKey, Cached> _sprites;
    std::map<std::tuple<std::string, int, std::string>, Cached> _texts;
    struct CompositeKey {
        std::string name;
        int width = 0, height = 0;
        std::array<int, 72> cells;  // source and destination of the nine cells
        // Through tie: not every standard library has three-way comparison of strings yet.
        bool operator<(const CompositeKey& o) const {
            return std::tie(name, width, height, cells) < std::tie(o.name, o.width, o.height, o.cells);
        }
    };
    std::map<CompositeKey, Cached> _composites;
    std::unordered_map<SDL_Texture*, TextureMeta> _known;
    // Sizes asked for while a stand-in was drawn, and the frame after the one they were asked on.
    std::map<SpriteKey, std::uint64_t> _pendingSprites;
    std::map<std::tuple<std::string, int, std::string>, std::uint64_t> _pendingTexts;
    // Pictures being made ahead (Prefetch); a renderer going away waits for them and frees them.
    struct Ahead;
    std::unique_ptr<Ahead> _ahead;
    Frame _current, _last;
    bool _lastValid = false;
    struct TextureFree {
        void operator()(SDL_Texture* t) const;
    };
    std::unique_ptr<SDL_Texture, TextureFree> _under;
    static constexpr int TEXT_PAGE_SIZE = 1024, MAX_TEXT_PAGES = 2;
    struct TextPage {
        std::unique_ptr<SDL_Texture, TextureFree> texture;
        AtlasPacker packer{TEXT_PAGE_SIZE, 2};
        int live = 0;  // lines of text on it in the cache
    };
    std::vector<TextPage> _pages;
    bool _batching = false;
    std::size_t _underCount = 0;
    std::uint64_t _underUsed = 0;  // the frame it last served
    std::size_t _lastPrefix = 0;
    std::uint64_t _played = 0, _kept = 0;
    std::size_t _drawCalls = 0, _frameCommands = 0;
};

// What a drawable component sees: the renderer and the node's world transform and alpha.
class DrawList final {
public:
    explicit DrawList(Renderer& renderer) : _renderer(renderer) {}

    Renderer& GetRenderer() const { return _renderer; }
    float PixelsPerUnit() const { return _renderer.PixelsPerUnit(); }

    Affine world;     // node local units to canvas units
    Rect rect;        // the node's LocalRect, worked out on the way down the tree
    float alpha = 1;  // product of the canvas groups above
    // The canvas rectangle of the masks above (RectMask), outside which nothing is drawn; none: no mask.
    std::optional<Rect> clip;

    // Local-space quad with uv rectangle (0..1) and colour.
    void Quad(SDL_Texture* texture, Rect local, Rect uv, Color color, bool opaqueTexture = false);
    // Local-space triangles.
    void Triangles(SDL_Texture* texture, std::vector<Vertex> localVertices, const std::vector<int>& indices);

private:
    // Canvas-space triangles, cut to the clip when there is one.
    void DrawClipped(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices);
    Renderer& _renderer;
};

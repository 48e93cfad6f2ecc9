// Named assets of the bundle: sprites (SVG or PNG under art/), fonts (fonts/), prefabs (sounds are the
// audio's).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/RasterCache.h"
#include "foundation/Json.h"
#include "platform/Required.h"

struct SDL_Surface;
struct _TTF_Font;
class Bundle;

// A picture of the bundle. An SVG picture is only rasterised when it is drawn, at the drawn size; its natural
// size is read from its header.
struct Sprite {
    std::string name;
    bool isSvg = false;
    std::string bytes;             // the file as stored
    std::uint64_t sourceHash = 0;  // of `bytes`: what a cached raster must have been made from
    int width = 0;                 // natural size in pixels
    int height = 0;
    SDL_Surface* natural = nullptr;  // PNG pixels (owned by Assets); null for SVG
};

class Assets final {
public:
    static constexpr const char* DEFAULT_FONT = "DejaVuSans-Bold";

    // Rasters are kept in `rasterCacheFolder` across runs (none when empty); `shippedRasters` holds those
    // made when the game was built.
    explicit Assets(Bundle& bundle, std::filesystem::path rasterCacheFolder = {},
                    std::filesystem::path shippedRasters = {});
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    static Assets* Instance;

    static Assets& Get() { return RequireInstance(Instance, "Assets"); }

    // nullptr when the bundle has no such picture.
    const Sprite* GetSprite(std::string_view name);
    bool HasFont(std::string_view name);
    // The font at a point size (one pixel per point); nullptr when missing. Use it before asking for another
    // size: each font file is open once, at the size last asked for.
    _TTF_Font* GetFont(std::string_view name, int pointSize);
    std::size_t OpenFontCount() const;
    // The prefab's layout, parsed once; nothing when missing or unreadable (logged).
    const Json* GetPrefab(std::string_view name);
    // Rasterises an SVG sprite at a pixel size (the caller owns the surface); the renderer looks in the
    // raster cache first.
    SDL_Surface* Rasterise(const Sprite& sprite, int width, int height);
    // The same from the file's bytes alone, touching nothing else: safe off the main thread (null on failure,
    // with SDL's error set on that thread). `Rasterise` counts and logs; a caller of this counts with
    // `CountRasterised`.
    static SDL_Surface* RasteriseSvg(const std::string& bytes, int width, int height);
    void CountRasterised() { ++_rasterised; }
    // How many SVG rasterisations this run made.
    int RasterisedCount() const { return _rasterised; }
    const RasterCache& GetRasterCache() const { return _rasterCache; }

    Bundle& GetBundle() const { return _bundle; }

private:
    struct FontFile;
    Bundle& _bundle;
    RasterCache _rasterCache;
    int _rasterised = 0;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> _sprites;  // null entries remember misses
    std::map<std::string, std::unique_ptr<FontFile>, std::less<>> _fonts;
    std::map<std::string, std::optional<Json>, std::less<>> _prefabs;
};

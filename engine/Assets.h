// Named assets of the bundle: sprites (SVG or PNG under art/), fonts (fonts/), sounds (sounds/), prefabs.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Json.h"

struct SDL_Surface;
struct _TTF_Font;
struct Mix_Chunk;
class Bundle;

// A picture of the bundle; SVG pictures are rasterised again for every size they are drawn at.
struct Sprite {
    std::string name;
    bool isSvg = false;
    std::string bytes;  // the file as stored
    int width = 0;      // natural size in pixels
    int height = 0;
    SDL_Surface* natural = nullptr;  // owned by Assets
};

class Assets final {
public:
    static constexpr const char* DEFAULT_FONT = "DejaVuSans-Bold";

    explicit Assets(Bundle& bundle);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    static Assets* Instance;

    // nullptr when the bundle has no such picture.
    const Sprite* GetSprite(std::string_view name);
    bool HasFont(std::string_view name);
    // The font at a point size (one pixel per point); nullptr when missing.
    _TTF_Font* GetFont(std::string_view name, int pointSize);
    // The prefab's layout, parsed once; nothing when missing or unreadable (logged).
    const Json* GetPrefab(std::string_view name);
    Mix_Chunk* GetSound(std::string_view name);
    // Rasterises a sprite at a pixel size (the caller owns the surface).
    SDL_Surface* Rasterise(const Sprite& sprite, int width, int height) const;

    Bundle& GetBundle() const { return _bundle; }

private:
    struct FontFile;
    Bundle& _bundle;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> _sprites;  // null entries remember misses
    std::map<std::string, std::unique_ptr<FontFile>, std::less<>> _fonts;
    std::map<std::string, std::optional<Json>, std::less<>> _prefabs;
    std::map<std::string, Mix_Chunk*, std::less<>> _sounds;
};

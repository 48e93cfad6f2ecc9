// Asset caches over the bundle.
#include "engine/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "engine/Bundle.h"
#include "platform/Log.h"

Assets* Assets::Instance = nullptr;

// One open font per file, set to the size asked for each time: every size opened on its own would keep its
// own copy of the font's tables and its own glyph cache (megabytes over a screen's many sizes).
struct Assets::FontFile {
    std::string bytes;  // TTF_OpenFontRW reads from it for the font's whole life
    TTF_Font* font = nullptr;
    int size = 0;
    ~FontFile() {
        if (font)
            TTF_CloseFont(font);
    }
};

namespace {
// A length attribute of the root <svg> element ("128", "128px"); 0 when absent or in other units.
float SvgLength(std::string_view tag, std::string_view attribute) {
    const std::string key = " " + std::string(attribute) + "=\"";
    const auto at = tag.find(key);
    if (at == std::string_view::npos)
        return 0;
    const std::string value(tag.substr(at + key.size(), tag.find('"', at + key.size()) - at - key.size()));
    char* end = nullptr;
    const float v = std::strtof(value.c_str(), &end);
    const std::string_view unit(end);
    return v > 0 && (unit.empty() || unit == "px") ? v : 0;
}

// The size the rasteriser gives an SVG at its natural scale, read from the root element's width and height
// (as rasterising it would, rounded up); false when the header says it another way.
bool SvgNaturalSize(std::string_view svg, int& width, int& height) {
    const auto open = svg.find("<svg");
    const auto close = open == std::string_view::npos ? open : svg.find('>', open);
    if (close == std::string_view::npos)
        return false;
    const std::string_view tag = svg.substr(open, close - open);
    const float w = SvgLength(tag, "width"), h = SvgLength(tag, "height");
    if (w <= 0 || h <= 0)
        return false;
    width = static_cast<int>(std::ceil(w));
    height = static_cast<int>(std::ceil(h));
    return true;
}
}  // namespace

Assets::Assets(Bundle& bundle, std::filesystem::path rasterCacheFolder, std::filesystem::path shippedRasters)
    : _bundle(bundle), _rasterCache(std::move(rasterCacheFolder), std::move(shippedRasters)) {
    assert(Instance == nullptr && "one asset cache at a time");
    Instance = this;
    if (TTF_Init() != 0)
        Log::Errorf("Assets: fonts cannot start: {}", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
}

Assets::~Assets() {
    for (auto& [name, sprite] : _sprites)
        if (sprite && sprite->natural)
            SDL_FreeSurface(sprite->natural);
    _fonts.clear();
    TTF_Quit();
    if (Instance == this)
        Instance = nullptr;
}

const Sprite* Assets::GetSprite(std::string_view name) {
    if (name.empty())
        return nullptr;
    if (auto it = _sprites.find(name); it != _sprites.end())
        return it->second.get();
    std::unique_ptr<Sprite> sprite;
    const std::string base = "art/" + std::string(name);
    for (const char* ext : {".svg", ".png"}) {
        auto bytes = _bundle.Read(base + ext);
        if (!bytes)
            continue;
        auto s = std::make_unique<Sprite>();
        s->name = std::string(name);
        s->isSvg = std::string_view(ext) == ".svg";
        s->bytes = std::move(*bytes);
        s->sourceHash = RasterCache::Hash(s->bytes.data(), s->bytes.size());
        if (s->isSvg && SvgNaturalSize(s->bytes, s->width, s->height)) {
            sprite = std::move(s);
            break;
        }
        // A PNG, or an SVG whose header does not give its size plainly: read it whole once.
        SDL_RWops* rw = SDL_RWFromConstMem(s->bytes.data(), static_cast<int>(s->bytes.size()));
        s->natural = s->isSvg ? IMG_LoadSVG_RW(rw) : IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
        if (!s->natural) {
            Log::Errorf("Assets: cannot read picture {}{}: {}", base, ext, IMG_GetError());
            break;
        }
        s->width = s->natural->w;
        s->height = s->natural->h;
        if (s->isSvg) {  // only its size was wanted: it is rasterised again at the size it is drawn
            SDL_FreeSurface(s->natural);
            s->natural = nullptr;
        }
        sprite = std::move(s);
        break;
    }
    const Sprite* result = sprite.get();
    _sprites.emplace(std::string(name), std::move(sprite));
    return result;
}

SDL_Surface* Assets::Rasterise(const Sprite& sprite, int width, int height) {
    if (!sprite.isSvg || width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* s = RasteriseSvg(sprite.bytes, width, height);
    if (!s) {
        Log::Errorf("Assets: cannot rasterise {} at {} x {}: {}", sprite.name, width, height, IMG_GetError());
        return nullptr;
    }
    ++_rasterised;
    return s;
}

SDL_Surface* Assets::RasteriseSvg(const std::string& bytes, int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

bool Assets::HasFont(std::string_view name) {
    if (auto it = _fonts.find(name); it != _fonts.end())
        return it->second != nullptr;
    auto bytes = _bundle.Read("fonts/" + std::string(name) + ".ttf");
    if (!bytes) {
        _fonts.emplace(std::string(name), nullptr);
        return false;
    }
    auto file = std::make_unique<FontFile>();
    file->bytes = std::move(*bytes);
    _fonts.emplace(std::string(name), std::move(file));
    return true;
}

TTF_Font* Assets::GetFont(std::string_view name, int pointSize) {
    if (!HasFont(name))
        return nullptr;
    pointSize = std::clamp(pointSize, 1, 1000);
    FontFile& file = *_fonts.find(name)->second;
    if (!file.font) {
        SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        file.font = TTF_OpenFontRW(rw, 1, pointSize);
        if (!file.font) {
            Log::Errorf("Assets: cannot open font {} at {}: {}", name, pointSize, TTF_GetError());
            return nullptr;
        }
        file.size = pointSize;
    }
    if (file.size != pointSize) {
        if (TTF_SetFontSize(file.font, pointSize) != 0) {
            Log::Errorf("Assets: cannot set font {} to {}: {}", name, pointSize, TTF_GetError());
            return nullptr;
        }
        file.size = pointSize;
    }
    return file.font;
}

std::size_t Assets::OpenFontCount() const {
    return static_cast<std::size_t>(std::count_if(_fonts.begin(), _fonts.end(),
                                                  [](const auto& f) { return f.second && f.second->font; }));
}

const Json* Assets::GetPrefab(std::string_view name) {
    auto it = _prefabs.find(name);
    if (it == _prefabs.end()) {
        std::optional<Json> doc;
        const std::string path = "prefabs/" + std::string(name) + ".json";
        if (auto text = _bundle.Read(path)) {
            Json j = Json::parse(*text, nullptr, false);
            if (j.is_discarded() || !j.is_object())
                Log::Errorf("Prefab {}: {} is not a JSON object", name, path);
            else
                doc = std::move(j);
        }
        it = _prefabs.emplace(std::string(name), std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Rasterised pictures kept in the data folder, so a start-up reads pixels instead of rasterising SVG again.
// The saves need the disk more: the cache stays under MAX_BYTES (the oldest files go first), writes nothing
// while the disk has less than MIN_FREE_BYTES free, and drops every file when the store finds the disk full.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class RasterCache final {
public:
    // Where a raster lies in the picture it was cut from: a picture with wide transparent margins keeps only
    // the part inside them. A whole size of 0 means the raster is the whole picture.
    struct Placement {
        int x = 0, y = 0;
        int wholeWidth = 0, wholeHeight = 0;
    };
    // A picture as the renderer keeps it: its texture and what drawing it fast needs.
    struct Raster {
        SDL_Texture* texture = nullptr;  // owned by the caller
        int width = 0, height = 0;
        bool opaque = false;  // no transparent pixel
        SDL_Rect core{};      // a large opaque middle (empty when none)
        Placement placement;
    };

    static constexpr std::uintmax_t MAX_BYTES = 48u << 20;
    static constexpr std::uintmax_t MIN_FREE_BYTES = 8u << 20;

    // Rasters are kept in `folder` (nothing is kept when it is empty) within `maxBytes`; `shipped` holds
    // rasters made when the game was built, read when `folder` has none.
    explicit RasterCache(std::filesystem::path folder, std::filesystem::path shipped = {},
                         std::uintmax_t maxBytes = MAX_BYTES, std::uintmax_t minFreeBytes = MIN_FREE_BYTES);

    // The stored raster of the picture asked for at this size as a texture of `renderer`, read straight into
    // it; no texture on a miss. A file made from other bytes (the bundle changed), of another size or failing
    // its checksum is logged, removed and missed, so the caller rasterises again and stores the new raster.
    Raster Load(SDL_Renderer* renderer, std::string_view name, std::uint64_t sourceHash, int width,
                int height);
    // Keeps the 32-bit (or 16-bit) pixels a texture was made from when the picture was asked for at `width` x
    // `height` (the pixels may be smaller: the rasteriser keeps the aspect, and `placement` says which part
    // of the picture they are); false (logged) when they cannot be written.
    // Nothing is written (false, not logged) when it would take the cache past its bound after dropping its
    // oldest files, or the disk below its free reserve.
    bool Store(std::string_view name, std::uint64_t sourceHash, int width, int height, SDL_Surface* pixels,
               bool opaque, SDL_Rect core, Placement placement);
    // Removes every raster file (the store needs the room); the bytes freed.
    std::uintmax_t DropFiles();
    // What the cache's files take now.
    std::uintmax_t Bytes() const { return _bytes; }

    bool IsEnabled() const { return !_folder.empty(); }
    std::filesystem::path PathOf(std::string_view name, int width, int height) const {
        return PathIn(_folder, name, width, height);
    }

    // A 64-bit hash of bytes (the picture's file, the pixels).
    static std::uint64_t Hash(const void* data, std::size_t size);

private:
    static std::filesystem::path PathIn(const std::filesystem::path& folder, std::string_view name, int width,
                                        int height);
    Raster LoadFrom(const std::filesystem::path& path, bool removeBad, SDL_Renderer* renderer,
                    std::uint64_t sourceHash, int width, int height);
    // Room for `bytes` more: the oldest files are removed while the cache would pass its bound; false when
    // even an empty cache or the disk's free space would not take them.
    bool MakeRoom(std::uintmax_t bytes);
    void Remove(const std::filesystem::path& path);

    std::filesystem::path _folder;
    std::filesystem::path _shipped;
    std::uintmax_t _maxBytes;
    std::uintmax_t _minFreeBytes;
    std::uintmax_t _bytes = 0;  // of the files in _folder
};

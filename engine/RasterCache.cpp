// Raster files: a fixed header (what they were made from, their size, a checksum), then the pixels.
#include "engine/RasterCache.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// Keeps finished pictures on disk as a header followed by tightly packed pixel rows, and turns
// them back into textures. Store removes the old file, asks MakeRoom for space, seals the header
// over the pixel hash and renames a temporary file into place. Load tries the writable folder,
// then the shipped one, and LoadFrom checks the header field by field before it makes a texture
// and checks the seal last. All size accounting rests on _bytes: the constructor counts the folder
// once, then Store adds and Remove subtracts, so a file added or deleted by another route must
// adjust it too.
constexpr char MAGIC[4] = {'W', 'G', 'R', 'C'};
constexpr std::uint32_t VERSION = 4;
constexpr std::uint32_t OPAQUE = 1;

// Written and read as raw bytes, so the field order is the file format. A changed layout needs a
// new VERSION, or older files would be read with their fields misplaced.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t sourceHash;
    std::uint32_t width;  // the size asked for
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t flags;
    std::uint64_t pixelHash;
    std::int32_t core[4];      // x, y, w, h
    std::uint32_t pixelWidth;  // the size made: the rasteriser keeps the picture's aspect
    std::uint32_t pixelHeight;
    std::int32_t placement[4];  // x, y in the whole picture, its width and height (0: the whole)
};
// 32 bytes up to pixelHash, 8 for it, 16 for core, 8 for the pixel size and 16 for placement make
// 80, which leaves no padding with undefined content in the file.
static_assert(sizeof(Header) == 80);

// The checksum of a raster: its pixels and what the header says about drawing them (a flipped opaque flag
// or core would draw transparent pixels as they lie).
std::uint64_t Seal(const Header& h, std::uint64_t pixelHash) {
    // Ten 4-byte fields, so there are no padding bytes to make the hash differ between two equal
    // headers.
    struct Drawing {
        std::uint32_t format, flags;
        std::int32_t core[4];
        std::int32_t placement[4];
    } d{h.format,
        h.flags,
        {h.core[0], h.core[1], h.core[2], h.core[3]},
        {h.placement[0], h.placement[1], h.placement[2], h.placement[3]}};
    return pixelHash ^ (RasterCache::Hash(&d, sizeof d) * 0x9E3779B97F4A7C15ULL);
}

// Separators and dots become underscores, so a name cannot lead out of the cache folder:
// "ui/map.svg" gives "ui_map_svg". The cast matters because isalnum is undefined for negative char
// values.
std::string SafeName(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
            c = '_';
    return s;
}
}  // namespace

RasterCache::RasterCache(fs::path folder, fs::path shipped, std::uintmax_t maxBytes,
                         std::uintmax_t minFreeBytes)
    : _folder(std::move(folder)),
      _shipped(std::move(shipped)),
      _maxBytes(maxBytes),
      _minFreeBytes(minFreeBytes) {
    // An empty _folder is the switch for "off": Store then refuses, and Load goes straight to the
    // shipped rasters.
    if (!_folder.empty() && !FileSystem::CreateDirectories(_folder))
        _folder.clear();
    std::error_code ec;
    if (!_folder.empty())
        for (const auto& entry : fs::directory_iterator(_folder, ec))
            if (std::error_code e; entry.is_regular_file(e))
                _bytes += entry.file_size(e);
}

// The size has to be read before the file is gone. The min keeps the unsigned total from wrapping
// below zero when a file grew after it was counted.
void RasterCache::Remove(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    if (fs::remove(path, ec) && !ec)
        _bytes -= std::min(_bytes, size);
}

bool RasterCache::MakeRoom(std::uintmax_t bytes) {
    // Refused before anything is evicted; otherwise one oversized picture would empty the cache
    // and still not fit.
    if (bytes > _maxBytes)
        return false;
    // With a bound of 48 MB, 46 MB held and 4 MB wanted, the sum is 50 MB, so the oldest files go
    // until at most 44 MB remain.
    if (_bytes + bytes > _maxBytes) {
        // The oldest written go first: they are the pictures of screens seen longest ago.
        std::vector<std::pair<fs::file_time_type, fs::path>> files;
        // Paths are collected first, since deleting files during a directory walk leaves it
        // unspecified what the walk still visits.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(_folder, ec))
            if (std::error_code e; entry.is_regular_file(e))
                files.emplace_back(entry.last_write_time(e), entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& [when, path] : files) {
            if (_bytes + bytes <= _maxBytes)
                break;
            Remove(path);
        }
        if (_bytes + bytes > _maxBytes)
            return false;
    }
    std::error_code ec;
    const fs::space_info space = fs::space(_folder, ec);
    // The first comparison guards the unsigned subtraction. With 11 MB free, 4 MB wanted and an 8
    // MB reserve, 7 MB would remain, so the write is refused. A failed query counts as no room.
    return !ec && space.available >= bytes && space.available - bytes >= _minFreeBytes;
}

std::uintmax_t RasterCache::DropFiles() {
    if (_folder.empty())
        return 0;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec))
        files.push_back(entry.path());
    std::uintmax_t freed = 0;
    for (const auto& path : files) {
        std::error_code e;
        const auto size = fs::is_regular_file(path, e) ? fs::file_size(path, e) : 0;
        if (fs::remove(path, e) && !e)
            freed += size;
    }
    _bytes = 0;
    if (freed > 0)
        Log::Warningf("Raster cache: {} KB of pictures dropped to make room for the saves", freed / 1024);
    return freed;
}

// Stored files hold results of this function, so changing it makes existing rasters, shipped ones
// included, fail their checks.
std::uint64_t RasterCache::Hash(const void* data, std::size_t size) {
    // Eight bytes a step: a checksum of a screen-sized raster costs a fraction of reading it.
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x84222325cbf29ce4ULL ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copied rather than read through a cast pointer, because the data need not be aligned to
        // eight bytes.
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
        // Multiplication carries a difference only towards the high bits; the shift brings it back
        // down for the next step.
        h ^= h >> 29;
    }
    // The tail goes byte by byte: 20 bytes make two full steps and four single ones.
    for (; i < size; ++i)
        h = (h ^ p[i]) * 0x100000001B3ULL;
    return h ^ (h >> 32);
}

// Uses the size asked for, not the size made, so Load can find the file before it knows what the
// rasteriser produced: "ui/map" at 640 by 360 is "ui_map_640x360.raster".
fs::path RasterCache::PathIn(const fs::path& folder, std::string_view name, int width, int height) {
    return folder / (SafeName(name) + "_" + std::to_string(width) + "x" + std::to_string(height) + ".raster");
}

RasterCache::Raster RasterCache::Load(SDL_Renderer* renderer, std::string_view name, std::uint64_t sourceHash,
                                      int width, int height) {
    if (!renderer || width <= 0 || height <= 0)
        return {};
    // A bad file here is removed and the search goes on to the shipped raster.
    if (!_folder.empty())
        if (const fs::path path = PathIn(_folder, name, width, height); FileSystem::Exists(path))
            if (Raster r = LoadFrom(path, true, renderer, sourceHash, width, height); r.texture)
                return r;
    // Shipped files are not deleted: they were never counted in _bytes, so Remove would subtract
    // bytes the total does not hold.
    if (!_shipped.empty())
        if (const fs::path path = PathIn(_shipped, name, width, height); FileSystem::Exists(path))
            return LoadFrom(path, false, renderer, sourceHash, width, height);
    return {};
}

RasterCache::Raster RasterCache::LoadFrom(const fs::path& path, bool removeBad, SDL_Renderer* renderer,
                                          std::uint64_t sourceHash, int width, int height) {
    std::string why;
    FileSystem::File opened = FileSystem::OpenRegularFile(path, &why);
    if (!opened) {
        // Never waited on (a named pipe would hang the game); anything else under a raster's name goes.
        Log::Warningf("Raster cache: {} cannot be read ({}); the picture is rasterised again", path.string(),
                      why);
        if (removeBad && FileSystem::Exists(path))
            Remove(path);
        return {};
    }
    // SDL_TRUE hands the file handle over too, so SDL_RWclose closes both.
    SDL_RWops* file = SDL_RWFromFP(opened.release(), SDL_TRUE);
    if (!file)
        return {};
    Raster raster;
    // The one way out for a bad file once it is open. It closes before removing, because Windows
    // normally refuses to delete an open file.
    auto reject = [&](const char* why) {
        Log::Warningf("Raster cache: {} {}; the picture is rasterised again", path.string(), why);
        if (raster.texture)
            SDL_DestroyTexture(raster.texture);
        SDL_RWclose(file);
        if (removeBad)
            Remove(path);
        return Raster{};
    };
    Header h{};
    if (SDL_RWread(file, &h, sizeof h, 1) != 1)
        return reject("is too short");
    if (std::memcmp(h.magic, MAGIC, 4) != 0 || h.version != VERSION)
        return reject("is not a raster of this version");
    if (h.sourceHash != sourceHash)
        return reject("was made from another picture (stale)");
    // The 8192 limit comes before any size arithmetic or texture: at 4 bytes a pixel the largest
    // picture is 256 MB.
    if (h.width != static_cast<std::uint32_t>(width) || h.height != static_cast<std::uint32_t>(height) ||
        h.pixelWidth == 0 || h.pixelHeight == 0 || h.pixelWidth > 8192 || h.pixelHeight > 8192)
        return reject("has another size");
    const int pw = static_cast<int>(h.pixelWidth), ph = static_cast<int>(h.pixelHeight);
    const auto* at = h.placement;
    // A 200 by 100 raster placed at 10, 20 in a 400 by 300 picture ends at 210, 120 and passes.
    if ((at[2] != 0 || at[3] != 0) &&
        (at[0] < 0 || at[1] < 0 || at[2] > 8192 || at[3] > 8192 || at[0] + pw > at[2] || at[1] + ph > at[3]))
        return reject("has a placement outside its picture");
    const int bytesPerPixel = SDL_BYTESPERPIXEL(h.format);
    if (bytesPerPixel != 2 && bytesPerPixel != 4)
        return reject("has a pixel format this renderer cannot make");
    const std::size_t rowBytes = static_cast<std::size_t>(pw) * static_cast<std::size_t>(bytesPerPixel);
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(ph);
    // A 100 by 50 raster at 4 bytes a pixel must be exactly 80 + 20000 = 20080 bytes long, so a
    // cut-off file is caught before a texture is made.
    if (SDL_RWsize(file) != static_cast<Sint64>(sizeof h + pixelBytes))
        return reject("has the wrong length");
    // Read into the texture itself: no second copy of a screen-sized picture on the way.
    raster.texture = SDL_CreateTexture(renderer, h.format, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    void* pixels = nullptr;
    int pitch = 0;
    if (!raster.texture || SDL_LockTexture(raster.texture, nullptr, &pixels, &pitch) != 0)
        return reject("has a pixel format this renderer cannot make");
    bool read = true;
    std::uint64_t hash = 0;
    // The renderer chooses the pitch. When it pads its rows, the file's packed rows are placed one
    // at a time and the padding stays out of the hash, which must match the one Store took.
    if (static_cast<std::size_t>(pitch) == rowBytes) {
        read = SDL_RWread(file, pixels, pixelBytes, 1) == 1;
        hash = Hash(pixels, pixelBytes);
    } else {
        std::string row(rowBytes, '\0');
        std::string all;  // rows hashed as stored
        all.reserve(pixelBytes);
        for (int y = 0; y < ph && read; ++y) {
            read = SDL_RWread(file, row.data(), rowBytes, 1) == 1;
            std::memcpy(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, row.data(),
                        rowBytes);
            all += row;
        }
        hash = Hash(all.data(), all.size());
    }
    // Unlocked before either check below, since reject destroys the texture.
    SDL_UnlockTexture(raster.texture);
    if (!read)
        return reject("cannot be read");
    if (Seal(h, hash) != h.pixelHash)
        return reject("fails its checksum");
    SDL_RWclose(file);
    raster.width = pw;
    raster.height = ph;
    raster.opaque = (h.flags & OPAQUE) != 0;
    raster.core = {h.core[0], h.core[1], h.core[2], h.core[3]};
    raster.placement = {at[0], at[1], at[2], at[3]};
    return raster;
}

bool RasterCache::Store(std::string_view name, std::uint64_t sourceHash, int width, int height,
                        SDL_Surface* s, bool opaque, SDL_Rect core, Placement placement) {
    if (_folder.empty() || !s || (s->format->BytesPerPixel != 4 && s->format->BytesPerPixel != 2) ||
        s->w <= 0 || s->h <= 0)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(s->w) * s->format->BytesPerPixel;
    const fs::path path = PathOf(name, width, height);
    // Done before MakeRoom so the replaced file's bytes are already off the total and do not cause
    // needless evictions.
    Remove(path);  // a stale raster of this name, or whatever else lies there
    if (!MakeRoom(sizeof(Header) + rowBytes * static_cast<std::size_t>(s->h)))
        return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    // The rows are hashed and written as they lie in the surface: no copy of the picture on the way.
    std::uint64_t hash = 0;
    const bool packed = static_cast<std::size_t>(s->pitch) == rowBytes;
    std::string rows;
    if (packed) {
        hash = Hash(s->pixels, rowBytes * static_cast<std::size_t>(s->h));
    } else {
        // Gathers the rows without their padding; this one buffer serves both the hash and the
        // write.
        rows.reserve(rowBytes * static_cast<std::size_t>(s->h));
        for (int y = 0; y < s->h; ++y)
            rows.append(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                        rowBytes);
        hash = Hash(rows.data(), rows.size());
    }
    Header h{};
    std::memcpy(h.magic, MAGIC, 4);
    h.version = VERSION;
    h.sourceHash = sourceHash;
    h.width = static_cast<std::uint32_t>(width);
    h.height = static_cast<std::uint32_t>(height);
    // Differs from the size asked for when the aspect is kept: asked for 200 by 200, a wide
    // picture may come out 200 by 120. Load matches the first pair and sizes the texture by the
    // second.
    h.pixelWidth = static_cast<std::uint32_t>(s->w);
    h.pixelHeight = static_cast<std::uint32_t>(s->h);
    h.format = s->format->format;
    h.flags = opaque ? OPAQUE : 0;
    h.core[0] = core.x, h.core[1] = core.y, h.core[2] = core.w, h.core[3] = core.h;
    h.placement[0] = placement.x, h.placement[1] = placement.y;
    h.placement[2] = placement.wholeWidth, h.placement[3] = placement.wholeHeight;
    // Must follow the format, flags, core and placement, which the seal covers.
    h.pixelHash = Seal(h, hash);
    // Through a temporary file and a rename, so a crash never leaves half a raster under the real name.
    fs::path tmp = path;
    // In the same folder as the target, so the rename does not have to cross file systems.
    tmp += ".tmp";
    Remove(tmp);  // a pipe under that name would block the open
    bool ok = false;
    if (SDL_RWops* file = SDL_RWFromFile(tmp.string().c_str(), "wb")) {
        ok = SDL_RWwrite(file, &h, sizeof h, 1) == 1;
        const void* pixels = packed ? s->pixels : rows.data();
        ok = ok && SDL_RWwrite(file, pixels, rowBytes * static_cast<std::size_t>(s->h), 1) == 1;
        // The close stands first in the condition so it runs even after a failed write; it can
        // itself fail when buffered data does not reach the disk.
        ok = SDL_RWclose(file) == 0 && ok;
    }
    // Held until here because a packed surface is written straight from its own pixels.
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    std::error_code ec;
    if (ok)
        fs::rename(tmp, path, ec);
    if (!ok || ec) {
        Log::Warningf("Raster cache: cannot write {}", path.string());
        // Not through Remove: the temporary file was never added to _bytes.
        fs::remove(tmp, ec);
        return false;
    }
    _bytes += sizeof(Header) + rowBytes * static_cast<std::size_t>(s->h);
    return true;
}

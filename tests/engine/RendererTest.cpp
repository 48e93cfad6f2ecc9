// Pictures and frames: the raster cache (read back, and bad files rebuilt), sizes read without rasterising,
// the cache bound, and frames left as they were when nothing changed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Bundle.h"
#include "engine/RasterCache.h"
#include "engine/Renderer.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// A bundle, assets over a raster cache folder and a software renderer on a memory surface: one run of the
// game's drawing, without the rest of the engine.
struct DrawingRun {
    explicit DrawingRun(const fs::path& cacheFolder, const fs::path& shipped = {}, int w = 256, int h = 256) {
        bundle.Mount(GAME_BUNDLE_PATH);
        assets = std::make_unique<Assets>(bundle, cacheFolder, shipped);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl, assets.get());
        renderer->SetOutputKeepsPixels(true);
    }
    ~DrawingRun() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Draws the picture over the whole surface and returns the pixels.
    std::vector<Uint32> Draw(const std::string& name) {
        const Sprite* s = assets->GetSprite(name);
        EXPECT_TRUE(s) << name;
        renderer->Clear(Colors::WHITE);
        if (s) {
            const auto tex = renderer->SpriteTexture(*s, surface->w, surface->h);
            EXPECT_TRUE(tex.texture) << name;
            renderer->DrawRect(tex.texture,
                               {0, 0, static_cast<float>(surface->w), static_cast<float>(surface->h)},
                               {0, 0, 1, 1}, Colors::WHITE, tex.opaque);
        }
        renderer->EndFrame();
        SDL_RenderFlush(sdl);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + surface->w * surface->h};
    }
    Bundle bundle;
    std::unique_ptr<Assets> assets;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
};

class RendererTest : public ::testing::Test {
protected:
    TempFileSystem files;
    fs::path cache = files.DataFolder() / "raster-cache";
};
}  // namespace

TEST_F(RendererTest, ARasterIsReadBackFromTheCacheOnTheNextRunWithTheSamePixels) {
    std::vector<Uint32> first;
    {
        DrawingRun run(cache);
        // Asked for out of its aspect, a picture is made smaller than asked: it is kept all the same.
        EXPECT_EQ(run.renderer->SpriteTexture(*run.assets->GetSprite("icon_coin"), 256, 128).width, 128);
        first = run.Draw("icon_coin");
        EXPECT_EQ(run.assets->RasterisedCount(), 2);
        run.Draw("icon_coin");  // the texture is kept within a run
        EXPECT_EQ(run.assets->RasterisedCount(), 2);
    }
    DrawingRun again(cache);
    EXPECT_EQ(again.renderer->SpriteTexture(*again.assets->GetSprite("icon_coin"), 256, 128).width, 128);
    EXPECT_EQ(again.Draw("icon_coin"), first);
    EXPECT_EQ(again.assets->RasterisedCount(), 0);
}

TEST_F(RendererTest, ABadRasterFileIsLoggedRebuiltAndNeverDrawn) {
    std::vector<Uint32> good;
    fs::path file;
    {
        DrawingRun run(cache);
        good = run.Draw("icon_coin");
        file = run.assets->GetRasterCache().PathOf("icon_coin", 256, 256);
    }
    ASSERT_TRUE(fs::exists(file));
    const std::string original = *FileSystem::ReadText(file);
    ASSERT_EQ(original.size(), 80u + 256u * 256u * 4u);
    // Each breaks one check: offsets into the 80-byte header, then the pixels.
    struct Case {
        const char* name;
        const char* logged;
        void (*spoil)(std::string&);
    };
    const Case cases[] = {
        {"a pixel changed", "fails its checksum", [](std::string& b) { b[80 + 4 * 1000] ^= 0x40; }},
        {"the last pixel changed", "fails its checksum", [](std::string& b) { b.back() ^= 1; }},
        {"said to be opaque", "fails its checksum", [](std::string& b) { b[28] ^= 1; }},
        {"another opaque core", "fails its checksum", [](std::string& b) { b[52] ^= 4; }},
        {"made from another picture", "stale", [](std::string& b) { b[8] ^= 1; }},
        {"another size in the header", "another size", [](std::string& b) { b[16] ^= 2; }},
        {"cut short", "wrong length", [](std::string& b) { b.resize(b.size() - 4); }},
        {"another pixel width", "wrong length", [](std::string& b) { b[56] ^= 1; }},
        {"only half a header", "too short", [](std::string& b) { b.resize(30); }},
        {"another format version", "not a raster of this version", [](std::string& b) { b[4] = 9; }},
        {"placed in a picture smaller than it", "placement outside", [](std::string& b) { b[72] = 1; }},
        {"placed elsewhere in a larger picture", "fails its checksum",
         [](std::string& b) { b[73] = 0x10, b[77] = 0x10; }},
    };
    for (const Case& c : cases) {
        std::string bytes = original;
        c.spoil(bytes);
        ASSERT_TRUE(FileSystem::WriteText(file, bytes));
        LogCapture log;
        {
            DrawingRun run(cache);
            EXPECT_EQ(run.Draw("icon_coin"), good) << c.name;
            EXPECT_EQ(run.assets->RasterisedCount(), 1) << c.name;
        }
        EXPECT_TRUE(log.Contains(LogLevel::WARNING, c.logged)) << c.name;
        EXPECT_EQ(*FileSystem::ReadText(file), original) << c.name << ": the good raster is stored again";
    }
}

TEST_F(RendererTest, APictureWithWideTransparentMarginsKeepsOnlyItsInsideAndDrawsTheSame) {
    // One slice of the gift wheel: a narrow wedge in a square picture.
    auto draw = [](DrawingRun& run, bool trim) {
        Renderer& r = *run.renderer;
        r.Clear(Colors::WHITE);
        const auto tex = r.SpriteTexture(*run.assets->GetSprite("BIG_SLICE_60_BLUE"), 256, 256, false, trim);
        EXPECT_TRUE(tex.texture);
        const Rect a = tex.area;
        r.DrawRect(tex.texture, {a.x * 256, a.y * 256, a.w * 256, a.h * 256}, {0, 0, 1, 1}, Colors::WHITE);
        r.EndFrame();
        SDL_RenderFlush(run.sdl);
        const auto* p = static_cast<const Uint32*>(run.surface->pixels);
        return std::make_pair(std::vector<Uint32>(p, p + 256 * 256), tex);
    };
    std::vector<Uint32> whole;
    Rect area;
    {
        DrawingRun run(cache);
        const auto [pixels, tex] = draw(run, false);
        whole = pixels;
        EXPECT_EQ(tex.width, 256);
        EXPECT_EQ(tex.area.w, 1.f);
        const auto [trimmedPixels, trimmed] = draw(run, true);
        EXPECT_EQ(trimmedPixels, whole);
        EXPECT_LT(trimmed.width * trimmed.height * 4, 256 * 256) << "less than a quarter of the square";
        EXPECT_GT(trimmed.area.x, 0.f);
        EXPECT_FLOAT_EQ(trimmed.area.w, static_cast<float>(trimmed.width) / 256);
        area = trimmed.area;
    }
    DrawingRun again(cache);  // read back from the raster cache with where it lies
    const auto [pixels, tex] = draw(again, true);
    EXPECT_EQ(again.assets->RasterisedCount(), 0);
    EXPECT_EQ(pixels, whole);
    EXPECT_EQ(tex.area.x, area.x);
    EXPECT_EQ(tex.area.h, area.h);
    // A picture without wide margins is kept whole however it is asked for.
    EXPECT_EQ(
        again.renderer->SpriteTexture(*again.assets->GetSprite("icon_coin"), 256, 256, false, true).width,
        256);
}

TEST_F(RendererTest, RastersShippedWithTheGameAreReadAndABadOneIsRebuiltIntoTheDataFolder) {
    const fs::path shipped = files.DataFolder() / "shipped";
    std::vector<Uint32> good;
    {
        DrawingRun build(shipped);  // what the build does: a run that fills the folder it ships
        good = build.Draw("icon_coin");
    }
    {
        DrawingRun first(cache, shipped);
        EXPECT_EQ(first.Draw("icon_coin"), good);
        EXPECT_EQ(first.assets->RasterisedCount(), 0);
    }
    const fs::path file = shipped / "icon_coin_256x256.raster";
    std::string bytes = *FileSystem::ReadText(file);
    bytes[200] ^= 0x10;
    ASSERT_TRUE(FileSystem::WriteText(file, bytes));
    LogCapture log;
    {
        DrawingRun run(cache, shipped);
        EXPECT_EQ(run.Draw("icon_coin"), good);
        EXPECT_EQ(run.assets->RasterisedCount(), 1);
    }
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "fails its checksum"));
    EXPECT_TRUE(fs::exists(file)) << "what was shipped is left as it is";
    DrawingRun later(cache, shipped);
    EXPECT_EQ(later.Draw("icon_coin"), good);
    EXPECT_EQ(later.assets->RasterisedCount(), 0) << "the data folder has it now";
}

TEST_F(RendererTest, SvgSizesReadFromTheirHeaderMatchTheRasteriser) {
    DrawingRun run({});
    const auto names = run.bundle.List("art");
    ASSERT_FALSE(names.empty());
    int svgs = 0;
    for (const std::string& file : names) {
        if (!file.ends_with(".svg"))
            continue;
        ++svgs;
        const std::string name = file.substr(0, file.size() - 4);
        const Sprite* s = run.assets->GetSprite(name);
        ASSERT_TRUE(s) << name;
        const auto bytes = run.bundle.Read("art/" + file);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* natural = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_TRUE(natural) << name;
        EXPECT_EQ(s->width, natural->w) << name;
        EXPECT_EQ(s->height, natural->h) << name;
        SDL_FreeSurface(natural);
    }
    EXPECT_GT(svgs, 10);
    EXPECT_EQ(run.assets->RasterisedCount(), 0);  // finding a picture's size rasterises nothing
}

TEST_F(RendererTest, CachesOverTheirBoundEvictTheOldestButNeverFailADraw) {
    DrawingRun run({});
    Renderer& r = *run.renderer;
    r.SetCacheBound(100 * 1024);  // less than one 256 x 256 picture
    const char* names[] = {"icon_coin", "icon_energy", "icon_store"};
    // One frame drawing all three: each is made although together they are far over the bound.
    for (const char* name : names)
        EXPECT_TRUE(r.SpriteTexture(*run.assets->GetSprite(name), 256, 256).texture) << name;
    EXPECT_EQ(r.CachedTextureCount(), 3u);
    r.EndFrame();
    // The next frame draws one new picture: the ones not drawn in it make room.
    EXPECT_TRUE(r.SpriteTexture(*run.assets->GetSprite("icon_gear"), 256, 256).texture);
    EXPECT_EQ(r.CachedTextureCount(), 1u);
    EXPECT_EQ(r.CachedBytes(), 256u * 256u * 4u);
    r.EndFrame();

    r.SetCacheBound(Renderer::DEFAULT_CACHE_BYTES);
    EXPECT_TRUE(r.TextTexture(Assets::DEFAULT_FONT, 40, "Level 12").texture);
    EXPECT_EQ(r.CachedTextureCount(), 2u);
}

TEST_F(RendererTest, SharedPagesLeaveTheBoundToThePictures) {
    DrawingRun run({});
    Renderer& r = *run.renderer;
    r.SetBatching(true);
    r.SetCacheBound(3 * 256 * 256 * 4);  // far less than a page, room for three pictures
    ASSERT_TRUE(r.TextTexture(Assets::DEFAULT_FONT, 40, "Level 12").texture);
    ASSERT_EQ(r.TextPageCount(), 1u);
    // Two pictures drawn on alternate frames, with the text, stay made.
    const char* names[] = {"icon_coin", "icon_energy"};
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_TRUE(r.SpriteTexture(*run.assets->GetSprite(names[frame % 2]), 256, 256).texture);
        EXPECT_TRUE(r.TextTexture(Assets::DEFAULT_FONT, 40, "Level 12").texture);
        r.EndFrame();
    }
    EXPECT_EQ(run.assets->RasterisedCount(), 2);
    EXPECT_EQ(r.CachedBytes(), 2u * 256u * 256u * 4u);
}

TEST_F(RendererTest, AFrameLikeTheLastIsNotDrawnAgainAndAChangeIsDrawn) {
    DrawingRun run({});
    Renderer& r = *run.renderer;
    const Sprite& coin = *run.assets->GetSprite("icon_coin");
    auto frame = [&](Color tint, float x) {
        r.Clear(Colors::WHITE);
        const auto tex = r.SpriteTexture(coin, 64, 64);
        r.DrawRect(tex.texture, {x, 10, 64, 64}, {0, 0, 1, 1}, tint);
        r.DrawRect(nullptr, {0, 200, 256, 20}, {0, 0, 1, 1}, Colors::BLACK);
        r.DrawTriangles(nullptr, {{{0, 0}, tint, {}}, {{50, 0}, tint, {}}, {{0, 50}, tint, {}}}, {0, 1, 2});
        r.EndFrame();
    };
    frame(Colors::WHITE, 10);
    EXPECT_EQ(r.FramesPlayed(), 1u);
    frame(Colors::WHITE, 10);
    frame(Colors::WHITE, 10);
    EXPECT_EQ(r.FramesKept(), 2u);
    frame(Color{1, 0, 0, 1}, 10);  // a colour
    frame(Color{1, 0, 0, 1}, 11);  // a position
    EXPECT_EQ(r.FramesPlayed(), 3u);
    r.InvalidateOutput();
    frame(Color{1, 0, 0, 1}, 11);
    EXPECT_EQ(r.FramesPlayed(), 4u);

    // An output that does not keep its pixels (a window) is drawn every frame.
    r.SetOutputKeepsPixels(false);
    frame(Color{1, 0, 0, 1}, 11);
    frame(Color{1, 0, 0, 1}, 11);
    EXPECT_EQ(r.FramesPlayed(), 6u);
}

TEST_F(RendererTest, AnOutputShowingItsLastFrameSkipsStillFramesAndDrawsEveryOtherWhole) {
    // A browser's canvas: it shows the last frame until drawn on, but its pixels are gone by then.
    DrawingRun run({});
    Renderer& r = *run.renderer;
    r.SetOutputKeepsPixels(false);
    r.SetOutputShowsLastFrame(true);
    const Sprite& coin = *run.assets->GetSprite("icon_coin");
    auto frame = [&](float x) {
        r.Clear(Color::Rgb255(246, 247, 252));
        const auto tex = r.SpriteTexture(coin, 64, 64);
        r.DrawRect(tex.texture, {x, 10, 64, 64}, {0, 0, 1, 1}, Colors::WHITE);
        r.DrawRect(nullptr, {0, 200, 256, 20}, {0, 0, 1, 1}, Colors::BLACK);
        r.EndFrame();
        SDL_RenderFlush(run.sdl);
        const auto* p = static_cast<const Uint32*>(run.surface->pixels);
        return std::vector<Uint32>(p, p + run.surface->w * run.surface->h);
    };
    const auto first = frame(10);
    EXPECT_FALSE(r.LastFrameKept());
    frame(10);
    EXPECT_TRUE(r.LastFrameKept());
    EXPECT_EQ(r.DrawCalls(), 0u);
    EXPECT_EQ(r.FramesPlayed(), 1u);

    // A small change on a buffer the browser emptied: all of it is drawn, not only the coin's part.
    SDL_FillRect(run.surface, nullptr, 0xff00ff00u);
    const auto moved = frame(12);
    EXPECT_FALSE(r.LastFrameKept());
    SDL_FillRect(run.surface, nullptr, 0xff00ff00u);
    EXPECT_EQ(frame(10), first);
    EXPECT_NE(moved, first);

    // An output that lost what it showed (a resize) is drawn even for a frame like the last.
    r.InvalidateOutput();
    SDL_FillRect(run.surface, nullptr, 0xff00ff00u);
    EXPECT_EQ(frame(10), first);
    EXPECT_FALSE(r.LastFrameKept());
    EXPECT_EQ(r.FramesPlayed(), 4u);
}

TEST_F(RendererTest, ASizeInMotionDrawsTheLastTextureUntilItHolds) {
    DrawingRun run({});
    Renderer& r = *run.renderer;
    const Sprite& logo = *run.assets->GetSprite("icon_coin");
    auto at = [&](int px) {
        const auto info = r.SpriteTexture(logo, px, px);
        r.EndFrame();
        return info;
    };
    EXPECT_EQ(at(600).width, 600);
    // A scale tween: a new size every frame draws the texture it had.
    for (int px = 610; px < 700; px += 10)
        EXPECT_EQ(at(px).width, 600) << px;
    EXPECT_EQ(run.assets->RasterisedCount(), 1);
    // It stops at 700: the second frame at that size makes it exactly.
    EXPECT_EQ(at(700).width, 600);
    EXPECT_EQ(at(700).width, 700);
    EXPECT_EQ(run.assets->RasterisedCount(), 2);

    // Text at a font size in motion: the stand-in says the size it was made at.
    const auto first = r.TextTexture(Assets::DEFAULT_FONT, 40, "WORD");
    r.EndFrame();
    EXPECT_EQ(first.pointSize, 40);
    EXPECT_EQ(r.TextTexture(Assets::DEFAULT_FONT, 44, "WORD").pointSize, 40);
    r.EndFrame();
    EXPECT_EQ(r.TextTexture(Assets::DEFAULT_FONT, 44, "WORD").pointSize, 44);
}

TEST_F(RendererTest, APartlyChangedFrameDrawsOnlyItsChangeAndMatchesAWholeDrawing) {
    // Played draw by draw and batched (the clear of a partial redraw keeps to its part either way).
    for (const bool batching : {false, true}) {
        auto scene = [batching](DrawingRun& run, float x, Color tint) {
            Renderer& r = *run.renderer;
            r.SetBatching(batching);
            const Sprite& coin = *run.assets->GetSprite("icon_coin");
            r.Clear(Color::Rgb255(246, 247, 252));
            const auto big = r.SpriteTexture(coin, 256, 256);
            r.DrawRect(big.texture, {0, 0, 256, 256}, {0, 0, 1, 1}, Colors::WHITE);
            const auto small = r.SpriteTexture(coin, 64, 64);
            r.DrawRect(small.texture, {x, 40, 50, 50}, {0, 0, 1, 1}, tint);  // scaled: 64 pixels into 50
            r.DrawTriangles(nullptr, {{{x, 150}, tint, {}}, {{x + 60, 150}, tint, {}}, {{x, 210}, tint, {}}},
                            {0, 1, 2});
            r.EndFrame();
            SDL_RenderFlush(run.sdl);
            const auto* p = static_cast<const Uint32*>(run.surface->pixels);
            return std::vector<Uint32>(p, p + run.surface->w * run.surface->h);
        };
        std::vector<Uint32> moved;
        {
            DrawingRun stepped({});  // one run at a time: each has the bundle and the assets
            scene(stepped, 20, Colors::WHITE);
            moved = scene(stepped, 30, Color{1, 0.5f, 0.5f, 0.8f});
            EXPECT_EQ(stepped.renderer->FramesPlayed(), 2u);
        }
        DrawingRun whole({});
        EXPECT_EQ(scene(whole, 30, Color{1, 0.5f, 0.5f, 0.8f}), moved) << "batching " << batching;
    }
}

TEST_F(RendererTest, OneFontPerFileServesEverySizeAsAFontOpenedAtThatSizeWould) {
    DrawingRun run({});
    Assets& assets = *run.assets;
    const std::string sample = "Wordy AVATAR 1234";
    auto fresh = [&](int size) {
        // What a font opened at that size on its own measures and draws.
        std::string bytes = *assets.GetBundle().Read(std::string("fonts/") + Assets::DEFAULT_FONT + ".ttf");
        TTF_Font* f =
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, sample.c_str(), &w, &h);
        const int skip = TTF_FontLineSkip(f);
        TTF_CloseFont(f);
        return std::array<int, 3>{w, h, skip};
    };
    // A font-size tween passes through many sizes, and back.
    for (int size : {10, 48, 11, 39, 112, 10, 1000, 1, 47}) {
        TTF_Font* f = assets.GetFont(Assets::DEFAULT_FONT, size);
        ASSERT_TRUE(f) << size;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, sample.c_str(), &w, &h);
        EXPECT_EQ((std::array<int, 3>{w, h, TTF_FontLineSkip(f)}), fresh(size)) << size;
    }
    EXPECT_EQ(assets.OpenFontCount(), 1u);
    EXPECT_TRUE(assets.GetFont("DejaVuSans", 20));
    EXPECT_EQ(assets.OpenFontCount(), 2u);
    EXPECT_FALSE(assets.GetFont("NoSuchFont", 20));
}

TEST_F(RendererTest, TheRasterCacheStaysWithinItsBoundDroppingItsOldestFiles) {
    constexpr std::uintmax_t ONE = 80 + 64 * 64 * 4;  // a header and 64 x 64 pixels
    RasterCache raster(cache, {}, 3 * ONE, 0);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto store = [&](const char* name) { return raster.Store(name, 1, 64, 64, pixels, false, {}, {}); };
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(store(name)) << name;
    EXPECT_EQ(raster.Bytes(), 3 * ONE);  // exactly at the bound
    fs::last_write_time(raster.PathOf("a", 64, 64), fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(raster.PathOf("b", 64, 64), fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(store("d"));
    EXPECT_FALSE(fs::exists(raster.PathOf("a", 64, 64))) << "the oldest goes first";
    EXPECT_TRUE(fs::exists(raster.PathOf("b", 64, 64)));
    EXPECT_TRUE(fs::exists(raster.PathOf("d", 64, 64)));
    EXPECT_EQ(raster.Bytes(), 3 * ONE);

    // A new run counts what the folder holds; a picture larger than the whole bound is not kept at all.
    RasterCache again(cache, {}, 3 * ONE, 0);
    EXPECT_EQ(again.Bytes(), 3 * ONE);
    SDL_Surface* large = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(again.Store("large", 1, 128, 128, large, false, {}, {}));
    EXPECT_TRUE(fs::exists(raster.PathOf("b", 64, 64)))
        << "nothing was dropped for a picture that cannot fit";

    // The store needs the room: every file goes.
    LogCapture log;
    EXPECT_EQ(again.DropFiles(), 3 * ONE);
    EXPECT_TRUE(fs::is_empty(cache));
    EXPECT_EQ(again.Bytes(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "dropped to make room for the saves"));

    // A disk with less free room than the saves keep back takes no raster.
    RasterCache full(cache, {}, RasterCache::MAX_BYTES, std::numeric_limits<std::uintmax_t>::max() / 2);
    EXPECT_FALSE(full.Store("a", 1, 64, 64, pixels, false, {}, {}));
    EXPECT_TRUE(fs::is_empty(cache));
    SDL_FreeSurface(large);
    SDL_FreeSurface(pixels);
}

TEST_F(RendererTest, ANamedPipeUnderARastersNameIsNeverWaitedOn) {
    std::vector<Uint32> good;
    fs::path file;
    {
        DrawingRun run(cache);
        good = run.Draw("icon_coin");
        file = run.assets->GetRasterCache().PathOf("icon_coin", 256, 256);
    }
    // A pipe under the raster's name and one under its temporary name: opening either would block for good.
    for (const fs::path& pipe : {file, fs::path(file.string() + ".tmp")}) {
        fs::remove(file);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
        DrawingRun run(cache);
        EXPECT_EQ(run.Draw("icon_coin"), good);
        EXPECT_TRUE(fs::is_regular_file(file)) << "the raster was made again in place of " << pipe;
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
}

TEST_F(RendererTest, APictureDeclaringAHugeSizeIsDrawnWithinTheLargestRaster) {
    const fs::path art = files.DataFolder() / "extra" / "art";
    fs::create_directories(art);
    const std::string body = R"(><rect width="10" height="10" fill="#f00"/></svg>)";
    struct Case {
        const char* name;
        const char* header;
        int width, height;
    };
    const Case cases[] = {
        {"huge_px", R"(width="99999999" height="99999999")", 4096, 4096},
        {"huge_mm", R"(width="99999999mm" height="49999999.5mm")", 4096, 2048},
        {"huge_box", R"(viewBox="0 0 99999999 24999999.75")", 4096, 1024},
        {"largest", R"(width="4096" height="1024")", 4096, 1024},
        {"inches", R"(width="2in" height="1in")", 192, 96},
    };
    for (const Case& c : cases)
        std::ofstream(art / (std::string(c.name) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" )" << c.header << body;
    DrawingRun run(cache);
    ASSERT_TRUE(run.bundle.Mount((files.DataFolder() / "extra").string()));
    for (const Case& c : cases) {
        const Sprite* s = run.assets->GetSprite(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->width, c.width) << c.name;
        EXPECT_EQ(s->height, c.height) << c.name;
        EXPECT_EQ(run.assets->RasterisedCount(), 0) << c.name << ": its size is read, not rasterised";
    }
    // Drawn at its natural size, the largest raster is what is made.
    const auto tex = run.renderer->SpriteTexture(*run.assets->GetSprite("huge_px"), 99999999, 99999999);
    EXPECT_LE(tex.width, 4096);
}

namespace {
// A frame of textured and flat quads whose textures alternate, so runs of one texture start and end: drawn
// as triangles, which the software renderer plays the same whether one call or many carry them.
std::vector<Uint32> QuadsFrame(DrawingRun& run, bool batching) {
    Renderer& r = *run.renderer;
    r.SetBatching(batching);
    const auto coin = r.SpriteTexture(*run.assets->GetSprite("icon_coin"), 64, 64);
    const auto energy = r.SpriteTexture(*run.assets->GetSprite("icon_energy"), 64, 64);
    auto quad = [&](SDL_Texture* t, float x, float y, float size, Color c, Rect uv) {
        r.DrawTriangles(t,
                        {{{x, y}, c, {uv.x, uv.y}},
                         {{x + size, y}, c, {uv.x + uv.w, uv.y}},
                         {{x + size, y + size}, c, {uv.x + uv.w, uv.y + uv.h}},
                         {{x, y + size}, c, {uv.x, uv.y + uv.h}}},
                        {0, 1, 2, 0, 2, 3});
    };
    r.Clear(Color::Rgb255(246, 247, 252));
    const Color half{1, 0.4f, 0.2f, 0.5f};
    for (int i = 0; i < 12; ++i) {
        const auto x = static_cast<float>((i % 4) * 60), y = static_cast<float>((i / 4) * 60);
        // Two of one texture, overlapping, then the other, then flat colour over them all.
        quad(coin.texture, x, y, 64, Colors::WHITE, {0, 0, 1, 1});
        quad(coin.texture, x + 10, y + 10, 40, half, {0.25f, 0.25f, 0.5f, 0.5f});
        quad(i % 3 ? energy.texture : coin.texture, x + 20, y, 30, Colors::WHITE, {0, 0, 1, 1});
        quad(nullptr, x + 5, y + 40, 20, half, {});
    }
    r.EndFrame();
    SDL_RenderFlush(run.sdl);
    const auto* p = static_cast<const Uint32*>(run.surface->pixels);
    return {p, p + run.surface->w * run.surface->h};
}
}  // namespace

TEST_F(RendererTest, BatchedDrawsPlayTheSamePixelsInFewerCalls) {
    std::vector<Uint32> separate;
    std::size_t separateCalls = 0;
    {
        DrawingRun run({});
        separate = QuadsFrame(run, false);
        separateCalls = run.renderer->DrawCalls();
    }
    DrawingRun run({});
    EXPECT_EQ(QuadsFrame(run, true), separate);
    // The clear, then per cell: the two coins together, the other picture or a third coin, the flat quad;
    // a cell whose third quad is a coin joins its first two.
    EXPECT_EQ(separateCalls, 1u + 12u * 4u);
    EXPECT_EQ(run.renderer->DrawCalls(), 1u + 8u * 3u + 4u * 2u);
}

namespace {
// The pixels of `info` (a texture or its part of a page), copied out unblended.
std::vector<Uint32> PixelsOf(DrawingRun& run, const Renderer::TextureInfo& info) {
    int tw = 0, th = 0;
    SDL_QueryTexture(info.texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{static_cast<int>(std::lround(info.uv.x * static_cast<float>(tw))),
                       static_cast<int>(std::lround(info.uv.y * static_cast<float>(th))), info.width,
                       info.height};
    const SDL_Rect dst{0, 0, info.width, info.height};
    SDL_SetRenderDrawColor(run.sdl, 0, 0, 0, 0);
    SDL_RenderClear(run.sdl);
    SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(info.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(info.texture, 255);
    SDL_RenderCopy(run.sdl, info.texture, &src, &dst);
    std::vector<Uint32> pixels(static_cast<std::size_t>(info.width * info.height));
    EXPECT_EQ(SDL_RenderReadPixels(run.sdl, &dst, SDL_PIXELFORMAT_ARGB8888, pixels.data(), info.width * 4),
              0);
    return pixels;
}

// A nine-slice of the coin picture (64 x 64, cells of 20, 24 and 20) composed at size x size.
Renderer::TextureInfo ComposedTile(DrawingRun& run, SDL_Texture* coin, int size) {
    const int s[4] = {0, 20, 44, 64}, d[4] = {0, 20, size - 20, size};
    SDL_Rect src[9], dst[9];
    for (int i = 0; i < 9; ++i) {
        const int col = i % 3, row = i / 3;
        src[i] = {s[col], s[row], s[col + 1] - s[col], s[row + 1] - s[row]};
        dst[i] = {d[col], d[row], d[col + 1] - d[col], d[row + 1] - d[row]};
    }
    return run.renderer->SlicedTexture("icon_coin", coin, size, size, src, dst);
}
}  // namespace

TEST_F(RendererTest, BatchedTilesOfEverySizeLieOnOnePageAndDrawInOneCall) {
    std::vector<std::vector<Uint32>> own;
    {
        DrawingRun run({});
        const auto coin = run.renderer->SpriteTexture(*run.assets->GetSprite("icon_coin"), 64, 64);
        for (int size : {70, 71}) {
            const auto tile = ComposedTile(run, coin.texture, size);
            ASSERT_TRUE(tile.texture);
            own.push_back(PixelsOf(run, tile));
        }
    }
    DrawingRun run({});
    Renderer& r = *run.renderer;
    r.SetBatching(true);
    const auto coin = r.SpriteTexture(*run.assets->GetSprite("icon_coin"), 64, 64);
    const Renderer::TextureInfo tiles[2] = {ComposedTile(run, coin.texture, 70),
                                            ComposedTile(run, coin.texture, 71)};
    const auto text = r.TextTexture(Assets::DEFAULT_FONT, 40, "A");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tiles[i].texture);
        EXPECT_EQ(tiles[i].texture, text.texture) << "on the page of the text";
        EXPECT_EQ(PixelsOf(run, tiles[i]), own[static_cast<std::size_t>(i)]) << "size " << 70 + i;
    }
    // Tiles of both sizes, each with its letter, the way a board draws them: one run after the clear.
    r.Clear(Colors::WHITE);
    for (int i = 0; i < 6; ++i) {
        const Renderer::TextureInfo& tile = tiles[i % 2];
        const auto x = static_cast<float>((i % 3) * 72), y = static_cast<float>((i / 3) * 72);
        r.DrawRect(tile.texture, {x, y, static_cast<float>(tile.width), static_cast<float>(tile.height)},
                   tile.uv, Colors::WHITE);
        r.DrawRect(text.texture,
                   {x + 20, y + 10, static_cast<float>(text.width), static_cast<float>(text.height)}, text.uv,
                   Colors::BLACK);
    }
    r.EndFrame();
    EXPECT_EQ(r.DrawCalls(), 2u);
    // Switched off, they are made again on textures of their own.
    r.SetBatching(false);
    const auto alone = ComposedTile(run, coin.texture, 70);
    EXPECT_NE(alone.texture, text.texture);
    EXPECT_EQ(PixelsOf(run, alone), own[0]);
}

TEST_F(RendererTest, LinesOfTextShareAPageAndKeepTheirOwnPixels) {
    DrawingRun run({});
    Renderer& r = *run.renderer;
    r.SetBatching(true);
    const std::vector<std::string> lines = {"A", "B", "Level 12", "WORDS", "g", "Collect", "00:14"};
    std::vector<Renderer::TextureInfo> infos;
    for (const auto& line : lines)
        infos.push_back(r.TextTexture(Assets::DEFAULT_FONT, 40, line));
    EXPECT_EQ(r.TextPageCount(), 1u);
    for (const auto& info : infos) {
        ASSERT_TRUE(info.texture);
        EXPECT_EQ(info.texture, infos[0].texture) << "one style, one texture";
        EXPECT_LT(info.uv.w, 1.f);
    }
    // Each line, copied out of the page, is the line as the font draws it: placed apart, nothing over it.
    TTF_Font* font = run.assets->GetFont(Assets::DEFAULT_FONT, 40);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Renderer::TextureInfo& info = infos[i];
        int pageSize = 0;
        SDL_QueryTexture(info.texture, nullptr, nullptr, &pageSize, nullptr);
        const auto size = static_cast<float>(pageSize);
        const SDL_Rect src{static_cast<int>(std::lround(info.uv.x * size)),
                           static_cast<int>(std::lround(info.uv.y * size)), info.width, info.height};
        const SDL_Rect dst{0, 0, info.width, info.height};
        SDL_SetRenderDrawColor(run.sdl, 0, 0, 0, 0);
        SDL_RenderClear(run.sdl);
        SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(info.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(info.texture, 255);
        SDL_RenderCopy(run.sdl, info.texture, &src, &dst);
        std::vector<Uint32> copied(static_cast<std::size_t>(info.width * info.height));
        ASSERT_EQ(
            SDL_RenderReadPixels(run.sdl, &dst, SDL_PIXELFORMAT_ARGB8888, copied.data(), info.width * 4), 0);
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(drawn);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_TRUE(argb);
        ASSERT_EQ(argb->w, info.width);
        ASSERT_EQ(argb->h, info.height);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            ASSERT_TRUE(std::equal(row, row + argb->w, copied.begin() + y * info.width))
                << lines[i] << " row " << y;
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(drawn);
    }
}

TEST_F(RendererTest, AFloodOfTextStaysWithinItsPagesAndEveryLineIsDrawn) {
    DrawingRun run({});
    Renderer& r = *run.renderer;
    r.SetBatching(true);
    // More lines than the pages hold, all in one frame (a counter running through its values): the lines past
    // the pages get textures of their own.
    for (int i = 0; i < 6000; ++i)
        ASSERT_TRUE(r.TextTexture(Assets::DEFAULT_FONT, 40, "Coins " + std::to_string(i)).texture) << i;
    EXPECT_EQ(r.TextPageCount(), 2u);
    const std::size_t bytes = r.CachedBytes();
    // Long unused, they go, and a page with nothing left on it takes new lines from its first place.
    for (int frame = 0; frame < 400; ++frame)
        r.EndFrame();
    EXPECT_LT(r.CachedBytes(), bytes);
    const auto again = r.TextTexture(Assets::DEFAULT_FONT, 40, "Level 1");
    ASSERT_TRUE(again.texture);
    EXPECT_EQ(again.uv.x, 0.f);
    EXPECT_EQ(again.uv.y, 0.f);
    EXPECT_EQ(r.TextPageCount(), 2u);
}

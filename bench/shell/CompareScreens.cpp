// Compares the screenshots of two folders pixel by pixel: prints each picture that differs (how many pixels
// and their share, the largest channel difference, the box they lie in) and exits 1 when any differs by more
// than the allowed share of its pixels (none by default). Given a folder for boxes, it writes there the box
// of each difference from both pictures and a mask of the pixels that differ.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Takes every .png under the first folder, finds its partner by relative path in the second, and
// compares the two channel by channel after converting both to one pixel format. Compare prints a
// line for each pair and, when a third folder is given, hands the differing box to WriteBox. Its
// result codes rise with severity, and main exits with the highest one met.
SDL_Surface* Load(const fs::path& path) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw)
        return nullptr;
    // Both pictures get the same layout of four bytes per pixel, which the pixel loops below
    // depend on. The caller owns the returned surface and frees it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

// The box (with a margin) of both pictures, and the differing pixels in red on black.
void WriteBox(const fs::path& folder, const std::string& name, SDL_Surface* x, SDL_Surface* y, SDL_Rect box) {
    // Adds 16 pixels on each side. A 5 x 5 box at 10,100 becomes 37 x 37 at 0,84, the left edge
    // being held at 0.
    box = {std::max(0, box.x - 16), std::max(0, box.y - 16), box.w + 32, box.h + 32};
    // Cuts the box at the right and bottom edges: in a picture 1080 wide, a box at x 1060 with
    // width 36 is cut to 20. The size of x serves for both, as Compare calls this only for
    // pictures of equal size.
    box.w = std::min(box.w, x->w - box.x), box.h = std::min(box.h, x->h - box.y);
    std::string stem = name;
    // Puts pictures from subfolders flat into one folder: a/b.png gives a_b.png_before.png, since
    // the extension stays in the stem.
    std::replace(stem.begin(), stem.end(), '/', '_');
    fs::create_directories(folder);
    for (auto [surface, suffix] : {std::pair{x, "_before.png"}, std::pair{y, "_after.png"}}) {
        SDL_Surface* crop = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Without this, a surface with alpha would be blended into the empty crop instead of
        // copied as it is.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(surface, &box, crop, nullptr);
        IMG_SavePNG(crop, (folder / (stem + suffix)).string().c_str());
        SDL_FreeSurface(crop);
    }
    SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int j = 0; j < box.h; ++j)
        for (int i = 0; i < box.w; ++i) {
            // The pitch counts bytes, so the row is found on a byte pointer; only then does the
            // cast let box.x + i count pixels.
            const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(x->pixels) +
                                                            (box.y + j) * x->pitch) +
                            box.x + i;
            const auto* q = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(y->pixels) +
                                                            (box.y + j) * y->pitch) +
                            box.x + i;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + j * mask->pitch)[i] =
                *p == *q ? 0xFF000000u : 0xFFFF0000u;
        }
    IMG_SavePNG(mask, (folder / (stem + "_mask.png")).string().c_str());
    SDL_FreeSurface(mask);
}

// 0 when the same, 1 when different, 2 when one cannot be read.
int Compare(const fs::path& a, const fs::path& b, const std::string& name, const fs::path& boxes,
            double allowedShare) {
    SDL_Surface* x = Load(a);
    SDL_Surface* y = Load(b);
    int result = 0;
    if (!x || !y) {
        std::printf("%s: cannot read %s\n", name.c_str(), (!x ? a : b).string().c_str());
        result = 2;
    } else if (x->w != y->w || x->h != y->h) {
        std::printf("%s: %d x %d against %d x %d\n", name.c_str(), x->w, x->h, y->w, y->h);
        result = 1;
    } else {
        long differing = 0;
        int maxDelta = 0, x0 = x->w, y0 = x->h, x1 = -1, y1 = -1;
        for (int j = 0; j < x->h; ++j) {
            const auto* p = reinterpret_cast<const Uint8*>(x->pixels) + j * x->pitch;
            const auto* q = reinterpret_cast<const Uint8*>(y->pixels) + j * y->pitch;
            for (int i = 0; i < x->w; ++i) {
                int delta = 0;
                for (int k = 0; k < 4; ++k)
                    delta = std::max(delta, std::abs(p[i * 4 + k] - q[i * 4 + k]));
                if (delta > 0) {
                    ++differing;
                    maxDelta = std::max(maxDelta, delta);
                    x0 = std::min(x0, i), y0 = std::min(y0, j), x1 = std::max(x1, i), y1 = std::max(y1, j);
                }
            }
        }
        if (differing > 0) {
            const double share = 100.0 * static_cast<double>(differing) / (static_cast<double>(x->w) * x->h);
            std::printf("%s: %ld pixels differ (%.4f %%, largest difference %d) in %d,%d %d x %d\n",
                        name.c_str(), differing, share, maxDelta, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
            result = share > allowedShare ? 1 : 0;
            if (!boxes.empty())
                WriteBox(boxes, name, x, y, {x0, y0, x1 - x0 + 1, y1 - y0 + 1});
        } else {
            std::printf("%s: identical\n", name.c_str());
        }
    }
    if (x)
        SDL_FreeSurface(x);
    if (y)
        SDL_FreeSurface(y);
    return result;
}
}  // namespace

int main(int argc, char** argv) {
    // --max-share PCT: the share of a picture's pixels that may differ (in per cent) before it fails.
    double allowedShare = 0;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--max-share" && i + 1 < argc)
            allowedShare = std::atof(argv[++i]);
        else
            args.emplace_back(argv[i]);
    }
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: compare_screens [--max-share PCT] BEFORE_DIR AFTER_DIR [BOXES_DIR]\n");
        return 2;
    }
    const fs::path before = args[0], after = args[1], boxes = args.size() == 3 ? args[2] : "";
    int worst = 0, count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(before)) {
        if (entry.path().extension() != ".png")
            continue;
        const fs::path relative = fs::relative(entry.path(), before);
        const fs::path other = after / relative;
        ++count;
        if (!fs::exists(other)) {
            std::printf("%s: missing after\n", relative.string().c_str());
            worst = std::max(worst, 1);
            continue;
        }
        worst = std::max(worst, Compare(entry.path(), other, relative.string(), boxes, allowedShare));
    }
    std::printf("%d screenshot(s) compared\n", count);
    return worst;
}

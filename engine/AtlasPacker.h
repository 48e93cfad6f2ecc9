// Places rectangles in a square page of an atlas, shelf by shelf: where each small texture goes inside one
// shared texture, so draws of many of them use one texture and can be played as one call.
#pragma once

#include <optional>
#include <vector>

class AtlasPacker final {
public:
    struct Place {
        int x = 0, y = 0;
    };
    // A page of `size` x `size` pixels, each placed rectangle kept `gap` pixels from the next (so filtered
    // sampling at an edge never reaches a neighbour).
    explicit AtlasPacker(int size, int gap = 1);

    // Where a `width` x `height` rectangle goes, or nothing when it does not fit in what is left.
    std::optional<Place> Add(int width, int height);
    // Every place is free again (the page's users are all gone).
    void Reset();

    int Size() const { return _size; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;  // used: the width taken from the left
    };
    int _size, _gap;
    int _top = 0;  // the height the shelves take
    std::vector<Shelf> _shelves;
};

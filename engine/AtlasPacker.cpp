// Shelf packing: a rectangle goes on the lowest shelf it fits with the least height wasted, or on a new
// shelf of its own height under the others.
#include "engine/AtlasPacker.h"

AtlasPacker::AtlasPacker(int size, int gap) : _size(size), _gap(gap) {}

std::optional<AtlasPacker::Place> AtlasPacker::Add(int width, int height) {
    if (width <= 0 || height <= 0 || width > _size || height > _size)
        return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves)
        if (height <= shelf.height && shelf.used + width <= _size && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        if (_top + height > _size)
            return std::nullopt;
        _shelves.push_back({_top, height, 0});
        _top += height + _gap;
        best = &_shelves.back();
    }
    const Place place{best->used, best->y};
    best->used += width + _gap;
    return place;
}

void AtlasPacker::Reset() {
    _shelves.clear();
    _top = 0;
}

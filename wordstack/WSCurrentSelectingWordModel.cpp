// Straight-run selection on the word-stack board.
#include "wordstack/WSCurrentSelectingWordModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
float Distance(WSVec2 a, WSVec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// From a point to the nearest point of a rectangle (0 inside it).
float Distance(WSVec2 p, const WSRect& r) {
    // Each axis takes the largest of the gap before the rectangle, zero, and the gap after it. For
    // a rectangle spanning x 0 to 100, a point at x 130 gives max(-130, 0, 30) = 30, and one at x
    // 40 gives 0.
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::hypot(dx, dy);
}
}  // namespace

// Rows count upward from the bottom, so TOP adds to y and BOTTOM subtracts.
WSCell WSCurrentSelectingWordModel::Step(WordDirection d) {
    switch (d) {
        case WordDirection::TOP:
            return {0, 1};
        case WordDirection::RIGHT:
            return {1, 0};
        case WordDirection::BOTTOM:
            return {0, -1};
        case WordDirection::LEFT:
            return {-1, 0};
    }
    return {0, 1};
}

// Tiles compare by cell alone, so the same letter elsewhere on the board does not count as
// selected.
bool WSCurrentSelectingWordModel::IsSelected(const Tile& tile) const {
    return std::find(currentSelectedTiles.begin(), currentSelectedTiles.end(), tile) !=
           currentSelectedTiles.end();
}

void WSCurrentSelectingWordModel::StartConnectTile(WSCell cell) {
    const auto letter = _board.TileLetter(cell);
    // A press on an empty cell changes nothing; with no root tile left from before, the DoUpdate
    // calls that follow do nothing either.
    if (!letter)
        return;
    rootTile = Tile{cell, *letter};
    currentSelectedTiles.assign(1, *rootTile);
    OnTileSelected(cell, 1, false);
}

// The finger's angle picks the direction and its straight-line distance from the root the length,
// so the finger need not stay on the row or column.
void WSCurrentSelectingWordModel::DoUpdate(WSVec2 fingerWorld) {
    if (!rootTile)
        return;
    const WordDirection d = GetDirectionByAngle(GetAngelBetweenRootTile(fingerWorld));
    const float distance = Distance(fingerWorld, _board.TileWorldPosition(rootTile->cell));
    OnConnectingTiles(d, distance, *rootTile);
}

std::optional<WSCurrentSelectingWordModel::Tile> WSCurrentSelectingWordModel::OnConnectingTiles(
    WordDirection newDirection, float distance, const Tile& start) {
    bool changed = false;
    if (newDirection != direction) {
        // Everything after the first tile belongs to the old direction. The selection is cut back
        // to the start tile before the events fire, so listeners read the shortened word, though
        // Direction() still gives the old way.
        const std::vector<Tile> dropped(currentSelectedTiles.begin() + (currentSelectedTiles.empty() ? 0 : 1),
                                        currentSelectedTiles.end());
        currentSelectedTiles.assign(1, start);
        for (std::size_t i = 0; i < dropped.size(); ++i)
            OnTileDeselectedWithSound(dropped[i].cell, ConnectActionStatus::WRONG_WORD,
                                      static_cast<int>(i + 1));
        changed = true;
    }
    direction = newDirection;
    GetTilesByDirection(start, direction, -1, allPossibleTileFromDirection);
    const WSVec2 from = _board.TileWorldPosition(start.cell);
    const std::vector<Tile> run = allPossibleTileFromDirection;  // events may reach back into the model
    for (const Tile& tile : run) {
        // Shrinks the run when the finger comes back. The index sent is the number of tiles left
        // after the removal: with A, B, C selected and the finger back on A, B goes with 2 and
        // then C with 1.
        if (IsSelected(tile) && !IsTileInDragRange(tile, from, distance)) {
            std::erase(currentSelectedTiles, tile);
            if (!changed)
                OnTileDeselectedWithSound(tile.cell, ConnectActionStatus::WRONG_WORD,
                                          static_cast<int>(currentSelectedTiles.size()));
        }
    }
    // The run is ordered outward from the start, so appending in this order keeps the letters in
    // reading order for CurrentWord.
    for (const Tile& tile : run) {
        if (IsTileInDragRange(tile, from, distance) && !IsSelected(tile)) {
            currentSelectedTiles.push_back(tile);
            OnTileSelected(tile.cell, static_cast<int>(currentSelectedTiles.size()), changed);
        }
    }
    if (run.empty())
        return std::nullopt;
    return run.back();
}

void WSCurrentSelectingWordModel::GetTilesByDirection(const Tile& start, WordDirection d, int length,
                                                      std::vector<Tile>& list) const {
    // The list is emptied before `start` is read, so `start` must not be an element of `list`.
    list.clear();
    const WSCell step = Step(d);
    WSCell cell = start.cell;
    while (length == -1 || static_cast<int>(list.size()) < length) {
        // Stops runs going left or down at the board's edge. WSGridBoardGeometry tests only the
        // upper bounds itself, so a negative cell must not reach TileLetter.
        if (cell.x < 0 || cell.y < 0)
            break;
        const auto letter = _board.TileLetter(cell);
        // The first gap ends the run; tiles beyond an empty cell are not reached.
        if (!letter)
            break;
        list.push_back({cell, *letter});
        cell = cell + step;
    }
}

// The drag acts as a circle around the start, and a tile is in once the circle touches its centre
// or an edge midpoint. With 100-unit tiles measured from the root's centre, the next tile joins at
// distance 50 and the one after at 150.
bool WSCurrentSelectingWordModel::IsTileInDragRange(const Tile& tile, WSVec2 start, float distance) const {
    const WSRect r = _board.TileWorldRect(tile.cell);
    const std::array<WSVec2, 5> points{{
        {r.x + r.width / 2, r.y},             // bottom
        {r.x, r.y + r.height / 2},            // left
        {r.x + r.width / 2, r.y + r.height},  // top
        {r.x + r.width, r.y + r.height / 2},  // right
        r.Center(),
    }};
    return std::any_of(points.begin(), points.end(),
                       [&](WSVec2 p) { return distance >= Distance(start, p); });
}

float WSCurrentSelectingWordModel::GetAngelBetweenRootTile(WSVec2 p) const {
    if (!rootTile)
        return 0;
    const WSVec2 r = _board.TileWorldPosition(rootTile->cell);
    constexpr double RAD_TO_DEG = 57.29577951308232;
    double a = std::atan2(static_cast<double>(r.y - p.y), static_cast<double>(r.x - p.x)) * RAD_TO_DEG;
    // Turns atan2's angle into a clockwise one from up. A finger to the right gives 180, then
    // -270, then 90 after the wrap; one straight above gives -90, then 0.
    a = -a - 90;
    if (a < 0)
        a += 360;
    // Adding 360 to a tiny negative angle can round to exactly 360, which would leave the promised
    // range.
    if (a >= 360)
        a -= 360;
    return static_cast<float>(a);
}

WSCurrentSelectingWordModel::WordDirection WSCurrentSelectingWordModel::GetDirectionByAngle(float angle) {
    // Pairs of 45-degree sectors make quadrants centred on the axes: 45 up to 135 is right, 135 up
    // to 225 down, 225 up to 315 left, and the rest, on both sides of zero, up.
    switch (static_cast<int>(std::floor(angle / 45.0f))) {
        case 1:
        case 2:
            return WordDirection::RIGHT;
        case 3:
        case 4:
            return WordDirection::BOTTOM;
        case 5:
        case 6:
            return WordDirection::LEFT;
        default:
            return WordDirection::TOP;
    }
}

void WSCurrentSelectingWordModel::OnFingerReleased(ConnectActionStatus status, WordDirection wordDirection) {
    // The state is emptied before the events, so listeners already find no selection. Read
    // CurrentWord and call AimAtNearbyWord before this; afterwards the tiles and root are gone.
    const std::vector<Tile> ended = std::move(currentSelectedTiles);
    currentSelectedTiles.clear();
    rootTile.reset();
    for (const Tile& tile : ended)
        OnTileDeselected(tile.cell, status, wordDirection);
}

std::string WSCurrentSelectingWordModel::CurrentWord() const {
    std::string word;
    for (const Tile& tile : currentSelectedTiles)
        word += tile.letter;
    return word;
}

std::vector<WSCell> WSCurrentSelectingWordModel::GetCurrentSelectedTilesPos() const {
    std::vector<WSCell> cells;
    for (const Tile& tile : currentSelectedTiles)
        cells.push_back(tile.cell);
    return cells;
}

bool WSCurrentSelectingWordModel::AimAtNearbyWord(const std::vector<std::string>& wanted, WSVec2 press,
                                                  WSVec2 release, float radius) {
    if (!rootTile || wanted.empty() || std::find(wanted.begin(), wanted.end(), CurrentWord()) != wanted.end())
        return false;
    // Cells around the touched one far enough to hold a tile within reach of the press.
    const WSRect rootRect = _board.TileWorldRect(rootTile->cell);
    // The floor of 1 keeps the division below from hitting zero for an empty rectangle.
    const float tile = std::max(1.0f, std::min(rootRect.width, rootRect.height));
    // With radius 65 and 100-unit tiles this is ceil(0.65) + 1 = 2, a search of 5 by 5 cells; the
    // cap of 8 bounds it for tiny tiles.
    const int reach = std::min(8, static_cast<int>(std::ceil(radius / tile)) + 1);
    struct Aim {
        std::vector<Tile> run;
        WordDirection direction = WordDirection::TOP;
        float miss = 0;
    };
    std::optional<Aim> best;
    std::vector<Tile> run;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const WSCell cell{rootTile->cell.x + dx, rootTile->cell.y + dy};
            if (cell.x < 0 || cell.y < 0)
                continue;
            const auto letter = _board.TileLetter(cell);
            if (!letter)
                continue;
            const float start = Distance(press, _board.TileWorldRect(cell));
            if (start > radius)
                continue;
            {
                const WordDirection d = direction;  // the way the finger went
                GetTilesByDirection({cell, *letter}, d, -1, run);
                std::string word;
                for (std::size_t n = 0; n < run.size(); ++n) {
                    word += run[n].letter;
                    // The scan goes on after a match, so a longer wanted word starting with a
                    // shorter one is tried too.
                    if (n == 0 || std::find(wanted.begin(), wanted.end(), word) == wanted.end())
                        continue;
                    const float end = Distance(release, _board.TileWorldRect(run[n].cell));
                    // The smaller sum of both misses wins: 20 + 30 beats 60. On a tie the earlier
                    // find stays, scanning from the lowest row up and left to right.
                    if (end > radius || (best && best->miss <= start + end))
                        continue;
                    best =
                        Aim{{run.begin(), run.begin() + static_cast<std::ptrdiff_t>(n + 1)}, d, start + end};
                }
            }
        }
    }
    // Without a candidate the selection is untouched and no event fires.
    if (!best)
        return false;
    const std::vector<Tile> old = currentSelectedTiles;
    currentSelectedTiles.clear();
    // Only tiles outside the new run are reported as leaving, with their zero-based place in the
    // old selection; tiles in both runs get no event.
    for (std::size_t i = 0; i < old.size(); ++i)
        if (std::find(best->run.begin(), best->run.end(), old[i]) == best->run.end())
            OnTileDeselectedWithSound(old[i].cell, ConnectActionStatus::NOTHING, static_cast<int>(i));
    // Must be worked out before the root is replaced. Candidates use the current direction, so
    // this is true when the run begins at another tile.
    const bool turned = best->direction != direction || !(best->run.front() == *rootTile);
    rootTile = best->run.front();
    direction = best->direction;
    for (const Tile& t : best->run) {
        currentSelectedTiles.push_back(t);
        if (std::find(old.begin(), old.end(), t) == old.end())
            OnTileSelected(t.cell, static_cast<int>(currentSelectedTiles.size()), turned);
    }
    return true;
}

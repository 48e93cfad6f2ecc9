// The straight run of tiles being selected.
#include "wordsearch/CurrentSelectingWordModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

// Keeps the tiles under a drag as one straight line from a root tile. StartConnectTile sets the
// root, then each OnConnectingTiles call rebuilds the line to the board edge and selects the part
// within the finger's reach, firing events for the tiles that change. At release, ReachForWordEnd
// or SelectRun may still adjust the selection before OnFingerReleased empties it and clears the
// root. The static helpers turn a finger position into an angle, the angle into a direction, and a
// direction into board steps.
CurrentSelectingWordModel::CurrentSelectingWordModel(const BoardModel& board, const IBoardGeometry& geometry)
    : _board(board), _geometry(geometry) {}

// Drops any earlier selection without OnTileDeselected, so the previous drag has to end through
// OnFingerReleased first. The direction keeps its old value until the next drag step.
void CurrentSelectingWordModel::StartConnectTile(BoardTileModel& startTile) {
    rootTile = &startTile;
    _lastDistance = 0.0f;
    // With an empty line ReachForWordEnd returns false, so a tap without a drag step never gains a
    // tile.
    allPossibleTileFromDirection.clear();
    currentSelectedTiles.clear();
    currentSelectedTiles.push_back(&startTile);
    OnTileSelected.Invoke(startTile, 1, false);
}

bool CurrentSelectingWordModel::IsSelected(const BoardTileModel* tile) const {
    return std::find(currentSelectedTiles.begin(), currentSelectedTiles.end(), tile) !=
           currentSelectedTiles.end();
}

float CurrentSelectingWordModel::DistanceFrom(const BoardTileModel& a, const BoardTileModel& b) const {
    return WorldDistance(_geometry.TileWorldPosition(a.Position().x, a.Position().y),
                         _geometry.TileWorldPosition(b.Position().x, b.Position().y));
}

float CurrentSelectingWordModel::StepLength() const {
    // From one tile to the next along the line: a tile width, or its diagonal (every board has 2 columns).
    const auto [dx, dy] = GetCharPasFactorBaseOnWordDirection(direction);
    // The sign does not change a length, and abs keeps the second place on the board: TOP_RIGHT
    // (1, -1) is measured from (0, 0) to (1, 1).
    return WorldDistance(_geometry.TileWorldPosition(0, 0),
                         _geometry.TileWorldPosition(std::abs(dx), std::abs(dy)));
}

// The line is walked from the root tile but distances are measured from `startTile`, so callers
// must pass the root for the two to agree.
BoardTileModel* CurrentSelectingWordModel::OnConnectingTiles(WordDirection newDirection, float distance,
                                                             const BoardTileModel& startTile) {
    if (!rootTile)
        return nullptr;
    bool changedDirection = false;
    std::size_t droppedCount = 0;
    if (newDirection != direction) {
        direction = newDirection;
        std::vector<BoardTileModel*> dropped;
        // Swapped out before the events, so a listener that reads the selection finds it already
        // empty. The root goes too and is added again below.
        dropped.swap(currentSelectedTiles);
        droppedCount = dropped.size();
        for (BoardTileModel* t : dropped)
            OnTileDeselected.Invoke(*t, ConnectActionStatus::WRONG_WORD);
        changedDirection = true;
    }

    GetTilesByDirection(_board, *rootTile, direction, -1, allPossibleTileFromDirection);
    _lastDistance = distance;
    // The finger reaches a tile once it is inside it, not only past its centre.
    const float reach = distance + ENTER_REACH * StepLength();

    // Shrink from the far end, so that each tile replays the step sound it played when it was added.
    for (auto it = allPossibleTileFromDirection.rbegin(); it != allPossibleTileFromDirection.rend(); ++it) {
        BoardTileModel* t = *it;
        // With tiles 1 unit apart, a finger at 1.5 reaches 2.05 and holds the tiles at 0, 1 and 2;
        // back at 1.4 it reaches 1.95 and the tile at 2 is dropped.
        if (DistanceFrom(*t, startTile) > reach && IsSelected(t)) {
            // Erased before the event so that the count sent is what remains: dropping the fourth
            // tile reports 3.
            std::erase(currentSelectedTiles, t);
            if (!changedDirection)
                OnTileDeselectedWithSound.Invoke(*t, ConnectActionStatus::WRONG_WORD,
                                                 static_cast<int>(currentSelectedTiles.size()));
        }
    }
    for (BoardTileModel* t : allPossibleTileFromDirection) {
        if (DistanceFrom(*t, startTile) <= reach && !IsSelected(t)) {
            currentSelectedTiles.push_back(t);
            // A restart re-adds in silence the places that sounded already; a tile beyond them (the
            // first step of a drag already reaches the second tile) plays its step.
            const std::size_t index = currentSelectedTiles.size();
            OnTileSelected.Invoke(*t, static_cast<int>(index), changedDirection && index <= droppedCount);
        }
    }
    return allPossibleTileFromDirection.empty() ? nullptr : allPossibleTileFromDirection.back();
}

bool CurrentSelectingWordModel::ReachForWordEnd(const std::function<bool(const std::string&)>& isWanted) {
    if (!rootTile || currentSelectedTiles.empty())
        return false;
    // The selection is the line's first tiles; the next one on the line is the candidate.
    const std::size_t count = currentSelectedTiles.size();
    // The candidate is found by index, which works only while the last selected tile sits at place
    // count - 1 of the line. At the board edge there is no further tile to take.
    if (allPossibleTileFromDirection.size() <= count ||
        allPossibleTileFromDirection[count - 1] != currentSelectedTiles.back())
        return false;
    BoardTileModel* next = allPossibleTileFromDirection[count];
    // In steps of 1, with two tiles selected the next centre is at 2: a last distance of 1.2 gives
    // 2.05 and qualifies, 1.1 gives 1.95 and does not.
    if (_lastDistance + RELEASE_REACH * StepLength() < DistanceFrom(*next, *rootTile))
        return false;
    const std::string text = CurrentWordRevealHiddenChar();
    // A selection that is already wanted wins over a longer one: with both CAT and CATS wanted,
    // CAT stays as it is. Hidden letters are compared revealed, since a '?' would match no word.
    if (isWanted(text) || !isWanted(text + static_cast<char>(next->GetCharacter(true))))
        return false;
    currentSelectedTiles.push_back(next);
    OnTileSelected.Invoke(*next, static_cast<int>(currentSelectedTiles.size()), false);
    return true;
}

void CurrentSelectingWordModel::SelectRun(BoardTileModel& start, WordDirection newDirection, int length) {
    std::vector<BoardTileModel*> dropped;
    dropped.swap(currentSelectedTiles);
    for (BoardTileModel* t : dropped)
        OnTileDeselected.Invoke(*t, ConnectActionStatus::WRONG_WORD);
    rootTile = &start;
    direction = newDirection;
    // Fetches the whole line to the edge, not just `length` tiles, so the member means the same as
    // after a drag.
    GetTilesByDirection(_board, start, direction, -1, allPossibleTileFromDirection);
    // A negative length is raised to 0 before the cast, which would otherwise turn -1 into a huge
    // count. A length past the board edge is cut to the line.
    const std::size_t count =
        std::min(allPossibleTileFromDirection.size(), static_cast<std::size_t>(std::max(length, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        currentSelectedTiles.push_back(allPossibleTileFromDirection[i]);
        OnTileSelected.Invoke(*allPossibleTileFromDirection[i], static_cast<int>(i + 1), true);
    }
}

void CurrentSelectingWordModel::OnFingerReleased(ConnectActionStatus actionStatus) {
    std::vector<BoardTileModel*> released;
    released.swap(currentSelectedTiles);
    for (BoardTileModel* t : released)
        OnTileDeselected.Invoke(*t, actionStatus);
    // Cleared after the events, so listeners can still read the root. Until a new root is set,
    // drag steps and ReachForWordEnd return at once.
    rootTile = nullptr;
}

std::string CurrentSelectingWordModel::CurrentWord() const {
    std::string text;
    for (const BoardTileModel* t : currentSelectedTiles)
        text.push_back(static_cast<char>(t->GetCharacter(false)));
    return text;
}

std::string CurrentSelectingWordModel::CurrentWordRevealHiddenChar() const {
    std::string text;
    for (const BoardTileModel* t : currentSelectedTiles)
        text.push_back(static_cast<char>(t->GetCharacter(true)));
    return text;
}

BoardTileModel* CurrentSelectingWordModel::GetLastTile() const {
    return currentSelectedTiles.empty() ? nullptr : currentSelectedTiles.back();
}

std::pair<int, int> CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(WordDirection d) {
    switch (d) {
        case WordDirection::TOP:
            return {0, -1};
        case WordDirection::TOP_RIGHT:
            return {1, -1};
        case WordDirection::RIGHT:
            return {1, 0};
        case WordDirection::BOTTOM_RIGHT:
            return {1, 1};
        case WordDirection::BOTTOM:
            return {0, 1};
        case WordDirection::BOTTOM_LEFT:
            return {-1, 1};
        case WordDirection::LEFT:
            return {-1, 0};
        case WordDirection::TOP_LEFT:
            return {-1, -1};
    }
    return {0, 0};
}

void CurrentSelectingWordModel::GetTilesByDirection(const BoardModel& board, const BoardTileModel& start,
                                                    WordDirection d, int length,
                                                    std::vector<BoardTileModel*>& out) {
    out.clear();
    const auto [dx, dy] = GetCharPasFactorBaseOnWordDirection(d);
    int x = start.Position().x;
    int y = start.Position().y;
    while (board.Contains(x, y) && (length == -1 || static_cast<int>(out.size()) < length)) {
        // A place without a tile is skipped and the walk goes on, so neighbours in `out` are not
        // always neighbours on the board.
        if (BoardTileModel* t = board.At(x, y))
            out.push_back(t);
        if (dx == 0 && dy == 0)
            break;  // a bad direction stays on the start tile
        x += dx;
        y += dy;
    }
}

float CurrentSelectingWordModel::GetRotationByDirection(WordDirection d) {
    // Relies on the enum running clockwise from TOP = 0: RIGHT is 2 and gives -90.
    const int v = ToInt(d);
    if (v >= 0 && v <= 7)
        tempAngel = -45.0f * static_cast<float>(v);
    return tempAngel;
}

float CurrentSelectingWordModel::GetAngleBetween(WorldPoint root, WorldPoint finger) {
    const double radians =
        std::atan2(static_cast<double>(root.y) - finger.y, static_cast<double>(root.x) - finger.x);
    // Negating and shifting turns the atan2 result into a clockwise angle from up, for a y axis
    // that points up. A finger straight above gives atan2 -90, so 90 - 90 = 0; one to the right
    // gives 180, so -270, and 90 after the wrap.
    double angle = radians * 180.0 / std::numbers::pi * -1.0 - 90.0;
    if (angle < 0.0)
        angle += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which is brought back to 0.
    if (angle >= 360.0)
        angle -= 360.0;
    return static_cast<float>(angle);
}

WordDirection CurrentSelectingWordModel::GetDirectionByAngle(float angle) {
    // Half-sectors of 22.5 degrees let TOP take both ends of the circle, 0 to 22.5 and 337.5 to
    // 360.
    const int sector = static_cast<int>(std::floor(angle / 22.5f));
    if (sector <= 0 || sector >= 15)
        return WordDirection::TOP;
    // Pairs the half-sectors around each direction: 80 degrees is half-sector 3 and 100 is 4, and
    // both give 2, RIGHT. Half-sector 15 would give 8, outside the enum, which is why it is
    // handled above.
    return static_cast<WordDirection>((sector + 1) / 2);
}

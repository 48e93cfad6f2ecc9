// Turns pointer presses, drags and releases on the board into selections and word checks, without a window:
// the touch rules of the board view, shared by the board view and the headless bot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/CurrentSelectingWordModel.h"
#include "wordsearch/IBoardGeometry.h"

class BoardSelectionController final {
public:
    // `model` and `geometry` are not owned and must outlive the controller.
    BoardSelectionController(BaseGamePlayModel& model, const IBoardGeometry& geometry);

    // A press over a tile starts a selection there; elsewhere, or while one is running, nothing happens.
    bool PointerDown(WorldPoint point);
    // A drag step while a selection runs; returns the farthest tile on the board in the snapped direction.
    BoardTileModel* PointerMove(WorldPoint point);
    // Checks the selection as a word and ends it; none when no selection was running.
    std::optional<ConnectActionStatus> PointerUp();
    // Half the smallest comfortable touch target of a phone (130 canvas units, about 48 dp), in world units.
    // Tiles of a large board are smaller than a fingertip: a release whose selection is no word of the level
    // takes the unfound word dragged the same way whose first and last tiles lie this close to where the
    // finger went down and lifted (or under those points).
    static constexpr float TOUCH_RADIUS = 65.0f;
    void SetTouchRadius(float worldUnits) { _touchRadius = worldUnits; }
    // Two fingers or more freeze the board until one remains.
    void SetFingerCount(int count) { _fingerCount = count; }

    bool IsSelecting() const { return _selection.RootTile() != nullptr; }
    CurrentSelectingWordModel& Selection() { return _selection; }

    // (checked text, result, the released tiles) after every release.
    Event<const std::string&, ConnectActionStatus, const std::vector<BoardTileModel*>&> OnFingerReleasedEvent;
    // (the live selection text, found count) while dragging; (none, 0) after a release.
    Event<const std::optional<std::string>&, int> OnUpdateSelectedLetters;

private:
    // The aim of TOUCH_RADIUS at release; true when the selection moved onto a word.
    bool AimAtNearbyWord();
    bool IsWanted(const std::string& word) const;

    BaseGamePlayModel& _model;
    const IBoardGeometry& _geometry;
    CurrentSelectingWordModel _selection;
    int _fingerCount = 1;
    float _touchRadius = TOUCH_RADIUS;
    WorldPoint _pressPoint;
    WorldPoint _fingerPoint;
};

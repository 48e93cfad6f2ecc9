// Development scene of the word-search board: one generated level with its word list and the live selection,
// until the game screen exists.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "foundation/Event.h"
#include "shell/HeadlessDriver.h"
#include "wordsearch/views/BoardViewModel.h"

class BaseGamePlayModel;
class Node;
class Scene;
class Text;

class BoardDevScene final : public Component, public IBoardHost {
public:
    // Builds the scene under the root for `model` (taken over); null when the bundle lacks the board.
    static BoardDevScene* Show(Scene& scene, std::unique_ptr<BaseGamePlayModel> model, int level);
    // The first level of the table (or its extrapolation) with a 15 x 15 board in the normal mode.
    static int FirstFullSizeLevel();

    void Update(float dt) override;
    void OnBoardTransitionInComplete() override;
    std::optional<Vec2> GetBoostButtonPosition(CommodityType) override { return std::nullopt; }

    BoardViewModel* Board() const { return _board; }
    BaseGamePlayModel* Model() const { return _model.get(); }
    // Hooks for the headless driver.
    std::optional<Vec2> TilePosition(int x, int y) const;
    std::vector<HeadlessDriver::WordPath> UnsolvedWordPaths() const;

private:
    void Build(Scene& scene, int level);
    void RefreshWords();

    std::unique_ptr<BaseGamePlayModel> _model;
    BoardViewModel* _board = nullptr;
    Node* _words = nullptr;
    Text* _selection = nullptr;
    Text* _progress = nullptr;
    SubscriptionBag _subs;
};

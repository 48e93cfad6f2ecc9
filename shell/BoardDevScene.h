// Development scene of the word-search board: generated levels one after another with their word list, the
// live selection and the clock of timed modes, until the game screen exists.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "shell/HeadlessDriver.h"
#include "wordsearch/views/BoardViewModel.h"

class BaseGamePlayModel;
class Node;
class Scene;
class Text;

class BoardDevScene final : public Component, public IBoardHost {
public:
    // How long the level-end banner stands before the board leaves.
    static constexpr float BANNER_SECONDS = 1.5f;

    // Builds the scene under the root at a generated `level`; null when it cannot be built.
    static BoardDevScene* Show(Scene& scene, int level);
    // Same with the model of `level` already made (taken over); null when the bundle lacks the board.
    static BoardDevScene* Show(Scene& scene, std::unique_ptr<BaseGamePlayModel> model, int level);
    // The first level of the table (or its extrapolation) with a 15 x 15 board in the normal mode.
    static int FirstFullSizeLevel();
    // The level to open: `forced` when above 0, else the account's level.
    static int StartLevel(int forced);
    // "Level N" from the localisation table.
    static std::string LevelTitle(int level);

    void Update(float dt) override;
    void OnBoardTransitionInComplete() override;
    std::optional<Vec2> GetBoostButtonPosition(CommodityType) override { return std::nullopt; }

    BoardViewModel* Board() const { return _board; }
    BaseGamePlayModel* Model() const { return _model.get(); }
    int Level() const { return _level; }
    // From the win or loss until the next level is on the board.
    bool IsLevelEnding() const { return _ending; }
    // Hooks for the headless driver.
    std::optional<Vec2> TilePosition(int x, int y) const;
    std::vector<HeadlessDriver::WordPath> UnsolvedWordPaths() const;

private:
    void Build();
    // Puts `model` of `level` on the board, drops the previous one and remembers the level.
    void PlayLevel(std::unique_ptr<BaseGamePlayModel> model, int level);
    void OnGameStatusChange(GameStatus status);
    Routine EndLevel(GameStatus status);
    void ShowBanner(GameStatus status);
    void RefreshWords();
    void RefreshTimer();
    float BoardExitSeconds() const;
    static void StoreLevel(int level);

    std::unique_ptr<BaseGamePlayModel> _model;
    int _level = 0;
    bool _ending = false;
    int _shownSeconds = -1;
    BoardViewModel* _board = nullptr;
    Node* _tileBacks = nullptr;
    Node* _words = nullptr;
    Node* _banner = nullptr;
    Node* _timer = nullptr;
    Text* _title = nullptr;
    Text* _selection = nullptr;
    Text* _progress = nullptr;
    Text* _timerText = nullptr;
    Subscription _statusChanged;
    SubscriptionBag _subs;
};

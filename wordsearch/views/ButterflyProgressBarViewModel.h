// The butterfly mode's progress towards its chest: a bar filling as butterflies are caught, the chest that
// opens into reward tokens when it is full. Sits at the board's top-left corner.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "profile/PrizeBoxModel.h"
#include "shell/rewards/RewardHold.h"

class BaseGamePlayModel;
class BoardViewModel;
class IGameScreenHost;
class Image;
class Node;
class WordSearchGameViewModel;

class ButterflyProgressBarViewModel final : public Component {
public:
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float FILL_SPEED = 0.5f;  // fill units per second
    static constexpr float SHADOW_ALPHA = 0.25f;
    static constexpr float TOKEN_SCALE = 0.7f;
    static constexpr float TOKEN_FLY_DELAY = 2.f;
    // A chest opened by the level's last word: its tokens leave once they have popped up, so they land
    // before the board goes and the level end comes in.
    static constexpr float TOKEN_FLY_DELAY_AT_LEVEL_END = 0.5f;
    static constexpr float CHEST_OUT_DURATION = 0.2f;
    // Beside the board's corner (world units of the 10-unit-high canvas).
    static constexpr float BOARD_GAP_X = 0.12f * 192.f;
    static constexpr float BOARD_GAP_Y = 0.16f * 192.f;

    void Awake() override;
    // Follows the model's butterflies; one frame later it stands at the board's corner and fades in. None of
    // the three is owned: the game view outlives its bar, and Hide destroys the bar before the model goes.
    void Init(BaseGamePlayModel& gamePlayModel, WordSearchGameViewModel& gameView, IGameScreenHost& host);
    void SetProgress();
    void OnButterflyCatched(int count, int target, const std::vector<RewardItemModel>* rewards);
    void TransitionOut();
    // Unsubscribes and destroys the bar.
    void Hide();
    void Show();

    Image* Fill() const { return _fill; }
    bool IsChestOpened() const { return _chestOpened; }

private:
    Routine PlaceAndFadeIn();
    void OpenChest(std::vector<RewardItemModel> rewards, std::vector<HeldReward>& holds);
    bool IsLevelOver() const;

    BaseGamePlayModel* _model = nullptr;
    WordSearchGameViewModel* _gameView = nullptr;
    IGameScreenHost* _host = nullptr;
    Image* _fill = nullptr;
    Image* _shadow = nullptr;
    Image* _chest = nullptr;
    TweenHandle _fillTween;
    bool _chestOpened = false;
    Subscription _caught;
};

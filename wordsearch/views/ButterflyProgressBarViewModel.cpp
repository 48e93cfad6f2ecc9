// Butterfly progress bar: the fill, the chest opening into reward tokens, placement and fades.
#include "wordsearch/views/ButterflyProgressBarViewModel.h"

#include <cmath>
#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Tweens.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/IGameViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"

namespace {
// Shows butterfly progress as a fill tween and turns a filled bar into reward tokens flown from
// the chest. Init resets the visuals, subscribes to the model and starts the placement routine;
// each catch then runs SetProgress, and a catch that carries rewards chains OpenChest to the end
// of that fill. Images are looked up by node name in Awake, and a missing one is skipped. Hide
// ends the subscription and the node together.
Image* ImageAt(Node& root, const char* name) {
    Node* n = root.Find(name);
    return n ? n->GetComponent<Image>() : nullptr;
}
void SetAlpha(Image* image, float alpha) {
    if (image)
        image->color.a = alpha;
}
}  // namespace

void ButterflyProgressBarViewModel::Awake() {
    Node& n = GetNode();
    _fill = ImageAt(n, "Fill");
    _shadow = ImageAt(n, "Shadow");
    _chest = ImageAt(n, "Chest");
    if (!n.GetComponent<CanvasGroup>())
        n.AddComponent<CanvasGroup>();
}

void ButterflyProgressBarViewModel::Init(BaseGamePlayModel& model, WordSearchGameViewModel& gameView,
                                         IGameScreenHost& host) {
    _model = &model;
    _gameView = &gameView;
    _host = &host;
    _chestOpened = false;
    _caught = model.OnButterflyCatchedEvent.Subscribe(
        [this](int count, int target, const std::vector<RewardItemModel>* rewards) {
            OnButterflyCatched(count, target, rewards);
        });
    // Running tweens are stopped before alpha and fill are reset, otherwise they would go on
    // writing over the fresh values.
    Tweens::Kill(GetNode());
    GetNode().GetComponent<CanvasGroup>()->alpha = 0;
    for (Image* image : {_fill, _shadow, _chest})
        if (image)
            Tweens::Kill(image->GetNode());
    SetAlpha(_fill, 1);
    SetAlpha(_shadow, SHADOW_ALPHA);
    SetAlpha(_chest, 1);
    // Starting from empty lets SetProgress animate up to whatever progress the model already has.
    if (_fill)
        _fill->fillAmount = 0;
    SetProgress();
    GetNode().StopAllRoutines();
    GetNode().StartRoutine(PlaceAndFadeIn());
}

Routine ButterflyProgressBarViewModel::PlaceAndFadeIn() {
    co_await NextFrame();
    // The board is looked up after the wait, so its position is the one of the next frame. Without
    // a board the bar stays where it is but still fades in.
    if (_gameView && _gameView->Board()) {
        const Node& board = _gameView->Board()->GetNode();
        const Vec2 corner = board.WorldMatrix().Apply(board.LocalRect().Min());
        GetNode().SetWorldPosition(corner + Vec2{-BOARD_GAP_X, -BOARD_GAP_Y});
    }
    Tweens::Fade(GetNode(), 1, FADE_DURATION);
}

void ButterflyProgressBarViewModel::SetProgress() {
    if (!_fill || !_model)
        return;
    // The old fill is stopped first; the new one starts from the amount shown at that moment. The
    // duration follows the distance, so the speed stays constant: 0.2 to 0.6 takes 0.8 s.
    _fillTween.Kill();
    const float to = _model->GetButterflyProgressToNextChest();
    const float seconds = std::fabs(to - _fill->fillAmount) / FILL_SPEED;
    _fillTween = Tweens::Fill(_fill->GetNode(), to, seconds);
}

void ButterflyProgressBarViewModel::OnButterflyCatched(int, int,
                                                       const std::vector<RewardItemModel>* rewards) {
    SetProgress();
    if (!rewards)
        return;
    // The chest opens when the bar has filled. Its rewards are paid already: the top bar shows them when
    // their tokens land (the holds end with the tween if the chest never opens).
    std::vector<RewardItemModel> copy = *rewards;
    // The list is copied because the fill may end long after this call. The holds are shared so
    // that copies of the callback refer to one set, which OpenChest can move from.
    auto holds = std::make_shared<std::vector<HeldReward>>(RewardHolds::HoldAll(copy));
    _chestOpened = true;
    // No active tween means no completion will come, for example when the bar has no fill image,
    // so the chest opens at once.
    if (_fillTween.IsActive())
        _fillTween.OnComplete([this, copy, holds] { OpenChest(copy, *holds); });
    else
        OpenChest(std::move(copy), *holds);
}

void ButterflyProgressBarViewModel::OpenChest(std::vector<RewardItemModel> rewards,
                                              std::vector<HeldReward>& holds) {
    if (_host && _chest) {
        const Vec2 at = _chest->GetNode().WorldCenter();
        // Judged when the chest opens, not when the butterfly was caught, so a level that ended
        // during the fill gets the short delay.
        const float delay = IsLevelOver() ? TOKEN_FLY_DELAY_AT_LEVEL_END : TOKEN_FLY_DELAY;
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            // Rewards and holds are paired by index; a reward without a matching hold travels with
            // an empty one.
            const RewardItemModel& reward = rewards[i];
            _host->ShowRewardToken(reward, at, TOKEN_SCALE, delay,
                                   _gameView ? _gameView->GetBoostButtonViewModel(reward.type) : nullptr,
                                   i < holds.size() ? std::move(holds[i]) : HeldReward{});
        }
    }
    for (Image* image : {_fill, _shadow, _chest})
        if (image)
            Tweens::Fade(image->GetNode(), 0, CHEST_OUT_DURATION);
    PlaySfx(AudioID::REWARD_BOX_OPEN);
}

bool ButterflyProgressBarViewModel::IsLevelOver() const {
    // The word that opened the chest may be the last: the status is set only after its find is reported.
    return _model && (_model->Status() == GameStatus::WIN || _model->Status() == GameStatus::LOSE ||
                      _model->FoundWords().size() >= _model->puzzleWords().size());
}

void ButterflyProgressBarViewModel::TransitionOut() {
    Tweens::Fade(GetNode(), 0, FADE_DURATION);
}

void ButterflyProgressBarViewModel::Hide() {
    // Unsubscribing first keeps the model's event from calling into a bar that is being destroyed.
    _caught.Reset();
    GetNode().Destroy();
}

void ButterflyProgressBarViewModel::Show() {
    GetNode().SetActive(true);
}

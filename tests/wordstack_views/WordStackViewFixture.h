// A word-stack game view on the whole application (fake services, headless), with a recording host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "profile/GameConfigManager.h"
#include "tests/support/AppFixture.h"
#include "tests/wordstack/WSTestSupport.h"
#include "wordsearch/views/IGameViewModel.h"
#include "wordstack/views/WSLetterBoardViewModel.h"
#include "wordstack/views/WSLetterTileViewModel.h"
#include "wordstack/views/WSMainWordPanelViewModel.h"
#include "wordstack/views/WordStackGameViewModel.h"

class RecordingHost final : public IGameScreenHost {
public:
    void ToggleBlockInput(bool) override {}
    void OnGameTransitionInComplete() override { ++transitionsIn; }
    void OnUseBoostSuccess(CommodityType boost) override { paid.push_back(boost); }
    Node* GetTopBarAnchor(CommodityType) override { return nullptr; }
    std::string GetLocalizedValue(std::string_view key) override { return std::string(key); }
    bool IsPopupOpen() override { return popupOpen; }
    void ShowRewardToken(const RewardItemModel&, Vec2, float, float, Node*, HeldReward) override {}
    void OnLevelCannotStart(const std::string& reason) override { cannotStart.push_back(reason); }
    IBoostPanelHost* GetBoostPanelHost() override { return nullptr; }

    int transitionsIn = 0;
    std::vector<CommodityType> paid;
    bool popupOpen = false;
    std::vector<std::string> cannotStart;
};

class WordStackViewTest : public AppTest {
protected:
    // The daily quest, the gift wheel and the rate-us prompt open over these levels by design; they have
    // tests of their own, so they stay locked here.
    WordStackViewTest() {
        ConfigDataModel c = GameConfigManager::Get().ConfigDataModel();
        c.DAILY_QUEST_CONFIG.unlockLevel = 100000;
        c.UNLOCK_DAILY_GIFT_LEVEL = 100000;
        c.RATE_US_ENABLE = false;
        GameConfigManager::Get().ApplyConfig(c);
    }
    // The game view on the scene's root, outside the screen manager.
    WordStackGameViewModel& View() {
        if (!_view) {
            auto tree = Prefabs::Instantiate("WordStackGamePrefab");
            EXPECT_NE(tree, nullptr);
            tree->rect.Stretch();
            Node& placed = scene().Root().AddChild(std::move(tree));
            _view = placed.GetComponent<WordStackGameViewModel>();
        }
        return *_view;
    }
    WSLetterBoardViewModel& Board() { return *View().LetterBoard(); }
    WordStackGameManager& Game() { return *View().GameManager(); }

    // Starts a level of `words` on the fixed layout `topFirst` (see wstest::Layout).
    void Start(std::vector<std::string> words, const std::vector<std::string>& topFirst,
               const WSLevelProgressDataModel* progress = nullptr) {
        View().StartLevel(
            "", host, GameMode::TOTAL, [this](GameStatus s, BaseGamePlayModel*) { ends.push_back(s); },
            &dictionary, [this](ConnectActionStatus s, const std::string& w) { found.emplace_back(s, w); });
        View().StartLevel(wstest::Level(std::move(words), topFirst), progress, &dictionary);
    }
    // Frames until the board takes touches again (at most `seconds`).
    void Settle(float seconds = 4) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !Idle(); ++i)
            Frames(1);
    }
    bool Idle() {
        return Board().State() == WSPuzzleBoardState::SWAPPABLE && Board().QueuedActionCount() == 0;
    }
    // A finger drag from tile (x1, y1) to tile (x2, y2), as the player would.
    void Drag(int x1, int y1, int x2, int y2, int steps = 8) {
        const auto a = Board().TileCanvasCenter(x1, y1);
        const auto b = Board().TileCanvasCenter(x2, y2);
        ASSERT_TRUE(a && b) << x1 << "," << y1 << " " << x2 << "," << y2;
        Input& input = scene().GetInput();
        input.PointerDown(0, *a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(0, Vec2::Lerp(*a, *b, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        input.PointerUp(0, *b);
        Frames(1);
    }
    std::vector<std::string> ModelPicture() { return wstest::Picture(Game().LetterBoardManager()); }

    RecordingHost host;
    wstest::FakeValidator dictionary{{"cat", "dog", "tad", "god", "act", "sun", "nus"}};
    std::vector<GameStatus> ends;
    std::vector<std::pair<ConnectActionStatus, std::string>> found;

private:
    WordStackGameViewModel* _view = nullptr;
};

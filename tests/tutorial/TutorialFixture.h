// The whole app with its tutorials on, and small tutorial records for tests of the system itself.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "profile/AccountManager.h"
#include "screens/GameScreenViewModel.h"
#include "tests/support/AppFixture.h"
#include "tutorial/TutorialManager.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/CurrentSelectingWordModel.h"
#include "wordsearch/views/BoardViewModel.h"
#include "wordsearch/views/WordSearchGameViewModel.h"

// Switches the tutorials on for the app built after it (the shell tests run without them).
struct TutorialsOn {
    TutorialsOn() { setenv("WORDGAME_TUTORIALS", "on", 1); }
    ~TutorialsOn() { setenv("WORDGAME_TUTORIALS", "off", 1); }
};

class TutorialTest : private TutorialsOn, public AppTest {
protected:
    TutorialManager& Tut() { return *TutorialManager::Instance; }
    bool Dimmed() { return Shown("TutorialDim"); }
    // "Tap anywhere": at the foot of the message box, or on the dim layer when the step has none.
    bool TapHintShown() { return Shown("TapHint") || Shown("TutorialTapToContinue"); }
    WordSearchGameViewModel* View() {
        auto* screen = GameScreenViewModel::Instance;
        return screen ? dynamic_cast<WordSearchGameViewModel*>(screen->GameView()) : nullptr;
    }
    void Home() {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_HOME);
        Seconds(0.5f);
    }
    // A finger dragged along the first unfound word of the board, from its first letter to its last.
    void DragFirstUnfoundWord() {
        ASSERT_NE(View(), nullptr);
        const WordModel* word = View()->Model()->GetRandomUnsolvedWord();
        ASSERT_NE(word, nullptr);
        const auto [dx, dy] = CurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(word->direction);
        const int n = static_cast<int>(word->word.size()) - 1;
        const BoardViewModel& board = *View()->Board();
        const Vec2 from = board.TileCanvasPosition(word->startPos.x, word->startPos.y);
        const Vec2 to = board.TileCanvasPosition(word->startPos.x + dx * n, word->startPos.y + dy * n);
        scene().GetInput().PointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            scene().GetInput().PointerMove(0, Vec2::Lerp(from, to, static_cast<float>(i) / 8));
            Frames(1);
        }
        scene().GetInput().PointerUp(0, to);
        Frames(2);
    }
    void EnterLevel(int level) {
        AccountManager::Get().MoveToLevel(level);
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        for (int i = 0; i < 300 && !Tut().HasActiveTutorial(); ++i)
            Frames(1);
    }
};

inline TutorialData Record(std::string id, TutorialTriggerType type, std::vector<TutorialActionData> steps,
                           int level = -1,
                           TutorialTriggerCondition condition = TutorialTriggerCondition::EQUAL) {
    TutorialData t;
    t.id = std::move(id);
    t.triggerData = {type, level, condition};
    t.actions = std::move(steps);
    return t;
}
inline TutorialActionData Step(TutorialDimDisplay dim, std::vector<TutorialHighlightData> highlights = {},
                               std::string key = "TutorialHome1") {
    TutorialActionData a;
    a.dimDisplay = dim;
    a.highlightData = std::move(highlights);
    a.toastMessageData = TutorialToastMessageData{std::move(key), {}, ""};
    return a;
}
inline constexpr auto TAP_ANYWHERE = TutorialDimDisplay::ACTIVE_CLICKABLE;
inline constexpr auto ONLY_THE_ELEMENT = TutorialDimDisplay::ACTIVE_NON_CLICKABLE;

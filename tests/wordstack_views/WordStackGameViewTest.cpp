// The word-stack game view: the level of the account, the saved level "wsgp", the word panel, the play
// button, and a level quit half-way and resumed by a second run on the same data folder.
#include "tests/wordstack_views/WordStackViewFixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "foundation/KeyConstants.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/popups/NotificationManager.h"
#include "wordstack/WSChapterManager.h"
#include "wordstack/views/ButtonWordStackLevelViewModel.h"

namespace {
// Keeps the order of Items(), so a caller's comparison checks how the slots are sorted as well as
// which words they hold.
std::vector<std::string> PanelWords(WSMainWordPanelViewModel& panel) {
    std::vector<std::string> words;
    for (auto* item : panel.Items())
        words.push_back(item->Word());
    return words;
}
}  // namespace

TEST_F(WordStackViewTest, ThePanelListsTheWordsShortestFirstAndShowsFoundAndClearedOnes) {
    // The layout is given top row first while y counts from the bottom, so "catzz" is row 0 and
    // "cat" lies on (0,0) to (2,0), the drag made below. The two z tiles belong to no word of the
    // list.
    Start({"cat", "horse", "ox", "bee"}, {"horse", "beeox", "catzz"});
    auto& panel = *View().WordPanel();
    // Length decides first, and equal lengths keep the order of the word list: "cat" comes before
    // "bee" in both.
    EXPECT_EQ(PanelWords(panel), (std::vector<std::string>{"ox", "cat", "bee", "horse"}));
    for (auto* item : panel.Items()) {
        EXPECT_EQ(item->GetState(), WSMainWordItemState::HIDDEN);
        EXPECT_EQ(item->Dots().size(), item->Word().size());
        EXPECT_FALSE(item->PlateShown());
    }
    Settle();
    // A clear turns the dots into the highlight plate; finding the word later turns it to the revealed one.
    ASSERT_EQ(View().UseClearBoost(), UseBoostErrorCode::SUCCESS);
    const std::string cleared =
        Game().LetterBoardManager().GetHintedWordByBoost(CommodityType::BOOST_CLEAR).front();
    // Returns null for a word without a slot, and the calls below dereference the result
    // unchecked, so ask only for words of the list. The cast gives both return statements one
    // type, which a lambda's deduced return type requires.
    auto slotOf = [&](const std::string& w) {
        for (auto* item : panel.Items())
            if (item->Word() == w)
                return item;
        return static_cast<WSMainWordItemViewModel*>(nullptr);
    };
    ASSERT_EQ(cleared, "cat");  // the first word the board scan meets
    // A fixed wait, because Settle watches only the board and would not notice a word slot still
    // changing.
    Seconds(1.2f);
    EXPECT_EQ(slotOf("cat")->GetState(), WSMainWordItemState::HIGHLIGHT);
    EXPECT_TRUE(slotOf("cat")->PlateShown());
    // A copy of the colour, taken before the word is found; the slot's own colour has changed by
    // the time the two are compared.
    const Color highlight = slotOf("cat")->PlateColor();
    Drag(0, 0, 2, 0);
    Seconds(1.2f);
    EXPECT_EQ(slotOf("cat")->GetState(), WSMainWordItemState::REVEALED);
    EXPECT_TRUE(slotOf("cat")->PlateShown());
    EXPECT_NE(slotOf("cat")->PlateColor(), highlight);
    EXPECT_FALSE(slotOf("horse")->PlateShown());
}

TEST_F(WordStackViewTest, TheLevelOfTheAccountStartsFreshUnlessTheSavedLevelIsItsOwn) {
    StartGame();
    IKeyValueStore& store = Services::Get().Store();
    AccountManager::Get().MoveToWordStackLevel(13);
    // A record of level 12 is not level 13's.
    const auto twelve = WSChapterManager::Get().GetLevel(12);
    ASSERT_TRUE(twelve);
    // This overload starts the level of the account and hands over the host. The next call then
    // puts level 12 on the view while the account stays at 13, which is how Save comes to write a
    // record that is not the account's.
    View().StartLevel("", host, GameMode::TOTAL, nullptr, &dictionary, nullptr);
    View().StartLevel(*twelve, nullptr, &dictionary);
    View().Save();
    const std::string twelveRecord = store.GetString(KeyConstants::WORD_STACK_GAME_PLAY);
    // Makes sure the record really names level 12; otherwise the fresh start checked below would
    // prove nothing about rejecting a foreign record.
    ASSERT_NE(twelveRecord.find("\"Id\":\"WS_012\""), std::string::npos);
    View().StartLevel(twelveRecord, host, GameMode::TOTAL, nullptr, &dictionary, nullptr);
    EXPECT_EQ(View().Level()->Id, "WS_013");
    EXPECT_TRUE(Game().FoundWords().empty());
    EXPECT_EQ(View().GetGameTitle(), WSChapterManager::Get().GetLevel(13)->Title);

    // Its own record is restored: found words revealed, the board as saved, and no pause before it drops.
    Settle();
    // This only supplies a word and its positions. The drag from the first position to the last is
    // what finds it, through the same touch path a player uses.
    auto word = Game().LetterBoardManager().CheatSolveOneWord();
    ASSERT_TRUE(word);
    Drag(word->Positions.front().x, word->Positions.front().y, word->Positions.back().x,
         word->Positions.back().y);
    Settle();
    // Used after a word is found, so that the record carries both kinds of progress: one found
    // word and the words hinted by the boost.
    ASSERT_EQ(View().UseClearBoost(), UseBoostErrorCode::SUCCESS);
    Settle();
    View().Save();
    const std::string record = store.GetString(KeyConstants::WORD_STACK_GAME_PLAY);
    // The board and the hinted words are read before the restart, since StartLevel replaces the
    // state they are compared with.
    const auto board = ModelPicture();
    const auto cleared = Game().LetterBoardManager().GetHintedWordByBoost(CommodityType::BOOST_CLEAR);
    View().StartLevel(record, host, GameMode::TOTAL, nullptr, &dictionary, nullptr);
    // Compares the whole list, so a word that was merely cleared must not come back as a found
    // one.
    EXPECT_EQ(Game().FoundWords(), std::vector<std::string>{word->Word});
    EXPECT_EQ(ModelPicture(), board);
    Frames(3);  // no one-second wait: the board fades in at once
    EXPECT_GT(Board().GetNode().GetComponent<CanvasGroup>()->alpha, 0);
    Settle(1.5f);
    // Settle gives up silently after its time, here 90 frames, so this check is what tells a
    // settled board from one still moving.
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Board().DrawnPicture(), board);
    // Being found outranks being cleared: a word in both groups is expected as REVEALED, and only
    // the rest are looked up among the cleared ones.
    for (auto* item : View().WordPanel()->Items()) {
        const auto expected = item->Word() == word->Word ? WSMainWordItemState::REVEALED
                              : std::count(cleared.begin(), cleared.end(), item->Word())
                                  ? WSMainWordItemState::HIGHLIGHT
                                  : WSMainWordItemState::HIDDEN;
        EXPECT_EQ(item->GetState(), expected) << item->Word();
    }
}

TEST_F(WordStackViewTest, DamagedOrFinishedSavedLevelsNeverLeaveALevelThatCannotBeWon) {
    StartGame();
    AccountManager::Get().MoveToWordStackLevel(1);
    const auto one = WSChapterManager::Get().GetLevel(1);
    // Not JSON, and a record of this level whose board holds nothing to spell.
    View().StartLevel("{not json", host, GameMode::TOTAL, nullptr, &dictionary, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Saved word-stack level is unreadable"));
    EXPECT_TRUE(Game().FoundWords().empty());
    // Its text stays aside when the fresh level's save takes its key.
    View().Save();
    EXPECT_EQ(Services::Instance->Store().GetString("wsgp.bad"), "{not json");
    WSLevelProgressDataModel stuck;
    // The Id matches the account's level, so the record is not turned away as another level's; it
    // has to be refused for its board, a lone "z" tile.
    stuck.Id = one->Id;
    stuck.Layout = wstest::Layout({"z"});
    View().StartLevel(stuck.ToJsonText(), host, GameMode::TOTAL, nullptr, &dictionary, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "cannot be played; it starts fresh"));
    // A word that can still be spelled shows that the fresh board replaced the stuck one.
    EXPECT_TRUE(Game().LetterBoardManager().CheatSolveOneWord());

    // Saved with every word found (the app closed before the level end): the win is reported on restore.
    WSLevelProgressDataModel done;
    done.Id = one->Id;
    done.Layout = wstest::Layout({"z"});
    // The board is the same unplayable one as before; only the full list of solved words makes
    // this record a finished level instead of a damaged one.
    done.SolvedWords = one->WordList;
    View().StartLevel(
        done.ToJsonText(), [this]() -> IGameScreenHost& { return host; }(), GameMode::TOTAL,
        [this](GameStatus s, BaseGamePlayModel*) { ends.push_back(s); }, &dictionary, nullptr);
    Settle();
    EXPECT_EQ(Board().State(), WSPuzzleBoardState::WIN);
    // Comparing the whole list also proves that the win is reported exactly once.
    EXPECT_EQ(ends, std::vector<GameStatus>{GameStatus::WIN});
    EXPECT_EQ(Services::Get().Store().GetString(KeyConstants::WORD_STACK_GAME_PLAY, "x"), "");
}

TEST_F(WordStackViewTest, ThePlayButtonShowsTheLevelOrTheComingSoonNoticeAfterTheLastChapter) {
    StartGame();
    Node& node = scene().Root().CreateChild("WordStackPlay");
    {
        // The batch lives only inside this block, so it has ended before the button is looked up
        // and used.
        AwakeBatch batch;
        node.AddComponent<Button>();
        node.CreateChild("Label").AddComponent<Text>();
        node.AddComponent<ButtonWordStackLevelViewModel>();
    }
    auto* button = node.GetComponent<ButtonWordStackLevelViewModel>();
    int plays = 0;
    Subscription sub = button->EventClickPlay.Subscribe([&] { ++plays; });
    AccountManager::Get().MoveToWordStackLevel(100);
    button->Refresh();
    EXPECT_FALSE(button->IsComingSoon());
    button->OnPress();
    EXPECT_EQ(plays, 1);

    AccountManager::Get().MoveToWordStackLevel(101);  // no chapter 6
    button->Refresh();
    EXPECT_TRUE(button->IsComingSoon());
    EXPECT_EQ(TextOf("WordStackPlay"), LocalizationManager::Get().GetLocalizedValue("Text_ComingSoon"));
    button->OnPress();
    // Still one: the press on the coming-soon button shows the notice and does not raise the play
    // event.
    EXPECT_EQ(plays, 1);
    Frames(2);
    bool toast = false;
    // The walk also reaches inactive nodes, hence the ActiveInHierarchy test, and one matching
    // text is enough to keep the flag set.
    Find("Toasts")->Walk([&](Node& n) {
        if (auto* t = n.GetComponent<Text>(); t && n.ActiveInHierarchy())
            toast |= t->GetText() == LocalizationManager::Get().GetLocalizedValue("ComingSoonTitle");
    });
    EXPECT_TRUE(toast);
}

TEST_F(WordStackViewTest, HomeMidAnimationAndBackDuringAShuffleLeaveTheBoardAsTheModel) {
    StartGame();
    AccountManager::Get().MoveToWordStackLevel(30);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
    // Looks the view up afresh on each call, because the screen can be left and rebuilt while
    // frames run and a kept pointer would dangle. Null means that there is no game screen or that
    // its game is of another type.
    auto live = [] {
        return GameScreenViewModel::Instance
                   ? dynamic_cast<WordStackGameViewModel*>(GameScreenViewModel::Get().GameView())
                   : nullptr;
    };
    // The counterpart of the fixture's Settle for the view owned by the screen manager; Board()
    // would build a separate view on the root. It stops after 600 frames without reporting, and a
    // missing view simply uses them up.
    auto settle = [&] {
        for (int i = 0; i < 600; ++i) {
            auto* v = live();
            if (v && v->LetterBoard()->State() == WSPuzzleBoardState::SWAPPABLE &&
                v->LetterBoard()->QueuedActionCount() == 0)
                return;
            Frames(1);
        }
    };
    Seconds(0.5f);
    settle();
    ASSERT_NE(live(), nullptr);
    // Back during a shuffle: whether the game stays (a popup over it) or leaves, a board left on screen ends
    // as the model.
    ASSERT_EQ(live()->UseShuffleBoost(), UseBoostErrorCode::SUCCESS);
    Frames(3);
    Back();
    settle();
    Frames(30);
    if (auto* v = live()) {
        EXPECT_EQ(v->LetterBoard()->DrawnPicture(), wstest::Picture(v->GameManager()->LetterBoardManager()));
    }
    // Closes whatever popups Back may have opened, three at the most, so that the taps below reach
    // the screen itself.
    for (int i = 0; i < 3 && PopupManager::Instance && PopupManager::Get().HasOpeningPopup(); ++i) {
        Back();
        Frames(30);
    }
    if (ScreenManager::Get().CurrentScreenType() == ScreenType::SCREEN_HOME) {
        Tap("WordStackButton");
        Seconds(0.5f);
    }

    // Home in the middle of a word's animation: the level in progress is the model's, and comes back so.
    auto* view = live();
    ASSERT_NE(view, nullptr);
    settle();
    auto word = view->GameManager()->LetterBoardManager().CheatSolveOneWord();
    ASSERT_TRUE(word);
    // Goes straight to the model instead of dragging: the model has the word at once, while the
    // drawn board still has to catch up. The picture taken next is therefore already the state
    // after the word.
    ASSERT_EQ(view->GameManager()->ValidateWord(word->Word, word->Positions),
              ConnectActionStatus::CORRECT_WORD);
    const auto model = wstest::Picture(view->GameManager()->LetterBoardManager());
    Frames(5);
    Tap("HomeButton");
    Frames(10);
    EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    Tap("WordStackButton");
    Seconds(0.5f);
    settle();
    ASSERT_NE(live(), nullptr);
    EXPECT_EQ(live()->GameManager()->FoundWords(), std::vector<std::string>{word->Word});
    EXPECT_EQ(wstest::Picture(live()->GameManager()->LetterBoardManager()), model);
    EXPECT_EQ(live()->LetterBoard()->DrawnPicture(), model);
}

TEST_F(WordStackViewTest, ALevelPastTheLastChapterShowsTheComingSoonNoticeAndGoesHome) {
    StartGame();
    AccountManager::Get().MoveToWordStackLevel(101);
    ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
    Seconds(1);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Word Stack: there is no level 101"));
    EXPECT_EQ(ScreenManager::Get().CurrentScreenType(), ScreenType::SCREEN_HOME);
    bool toast = false;
    Find("Toasts")->Walk([&](Node& n) {
        if (auto* t = n.GetComponent<Text>(); t && n.ActiveInHierarchy())
            toast |= t->GetText() == LocalizationManager::Get().GetLocalizedValue("ComingSoonTitle");
    });
    EXPECT_TRUE(toast);
}

TEST_F(WordStackViewTest, AMissingChapterFileIsAnErrorAndTheScreenSaysSo) {
    // The shipped content with the second chapter file gone.
    const std::filesystem::path source = GAME_SOURCE_DIR "/content";
    // The process id keeps simultaneous runs apart, and the folder is emptied first in case an
    // earlier process with the same id left one.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ws_short_content_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "WordStacks" / "Android");
    // Everything but WordStacks is linked whole; that one is a real folder so that a single
    // chapter can be left out of it.
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.path().filename() != "WordStacks")
            std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const char* chapter : {"ws_chapter_1", "ws_chapter_3"})
        std::filesystem::create_symlink(source / "WordStacks/Android" / chapter,
                                        root / "WordStacks/Android" / chapter);
    // The old App goes first: assigning the new one directly would construct it while the old one
    // still exists, and both use the same global instances.
    app.reset();
    AppOptions options = FakeAppOptions();
    options.contentDir = root.string();
    app = std::make_unique<App>(options);
    StartGame();
    // Level 25 belongs to the second chapter, the one left out, while a third chapter still
    // follows it.
    AccountManager::Instance->MoveToWordStackLevel(25);
    ButtonWordStackLevelViewModel* button = nullptr;
    scene().Root().Walk([&](Node& n) {
        if (auto* b = n.GetComponent<ButtonWordStackLevelViewModel>())
            button = b;
    });
    ASSERT_NE(button, nullptr);
    button->Refresh();
    EXPECT_FALSE(button->IsComingSoon()) << "damage is no end of the levels";
    ScreenManager::Instance->MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_STACK});
    Seconds(1);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "the chapter file ws_chapter_2 is missing"));
    EXPECT_EQ(ScreenManager::Instance->CurrentScreenType(), ScreenType::SCREEN_HOME);
    bool toast = false;
    Find("Toasts")->Walk([&](Node& n) {
        if (auto* t = n.GetComponent<Text>(); t && n.ActiveInHierarchy())
            toast |=
                t->GetText() == LocalizationManager::Instance->GetLocalizedValue("LevelUnavailableTitle");
    });
    EXPECT_TRUE(toast) << "the screen says the level cannot start";
    // The App is destroyed before its content folder disappears. Removing the folder deletes the
    // links only, not the shipped files they point to.
    app.reset();
    std::filesystem::remove_all(root);
}

// Bonus words: the top bar's jar opens the count, the twentieth word pays 25 coins and the popup fills the
// bar to the full jar, collects into the coin bar and shows the new count; the doubling pays once more into
// the coin bar; the level's bonus words are laid out as tags.
#include "tests/support/RewardPopupFixture.h"

#include "features/bonusword/views/BonusWordItemViewModel.h"
#include "features/bonusword/views/PopupBonusWordViewModel.h"
#include "profile/AccountManager.h"
#include "screens/GameScreenViewModel.h"
#include "shell/rewards/RewardHold.h"
#include "wordsearch/views/FlexibleGrid.h"

namespace {
constexpr PopupType BONUS = PopupType::POPUP_BONUS_WORD;

class BonusWordPopupTest : public RewardPopupTest {
protected:
    BonusWordPopupTest() {
        Start();
        Node* coins = Find("GoldBar");
        coinArrivals = coins ? &coins->AddComponent<ArrivalCounter>() : nullptr;
    }
    PopupBonusWordViewModel* Popup() { return static_cast<PopupBonusWordViewModel*>(PopupOf(BONUS)); }
    void Count(int n) {
        if (n > 0)
            AccountManager::Get().UpdateBonusWordCount(n);
    }
    // The player is in a level and finds one more bonus word there, as the game screen hears it.
    void EnterLevelAndFindABonusWord() {
        ScreenManager::Get().MoveToScreen(ScreenType::SCREEN_GAME, {GameType::WORD_SEARCH});
        Seconds(2);
        ASSERT_NE(GameScreenViewModel::Instance, nullptr);
        GameScreenViewModel::Get().OnFoundWord(ConnectActionStatus::CORRECT_BONUS_WORD, "ant");
        Frames(1);
    }
    float Bar() { return Part(BONUS, "ProgressFill")->GetComponent<Image>()->fillAmount; }

    ArrivalCounter* coinArrivals = nullptr;
};
}  // namespace

TEST_F(BonusWordPopupTest, TheJarOpensTheCountWithoutButtons) {
    Count(7);
    Tap("BonusWordButton");
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PartText(BONUS, "Description"), "Find 20 bonus words to fill the jar and win a reward!");
    EXPECT_EQ(PartText(BONUS, "ProgressText"), "7 / 20");
    EXPECT_FLOAT_EQ(Bar(), 7.0f / 20);
    EXPECT_FALSE(Popup()->Reward());
    Seconds(2);
    EXPECT_FALSE(Visible(BONUS, "CollectButton"));
    EXPECT_FALSE(Visible(BONUS, "WatchAdsButton"));
    // At home there is no level and so no word list: the card says where bonus words come from instead.
    EXPECT_FALSE(Part(BONUS, "Words")->ActiveInHierarchy());
    EXPECT_TRUE(Part(BONUS, "Hint")->ActiveInHierarchy());
    Back();
    Seconds(0.5f);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(BonusWordPopupTest, TheTwentiethWordPaysAndThePopupFillsCollectsAndShowsTheNewCount) {
    Count(19);
    const int coins = Quantity(CommodityType::COIN);
    EnterLevelAndFindABonusWord();
    EXPECT_EQ(AccountManager::Get().BonusWordCount(), 0);
    EXPECT_EQ(Quantity(CommodityType::COIN), coins + 25);  // paid at once
    EXPECT_EQ(StoredQuantity(CommodityType::COIN), coins + 25);
    // ... but the coin bar counts up only when the jar's icon lands.
    const std::string shownBefore = std::to_string(coins);
    EXPECT_EQ(RewardHolds::Held(CommodityType::COIN), 25);
    EXPECT_EQ(TextOf("GoldBar/GoldText"), shownBefore);
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(Popup()->Reward());
    EXPECT_EQ(Popup()->Reward()->type, CommodityType::COIN);
    EXPECT_EQ(Popup()->Reward()->quantity, 25);
    EXPECT_EQ(PartText(BONUS, "ProgressText"), "19 / 20");
    EXPECT_FLOAT_EQ(Bar(), 19.0f / 20);
    // In a level the word list shows (the word-search game keeps no list of its own).
    EXPECT_TRUE(Part(BONUS, "Words")->ActiveInHierarchy());
    EXPECT_FALSE(Part(BONUS, "Hint")->ActiveInHierarchy());
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Bar(), 1);
    EXPECT_EQ(PartText(BONUS, "ProgressText"), "20 / 20");
    EXPECT_EQ(IconTexts(), std::vector<std::string>{"x25"});
    Seconds(4);  // collect comes 3 s after the advertisement offer
    ASSERT_TRUE(Visible(BONUS, "CollectButton"));
    EXPECT_FALSE(Visible(BONUS, "Words"));  // faded: the buttons stand where the words were
    Text* count = Part(BONUS, "ProgressText")->GetComponent<Text>();
    EXPECT_EQ(TextOf("GoldBar/GoldText"), shownBefore);
    TapPart(BONUS, "CollectButton");
    Seconds(0.5f);
    EXPECT_EQ(TextOf("GoldBar/GoldText"), shownBefore);  // still on its way
    Seconds(0.75f);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_EQ(RewardHolds::Held(CommodityType::COIN), 0);
    EXPECT_EQ(count->GetText(), "20 / 20");
    Seconds(0.1f);
    EXPECT_EQ(count->GetText(), "0 / 20");  // shown as the popup closes
    Seconds(0.5f);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_NE(coinArrivals, nullptr);
    EXPECT_EQ(coinArrivals->arrivals, 1);
    EXPECT_EQ(Quantity(CommodityType::COIN), coins + 25);
    EXPECT_EQ(TextOf("GoldBar/GoldText"), std::to_string(coins + 25));
}

TEST_F(BonusWordPopupTest, TheAdvertisementPaysTheBonusOnceMore) {
    Count(19);
    const int coins = Quantity(CommodityType::COIN);
    EnterLevelAndFindABonusWord();
    ASSERT_NE(Popup(), nullptr);
    Seconds(2.2f);
    ASSERT_TRUE(Visible(BONUS, "WatchAdsButton"));
    TapPart(BONUS, "WatchAdsButton");
    Play({Ad::REWARD, Ad::CLOSE, Ad::REWARD});
    EXPECT_EQ(Quantity(CommodityType::COIN), coins + 50);
    EXPECT_EQ(RewardHolds::Held(CommodityType::COIN), 50);  // both payments wait for the icon
    EXPECT_EQ(TextOf("GoldBar/GoldText"), std::to_string(coins));
    Seconds(3);
    EXPECT_EQ(RewardHolds::Held(CommodityType::COIN), 0);
    EXPECT_EQ(TextOf("GoldBar/GoldText"), std::to_string(coins + 50));
    EXPECT_EQ(Popup(), nullptr);
    // The doubled coins land in the coin bar, as collected ones do.
    EXPECT_EQ(coinArrivals->arrivals, 1);
    EXPECT_EQ(arrivals->arrivals, 0);
    EXPECT_EQ(Quantity(CommodityType::COIN), coins + 50);
}

TEST_F(BonusWordPopupTest, TheLevelsBonusWordsAreTagsInOrderInRowsOfTheGrid) {
    Tap("BonusWordButton");
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    const std::vector<std::string> words{"ant", "owl", "tea", "oat", "ear",
                                         "sea", "tan", "art", "rat", "eat"};
    Popup()->ShowWords(words);
    Node* gridNode = Part(BONUS, "WordGrid");
    ASSERT_NE(gridNode, nullptr);
    ASSERT_EQ(gridNode->Children().size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string upper = words[i];
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(gridNode->Children()[i]->GetComponentInChildren<Text>()->GetText(), upper);
    }
    const auto& rows = gridNode->GetComponent<FlexibleGrid>()->Rows();
    ASSERT_GE(rows.size(), 2u);  // ten tags do not fit one row of 750
    for (const auto& row : rows)
        EXPECT_LT(row.size.x, 750.0f);
    EXPECT_FLOAT_EQ(gridNode->rect.sizeDelta.x, 750);
    EXPECT_FLOAT_EQ(gridNode->rect.sizeDelta.y, gridNode->GetComponent<FlexibleGrid>()->GetTotalHeight());
    EXPECT_FALSE(Part(BONUS, "NoWords")->ActiveInHierarchy());
    Popup()->ShowWords({});
    EXPECT_TRUE(Part(BONUS, "NoWords")->ActiveInHierarchy());
    EXPECT_TRUE(gridNode->Children().empty());
}

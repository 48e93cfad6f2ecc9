// The asset table of the game's named prefabs.
#include "shell/MyAssetManager.h"

#include "engine/Prefab.h"
#include "shell/ViewRegistry.h"

// Turns asset names into node trees, checking each name against a fixed set and, when the view
// registry exists, against the assets that registry names. LoadObject is the gate: it refuses an
// unknown name before the prefab loader is reached, and LoadUnder builds on it to attach the tree
// and fetch a component from its root. The set is const, so a name can be added to it only through
// the constructor's list.
MyAssetManager* MyAssetManager::Instance = nullptr;

// The set sorts its entries and drops duplicates, so the order of this list carries no meaning.
MyAssetManager::MyAssetManager()
    : assetPath{"BoardViewModelPrefab",
                "MainWordsViewModelPrefab",
                "WordViewModelPrefab",
                "TimerViewModelPrefab",
                "BoostPanelViewModelPrefab",
                "GameScreenPrefab",
                "ConnectingWordPrefab",
                "ConnectLineSpritePrefab",
                "LevelEndScreenPrefab",
                "CommodityRewardPrefab",
                "TargetWordIndicatorPrefab",
                "ButterflyProgressBarPrefab",
                "WordSearchGamePrefab",
                "WordStackGamePrefab",
                "HomeScreenPrefab",
                "TopBarScreenPrefab",
                "PopupSettingPrefab",
                "PopupStorePrefab",
                "StoreCommodityItemPrefab",
                "StoreRowPrefab",
                "StoreClaimPurchasePrefab",
                "BaseNotificationViewModelPrefab",
                "PopupOfferPrefab",
                "PopupConfirmPrefab",
                "PopupRewardAdsPrefab",
                "PopupRateUsPrefab",
                "PopupDailyGiftPrefab",
                "WheelWedge",
                "PopupDailyQuestPrefab",
                "PopupQuitGamePrefab",
                "PopupBonusWordPrefab",
                "BonusWordItemPrefab",
                "DebugMenu",
                "GeneralAtlasBindingPrefab",
                "SlicesAtlasBindingPrefab",
                "HintProjectTilePrefab",
                "TutorialToastMessage",
                "TutorialArrow",
                "TutorialLayerPrefab"} {
    Instance = this;
}

MyAssetManager::~MyAssetManager() {
    // A later instance may have taken the pointer over; destroying the older one must not clear
    // it.
    if (Instance == this)
        Instance = nullptr;
}

bool MyAssetManager::IsKnown(std::string_view name) const {
    // The registry may not exist yet or any more, so its pointer is tested before Get; without it
    // only the table counts.
    return assetPath.contains(name) || (ViewRegistry::Instance && ViewRegistry::Get().NamesAsset(name));
}

std::unique_ptr<Node> MyAssetManager::LoadObject(std::string_view name) const {
    if (!IsKnown(name)) {
        Log::Errorf("LoadPrefab Failed: {}", name);
        return nullptr;
    }
    return Prefabs::Instantiate(name);  // a prefab the bundle cannot build is logged by the loader
}

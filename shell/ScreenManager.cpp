// Start-up, screen moves, the chapter background and the energy and lose offers.
#include "shell/ScreenManager.h"

#include "engine/Bundle.h"
#include "engine/GameAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Tweens.h"
#include "features/offer/OfferManager.h"
#include "foundation/GameConstants.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "shell/BaseScreenViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/MyAssetManager.h"
#include "shell/PopupManager.h"
#include "shell/ViewRegistry.h"
#include "shell/ads/MyAdsManager.h"
#include "shell/popups/NotificationManager.h"

// Brings the interface up and then moves it between the home and game screens. Start launches
// StartGame, which waits for the bundle and the account and queues the first move; Update applies
// queued moves through Apply, which gets the screen from ScreenOf, shows it and hides the one
// before. The chapter methods work on two stacked images, the picture shown and an overlay that
// fades out over it. The offer methods leave screens alone and hand their popups to PopupManager.
ScreenManager* ScreenManager::Instance = nullptr;

namespace {
void Breadcrumb(const std::string& text) {
    Services::Get().Breadcrumbs().Leave(text);
}

std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}
}  // namespace

ScreenManager::~ScreenManager() {
    if (Instance == this)
        Instance = nullptr;
}

void ScreenManager::Awake() {
    Instance = this;
    Node& node = GetNode();
    if (Node* bg = node.Find("Background"))
        background = bg->GetComponent<Image>();
    if (Node* fade = node.Find("FadeBackground"))
        fadeBackground = fade->GetComponent<Image>();
    _screens = node.Find("Screens");
    // Only logged: the later code tests each of these pointers before using it, so a scene without
    // them runs without that part.
    if (!background || !fadeBackground || !_screens)
        Log::Error("ScreenManager: the scene lacks Background, FadeBackground or Screens");
}

void ScreenManager::Start() {
    Breadcrumb("ScreenManager Start");
    // The table is loaded before the routine starts, so screens and offers find their texts. A
    // table loaded earlier is kept.
    if (!LocalizationManager::Get().GetIsReady())
        LocalizationManager::Get().LoadLocalizedText(LocalizationManager::DEFAULT_RESOURCE);
    GetNode().StartRoutine(StartGame());
    if (fadeBackground)
        fadeBackground->GetNode().SetActive(false);
}

Routine ScreenManager::StartGame() {
    // The bundle opens with the engine; the account becomes ready once its start-up ran.
    co_await Until([] { return Bundle::Get().IsLoaded() && AccountManager::Get().IsReady(); });
    if (AccountManager::Get().IsBannerAdsUnlocked() && !MyAdsManager::Get().IsBannerShowing())
        MyAdsManager::Get().ShowBanner();
    if (auto bar = MyAssetManager::Get().LoadObject("TopBarScreenPrefab"))
        GetNode().AddChild(std::move(bar));
    // This only queues the move. Until Update applies it IsSwitching stays true, which makes
    // PopupManager hold its popups and ignore the back key.
    MoveToScreen(ScreenType::SCREEN_HOME);
    IGameAudio::Get().PlayAudioBGM(AudioID::BACKGROUND_MUSIC, true, 1.0f);
    if (background)
        background->sprite = GetChapterImage(AccountManager::Get().GetCurrentChapter());
    _started = true;
}

void ScreenManager::Update(float) {
    // Apply the moves asked for since the last update, in order.
    while (!_pending.empty()) {
        Request request = std::move(_pending.front());
        _pending.pop_front();
        Apply(std::move(request));
    }
}

void ScreenManager::MoveToScreen(ScreenType type, ViewData data) {
    _pending.push_back({type, std::move(data)});
}

BaseScreenViewModel* ScreenManager::ScreenOf(ScreenType type) {
    // A reference to the member, so the assignments below update _home or _game itself. Every type
    // other than SCREEN_HOME shares the game slot.
    BaseScreenViewModel*& slot = type == ScreenType::SCREEN_HOME ? _home : _game;
    // A screen still alive is reused, which is how home survives a game; one already marked
    // destroyed is forgotten and built anew.
    if (slot && !slot->GetNode().IsDestroyed())
        return slot;
    slot = nullptr;
    const auto asset = ViewRegistry::Get().ScreenAsset(type);
    if (!asset) {
        Log::Errorf("MoveToScreen: no screen is registered for {}", EnumName(type));
        return nullptr;
    }
    if (!_screens)
        return nullptr;
    slot = MyAssetManager::Get().LoadUnder<BaseScreenViewModel>(*asset, *_screens);
    return slot;
}

void ScreenManager::Apply(Request request) {
    BaseScreenViewModel* next = ScreenOf(request.type);
    if (!next)
        return;  // logged; the current screen stays
    // The name is taken before currentScreen is overwritten, for the breadcrumb at the end.
    const std::string from = currentScreen ? std::string(EnumName(currentScreen->Type())) : "None";
    prevScreen = currentScreen;
    currentScreenType = request.type;
    currentScreen = next;
    // The new screen is shown before the old one is hidden. Moving to the screen already shown
    // only calls Show again with the new data.
    next->Show(std::move(request.data));
    if (prevScreen && prevScreen != next) {
        // The slot is cleared before Hide, so the next move to the game builds a fresh screen.
        if (prevScreen == _game)
            _game = nullptr;  // the game screen destroys itself when hidden
        prevScreen->Hide();
    }
    OnScreenChanged(request.type);
    Breadcrumb(fmt::format("MoveToScreen from {} to {}", from, EnumName(request.type)));
}

void ScreenManager::LeaveGameForHome() {
    // The account is told at once, while the move itself waits for the next update. From any other
    // screen this is a plain move home.
    if (CurrentScreenType() == ScreenType::SCREEN_GAME)
        AccountManager::Get().OnMoveFromGameToHomeScreen();
    MoveToScreen(ScreenType::SCREEN_HOME);
}

std::string ScreenManager::GetChapterImage(int chapter) {
    const int c = chapter < 1 ? 1 : chapter;
    // Shifting to zero before the remainder keeps the result in 1 to 14: chapter 14 gives 13 % 14
    // + 1 = 14, chapter 15 gives 14 % 14 + 1 = 1, and chapter 0 or below counts as 1.
    return "chapter_" + std::to_string((c - 1) % CHAPTER_PICTURE_COUNT + 1);
}

void ScreenManager::PrepareChapterImage() {
    if (!background)
        return;
    const std::string next = GetChapterImage(AccountManager::Get().GetCurrentChapter());
    // When the chapter's picture is already shown, any earlier upcoming picture is cleared
    // instead.
    background->upcomingSprite = next == background->sprite ? "" : next;
}

void ScreenManager::ChangeChapterImage() {
    if (!background || !fadeBackground)
        return;
    background->upcomingSprite.clear();
    // The overlay must take the old picture before the background gets the new one; the other way
    // round both would show the new picture and nothing would seem to fade.
    fadeBackground->sprite = background->sprite;
    fadeBackground->GetNode().SetActive(true);
    background->sprite = GetChapterImage(AccountManager::Get().GetCurrentChapter());
    // The previous fade left the overlay at zero alpha, so it is made opaque again before the next
    // one.
    fadeBackground->color = Colors::WHITE;
    Node& fade = fadeBackground->GetNode();
    // A fade still running from an earlier change is stopped first, so that it does not work on
    // the overlay along with the new one.
    Tweens::Kill(fade);
    Tweens::Fade(fade, 0, CHAPTER_FADE_SECONDS).OnComplete([&fade] { fade.SetActive(false); });
}

void ScreenManager::OnChapterChange() {
    // The picture changes even when there is no game screen; only the next level depends on one.
    ChangeChapterImage();
    if (!_game) {
        Log::Warning("OnChapterChange: no game screen to play the next level on");
        return;
    }
    // The wait runs on the game screen, so leaving that screen ends it: it never starts a level on another.
    _game->GetNode().StartRoutine(ChapterChange(*_game));
}

Routine ScreenManager::ChapterChange(BaseScreenViewModel& game) {
    // The delay of 2 seconds outlasts the 1 second fade, so the screen is told about a second
    // after the new picture is fully visible.
    co_await Seconds(CHAPTER_NEXT_LEVEL_DELAY);
    game.OnChapterChanged();
}

void ScreenManager::ShowEnergyOffer() {
    const std::int32_t level = AccountManager::Get().Level();
    // The steps run from best to last resort, and the first that applies ends the method: an offer
    // for this level, then a rewarded ad within its daily cap, then a toast together with the
    // store.
    if (auto offer = OfferManager::Get().GetEnergyOffer(level)) {
        // Handed to the popup so that this method can run again and choose afresh from what is
        // available by then.
        EventOfferCloseDelegate again = [] {
            // Optional: the offer's popup can close as the scene is torn down, after the screen manager.
            if (ScreenManager::Instance)
                ScreenManager::Get().ShowEnergyOffer();
        };
        PopupManager::Get().OpenPopup(PopupType::POPUP_OFFER, {*offer, Localized("TextEnergyOfferTitle"),
                                                               Localized("TextOfferMessage"), again});
        return;
    }
    const ConfigDataModel& config = GameConfigManager::Get().ConfigDataModel();
    if (MyAdsManager::Get().IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY,
                                                 config.REWARD_ADS_ENERGY_CAP_PER_DAY)) {
        PopupManager::Get().OpenPopup(
            PopupType::POPUP_REWARD_ADS,
            {RewardItemModel{CommodityType::ENERGY, config.REWARD_ADS_ENERGY, nullptr}});
        return;
    }
    NotificationManager::Get().ShowToastNotification(NotificationToastType::NOT_ENOUGH_ENERGY,
                                                     Localized("NotEnoughEnergytTitle"),
                                                     Localized("NotEnoughEnergytDescription"));
    PopupManager::Get().OpenPopup(PopupType::POPUP_STORE);
}

void ScreenManager::ShowBoostOffer() {
    auto offer = OfferManager::Get().GetLevelLoseOffer(AccountManager::Get().Level(),
                                                       AccountManager::Get().LostStreakCount());
    // Unlike the energy offer there is no fallback: without an offer for this level and losing
    // streak, nothing opens.
    if (offer)
        PopupManager::Get().OpenPopup(PopupType::POPUP_OFFER, {*offer, Localized("TextLoseOfferTitle"),
                                                               Localized("TextLoseOfferMessage")});
}

// Pieces the three reward popups (daily quest, daily gift, bonus words) share: their texts, the reward icons
// that pop up over the popup and fly into the top bar, and the way their two buttons leave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "profile/AccountManager.h"
#include "shell/LocalizationManager.h"
#include "shell/rewards/RewardHold.h"

class CommodityRewardViewModel;
class Image;
class Node;

namespace RewardPopupParts {
inline constexpr float BUTTON_OUT_SECONDS = 0.3f;
inline constexpr float SECOND_BUTTON_DELAY = 0.1f;
inline constexpr float BUTTON_IN_SECONDS = 0.5f;
inline constexpr float COLLECT_AFTER_AD_OFFER_DELAY = 3;

std::string Localized(std::string_view key);
// The localised text with its "{0}" filled; a text that does not format is shown as it is.
template <class... A>
std::string LocalizedFormat(std::string_view key, const A&... args) {
    return LocalizationManager::Format(Localized(key), args...);
}

// One icon per reward at `worldCenter`, as the last children of `popup` so they draw above its blocker; they
// die with the popup if they never fly. With `toCentre` they then drift to the middle of the screen.
// `holds` (one for each reward, in order) are moved into their icons, so each counter moves when its icon
// lands.
std::vector<CommodityRewardViewModel*> SpawnRewardViews(Node& popup, const RewardList& rewards,
                                                        Vec2 worldCenter, bool toCentre = false,
                                                        std::vector<HeldReward>* holds = nullptr);
// Each icon flies into the top bar's energy bar, doubled first with `doubled`. The icons destroy themselves
// on arrival: the list is emptied here and must not be used again. `doubled` means the second payment was
// just made: each icon holds it back from the counters until it lands.
void FlyToEnergyBar(std::vector<CommodityRewardViewModel*>& views, bool doubled);
// The same into another counter of the top bar, by its node name ("GoldBar").
void FlyInto(std::vector<CommodityRewardViewModel*>& views, std::string_view target, bool doubled);
// A progress bar drawn as a rounded fill inside its track (the image's parent): `fillAmount` keeps the
// value and the width follows it, never narrower than the bar is tall so the rounded ends stay whole.
void SetBar(Image* bar, float fill);
// The same, moving from the shown value to `fill` over `seconds` on an accelerating curve.
void TweenBar(Image* bar, float fill, float seconds);
// The line saying what was paid ("You got 50 coins!", each reward `times` its quantity), faded in where the
// buttons were once they leave, so the card never stands empty while the icons fly.
void ShowPaid(Node* line, const RewardList& rewards, int times);
// Hidden at alpha 0 (the sequences fade them in).
void Hide(Node* button);
// Shown and faded in over 0.5 s after `delay`.
void FadeIn(Node* button, float delay = 0);
// The collect button at once, the other 0.1 s later: each fades out and shrinks to nothing over 0.3 s.
void ButtonsOut(Node* first, Node* second);
}  // namespace RewardPopupParts

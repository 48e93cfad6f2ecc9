// The claim's icons, their slots and their flight.
#include "features/store/views/StoreClaimPurchaseViewModel.h"

#include <any>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "features/store/PurchasingStoreItemModel.h"
#include "features/store/views/StoreClaimOrigin.h"
#include "shell/MyAssetManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardTarget.h"

// Turns a granted purchase into icons that line up and then fly off. For each credit entry Init
// loads an icon under the claim's node, places it where the purchase was shown, sends it to the
// slot SlotOf gives it and hands it a delayed flight to the energy bar, or to a point at height 0
// when no bar is found. The moves run on after Init returns, and the icon of entry 0 carries the
// callback that destroys the claim's node. The icons sit under that node, so they must not be used
// once the claim has gone.
float StoreClaimPurchaseViewModel::SlotOf(int index, int count) {
    const int half = (count + 1) / 2;  // ceiling of count / 2
    float slot = static_cast<float>(index - half + 1);
    // With an even count the middle falls between two slots. For four entries half is 2, so the
    // indices give -1, 0, 1, 2, and the half step turns them into -1.5, -0.5, 0.5, 1.5.
    if (count % 2 == 0)
        slot -= 0.5f;
    return slot;
}

void StoreClaimPurchaseViewModel::Init(const PurchasingStoreItemModel& purchase) {
    // The pointer form of any_cast gives null instead of throwing when the any is empty or holds
    // another type; the icons then start at the centre.
    const auto* origin = std::any_cast<StoreClaimOrigin>(&purchase.StoreCommodityViewModels);
    const Vec2 centre = Scene::Get().CanvasSize() * 0.5f;
    const auto& credits = purchase.StoreItemData.creditCommodities;
    // Slots are counted from the grant's entries, not from the icons that load, so an icon that
    // fails to load leaves a gap and the others keep their places.
    const int count = static_cast<int>(credits.size());
    Node* target = RewardTargets::Find(RewardTargets::ENERGY_BAR);
    for (int i = 0; i < count; ++i) {
        auto* icon =
            MyAssetManager::Get().LoadUnder<CommodityRewardViewModel>("CommodityRewardPrefab", GetNode());
        if (!icon)
            continue;
        _icons.push_back(icon);
        const auto& credit = credits[static_cast<std::size_t>(i)];
        Vec2 start = centre;
        // The start is chosen in order: the view that showed this commodity type, then the
        // notified view, then the centre of the canvas set above.
        if (origin) {
            if (auto at = origin->GetItemViewModelByType(credit.Type()))
                start = *at;
            else if (origin->notifiedView)
                start = *origin->notifiedView;
        }
        Node& node = icon->GetNode();
        node.SetWorldPosition(start);
        icon->Init(RewardItemModel{credit.Type(), credit.Quantity(), nullptr}, {ICON_SCALE, ICON_SCALE},
                   false, 0, {});
        // The spacing is the claim's own: a layer shrunk to a narrow screen brings the slots closer.
        const Vec2 slot = centre + Vec2{SlotOf(i, count) * SLOT_SPACING * GetNode().LossyScale().x, 0};
        Tweens::MoveWorld(node, slot, SLOT_MOVE_SECONDS).SetDelay(SLOT_DELAY).SetEase(Ease::OUT_BACK);
        // The first icon to arrive ends the claim; the others arrive in the same frame.
        std::function<void()> arrived;
        if (i == 0)
            arrived = [this] { GetNode().Destroy(); };
        // The flight gets a delay of 0.2 + 2.0 = 2.2 seconds, while the slot move is over after
        // 0.2 + 0.35 = 0.55. Keep the flight the later of the two when changing these constants,
        // or both would move the same node at once.
        const float delay = SLOT_DELAY + FLY_DELAY;
        if (target)
            icon->FlyToTarget(*target, delay, std::move(arrived));
        else
            icon->FlyToPosition({centre.x, 0}, delay, std::move(arrived));
    }
    // Without icons, from an empty grant or because no prefab loaded, there is no arrival to end
    // the claim, so it ends itself here.
    if (_icons.empty())
        GetNode().Destroy();
}

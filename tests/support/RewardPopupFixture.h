// The app started on the fake services with what the reward popups' tests read: the scripted advertising
// network, the inventory, the reward icons in flight and the arrivals at the energy bar.
#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "foundation/KeyConstants.h"
#include "platform/ScriptedAdNetwork.h"
#include "platform/Services.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryDataModel.h"
#include "profile/InventoryManager.h"
#include "profile/StoredRecord.h"
#include "shell/LoadingViewModel.h"
#include "shell/LocalizationManager.h"
#include "shell/popups/BaseNotificationViewModel.h"
#include "shell/popups/BasePopupViewModel.h"
#include "shell/popups/NotificationManager.h"
#include "shell/rewards/CommodityRewardViewModel.h"
#include "shell/rewards/RewardTarget.h"
#include "tests/support/AppFixture.h"

// Counts the reward icons that reach the node it sits on.
class ArrivalCounter final : public Component, public IRewardCollisionTarget {
public:
    void OnCollisionEvent() override { ++arrivals; }
    int arrivals = 0;
};

class RewardPopupTest : public AppTest {
protected:
    // How the network answers a watched advertisement, in order.
    enum class Ad { REWARD, CLOSE, WAIT_1S, WAIT_2S, WAIT_4S };

    void Start() {
        StartGame();
        Node* energyBar = Find(std::string(RewardTargets::ENERGY_BAR));
        ASSERT_NE(energyBar, nullptr);
        arrivals = &energyBar->AddComponent<ArrivalCounter>();
    }
    ScriptedAdNetwork& Network() { return static_cast<ScriptedAdNetwork&>(app->AdNetwork()); }
    void Play(const std::vector<Ad>& steps) {
        for (Ad step : steps) {
            switch (step) {
                case Ad::REWARD:
                    Network().EarnReward();
                    break;
                case Ad::CLOSE:
                    Network().Close();
                    break;
                case Ad::WAIT_1S:
                    Seconds(1);
                    break;
                case Ad::WAIT_2S:
                    Seconds(2);
                    break;
                case Ad::WAIT_4S:
                    Seconds(4);
                    break;
            }
            Frames(1);
        }
    }
    ConfigDataModel Config() { return GameConfigManager::Get().ConfigDataModel(); }
    void SetConfig(const ConfigDataModel& c) { GameConfigManager::Get().ApplyConfig(c); }
    int Quantity(CommodityType type) { return InventoryManager::Get().GetQuantity(type); }
    // The units the store holds for a commodity: what a run killed now would find at its next start.
    int StoredQuantity(CommodityType type) {
        InventoryDataModel record;
        StoredRecord::Read(Services::Get().Store(), KeyConstants::INVENTORY, record);
        for (const auto& item : record.items)
            if (item.type == type)
                return item.quantity;
        return -1;
    }
    BasePopupViewModel* PopupOf(PopupType type) { return PopupManager::Get().GetOpeningPopup(type); }
    // A part of the open popup, by name or path.
    Node* Part(PopupType type, const std::string& name) {
        BasePopupViewModel* popup = PopupOf(type);
        return popup ? popup->GetNode().Find(name) : nullptr;
    }
    std::string PartText(PopupType type, const std::string& name) {
        Node* n = Part(type, name);
        Text* t = n ? n->GetComponentInChildren<Text>() : nullptr;
        return t ? t->GetText() : "<no text " + name + ">";
    }
    // Shown and fully faded in (a button the player can see and tap).
    bool Visible(PopupType type, const std::string& name) {
        Node* n = Part(type, name);
        if (!n || !n->ActiveInHierarchy())
            return false;
        auto* group = n->GetComponent<CanvasGroup>();
        return !group || group->alpha > 0.99f;
    }
    void TapPart(PopupType type, const std::string& name) {
        Node* n = Part(type, name);
        ASSERT_NE(n, nullptr) << name;
        const Vec2 at = n->WorldCenter();
        scene().GetInput().PointerDown(0, at);
        Frames(1);
        scene().GetInput().PointerUp(0, at);
        Frames(1);
    }
    int Icons() {
        int n = 0;
        scene().Root().Walk([&](Node& node) {
            n += node.GetComponent<CommodityRewardViewModel>() && !node.IsDestroyed() ? 1 : 0;
        });
        return n;
    }
    std::vector<std::string> IconTexts() {
        std::vector<std::string> texts;
        scene().Root().Walk([&](Node& node) {
            if (auto* icon = node.GetComponent<CommodityRewardViewModel>(); icon && !node.IsDestroyed())
                texts.push_back(icon->QuantityText());
        });
        return texts;
    }
    // The localised plural name of a commodity ("coins").
    std::string CommodityName(CommodityType type) {
        return LocalizationManager::Get().GetLocalizedValue("Commodity_" + std::string(EnumName(type)));
    }
    bool ToastShown() {
        return NotificationManager::Get().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR);
    }
    bool Loading() { return LoadingViewModel::Get().IsShown(); }

    ArrivalCounter* arrivals = nullptr;
};

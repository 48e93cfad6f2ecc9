// The player's five commodities: every gain and spending goes through AdjustCommodity.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "foundation/Event.h"
#include "platform/Required.h"
#include "profile/CommodityModel.h"
#include "profile/InventoryDataModel.h"

class InventoryManager final {
public:
    InventoryManager();
    ~InventoryManager();
    InventoryManager(const InventoryManager&) = delete;
    InventoryManager& operator=(const InventoryManager&) = delete;

    static InventoryManager* Instance;

    static InventoryManager& Get() { return RequireInstance(Instance, "InventoryManager"); }

    // Builds the inventory for a new player, or from the record "in" for a returning one; called once by the
    // account's start-up.
    void Init(bool isNewPlayer);

    // Units held (refilled first); 0 with a logged error for a type without an entry.
    std::int32_t GetQuantity(CommodityType type);
    // The live commodity, or null for a type without an entry. Valid while the manager lives.
    CommodityModel* GetCommodityModel(CommodityType type);
    // Adds `value` (negative to spend), raises OnCommodityChange and reports the change to analytics.
    // Nothing is stored here; the account's save cascade writes the record.
    void AdjustCommodity(CommodityType type, std::int32_t value, std::string_view context,
                         bool waitForCollisionAnim = false);
    // Stores "in"; called from the account's save cascade.
    void Save();

    // (model, previous quantity, whether a fly-in shows the gain)
    Event<const CommodityModel&, std::int32_t, bool> OnCommodityChange;

private:
    void InitNewPlayerInventory();
    void InitExistPlayerInventory();
    void Put(CommodityType type, CommodityModel model);

    std::map<CommodityType, CommodityModel> _inventory;
    std::vector<CommodityType> _order;  // the types in the order they were added: the order "in" is saved in
    InventoryDataModel _inventoryDataModel;
    std::vector<CommodityDataModel> commodityModels;  // scratch list of Save
};

// JSON forms of the commodity records.
#include "profile/CommodityDataModel.h"

Json CommodityDataModel::ToJson() const {
    return Json{{"type", ToInt(type)},
                {"quantity", quantity},
                {"maxQuantity", maxQuantity},
                {"isRechargeable", isRechargeable},
                {"lastRechargeDateMilli", lastRechargeDateMilli},
                {"rechargeTimeLeftMilli", rechargeTimeLeftMilli},
                {"rechargeTimeForOneItemMilli", rechargeTimeForOneItemMilli}};
}

void CommodityDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "type", type);
    JsonRead::Value(j, "quantity", quantity);
    JsonRead::Value(j, "maxQuantity", maxQuantity);
    JsonRead::Value(j, "isRechargeable", isRechargeable);
    JsonRead::Value(j, "lastRechargeDateMilli", lastRechargeDateMilli);
    JsonRead::Value(j, "rechargeTimeLeftMilli", rechargeTimeLeftMilli);
    JsonRead::Value(j, "rechargeTimeForOneItemMilli", rechargeTimeForOneItemMilli);
}

Json CreditCommodityDataModel::ToJson() const {
    return Json{{"type", ToInt(type)}, {"quantity", Quantity()}};
}

void CreditCommodityDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "type", type);
    JsonRead::Value(j, "quantity", quantity);
}

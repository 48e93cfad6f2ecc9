// JSON forms of the commodity records.
#include "profile/CommodityDataModel.h"

// Converts the two commodity records to and from JSON under matching member names, the enum type
// written as its integer.
Json CommodityDataModel::ToJson() const {
    return Json{{"type", ToInt(type)},
                {"quantity", quantity},
                {"maxQuantity", maxQuantity},
                {"isRechargeable", isRechargeable},
                {"lastRechargeDateMilli", lastRechargeDateMilli},
                {"rechargeTimeLeftMilli", rechargeTimeLeftMilli},
                {"rechargeTimeForOneItemMilli", rechargeTimeForOneItemMilli}};
}

void CommodityDataModel::FromJson(const Json& j, JsonRead::Problems* problems) {
    JsonRead::Value(j, "type", type, problems);
    JsonRead::Value(j, "quantity", quantity, problems);
    JsonRead::Value(j, "maxQuantity", maxQuantity, problems);
    JsonRead::Value(j, "isRechargeable", isRechargeable, problems);
    JsonRead::Value(j, "lastRechargeDateMilli", lastRechargeDateMilli, problems);
    JsonRead::Value(j, "rechargeTimeLeftMilli", rechargeTimeLeftMilli, problems);
    JsonRead::Value(j, "rechargeTimeForOneItemMilli", rechargeTimeForOneItemMilli, problems);
}

Json CreditCommodityDataModel::ToJson() const {
    // Quantity() is written, not the public field: a grant made in code as (type, 5) has 0 in that
    // field and would otherwise be stored as 0.
    return Json{{"type", ToInt(type)}, {"quantity", Quantity()}};
}

void CreditCommodityDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "type", type);
    // Fills the public field only, so an object made in code with a non-zero amount goes on
    // reporting that amount from Quantity().
    JsonRead::Value(j, "quantity", quantity);
}

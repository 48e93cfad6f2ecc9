// A store item or an offer of the catalogue, its appearance rules, and the catalogue document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/store/PricePointDataModel.h"
#include "foundation/Enums.h"
#include "foundation/Json.h"
#include "profile/CommodityDataModel.h"

// When an offer may appear (read by the offer manager).
struct AppearConditionDataModel {
    AppearConditionType AppearType = AppearConditionType::NONE;
    std::int32_t AppearInterval = 0;
    std::int32_t LevelRequired = 0;
    OfferRepeatType RepeatType = OfferRepeatType::NO_REPEAT;
    std::int32_t RepeatInterval = 0;
    std::int32_t MaxPurchaseCount = 0;

    Json ToJson() const;
    void FromJson(const Json& j);
};

class StoreItemDataModel {
public:
    std::string id;
    std::string priceId;
    std::string originalPriceId;  // empty: not on sale
    IapPackageType packageType = IapPackageType::STORE;
    std::vector<CreditCommodityDataModel> creditCommodities;
    StoreItemUIType uiType = StoreItemUIType::BLUE;
    std::string saleText;  // localisation key of the sale badge; empty: no badge
    PurchaseLimitType limitType = PurchaseLimitType::UNLIMIT;
    std::optional<AppearConditionDataModel> appearConditionData;

    // Price text of the price point; empty when the price point is unknown.
    std::string GetLocalizedPrice() const;
    // Price text of the pre-sale price point; none when not on sale or the price point is unknown.
    std::optional<std::string> GetOriginalLocalizedPrice() const;
    bool IsOnSale() const { return !originalPriceId.empty(); }
    const CreditCommodityDataModel* GetCreditByCommodity(CommodityType type) const;
    // androidSKU and priceUSD of the price point; empty and 0 when it is unknown.
    std::string GetSKU() const;
    float GetUSDPrice() const;

    Json ToJson() const;
    void FromJson(const Json& j);

private:
    // Resolved through the store manager on first use and then reused; a miss is not remembered.
    const std::optional<PricePointDataModel>& PricePoint() const;
    const std::optional<PricePointDataModel>& OriginalPricePoint() const;

    mutable std::optional<PricePointDataModel> _pricePoint;
    mutable std::optional<PricePointDataModel> _originalPricePoint;
};

// The catalogue document: { "items": [ ... ] }. Ranges (logged and clamped when a document is read): at most
// MAX_ITEMS items, each granting at most MAX_CREDITS commodities of 0 .. MAX_QUANTITY units.
struct StoreItemCollectionDataModel {
    static constexpr std::size_t MAX_ITEMS = 500;
    static constexpr std::size_t MAX_CREDITS = 16;
    static constexpr std::int32_t MAX_QUANTITY = 1'000'000;

    std::vector<StoreItemDataModel> items;

    Json ToJson() const;
    // Strict: a member of the wrong type throws JsonTypeError.
    void FromJson(const Json& j);
};

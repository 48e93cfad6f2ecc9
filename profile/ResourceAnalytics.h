// Where the inventory reports every gain and spending; the analytics manager implements it.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Enums.h"
#include "platform/Required.h"

class IResourceAnalytics {
public:
    virtual ~IResourceAnalytics() = default;
    // A gain (amount > 0) or a spending (amount >= 0 spent), with the balance after the change.
    virtual void TrackResourceSource(CommodityType type, std::int32_t amount, std::int32_t balance,
                                     std::string_view context) = 0;
    virtual void TrackResourceSink(CommodityType type, std::int32_t amount, std::int32_t balance,
                                   std::string_view context) = 0;

    // The implementation in use, set by it while it lives; none in tests that do not need it.
    static IResourceAnalytics* Instance;
    static IResourceAnalytics& Get() { return RequireInstance(Instance, "IResourceAnalytics"); }
};

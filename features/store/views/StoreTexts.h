// The store's localised texts: a key's text, and the words for why a purchase failed.
#pragma once

#include <string>
#include <string_view>

#include "platform/IPurchaseService.h"

namespace StoreTexts {
// The localised text of `key`, or the key itself without a localisation table.
std::string Localized(std::string_view key);
// The localised words for a failure reason ("PurchaseFailure_<NAME>"), or its name when there are none.
std::string ReasonText(PurchaseFailureReason reason);
}  // namespace StoreTexts

// Store texts from the localisation table.
#include "features/store/views/StoreTexts.h"

#include "shell/LocalizationManager.h"

namespace StoreTexts {
// Nothing is cached here: each call asks the localisation manager again, so the result follows the
// table it holds at that moment.
std::string Localized(std::string_view key) {
    return LocalizationManager::Get().GetLocalizedValue(key);
}

std::string ReasonText(PurchaseFailureReason reason) {
    // Copied into a string because the name is joined to the key prefix below and may itself be
    // the result.
    const std::string name(EnumName(reason));
    const std::string text = Localized("PurchaseFailure_" + name);
    // A missing translation shows up in two ways, as the manager's missing-text marker or as the
    // key handed back, which the prefix gives away. Both fall back to the bare name, so a
    // translation must not itself begin with that prefix.
    return text == LocalizationManager::missingTextString || text.starts_with("PurchaseFailure_") ? name
                                                                                                  : text;
}
}  // namespace StoreTexts

// The store button of the top bar with its sale tag, shown while any store item is on sale.
#pragma once

#include "engine/Component.h"
#include "foundation/Event.h"

class TopBarButtonStoreViewModel final : public Component {
public:
    void UpdateSaleTag();
    bool IsSaleTagShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Node* saleTag = nullptr;  // non-owning: a child of this button
    Subscription _popupClosed;
    Subscription _purchased;
};

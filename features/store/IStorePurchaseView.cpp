// A purchase view leaves the store's purchase in progress when it is destroyed.
#include "features/store/IStorePurchaseView.h"

#include "features/store/StoreManager.h"

IStorePurchaseView::~IStorePurchaseView() {
    StoreManager::Get().ForgetView(*this);
}

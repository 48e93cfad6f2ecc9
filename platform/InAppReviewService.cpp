// The single instance of the in-app review service.
#include "platform/IInAppReviewService.h"

IInAppReviewService* IInAppReviewService::Instance = nullptr;

IInAppReviewService::IInAppReviewService() {
    Instance = this;
}

IInAppReviewService::~IInAppReviewService() {
    if (Instance == this)
        Instance = nullptr;
}

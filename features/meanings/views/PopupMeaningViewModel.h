// The meaning card: a word, its part of speech and one or two short senses, or that it has none.
#pragma once

#include <string>

#include "foundation/Enums.h"
#include "foundation/Event.h"
#include "shell/popups/BasePopupViewModel.h"

class PopupMeaningViewModel final : public BasePopupViewModel {
public:
    PopupType GetPopupType() const override { return PopupType::POPUP_MEANING; }
    // Data: the word (a std::string).
    void Init(const ViewData& data) override;
    bool CanUseBackButton() const override { return true; }

    void Awake() override;

private:
    SubscriptionBag _subs;
};

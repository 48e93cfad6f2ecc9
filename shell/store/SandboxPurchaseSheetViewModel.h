// The sandbox store's purchase sheet: the product, its price, Buy and Cancel, and a line that says how the
// payment went. It slides up from the bottom and back down.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class Button;
class Text;

class SandboxPurchaseSheetViewModel final : public Component {
public:
    static constexpr float SLIDE_SECONDS = 0.25f;

    Event<> OnBuy;
    Event<> OnCancel;

    void Show(const std::string& product, const std::string& price, const std::string& note);
    void SetStatus(const std::string& text, bool good);
    // Buttons do nothing while a payment runs.
    void SetBusy(bool busy);
    // Slides out and destroys the sheet; `done` runs when it has gone.
    void Hide(std::function<void()> done);

    // Reads "goodColor" and "badColor" of the status line.
    void Configure(const Json& data);
    void Awake() override;

private:
    Text* TextOf(const char* name) const;

    Node* _card = nullptr;  // non-owning: nodes of this prefab
    Button* _buy = nullptr;
    Button* _cancel = nullptr;
    Text* _status = nullptr;
    Color _goodColor = Color::Rgb255(24, 128, 56);
    Color _badColor = Color::Rgb255(197, 34, 31);
    SubscriptionBag _subs;
};

// The sandbox's full-screen sample advertisement: a countdown, a skip button while it runs (closing early
// earns nothing), and a close button once it ends, when a rewarded advertisement has paid.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "foundation/Event.h"

class Image;
class Node;
class Text;

class SandboxAdViewModel final : public Component {
public:
    static constexpr float FADE_SECONDS = 0.25f;

    // `onWatched` runs once when the countdown ends; `onClose` when the viewer closes, early or not.
    void Init(float seconds, bool rewarded, std::function<void()> onWatched, std::function<void()> onClose);
    bool Watched() const { return _watched; }
    float Remaining() const { return _remaining; }

    void Awake() override;
    void Update(float dt) override;

private:
    void Finish();
    void CloseNow();

    Text* countdownText = nullptr;  // non-owning: children of this view
    Text* statusText = nullptr;
    Image* progressBar = nullptr;
    Node* skipButton = nullptr;
    Node* closeButton = nullptr;
    std::function<void()> _onWatched;
    std::function<void()> _onClose;
    float _remaining = 0;
    float _length = 0;
    bool _rewarded = false;
    bool _running = false;
    bool _watched = false;
    bool _closed = false;
    SubscriptionBag _subs;
};

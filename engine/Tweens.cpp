// Property tweens built on the scheduler.
#include "engine/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace {
// A tween whose start value is read by `get` when it starts and which writes with `set`.
template <class T, class Get, class Set>
TweenHandle Make(Node& node, T to, float duration, Get get, Set set) {
    auto from = std::make_shared<T>();
    auto capture = [from, get]() { *from = get(); };
    auto apply = [from, to, set](float t) { set(*from + (to - *from) * t); };
    return Scheduler::Of(node).Add(std::make_unique<Tween>(node, duration, capture, apply));
}

float Punch(float t, int vibrato, float elasticity) {
    // A damped swing that is 0 at both ends.
    const float decay = std::pow(1 - t, 1 + elasticity);
    return std::sin(t * static_cast<float>(std::max(1, vibrato)) * 3.14159265f) * decay;
}
}  // namespace

namespace Tweens {

TweenHandle Fade(Node& node, float to, float duration) {
    if (auto* g = node.GetComponent<CanvasGroup>())
        return Make(
            node, to, duration, [g] { return g->alpha; }, [g](float v) { g->alpha = v; });
    if (auto* i = node.GetComponent<Image>())
        return Make(
            node, to, duration, [i] { return i->color.a; }, [i](float v) { i->color.a = v; });
    if (auto* x = node.GetComponent<Text>())
        return Make(
            node, to, duration, [x] { return x->color.a; }, [x](float v) { x->color.a = v; });
    return Delay(node, duration, nullptr);
}

TweenHandle ColorTo(Node& node, Color to, float duration) {
    Color* target = nullptr;
    if (auto* i = node.GetComponent<Image>())
        target = &i->color;
    else if (auto* x = node.GetComponent<Text>())
        target = &x->color;
    if (!target)
        return Delay(node, duration, nullptr);
    auto from = std::make_shared<Color>();
    auto capture = [from, target] { *from = *target; };
    auto apply = [from, to, target](float t) { *target = Color::Lerp(*from, to, t); };
    return Scheduler::Of(node).Add(std::make_unique<Tween>(node, duration, capture, apply));
}

TweenHandle Scale(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->rect.scale; }, [n](Vec2 v) { n->rect.scale = v; });
}
TweenHandle Scale(Node& node, float to, float duration) {
    return Scale(node, Vec2{to, to}, duration);
}

TweenHandle Move(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->rect.anchoredPosition; },
        [n](Vec2 v) { n->rect.anchoredPosition = v; });
}

TweenHandle MoveWorld(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->WorldPosition(); }, [n](Vec2 v) { n->SetWorldPosition(v); });
}

TweenHandle Size(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->rect.sizeDelta; }, [n](Vec2 v) { n->rect.sizeDelta = v; });
}

TweenHandle Fill(Node& node, float to, float duration) {
    auto* i = node.GetComponent<Image>();
    if (!i)
        return Delay(node, duration, nullptr);
    return Make(
        node, to, duration, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; });
}

TweenHandle Rotate(Node& node, float to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->rect.rotation; }, [n](float v) { n->rect.rotation = v; });
}

TweenHandle FontSize(Node& node, float to, float duration) {
    auto* x = node.GetComponent<Text>();
    if (!x)
        return Delay(node, duration, nullptr);
    return Make(
        node, to, duration, [x] { return x->fontSize; }, [x](float v) { x->fontSize = v; });
}

namespace {
// A punch on one field of the node: it swings around the value it had when the tween started.
template <class T, class Field>
TweenHandle PunchField(Node& node, T punch, float duration, int vibrato, float elasticity, Field field) {
    Node* n = &node;
    auto base = std::make_shared<T>();
    return Scheduler::Of(node).Add(std::make_unique<Tween>(
        node, duration, [n, base, field] { *base = field(*n); },
        [n, base, field, punch, vibrato, elasticity](float t) {
            field(*n) = *base + punch * Punch(t, vibrato, elasticity);
        }));
}
}  // namespace

TweenHandle PunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    return PunchField(node, punch, duration, vibrato, elasticity,
                      [](Node& n) -> Vec2& { return n.rect.scale; });
}

TweenHandle PunchPosition(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    return PunchField(node, punch, duration, vibrato, elasticity,
                      [](Node& n) -> Vec2& { return n.rect.anchoredPosition; });
}

TweenHandle PunchRotation(Node& node, float punch, float duration, int vibrato, float elasticity) {
    return PunchField(node, punch, duration, vibrato, elasticity,
                      [](Node& n) -> float& { return n.rect.rotation; });
}

TweenHandle Value(Node& owner, float from, float to, float duration, std::function<void(float)> apply) {
    return Scheduler::Of(owner).Add(std::make_unique<Tween>(
        owner, duration, nullptr,
        [from, to, apply = std::move(apply)](float t) { apply(from + (to - from) * t); }));
}

TweenHandle Delay(Node& owner, float seconds, std::function<void()> callback) {
    return Timers::After(owner, seconds, std::move(callback));
}

void Kill(Node& node, bool complete) {
    Scheduler::Of(node).KillTweens(node, complete);
}

}  // namespace Tweens

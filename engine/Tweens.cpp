// Property tweens built on the scheduler.
#include "engine/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace {
// Turns a change to a node's field into a Motion and hands it to the node's scheduler as a Tween.
// FieldMotion runs from the value read at the start to a target, PunchMotion swings around the
// start value, and ValueMotion passes numbers to a callback. In the first two, Start records the
// field's value and has to run before Apply, which writes an absolute value worked out from t, so
// errors do not build up over the steps. Reduced motion is looked up when a tween is created, not
// when it starts.
template <class T>
T Mix(const T& a, const T& b, float t) {
    // From 1 to 3, t 0.25 gives 1 + 2 * 0.25 = 1.5.
    return a + (b - a) * t;
}
// Lets ColorTo blend through Color::Lerp instead of the arithmetic above.
template <>
Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}

// From the value `get` reads when the tween starts to `to`, written with `set`.
template <class T, class Get, class Set>
class FieldMotion final : public Motion {
public:
    FieldMotion(T to, Get get, Set set, bool atOnce)
        : _to(to), _get(std::move(get)), _set(std::move(set)), _atOnce(atOnce) {}
    void Start() override { _from = _get(); }
    // With _atOnce, t is ignored and each step writes the target, while the tween keeps its full
    // duration.
    void Apply(float t) override { _set(_atOnce ? _to : Mix(_from, _to, t)); }

private:
    T _from{};
    T _to;
    Get _get;
    Set _set;
    bool _atOnce;  // reduced motion: the end value from the first step
};

// `moves`: the tween moves, turns or scales the node, which reduced motion does at once.
template <class T, class Get, class Set>
TweenHandle Make(Node& node, T to, float duration, Get get, Set set, bool moves = false) {
    Scheduler& scheduler = Scheduler::Of(node);
    return scheduler.Add(
        std::make_unique<Tween>(node, duration,
                                std::make_unique<FieldMotion<T, Get, Set>>(
                                    to, std::move(get), std::move(set), moves && scheduler.reducedMotion)));
}

// Offset factor of a punch for t from 0 to 1: `vibrato` half waves under a falling envelope. With
// vibrato 10 and elasticity 1, t 0.05 gives sin(0.5 pi) * 0.95^2, about 0.90, and t 0.15 gives
// about -0.72. A t above 1 would make the base of pow negative, which is NaN for a fractional
// exponent.
float Punch(float t, int vibrato, float elasticity) {
    // A damped swing that is 0 at both ends.
    const float decay = std::pow(1 - t, 1 + elasticity);
    // A vibrato of 0 would flatten the sine to nothing, so at least one swing is kept.
    return std::sin(t * static_cast<float>(std::max(1, vibrato)) * 3.14159265f) * decay;
}
}  // namespace

namespace Tweens {

TweenHandle Fade(Node& node, float to, float duration) {
    // The first component found wins and the others keep their alpha. The lambdas hold its raw
    // pointer, so it must stay on the node while the tween runs.
    if (auto* g = node.GetComponent<CanvasGroup>())
        return Make(
            node, to, duration, [g] { return g->alpha; }, [g](float v) { g->alpha = v; });
    if (auto* i = node.GetComponent<Image>())
        return Make(
            node, to, duration, [i] { return i->color.a; }, [i](float v) { i->color.a = v; });
    if (auto* x = node.GetComponent<Text>())
        return Make(
            node, to, duration, [x] { return x->color.a; }, [x](float v) { x->color.a = v; });
    // With nothing to fade, an empty wait of the same length still gives the caller a handle and
    // the same timing.
    return Delay(node, duration, nullptr);
}

// Writes the whole colour, alpha included, so a Fade running on the same image or text competes
// with it for the alpha.
TweenHandle ColorTo(Node& node, Color to, float duration) {
    Color* target = nullptr;
    if (auto* i = node.GetComponent<Image>())
        target = &i->color;
    else if (auto* x = node.GetComponent<Text>())
        target = &x->color;
    if (!target)
        return Delay(node, duration, nullptr);
    return Make(
        node, to, duration, [target] { return *target; }, [target](Color c) { *target = c; });
}

// The final `true` marks a movement, which reduced motion applies at once. Fade, ColorTo, Size,
// Fill and FontSize leave it out and still run gradually.
TweenHandle Scale(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->rect.scale; }, [n](Vec2 v) { n->rect.scale = v; }, true);
}
TweenHandle Scale(Node& node, float to, float duration) {
    return Scale(node, Vec2{to, to}, duration);
}

TweenHandle Move(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->rect.anchoredPosition; },
        [n](Vec2 v) { n->rect.anchoredPosition = v; }, true);
}

// Both ends are world positions, so the node keeps its path in the world even if its parent moves
// meanwhile.
TweenHandle MoveWorld(Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->WorldPosition(); }, [n](Vec2 v) { n->SetWorldPosition(v); },
        true);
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

// Blends the plain number and does not look for the shorter way round: from 350 to 10 it turns
// back through 180.
TweenHandle Rotate(Node& node, float to, float duration) {
    Node* n = &node;
    return Make(
        node, to, duration, [n] { return n->rect.rotation; }, [n](float v) { n->rect.rotation = v; }, true);
}

TweenHandle FontSize(Node& node, float to, float duration) {
    auto* x = node.GetComponent<Text>();
    if (!x)
        return Delay(node, duration, nullptr);
    // The text's layout is keyed on the font size, so each step that changes it has the text
    // measured again.
    return Make(
        node, to, duration, [x] { return x->fontSize; }, [x](float v) { x->fontSize = v; });
}

namespace {
// A punch on one field of the node: it swings around the value it had when the tween started.
template <class T, class Field>
class PunchMotion final : public Motion {
public:
    PunchMotion(Node& node, T punch, int vibrato, float elasticity, Field field, bool still)
        : _node(node),
          _punch(punch),
          _vibrato(vibrato),
          _elasticity(elasticity),
          _field(field),
          _still(still) {}
    // A punch started in mid-swing would take the displaced value as its base and settle there, so
    // let an earlier one on the same field end first.
    void Start() override { _base = _field(_node); }
    void Apply(float t) override {
        if (!_still)
            _field(_node) = _base + _punch * Punch(t, _vibrato, _elasticity);
    }

private:
    Node& _node;  // the tween's owner: the tween dies with it
    T _base{};
    T _punch;
    int _vibrato;
    float _elasticity;
    // Returns a reference to the field, because the same call reads the base and writes each step.
    Field _field;
    bool _still;  // reduced motion: no shake
};

template <class T, class Field>
TweenHandle PunchField(Node& node, T punch, float duration, int vibrato, float elasticity, Field field) {
    Scheduler& scheduler = Scheduler::Of(node);
    return scheduler.Add(
        std::make_unique<Tween>(node, duration,
                                std::make_unique<PunchMotion<T, Field>>(node, punch, vibrato, elasticity,
                                                                        field, scheduler.reducedMotion)));
}

// A value from `from` to `to` handed to a callback; nothing is read at the start.
class ValueMotion final : public Motion {
public:
    // Both ends are fixed here, so no Start is needed.
    ValueMotion(float from, float to, std::function<void(float)> apply)
        : _from(from), _to(to), _apply(std::move(apply)) {}
    void Apply(float t) override {
        // Calling an empty std::function would throw, so a missing callback is skipped.
        if (_apply)
            _apply(_from + (_to - _from) * t);
    }

private:
    float _from, _to;
    std::function<void(float)> _apply;
};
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

// Whatever `apply` captures must outlive the tween, which belongs to `owner`. From 10 to 20, t
// 0.25 hands it 12.5.
TweenHandle Value(Node& owner, float from, float to, float duration, std::function<void(float)> apply) {
    return Scheduler::Of(owner).Add(
        std::make_unique<Tween>(owner, duration, std::make_unique<ValueMotion>(from, to, std::move(apply))));
}

TweenHandle Delay(Node& owner, float seconds, std::function<void()> callback) {
    return Timers::After(owner, seconds, std::move(callback));
}

void Kill(Node& node, bool complete) {
    Scheduler::Of(node).KillTweens(node, complete);
}

}  // namespace Tweens

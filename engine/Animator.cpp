// Animation clips as tween tracks.
#include "engine/Animator.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Tweens.h"
#include "platform/Log.h"

namespace {
// Turns a named trigger into tweens that run side by side and raises one completion event when the
// last of them ends. Awake adds the built-in clips to the prefab's own, and ParseClip turns JSON
// tracks into the same form. SetTrigger looks the name up, stops the previous tweens and starts
// one for each track it can play. A generation number ties a tween's callback to the trigger that
// started it, and a count of pending tracks tells when the clip is over.
Animator::Track T(std::string property, Vec2 from, Vec2 to, float duration, Ease ease, bool hasFrom = true,
                  float delay = 0, std::string target = {}) {
    Animator::Track t;
    t.property = std::move(property);
    t.from = from;
    t.to = to;
    t.hasFrom = hasFrom;
    t.duration = duration;
    t.ease = ease;
    t.delay = delay;
    t.target = std::move(target);
    return t;
}
}  // namespace

// Built on the first call and shared by reference afterwards. A clip lasts as long as its longest
// track: in "Open" the fade ends at 0.2 s, but completion waits for the scale at 0.3 s. The switch
// clips have no start value, so the handle slides from wherever it is.
const std::map<std::string, Animator::Clip>& Animator::BuiltInClips() {
    static const std::map<std::string, Clip> clips{
        {"Open",
         {T("scale", {0.8f, 0.8f}, {1, 1}, 0.3f, Ease::OUT_BACK),
          T("alpha", {0, 0}, {1, 1}, 0.2f, Ease::OUT_QUAD)}},
        {"Close",
         {T("scale", {1, 1}, {0.85f, 0.85f}, 0.2f, Ease::IN_BACK),
          T("alpha", {1, 1}, {0, 0}, 0.2f, Ease::IN_QUAD)}},
        {"In",
         {T("position", {0, -220}, {0, 0}, 0.35f, Ease::OUT_BACK),
          T("alpha", {0, 0}, {1, 1}, 0.2f, Ease::OUT_QUAD)}},
        {"Out",
         {T("position", {0, 0}, {0, -220}, 0.3f, Ease::IN_BACK),
          T("alpha", {1, 1}, {0, 0}, 0.3f, Ease::IN_QUAD)}},
        {"Switch On", {T("position", {0, 0}, {40, 0}, 0.2f, Ease::OUT_QUAD, false, 0, "Handle")}},
        {"Switch Off", {T("position", {0, 0}, {-40, 0}, 0.2f, Ease::OUT_QUAD, false, 0, "Handle")}},
        {"Scale", {T("punchScale", {}, {0.3f, 0.3f}, 0.35f, Ease::LINEAR)}},
        {"Rotate", {T("punchRotation", {}, {15, 0}, 0.45f, Ease::LINEAR)}},
        {"ShakeHorizontal", {T("punchPosition", {}, {24, 0}, 0.4f, Ease::LINEAR)}},
        {"ShakeVertical", {T("punchPosition", {}, {0, 24}, 0.4f, Ease::LINEAR)}},
    };
    return clips;
}

Animator::Clip Animator::ParseClip(const Json& tracks) {
    Clip clip;
    if (!tracks.is_array())
        return clip;
    for (const auto& j : tracks) {
        Track t;
        t.property = PrefabRead::String(j, "property");
        t.target = PrefabRead::String(j, "target");
        // Without "from" the track starts at the node's current value. A bare number fills x and
        // leaves y at 0, so 0.5 becomes {0.5, 0}; alpha and rotation read x alone.
        if (j.contains("from")) {
            t.hasFrom = true;
            t.from =
                j["from"].is_number() ? Vec2{j["from"].get<float>(), 0} : PrefabRead::ReadVec2(j["from"], {});
        }
        if (j.contains("to"))
            t.to = j["to"].is_number() ? Vec2{j["to"].get<float>(), 0} : PrefabRead::ReadVec2(j["to"], {});
        t.duration = PrefabRead::Float(j, "duration", t.duration);
        t.delay = PrefabRead::Float(j, "delay", 0);
        // An ease name that does not parse leaves the track's default, OUT_QUAD.
        if (auto e = ParseEase(PrefabRead::String(j, "ease", "OUT_QUAD")))
            t.ease = *e;
        clip.push_back(std::move(t));
    }
    return clip;
}

void Animator::Awake() {
    // try_emplace keeps a clip the prefab already defines under a built-in name.
    for (const auto& [name, clip] : BuiltInClips())
        clips.try_emplace(name, clip);
}

bool Animator::IsPlaying() const {
    for (const auto& h : _running)
        if (h.IsActive())
            return true;
    return false;
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = clips.find(trigger);
    if (it == clips.end()) {
        Log::Warningf("Animator on {}: no state for trigger {}", GetNode().Name(), trigger);
        return;
    }
    for (auto& h : _running)
        h.Kill(false);
    _running.clear();
    _state = trigger;
    // Callbacks of an interrupted clip carry an older number and are ignored, so that clip never
    // reports completion.
    const std::uint64_t generation = ++_generation;
    _pending = 0;

    auto finishOne = [this, generation, trigger] {
        if (generation != _generation)
            return;
        if (--_pending == 0)
            OnClipComplete.Invoke(trigger);
    };
    for (const Track& t : it->second) {
        Node* target = t.target.empty() ? &GetNode() : GetNode().Find(t.target);
        if (!target)
            continue;
        // Taken before any start value is written and kept from then on. With a rest of {0, 100},
        // "In" starts at {0, -120} and ends at {0, 100}, even if it interrupts "Out" halfway.
        auto rest = _rest.try_emplace(t.target, Rest{target->rect.anchoredPosition}).first->second;
        TweenHandle h;
        if (t.property == "scale") {
            if (t.hasFrom)
                target->rect.scale = t.from;
            h = Tweens::Scale(*target, t.to, t.duration);
        } else if (t.property == "alpha") {
            auto* g = target->GetComponent<CanvasGroup>();
            if (!g)
                g = &target->AddComponent<CanvasGroup>();
            if (t.hasFrom)
                g->alpha = t.from.x;
            h = Tweens::Fade(*target, t.to.x, t.duration);
        } else if (t.property == "position") {
            if (t.hasFrom)
                target->rect.anchoredPosition = rest.position + t.from;
            h = Tweens::Move(*target, rest.position + t.to, t.duration);
        } else if (t.property == "rotation") {
            if (t.hasFrom)
                target->rect.rotation = t.from.x;
            h = Tweens::Rotate(*target, t.to.x, t.duration);
        } else if (t.property == "punchScale") {
            h = Tweens::PunchScale(*target, t.to, t.duration);
        } else if (t.property == "punchPosition") {
            h = Tweens::PunchPosition(*target, t.to, t.duration);
        } else if (t.property == "punchRotation") {
            h = Tweens::PunchRotation(*target, t.to.x, t.duration);
        } else {
            Log::Warningf("Animator on {}: unknown property {}", GetNode().Name(), t.property);
            continue;
        }
        // Start values were written above, so a delayed track already shows its first pose while
        // it waits.
        h.SetEase(t.ease).SetDelay(t.delay).OnComplete(finishOne);
        ++_pending;
        _running.push_back(h);
    }
    // With no playable track (an empty clip, missing targets, unknown properties) no callback will
    // come, so completion is raised here, before SetTrigger returns.
    if (_pending == 0)
        OnClipComplete.Invoke(trigger);
}

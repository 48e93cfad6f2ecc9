// Animation-state player: named triggers play clips of tween tracks ("Open", "Close", "In", "Out",
// "Switch On", "Switch Off", "Scale", "Rotate", "ShakeHorizontal", "ShakeVertical" are built in; a prefab
// may define its own).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "foundation/Event.h"
#include "foundation/Json.h"

class Animator final : public Component {
public:
    struct Track {
        std::string property;  // scale, alpha, position, rotation, punchScale, punchPosition, punchRotation
        std::string target;    // child path, empty for the node itself
        bool hasFrom = false;
        Vec2 from, to;  // x only for alpha and rotation; positions are offsets from the rest position
        float duration = 0.25f;
        float delay = 0;
        Ease ease = Ease::OUT_QUAD;
    };
    using Clip = std::vector<Track>;

    static const std::map<std::string, Clip>& BuiltInClips();
    static Clip ParseClip(const Json& tracks);

    std::map<std::string, Clip> clips;  // the prefab's own; built-ins fill the rest

    // Plays the clip of the trigger; the previous clip stops where it is. Unknown triggers are logged.
    void SetTrigger(const std::string& trigger);
    const std::string& CurrentState() const { return _state; }
    bool IsPlaying() const;
    // Raised with the trigger name when its clip has finished.
    Event<const std::string&> OnClipComplete;

    void Awake() override;

private:
    struct Rest {
        Vec2 position;
    };
    std::string _state;
    std::vector<TweenHandle> _running;
    std::map<std::string, Rest> _rest;  // rest positions by target path, taken when a clip first moves it
    int _pending = 0;
    std::uint64_t _generation = 0;
};

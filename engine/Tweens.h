// Tweens of node properties: fade, colour, scale, move, size, fill, rotation, font size, punches and plain
// values. Each belongs to the node it animates and reads its start value when it starts (after its delay).
#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/Scheduler.h"

class Node;

namespace Tweens {
// Alpha of the node's canvas group, else of its image, else of its text.
TweenHandle Fade(Node& node, float to, float duration);
// Colour of the node's image, else of its text.
TweenHandle ColorTo(Node& node, Color to, float duration);
TweenHandle Scale(Node& node, Vec2 to, float duration);
TweenHandle Scale(Node& node, float to, float duration);
// Anchored position, respectively world position of the pivot.
TweenHandle Move(Node& node, Vec2 to, float duration);
TweenHandle MoveWorld(Node& node, Vec2 to, float duration);
TweenHandle Size(Node& node, Vec2 to, float duration);
TweenHandle Fill(Node& node, float to, float duration);
TweenHandle Rotate(Node& node, float toDegrees, float duration);
TweenHandle FontSize(Node& node, float to, float duration);
// Shakes around the start value and comes back to it: `vibrato` swings, damped by `elasticity` (0 to 1).
TweenHandle PunchScale(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchPosition(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchRotation(Node& node, float punch, float duration, int vibrato = 10, float elasticity = 1);
// Any float from `from` to `to`, handed to `apply`.
TweenHandle Value(Node& owner, float from, float to, float duration, std::function<void(float)> apply);
// Waits on the node, then calls back (a tween with nothing to animate).
TweenHandle Delay(Node& owner, float seconds, std::function<void()> callback);
// Ends every tween of the node; with `complete` each jumps to its end and calls back.
void Kill(Node& node, bool complete = false);
}  // namespace Tweens

// The layout check: shown text outside its box, content outside the safe area, tappable nodes overlapping.
#pragma once

#include <string>
#include <vector>

class Node;
class Scene;

struct LayoutProblem {
    enum class Kind { TEXT_OUTSIDE_BOX, OUTSIDE_SAFE_AREA, TAPPABLE_OVERLAP, COVERS_KEPT_CLEAR };
    Kind kind;
    std::string node;   // path of names from the scene root
    std::string other;  // the second node of an overlap, or what covers a node kept clear
    std::string detail;

    // One line naming the problem, for the log.
    std::string Describe() const;
    // Same problem, same nodes: what a run counts once.
    std::string Key() const;
};

namespace LayoutCheck {
// Every problem of what the scene shows now. Nodes wholly off the canvas (parked panels) are not shown;
// pictures that span the whole canvas in one direction (backgrounds, dim layers, bands) may bleed into the
// insets, and a tappable layer over the whole screen (a dim that takes a tap anywhere) is no target beside
// others; a button covered by something above it (a popup's dim) is not tappable at the moment. A node
// marked `KeepClear` may share its box only with its own parts and the nodes it lies in.
std::vector<LayoutProblem> Run(Scene& scene);
// The names from the root down to the node, joined with '/'.
std::string PathOf(const Node& node);
}  // namespace LayoutCheck

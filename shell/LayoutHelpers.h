// Small interface helpers: the localised text component, the image fitted to its text, the narrow-screen
// shrink, and the element cloning and activation helpers.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "foundation/Event.h"

class Node;
class Text;

// Sets its node's text to the localised text of `key` when it starts (it does not follow later loads).
class LocalizedTextMesh final : public Component {
public:
    std::string key;
    void Start() override;
};

// Sizes its node to the preferred size of a text plus padding, and again whenever that text changes.
class ImageFitText final : public Component {
public:
    Text* targetText = nullptr;  // non-owning; usually a child's text
    Vec2 padding{0, 0};
    bool fitWidth = true;
    bool fitHeight = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fit();

private:
    Subscription _textChanged;
    bool _started = false;
};

// On screens narrower than 9:16 the element shrinks to the screen-fit scale.
class ResizeTransformBaseOnScreen final : public Component {
public:
    void Start() override;
};

namespace TransformExtension {
// A copy of `element` under `parent` (at the root when parent is null, with an error logged), at local
// position (0, 0), scale 1, active. Nothing for a missing element.
Node* InstantiateElement(Node* parent, const Node* element);
// Activates the node and every inactive ancestor.
void ActivateHierarchy(Node* node);
}  // namespace TransformExtension

// Registers the shell's component types with the prefab registry.
void RegisterShellComponents();

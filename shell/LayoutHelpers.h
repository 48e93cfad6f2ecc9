// Small interface helpers: the localised text component, the image fitted to its text, the narrow-screen
// shrink, and the element cloning and activation helpers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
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

// On screens narrower than 9:16 the element shrinks to the screen-fit scale, and follows a resize.
class ResizeTransformBaseOnScreen final : public Component {
public:
    void Start() override;
    void Update(float dt) override;

private:
    void Fit();
    std::uint64_t _layoutVersion = ~0ull;
};

// Lays its node out as if its parent (the canvas, or a node spanning it) were the screen's safe area, and
// follows resizes and new insets. With a design size it also shrinks, never grows, until that size fits the
// safe area; a stretched node then grows in its own units by as much, so a layout made for the design size
// keeps its room on every shape.
//
// With a banner space (design units), that much of the bottom of the safe area is kept free while the banner
// is on screen: the banner's height less what the layout already leaves free at its bottom. With
// `bannerScales` the layout shrinks to fit above it (screens made for the whole height), otherwise the node
// only ends above it at the same scale (a layer whose popups lay themselves out).
class FitSafeArea final : public Component {
public:
    Vec2 designSize{0, 0};  // zero: no shrinking
    float bannerSpace = 0;
    bool bannerScales = false;

    // Fitted as soon as it wakes, so the views of its prefab start from the fitted layout.
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void Fit();
    std::unique_ptr<Component> CloneFor(Node&) const override;

private:
    void FitIfChanged();
    RectTransform _prefab;
    bool _awake = false;
    std::uint64_t _layoutVersion = ~0ull;
    Vec2 _fittedDesign{-1, -1};
    bool _fittedBanner = false;
};

// Covers the whole screen, the insets too, whatever its parent's layout (a dim inside a screen that keeps to
// the safe area); follows resizes and new insets.
class FillScreen final : public Component {
public:
    void Start() override { Fit(); }
    void Update(float) override;
    void Fit();
    std::unique_ptr<Component> CloneFor(Node&) const override { return std::make_unique<FillScreen>(); }

private:
    std::uint64_t _layoutVersion = ~0ull;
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

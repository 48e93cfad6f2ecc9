// Localised text, image fitted to text, narrow-screen shrink, element cloning and activation.
#include "shell/LayoutHelpers.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "platform/Log.h"
#include "shell/LocalizationManager.h"
#include "shell/ads/MyAdsManager.h"

// Fills, sizes and places interface nodes for the current text and screen, and copies or activates
// nodes on request. The screen-dependent components remember the scene's layout version at each
// fit and compare it on every update, so they write their node's rect again only after a change.
// The safe-area fit also watches its design size and the banner, and starts each time from the
// rect it saved on waking. The image fit is driven by its text's change event instead. The
// registration at the end builds these components from prefab JSON, and must run before a prefab
// that names them is read.
void LocalizedTextMesh::Start() {
    if (auto* text = GetNode().GetComponent<Text>())
        text->SetText(LocalizationManager::Get().GetLocalizedValue(key));
}

void ImageFitText::Start() {
    _started = true;
    OnEnable();
    Fit();
}

// Does nothing before Start, which sets the flag and then calls this itself. The check for an
// active subscription keeps a second call from replacing one that already works.
void ImageFitText::OnEnable() {
    if (!_started || _textChanged.Active() || !targetText)
        return;
    _textChanged = targetText->OnTextChanged.Subscribe([this](const Text&) { Fit(); });
}

void ImageFitText::OnDisable() {
    _textChanged.Reset();
}

// An axis whose flag is off keeps its size. A text 120 wide with a horizontal padding of 20 gives
// a size delta of 140, which is the node's width only when its anchors coincide on that axis.
void ImageFitText::Fit() {
    if (!targetText)
        return;
    const Vec2 preferred = targetText->GetPreferredSize();
    Vec2& size = GetNode().rect.sizeDelta;
    if (fitWidth)
        size.x = preferred.x + padding.x;
    if (fitHeight)
        size.y = preferred.y + padding.y;
}

void ResizeTransformBaseOnScreen::Start() {
    Fit();
}

void ResizeTransformBaseOnScreen::Update(float) {
    if (_layoutVersion != Scene::Get().LayoutVersion())
        Fit();
}

void ResizeTransformBaseOnScreen::Fit() {
    const Scene& scene = Scene::Get();
    _layoutVersion = scene.LayoutVersion();
    const auto s = WordSearch::Utils::GetScaleBaseScreenHeight(scene.ScreenWidth(), scene.ScreenHeight());
    GetNode().rect.scale = {s.x, s.y};
}

namespace {
// Whether a layer that keeps a banner's strip free has one on screen now.
bool BannerOnScreen(float bannerSpace) {
    // Optional: the gallery, the tools and the engine's tests run without the ad manager.
    return bannerSpace > 0 && MyAdsManager::Instance && MyAdsManager::Instance->IsBannerOnScreen();
}
}  // namespace

// The authored rect has to be saved before the first fit, because fitting overwrites it.
void FitSafeArea::Awake() {
    _prefab = GetNode().rect;
    _awake = true;
    Fit();
}

void FitSafeArea::Start() {
    FitIfChanged();
}

void FitSafeArea::Update(float) {
    FitIfChanged();
}

void FitSafeArea::FitIfChanged() {
    // Only a new shape, new insets or a new design size lay it out again: an animation of its position in
    // between stays.
    if (_layoutVersion != Scene::Get().LayoutVersion() || !(designSize == _fittedDesign) ||
        BannerOnScreen(bannerSpace) != _fittedBanner)
        Fit();
}

// Only the settings are copied. The saved rect and the awake flag start afresh, so a fit on the
// copy does nothing until its own Awake has run.
std::unique_ptr<Component> FitSafeArea::CloneFor(Node&) const {
    auto copy = std::make_unique<FitSafeArea>();
    copy->designSize = designSize;
    copy->bannerSpace = bannerSpace;
    copy->bannerScales = bannerScales;
    return copy;
}

void FitSafeArea::Fit() {
    if (!_awake)
        return;
    Scene& scene = Scene::Get();
    _layoutVersion = scene.LayoutVersion();
    _fittedDesign = designSize;
    _fittedBanner = BannerOnScreen(bannerSpace);
    const Vec2 canvas = scene.CanvasSize();
    // Without reported insets the whole canvas counts as the safe area.
    Rect safe = scene.GetInput().safeArea.value_or(Rect{0, 0, canvas.x, canvas.y});
    RectTransform& r = GetNode().rect;
    // Starting from the authored rect keeps repeated fits from adding their shifts and scales on
    // top of each other.
    r = _prefab;
    auto fitScale = [this](const Rect& area) {
        // The tighter axis decides, capped at 1. A design of 1000 x 2000 in an area of 1000 x 1800
        // gives ratios of 1 and 0.9, so 0.9.
        return designSize.x > 0 && designSize.y > 0
                   ? std::min({1.f, area.w / designSize.x, area.h / designSize.y})
                   : 1.f;
    };
    // In that example a banner space of 100 takes 100 * 0.9 = 90 off the height, leaving 1710.
    // With bannerScales on, the scale then drops to 1710 / 2000 = 0.855; with it off, it stays
    // 0.9.
    float s = fitScale(safe);
    if (_fittedBanner) {
        // The banner is laid out at the scale of the whole safe area, at its bottom.
        safe.h = std::max(0.f, safe.h - bannerSpace * s);
        if (bannerScales)
            s = fitScale(safe);
    }
    r.scale = {_prefab.scale.x * s, _prefab.scale.y * s};
    // Per axis: the anchors move from the canvas into the safe area; a stretched node grows by 1/s in its
    // own units so that, scaled, it spans what it would span unscaled.
    auto axis = [s](float aMin, float aMax, float pivot, float canvasSize, float safeStart, float safeSize,
                    float& position, float& size) {
        // An anchor at fraction a moves from a * canvasSize to safeStart + a * safeSize; dMin and
        // dMax are those shifts for the two anchors.
        const float dMin = safeStart + aMin * (safeSize - canvasSize);
        const float dMax = safeStart + aMax * (safeSize - canvasSize);
        // The pivot weighs the two shifts, so the position follows the point of the node that the
        // pivot marks.
        position += dMin * (1 - pivot) + dMax * pivot;
        size += dMax - dMin;
        // Take anchors 0 and 1, size 0, canvas 2000, safe area 100 to 1900 and s = 0.9. The shifts
        // are 100 and -100, so size becomes -200 and the span 1800. Adding 1800 * (1 / 0.9 - 1) =
        // 200 brings size back to 0: 2000 units, drawn as 1800. Coinciding anchors have equal
        // shifts, so such a node keeps its size and is only scaled.
        if (aMax > aMin) {
            const float span = (aMax - aMin) * canvasSize + size;  // the node's length in the safe area
            size += span * (1 / s - 1);
        }
    };
    axis(r.anchorMin.x, r.anchorMax.x, r.pivot.x, canvas.x, safe.x, safe.w, r.anchoredPosition.x,
         r.sizeDelta.x);
    axis(r.anchorMin.y, r.anchorMax.y, r.pivot.y, canvas.y, safe.y, safe.h, r.anchoredPosition.y,
         r.sizeDelta.y);
}

void FillScreen::Update(float) {
    if (_layoutVersion != Scene::Get().LayoutVersion())
        Fit();
}

void FillScreen::Fit() {
    Scene& scene = Scene::Get();
    // Stored before the parent check, so a node without a parent waits for the next layout change
    // instead of trying again on every update.
    _layoutVersion = scene.LayoutVersion();
    const Node* parent = GetNode().Parent();
    if (!parent)
        return;
    // The canvas's corners in the parent's own units (the parent is scaled and moved, not rotated).
    const Affine toParent = parent->WorldMatrix().Inverse();
    const Rect p = parent->LocalRect();
    const Vec2 canvas = scene.CanvasSize();
    const Vec2 a = toParent.Apply({0, 0}), b = toParent.Apply(canvas);
    RectTransform& r = GetNode().rect;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // With the anchors on the parent's edges, the offsets say how far the canvas reaches past each
    // edge. For a parent from 0 to 900 and a canvas from -50 to 1000 they are -50 and 100, so the
    // size delta is 150 and the width 900 + 150 = 1050.
    const Vec2 offsetMin{a.x - p.x, a.y - p.y};
    const Vec2 offsetMax{b.x - (p.x + p.w), b.y - (p.y + p.h)};
    r.sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    r.anchoredPosition = {offsetMin.x * (1 - r.pivot.x) + offsetMax.x * r.pivot.x,
                          offsetMin.y * (1 - r.pivot.y) + offsetMax.y * r.pivot.y};
}

namespace TransformExtension {
// The parent owns the copy; the returned pointer is only a way to reach it. Position and scale are
// reset, while the anchors and size delta are left as cloned.
Node* InstantiateElement(Node* parent, const Node* element) {
    if (!element)
        return nullptr;
    if (!parent) {
        Log::Error(
            "Error: Trying to instantiate an element with a null parent. It will instantiate at the root of "
            "hierarchy");
        parent = &Scene::Get().Root();
    }
    auto copy = element->Clone();
    copy->rect.anchoredPosition = {0, 0};
    copy->rect.scale = {1, 1};
    Node& placed = parent->AddChild(std::move(copy));
    placed.SetActive(true);
    return &placed;
}

// Climbs until it meets a node that is already active in the hierarchy, so ancestors above that
// point are not touched.
void ActivateHierarchy(Node* node) {
    while (node && !node->ActiveInHierarchy()) {
        node->SetActive(true);
        node = node->Parent();
    }
}
}  // namespace TransformExtension

void RegisterShellComponents() {
    using namespace PrefabRead;
    ComponentRegistry::Register("LocalizedTextMesh", [](const Json& j, Node&) {
        auto c = std::make_unique<LocalizedTextMesh>();
        c->key = String(j, "key");
        return c;
    });
    ComponentRegistry::Register("ImageFitText", [](const Json& j, Node& node) {
        auto c = std::make_unique<ImageFitText>();
        c->padding = ReadVec2(j.value("padding", Json()), {0, 0});
        c->fitWidth = Bool(j, "fitWidth", true);
        c->fitHeight = Bool(j, "fitHeight", true);
        const std::string target = String(j, "targetText");
        // An empty target means the text on the component's own node. A target without a text
        // fails the prefab read here, so a registered component starts with a text to follow.
        Node* t = target.empty() ? &node : node.Find(target);
        c->targetText = t ? t->GetComponent<Text>() : nullptr;
        if (!c->targetText)
            throw PrefabError("no text " + target + " to fit");
        return c;
    });
    ComponentRegistry::Register("FitSafeArea", [](const Json& j, Node&) {
        auto c = std::make_unique<FitSafeArea>();
        c->designSize = ReadVec2(j.value("designSize", Json()), {0, 0});
        // A negative space becomes 0, which turns the banner handling off.
        c->bannerSpace = std::max(0.f, Float(j, "bannerSpace", 0));
        c->bannerScales = Bool(j, "bannerScales", false);
        return c;
    });
    ComponentRegistry::Register("FillScreen",
                                [](const Json&, Node&) { return std::make_unique<FillScreen>(); });
    ComponentRegistry::Register("ResizeTransformBaseOnScreen", [](const Json&, Node&) {
        return std::make_unique<ResizeTransformBaseOnScreen>();
    });
}

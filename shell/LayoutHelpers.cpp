// Localised text, image fitted to text, narrow-screen shrink, element cloning and activation.
#include "shell/LayoutHelpers.h"

#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "platform/Log.h"
#include "shell/LocalizationManager.h"

void LocalizedTextMesh::Start() {
    if (auto* text = GetNode().GetComponent<Text>())
        text->SetText(LocalizationManager::Get().GetLocalizedValue(key));
}

void ImageFitText::Start() {
    _started = true;
    OnEnable();
    Fit();
}

void ImageFitText::OnEnable() {
    if (!_started || _textChanged.Active() || !targetText)
        return;
    _textChanged = targetText->OnTextChanged.Subscribe([this](const Text&) { Fit(); });
}

void ImageFitText::OnDisable() {
    _textChanged.Reset();
}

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
    const auto s =
        WordSearch::Utils::GetScaleBaseScreenHeight(Scene::Get().ScreenWidth(), Scene::Get().ScreenHeight());
    GetNode().rect.scale = {s.x, s.y};
}

namespace TransformExtension {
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
        Node* t = target.empty() ? &node : node.Find(target);
        c->targetText = t ? t->GetComponent<Text>() : nullptr;
        if (!c->targetText)
            throw PrefabError("no text " + target + " to fit");
        return c;
    });
    ComponentRegistry::Register("ResizeTransformBaseOnScreen", [](const Json&, Node&) {
        return std::make_unique<ResizeTransformBaseOnScreen>();
    });
}

// Prefab loading and the component registry.
#include "engine/Prefab.h"

#include "engine/RectMask.h"
#include "engine/SafeArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/Log.h"

// ---------------------------------------------------------------- readers

namespace PrefabRead {
// Takes [x, y] or one number for both axes, so 2 gives (2, 2). Anything else, including the null
// that stands for an absent key, gives the fallback.
Vec2 ReadVec2(const Json& j, Vec2 fallback) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_number())
        return {j.get<float>(), j.get<float>()};
    return fallback;
}

// A string holds two hex digits per component, with or without the #; without a fourth pair alpha
// is 1. "#FF000080" gives red 1 and alpha 128 / 255, about 0.5.
Color ReadColor(const Json& j, Color fallback) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#')
            s = s.substr(1);
        if (s.size() != 6 && s.size() != 8)
            return fallback;
        auto byte = [&](std::size_t i) {
            return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.f;
        };
        return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f};
    }
    if (j.is_array() && j.size() >= 3) {
        // Red, green and blue run from 0 to 255 here but alpha from 0 to 1, as in [255, 0, 0,
        // 0.5]. A string among them makes get throw, which costs the component being built.
        Color c{j[0].get<float>() / 255.f, j[1].get<float>() / 255.f, j[2].get<float>() / 255.f, 1};
        if (j.size() >= 4)
            c.a = j[3].get<float>();
        return c;
    }
    return fallback;
}

float Float(const Json& j, const char* name, float fallback) {
    auto it = j.find(name);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
int Int(const Json& j, const char* name, int fallback, int low, int high) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number())
        return fallback;
    // Read as a double and clamped before the cast, because casting a double outside the range of
    // int is undefined. With limits 0 and 3, 1e12 gives 3 and 2.7 gives 2.
    const double value = it->get<double>();
    if (!std::isfinite(value))
        return fallback;
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}
std::string String(const Json& j, const char* name, const std::string& fallback) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
bool Bool(const Json& j, const char* name, bool fallback) {
    auto it = j.find(name);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
}  // namespace PrefabRead

using namespace PrefabRead;

// ---------------------------------------------------------------- registry

ComponentRegistry* ComponentRegistry::Instance = nullptr;

ComponentRegistry::ComponentRegistry() {
    // The registry constructed last is the one the static functions use.
    Instance = this;
}

ComponentRegistry::~ComponentRegistry() {
    // An older registry that dies after a newer one was made must not unset the newer one.
    if (Instance == this)
        Instance = nullptr;
}

std::map<std::string, ComponentRegistry::Factory, std::less<>>& ComponentRegistry::Table() {
    // Register, Has and Create go through here, so they throw too when no registry lives.
    if (!Instance)
        throw std::logic_error("no component registry: construct the Engine first");
    return Instance->_table;
}

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // A name registered twice keeps the later factory, so a game can replace an engine type.
    Table()[typeName] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Table().contains(typeName);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName, const Json& data,
                                                     Node& node) {
    auto it = Table().find(typeName);
    if (it == Table().end())
        return nullptr;
    // The factory may throw or return null; BuildInto copes with both.
    return it->second(data, node);
}

namespace {
TextAlign ParseAlign(const std::string& s) {
    static const std::map<std::string, TextAlign> names{
        {"TopLeft", TextAlign::TOP_LEFT},        {"Top", TextAlign::TOP},
        {"TopRight", TextAlign::TOP_RIGHT},      {"Left", TextAlign::LEFT},
        {"Center", TextAlign::CENTER},           {"Right", TextAlign::RIGHT},
        {"BottomLeft", TextAlign::BOTTOM_LEFT},  {"Bottom", TextAlign::BOTTOM},
        {"BottomRight", TextAlign::BOTTOM_RIGHT}};
    auto it = names.find(s);
    // An unknown name falls back to the centre without a message.
    return it == names.end() ? TextAlign::CENTER : it->second;
}

std::unique_ptr<Component> MakeImage(const Json& j, Node&) {
    auto image = std::make_unique<Image>();
    image->sprite = String(j, "sprite");
    // An image may name no sprite, but one it names must exist: the throw drops the component
    // instead of leaving an image that cannot draw.
    if (!image->sprite.empty() && (!Assets::Instance || !Assets::Instance->GetSprite(image->sprite)))
        throw PrefabError("missing sprite " + image->sprite);
    // An absent key becomes a null Json, which ReadColor turns into the fallback.
    image->color = ReadColor(j.value("color", Json()), Colors::WHITE);
    const std::string type = String(j, "imageType", "simple");
    image->type = type == "sliced"   ? ImageType::SLICED
                  : type == "filled" ? ImageType::FILLED
                                     : ImageType::SIMPLE;
    const std::string method = String(j, "fillMethod", "horizontal");
    image->fillMethod = method == "radial"     ? FillMethod::RADIAL_360
                        : method == "vertical" ? FillMethod::VERTICAL
                                               : FillMethod::HORIZONTAL;
    image->fillOrigin = Int(j, "fillOrigin", 0, 0, 3);
    image->fillClockwise = Bool(j, "fillClockwise", true);
    image->fillAmount = Float(j, "fillAmount", 1);
    image->raycastTarget = Bool(j, "raycastTarget", true);
    image->preserveAspect = Bool(j, "preserveAspect", false);
    image->pixelsPerUnitMultiplier = Float(j, "pixelsPerUnitMultiplier", 1);
    // One number sets all four borders and an array of four sets them one by one; any other shape
    // leaves the defaults of Image.
    if (auto it = j.find("border"); it != j.end()) {
        if (it->is_number())
            for (float& b : image->border)
                b = it->get<float>();
        else if (it->is_array() && it->size() == 4)
            for (std::size_t i = 0; i < 4; ++i)
                image->border[i] = (*it)[i].get<float>();
    }
    return image;
}

std::unique_ptr<Component> MakeText(const Json& j, Node&) {
    auto text = std::make_unique<Text>();
    text->font = String(j, "font", Assets::DEFAULT_FONT);
    // The default font is checked as well, so a text without a "font" key still fails when that
    // font is not loaded.
    if (!Assets::Instance || !Assets::Instance->HasFont(text->font))
        throw PrefabError("missing font " + text->font);
    text->SetText(String(j, "text"));
    text->fontSize = Float(j, "fontSize", text->fontSize);
    text->color = ReadColor(j.value("color", Json()), Colors::BLACK);
    text->alignment = ParseAlign(String(j, "align", "Center"));
    text->wrap = Bool(j, "wrap", false);
    text->lineSpacing = Float(j, "lineSpacing", 1);
    text->raycastTarget = Bool(j, "raycastTarget", false);
    return text;
}
}  // namespace

// Needs a live registry. Apart from an image's sprite and a text's font, a key left out of the
// layout takes a default, so an entry with just its type is enough.
void ComponentRegistry::RegisterEngineTypes() {
    Register("Image", MakeImage);
    Register("Text", MakeText);
    Register("Button", [](const Json& j, Node&) {
        auto b = std::make_unique<Button>();
        b->interactable = Bool(j, "interactable", true);
        b->pressedScale = Float(j, "pressedScale", b->pressedScale);
        return b;
    });
    Register("CanvasGroup", [](const Json& j, Node&) {
        auto g = std::make_unique<CanvasGroup>();
        g->alpha = Float(j, "alpha", 1);
        g->interactable = Bool(j, "interactable", true);
        g->blocksRaycasts = Bool(j, "blocksRaycasts", true);
        return g;
    });
    Register("SafeArea", [](const Json&, Node&) { return std::make_unique<SafeArea>(); });
    Register("RectMask", [](const Json&, Node&) { return std::make_unique<RectMask>(); });
    Register("Animator", [](const Json& j, Node&) {
        auto a = std::make_unique<Animator>();
        if (auto it = j.find("clips"); it != j.end() && it->is_object())
            for (const auto& [name, tracks] : it->items())
                a->clips[name] = Animator::ParseClip(tracks);
        return a;
    });
}

// ---------------------------------------------------------------- building

namespace {
// Absent keys keep the node's present values. That lets it serve twice: over the defaults of a new
// node, and over the rect a nested prefab has already set.
void ReadRect(const Json& j, Node& node) {
    if (Bool(j, "stretch", false))
        node.rect.Stretch();
    auto it = j.find("rect");
    if (it == j.end() || !it->is_object())
        return;
    const Json& r = *it;
    // Stretch comes before the single keys so that they can refine it: with "size" [-20, 0] the
    // node fills its parent less 20 in width.
    if (Bool(r, "stretch", false))
        node.rect.Stretch();
    node.rect.anchorMin = ReadVec2(r.value("anchorMin", Json()), node.rect.anchorMin);
    node.rect.anchorMax = ReadVec2(r.value("anchorMax", Json()), node.rect.anchorMax);
    // Read after anchorMin and anchorMax, so "anchor" wins over both.
    if (r.contains("anchor"))
        node.rect.anchorMin = node.rect.anchorMax = ReadVec2(r["anchor"], node.rect.anchorMin);
    node.rect.pivot = ReadVec2(r.value("pivot", Json()), node.rect.pivot);
    node.rect.anchoredPosition = ReadVec2(r.value("pos", Json()), node.rect.anchoredPosition);
    node.rect.sizeDelta = ReadVec2(r.value("size", Json()), node.rect.sizeDelta);
    node.rect.scale = ReadVec2(r.value("scale", Json()), node.rect.scale);
    node.rect.rotation = Float(r, "rotation", node.rect.rotation);
}

// Declared ahead because BuildInto and BuildNode call each other down the tree.
std::unique_ptr<Node> BuildNode(const Json& j, std::string_view prefabName, int depth);

void BuildInto(Node& node, const Json& j, std::string_view prefabName, int depth) {
    ReadRect(j, node);
    if (j.contains("sortOrder")) {
        // Sort layers are small numbers; anything larger is a fault of the layout, held at the limit.
        constexpr int SORT_LIMIT = 32767;
        // The key alone puts the subtree in a layer of its own, even with the value 0.
        node.overrideSorting = true;
        node.sortOrder = Int(j, "sortOrder", 0, -SORT_LIMIT - 1, SORT_LIMIT);
    }
    // Children first, so a component may refer to them (an image fitted to its child text).
    if (auto it = j.find("children"); it != j.end() && it->is_array())
        for (const auto& child : *it)
            if (auto n = BuildNode(child, prefabName, depth + 1))
                node.AddChild(std::move(n));
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (const auto& c : *it) {
            const std::string type = String(c, "type");
            // An unknown type costs this one component; the rest of the node is still built.
            if (!ComponentRegistry::Has(type)) {
                Log::Errorf("Prefab {} node {}: unknown component {}", prefabName, node.Name(), type);
                continue;
            }
            // A std::exception from a factory ends here, so one bad entry does not lose the whole
            // prefab.
            try {
                if (auto component = ComponentRegistry::Create(type, c, node)) {
                    // Set before attaching, since outside a batch AttachComponent wakes the
                    // component at once and WakeComponent reads this flag.
                    component->enabled = Bool(c, "enabled", true);
                    node.AttachComponent(std::move(component));
                }
            } catch (const std::exception& e) {
                Log::Errorf("Prefab {} node {}: {} left out: {}", prefabName, node.Name(), type, e.what());
            }
        }
    }
    // Comes last, yet within the batch of Build no component has woken, so switching the node off
    // sends no OnDisable and the later wake sees the final flag.
    node.SetActive(Bool(j, "active", true));
}

std::unique_ptr<Node> BuildNode(const Json& j, std::string_view prefabName, int depth) {
    if (!j.is_object())
        return nullptr;
    // The root has depth 0, and children and nested prefabs each add 1, so depth 32 is the last
    // one built. This also ends a cycle in which A nests B and B nests A, which the name check
    // below does not see.
    if (depth > 32) {
        Log::Errorf("Prefab {}: nested too deep", prefabName);
        return nullptr;
    }
    if (auto nested = j.find("prefab"); nested != j.end() && nested->is_string()) {
        const std::string name = nested->get<std::string>();
        const Json* doc = Assets::Instance ? Assets::Instance->GetPrefab(name) : nullptr;
        // prefabName is the innermost prefab being built, so this catches a prefab that nests
        // itself directly.
        if (!doc || name == prefabName) {
            Log::Errorf("Prefab {}: cannot nest prefab {}", prefabName, name);
            return nullptr;
        }
        // The nested name is passed on, so messages and the self-nesting check refer to the
        // document now being read.
        auto node = BuildNode(*doc, name, depth + 1);
        if (node) {
            // Name, rect and active state are what the nesting entry can change; its own
            // "children" and "components" are not read.
            if (j.contains("name"))
                node->SetName(String(j, "name"));
            ReadRect(j, *node);
            // Without an "active" key the nested prefab's own state stays, whereas a plain node
            // defaults to active.
            node->SetActive(Bool(j, "active", node->ActiveSelf()));
        }
        return node;
    }
    auto node = std::make_unique<Node>(String(j, "name", "Node"));
    BuildInto(*node, j, prefabName, depth);
    return node;
}
}  // namespace

namespace Prefabs {
std::unique_ptr<Node> Build(const Json& layout, std::string_view prefabName) {
    AwakeBatch batch;  // every component wakes once the whole tree exists
    // The result is null when the layout is not an object. Otherwise the components wake as this
    // function returns, unless the caller holds a batch of its own, which puts it off further.
    return BuildNode(layout, prefabName, 0);
}

std::unique_ptr<Node> Instantiate(std::string_view assetName) {
    const Json* doc = Assets::Instance ? Assets::Instance->GetPrefab(assetName) : nullptr;
    if (!doc) {
        Log::Errorf("Prefab {} not found in the bundle", assetName);
        return nullptr;
    }
    auto node = Build(*doc, assetName);
    // The asset name replaces the one in the layout. Build has ended its batch by now, so without
    // an outer batch each Awake has already run under the layout's name.
    if (node)
        node->SetName(std::string(assetName));
    return node;
}
}  // namespace Prefabs

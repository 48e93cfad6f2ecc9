// Prefabs: JSON layouts in the bundle (prefabs/<AssetName>.json) turned into node trees; components are
// made by type name through a registry.
//
// A node: {"name", "active", "rect": {"anchorMin", "anchorMax", "pivot", "pos", "size", "scale",
// "rotation"} or "stretch": true, "sortOrder" (-32768 to 32767), "components": [{"type": ..., fields}],
// "children": [...]}.
// A child {"prefab": "OtherPrefab", "name", "rect"} nests another prefab.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "foundation/Json.h"
#include "platform/Required.h"

class Component;
class Node;

// Thrown by a component factory for bad input (a missing sprite or font); the loader logs it with the
// prefab and node names and builds the node without that component.
class PrefabError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The component factories by type name; the engine owns the one registry of the run.
class ComponentRegistry final {
public:
    using Factory = std::function<std::unique_ptr<Component>(const Json& data, Node& node)>;

    ComponentRegistry();
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    static ComponentRegistry* Instance;

    static ComponentRegistry& Get() { return RequireInstance(Instance, "ComponentRegistry"); }

    // The static operations act on the engine's registry.

    static void Register(const std::string& typeName, Factory factory);
    static bool Has(std::string_view typeName);
    static std::unique_ptr<Component> Create(std::string_view typeName, const Json& data, Node& node);
    // The engine's own types: Image, Text, Button, CanvasGroup, Animator, SafeArea, RectMask.
    static void RegisterEngineTypes();

private:
    static std::map<std::string, Factory, std::less<>>& Table();
    std::map<std::string, Factory, std::less<>> _table;  // filled at start-up, read-only afterwards
};

namespace Prefabs {
// A new tree of the named prefab, or nullptr (logged) when the bundle has none.
std::unique_ptr<Node> Instantiate(std::string_view assetName);
// Builds from a layout document; `prefabName` names it in log lines.
std::unique_ptr<Node> Build(const Json& layout, std::string_view prefabName);
}  // namespace Prefabs

// Readers of the layout values shared by component factories.
namespace PrefabRead {
Vec2 ReadVec2(const Json& j, Vec2 fallback);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] on 0 to 255 with a as 0 to 1.
Color ReadColor(const Json& j, Color fallback);
float Float(const Json& j, const char* name, float fallback);
// A whole number in [low, high]: a larger or smaller number is held at the nearer end, and a number that is
// not finite gives `fallback`, so no layout value can overflow an int.
int Int(const Json& j, const char* name, int fallback, int low, int high);
std::string String(const Json& j, const char* name, const std::string& fallback = {});
bool Bool(const Json& j, const char* name, bool fallback);
}  // namespace PrefabRead

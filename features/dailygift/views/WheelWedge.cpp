// The wheel's wedges and pins.
#include "features/dailygift/views/WheelWedge.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "platform/Log.h"

// Builds the visible parts of the wheel. A wedge finds its image and text nodes in Awake, and Init
// then fills them and turns the wedge to its place, so Awake must come first; a part that was not
// found is logged and left out. The pin ring gathers its child nodes once in Start and repositions
// them from Update.
void WheelWedge::Awake() {
    Node& root = GetNode();
    if (Node* n = root.Find("Slice"))
        sliceImage = n->GetComponent<Image>();
    if (Node* n = root.Find("Icon"))
        boostImage = n->GetComponent<Image>();
    if (Node* n = root.Find("Quantity"))
        quantityText = n->GetComponent<Text>();
    if (!sliceImage || !boostImage || !quantityText)
        Log::Error("WheelWedge lacks its Slice, Icon or Quantity");
}

void WheelWedge::Init(int index, CommodityType type, std::int32_t quantity) {
    // The modulo keeps the slice name in range: index 7 would reuse slot 1.
    const auto slot = static_cast<std::size_t>(index) % SLICE_IMAGE_NAMES.size();
    if (sliceImage)
        sliceImage->sprite = std::string(SLICE_IMAGE_NAMES[slot]);
    if (boostImage)
        boostImage->sprite = WordSearch::Utils::GetCommoditySpriteName(type);
    if (quantityText)
        quantityText->SetText(fmt::format("x{}", quantity));
    // The engine turns clockwise: wedge i covers 60 i to 60 (i + 1) degrees clockwise from the top.
    GetNode().rect.rotation = WEDGE_DEGREES * static_cast<float>(index);
}

Node* WheelWedge::IconNode() const {
    return boostImage ? &boostImage->GetNode() : nullptr;
}

void SetWheelPinPosition::Configure(const Json& data) {
    radius = PrefabRead::Float(data, "radius", radius);
}

// Children added after this are not placed, because the list is built only here.
void SetWheelPinPosition::Start() {
    childs.clear();
    for (const auto& child : GetNode().Children())
        if (child->Name() != "Wheel")
            childs.push_back(child.get());
    Place();
}

void SetWheelPinPosition::Update(float) {
    Place();
}

// Child 3 gets 90 degrees and so sits at about (290, 0) with the default radius, to the right of
// the centre; twelve children close the circle.
void SetWheelPinPosition::Place() {
    constexpr float DEG = 3.14159265358979f / 180;
    for (std::size_t k = 0; k < childs.size(); ++k) {
        const float a = 30.0f * static_cast<float>(k) * DEG;
        // y grows downwards here: the first pin sits at the top.
        childs[k]->rect.anchoredPosition = {radius * std::sin(a), -radius * std::cos(a)};
    }
}

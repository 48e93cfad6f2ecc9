// One wedge of the daily-gift wheel: its coloured slice, the commodity's icon and "x<quantity>", turned to
// its place around the wheel; and the ring of pins that sits every 30 degrees around it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "foundation/Enums.h"
#include "foundation/Json.h"

class Image;
class Node;
class Text;

class WheelWedge final : public Component {
public:
    static constexpr std::array<std::string_view, 6> SLICE_IMAGE_NAMES{
        "BIG_SLICE_60_BLUE", "BIG_SLICE_60_ORANGE", "BIG_SLICE_60_GREEN",
        "BIG_SLICE_60_PINK", "BIG_SLICE_60_YELLOW", "BIG_SLICE_60_RED"};
    static constexpr float WEDGE_DEGREES = 60;

    // Wedge `index` (0 to 5) of the box's entries: its slice, the icon of `type` and "x" with `quantity`;
    // turned by 60 x index degrees, so the wheel's landing ranges read it at the pointer.
    void Init(int index, CommodityType type, std::int32_t quantity);
    Node* IconNode() const;

    void Awake() override;

private:
    Image* sliceImage = nullptr;  // non-owning: parts of this wedge
    Image* boostImage = nullptr;
    Text* quantityText = nullptr;
};

// Places its children, except the one named "Wheel", on a circle: child k at 30 x k degrees clockwise
// from the top, every frame (the pins stay put while the wheel turns beneath them).
class SetWheelPinPosition final : public Component {
public:
    float radius = 290;

    void Configure(const Json& data);
    void Start() override;
    void Update(float dt) override;

private:
    void Place();

    std::vector<Node*> childs;  // non-owning: children of this node
};

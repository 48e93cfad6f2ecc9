// The commodity display: icon by type, quantity with thousands separators.
#include "shell/rewards/StoreCommodityViewModel.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "platform/Log.h"

// Fills a commodity's icon and quantity text from a credit. Awake finds the two elements Init
// writes to, so it has to run first. A missing element is logged there and skipped later, while
// the credit is stored either way.
void StoreCommodityViewModel::Awake() {
    Node& root = GetNode();
    if (Node* n = root.Find("Icon"))
        commodityImage = n->GetComponent<Image>();
    if (Node* n = root.Find("Quantity"))
        quantityText = n->GetComponent<Text>();
    if (!commodityImage || !quantityText)
        Log::Error("StoreCommodityItemPrefab lacks its Icon image or Quantity text");
}

void StoreCommodityViewModel::Init(const CreditCommodityDataModel& credit) {
    _credit = credit;
    if (commodityImage)
        commodityImage->sprite = WordSearch::Utils::GetCommoditySpriteName(credit.Type());
    if (quantityText)
        quantityText->SetText(WordSearch::Utils::FormatThousands(credit.Quantity()));
}

// Falls back to this view's own node without an icon, so reward icons still have a position to
// start from.
Node& StoreCommodityViewModel::IconNode() const {
    return commodityImage ? commodityImage->GetNode() : GetNode();
}

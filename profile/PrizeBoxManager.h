// Holds the authored prize boxes, read from content at start-up; it grants nothing itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Required.h"
#include "profile/PrizeBoxModel.h"

class PrizeBoxManager final {
public:
    // Reads the boxes listed in the content file "PrizeBoxes/PrizeBoxes.json" (one file per box).
    PrizeBoxManager();
    // Uses the given boxes (tests and tools).
    explicit PrizeBoxManager(std::vector<PrizeBoxDataModel> boxes);
    ~PrizeBoxManager();
    PrizeBoxManager(const PrizeBoxManager&) = delete;
    PrizeBoxManager& operator=(const PrizeBoxManager&) = delete;

    static PrizeBoxManager* Instance;

    static PrizeBoxManager& Get() { return RequireInstance(Instance, "PrizeBoxManager"); }

    // The rewards of one opening, or none (logged) when no box has this id.
    std::optional<std::vector<RewardItemModel>> OpenPrizeBox(std::string_view id) const;
    // The first box with this id, or null with the error "GetBox failed: <id>".
    const PrizeBoxModel* GetBox(std::string_view id) const;

    // The boxes authored in content, in the order of the index file.
    static std::vector<PrizeBoxDataModel> LoadAuthoredBoxes();

    const std::vector<PrizeBoxDataModel>& PredefinedPrizeBox() const { return predefinedPrizeBox; }

private:
    std::vector<PrizeBoxDataModel> predefinedPrizeBox;
    std::vector<PrizeBoxModel> prizeBoxes;
};

// The authored prize boxes.
#include "profile/PrizeBoxManager.h"

#include "platform/Bounds.h"
#include "platform/Log.h"
#include "platform/Services.h"

// Loads the authored prize boxes, brings their sizes and numbers into range and opens them by id.
// The default constructor reads the files through LoadAuthoredBoxes and delegates to the other
// one, so both ways of building pass the same limits. The lists stay unchanged afterwards, and an
// opening only looks up a box and lets it draw. Missing or unreadable content is logged and left
// out, so the manager can end up with few boxes or none. Services must be running before the
// default constructor is used.
PrizeBoxManager* PrizeBoxManager::Instance = nullptr;

PrizeBoxManager::PrizeBoxManager() : PrizeBoxManager(LoadAuthoredBoxes()) {}

namespace {
// Cuts each list before clamping, so dropped entries cost no work. 100 entries of weight 1,000,000
// add up to 100,000,000, far below the int limit of 2,147,483,647. The two quantities are clamped
// separately, so a reversed pair stays reversed until PrizeBoxModel::Open orders it.
void ApplyLimits(std::vector<PrizeBoxDataModel>& boxes) {
    Bounds::Truncate(boxes, PrizeBoxDataModel::MAX_BOXES, "Prize boxes");
    for (auto& box : boxes) {
        const std::string name = "PrizeBox " + box.id;
        Bounds::Truncate(box.items, PrizeBoxDataModel::MAX_ITEMS, name + " items");
        for (auto& item : box.items) {
            Bounds::ClampInPlace(item.weight, 0, PrizeBoxDataModel::MAX_WEIGHT, name + " weight");
            Bounds::ClampInPlace(item.minQuantity, 0, PrizeBoxDataModel::MAX_QUANTITY, name + " minQuantity");
            Bounds::ClampInPlace(item.maxQuantity, 0, PrizeBoxDataModel::MAX_QUANTITY, name + " maxQuantity");
        }
    }
}
}  // namespace

PrizeBoxManager::PrizeBoxManager(std::vector<PrizeBoxDataModel> boxes)
    : predefinedPrizeBox(std::move(boxes)) {
    // Must come before the loop below: each PrizeBoxModel takes its own copy of the box, which
    // later clamping would not reach.
    ApplyLimits(predefinedPrizeBox);
    prizeBoxes.reserve(predefinedPrizeBox.size());
    // The vector does not grow after this loop, so the box pointers handed out by GetBox and
    // carried in rewards stay valid until the manager is destroyed.
    for (const auto& box : predefinedPrizeBox)
        prizeBoxes.emplace_back(box);
    Instance = this;
}

PrizeBoxManager::~PrizeBoxManager() {
    // A manager built later has taken over Instance, and destroying the older one must not clear
    // it.
    if (Instance == this)
        Instance = nullptr;
}

const PrizeBoxModel* PrizeBoxManager::GetBox(std::string_view id) const {
    for (const auto& box : prizeBoxes) {
        if (box.data.id == id)
            return &box;
    }
    Log::Error("GetBox failed: " + std::string(id));
    return nullptr;
}

// No value means no such box, while an empty list means the box exists but has no entries; callers
// can tell the two apart.
std::optional<std::vector<RewardItemModel>> PrizeBoxManager::OpenPrizeBox(std::string_view id) const {
    const PrizeBoxModel* box = GetBox(id);
    if (!box)
        return std::nullopt;
    return box->Open();
}

std::vector<PrizeBoxDataModel> PrizeBoxManager::LoadAuthoredBoxes() {
    std::vector<PrizeBoxDataModel> boxes;
    const auto& files = Services::Get().Files();
    const auto index = files.ReadContent("PrizeBoxes/PrizeBoxes.json");
    if (!index) {
        Log::Error("PrizeBoxManager PrizeBoxes/PrizeBoxes.json is missing; no prize boxes");
        return boxes;
    }
    std::vector<std::string> names;
    try {
        JsonRead::Value(JsonRead::ParseObject(*index), "boxes", names);
    } catch (const JsonTypeError& e) {
        Log::Errorf("PrizeBoxManager PrizeBoxes/PrizeBoxes.json cannot be read: {}", e.what());
        return boxes;
    }
    // Cut here as well as in ApplyLimits, so that an overlong index does not cause more than
    // MAX_BOXES files to be read.
    Bounds::Truncate(names, PrizeBoxDataModel::MAX_BOXES, "PrizeBoxes/PrizeBoxes.json boxes");
    for (const auto& name : names) {
        // Names are plain file names inside the folder, never paths.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
            name.find("..") != std::string::npos) {
            // The test for two dots matches anywhere in the name, so "a..b" is ignored too.
            Log::Errorf("PrizeBoxManager ignores box file name \"{}\"", name);
            continue;
        }
        const std::string path = "PrizeBoxes/" + name + ".json";
        const auto text = files.ReadContent(path);
        if (!text) {
            Log::Errorf("PrizeBoxManager {} is missing", path);
            continue;
        }
        try {
            PrizeBoxDataModel box;
            // Filled as a local and added only once the read succeeds, so a throw leaves no
            // half-read box in the list and the loop goes on with the next file.
            box.FromJson(JsonRead::ParseObject(*text));
            boxes.push_back(std::move(box));
        } catch (const JsonTypeError& e) {
            Log::Errorf("PrizeBoxManager {} cannot be read: {}", path, e.what());
        }
    }
    return boxes;
}

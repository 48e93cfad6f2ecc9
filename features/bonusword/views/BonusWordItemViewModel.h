// One word of the bonus-word popup's grid: the word on a rounded tag, as wide as its text; a tap shows its
// meaning.
#pragma once

#include <string>

#include "foundation/Event.h"
#include "wordsearch/views/FlexibleGrid.h"

class Text;

class BonusWordItemViewModel final : public FlexibleGridItem {
public:
    static constexpr float PADDING = 56;  // left and right of the text together
    static constexpr float HEIGHT = 84;

    void Init(const std::string& word);
    // The text's preferred size with the tag's padding.
    Vec2 GetSize() const override;

    void Awake() override;

private:
    Text* wordText = nullptr;  // non-owning: the tag's text
    std::string _word;
    Subscription _tap;
};

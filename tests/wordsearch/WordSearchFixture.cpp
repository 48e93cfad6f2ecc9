// Shared set-up of the word-search tests.
#include "WordSearchFixture.h"

// The board is square with its side taken from the row count, so each row needs at least that many
// letters and each word must fit inside; nothing here checks it.
BoardModel HandBoard::Board() const {
    const int side = static_cast<int>(rows.size());
    BoardModel board(side, side);
    std::vector<bool> inWord(static_cast<std::size_t>(side * side), false);
    // Words only mark tiles; the letters come from the rows. Marks are stored by column: the d of
    // "god", two steps left of (2, 3), is (0, 3), index 0 * 5 + 3 = 3.
    for (const Word& w : words) {
        const auto [dx, dy] = PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(w.direction);
        for (std::size_t i = 0; i < w.text.size(); ++i)
            inWord[static_cast<std::size_t>((w.start.x + static_cast<int>(i) * dx) * side + w.start.y +
                                            static_cast<int>(i) * dy)] = true;
    }
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            board.Set(x, y,
                      std::make_unique<BoardTileModel>(
                          CharacterModel{static_cast<char16_t>(
                              rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])},
                          BoardPositionModel{x, y}, !inWord[static_cast<std::size_t>(x * side + y)],
                          TileDisplayType::NORMAL));
    return board;
}

WordList HandBoard::Words() const {
    WordList list;
    for (const Word& w : words) {
        auto m = std::make_unique<WordModel>(w.text);
        m->SetPosition(w.start, w.direction);
        list.push_back(std::move(m));
    }
    return list;
}

// Words and board are built afresh on each call, so two models from one hand share no tiles or
// found words.
std::unique_ptr<BaseGamePlayModel> HandBoard::Model(GameMode mode) const {
    auto model = PuzzleGeneratorManager::CreateModelForMode(mode);
    const int side = static_cast<int>(rows.size());
    model->Init(mode, {side, side}, Words(), Board(), 0, false, false);
    return model;
}

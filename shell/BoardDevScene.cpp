// The board development scene.
#include "shell/BoardDevScene.h"

#include <algorithm>
#include <cctype>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/GameConstants.h"
#include "platform/Log.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/WordSearchBot.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"

namespace {
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

Node& Child(Node& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    Node& n = parent.CreateChild(name);
    n.rect.anchorMin = n.rect.anchorMax = anchor;
    n.rect.pivot = pivot;
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    return n;
}

Text& AddText(Node& n, const std::string& s, float size, Color c, const char* font = "DejaVuSans-Bold") {
    auto& t = n.AddComponent<Text>();
    t.font = font;
    t.fontSize = size;
    t.color = c;
    t.SetText(s);
    return t;
}

Image& AddImage(Node& n, const char* sprite, Color c, float border = 0) {
    auto& i = n.AddComponent<Image>();
    i.sprite = sprite;
    i.color = c;
    i.raycastTarget = false;
    if (border > 0) {
        i.type = ImageType::SLICED;
        std::fill(std::begin(i.border), std::end(i.border), border);
    }
    return i;
}
}  // namespace

int BoardDevScene::FirstFullSizeLevel() {
    if (!PuzzleGeneratorManager::LevelData() && !PuzzleGeneratorManager::LoadLevelData())
        return 1;
    for (int level = 1; level < 5000; ++level) {
        const LevelDataModel row = PuzzleGeneratorManager::LevelParameters(level);
        if (row.BoardSize >= GameConstants::MAX_BOARD_SIZE &&
            PuzzleGeneratorManager::ParseLevelMode(row.GameMode) == GameMode::NORMAL)
            return level;
    }
    return 1;
}

BoardDevScene* BoardDevScene::Show(Scene& scene, std::unique_ptr<BaseGamePlayModel> model, int level) {
    if (!model)
        return nullptr;
    Node& root = scene.Root().CreateChild("BoardDevScene");
    root.rect.Stretch();
    auto& self = root.AddComponent<BoardDevScene>();
    self._model = std::move(model);
    self.Build(scene, level);
    if (!self._board) {
        root.Destroy();
        return nullptr;
    }
    return &self;
}

void BoardDevScene::Build(Scene&, int level) {
    Node& root = GetNode();
    Node& bg = root.CreateChild("Background");
    bg.rect.Stretch();
    AddImage(bg, "background", Colors::WHITE);

    Node& header = Child(root, "Header", {0.5f, 0}, {0.5f, 0}, {0, -80}, {1160, 300});
    AddImage(header, "card", Color::Rgb255(252, 82, 146), 40);
    Node& title = Child(header, "LevelTitle", {0.5f, 1}, {0.5f, 1}, {0, -100}, {900, 80});
    AddText(title, "Level " + std::to_string(level), 64, Colors::WHITE);
    Node& progress = Child(header, "Progress", {0.5f, 1}, {0.5f, 1}, {0, -44}, {900, 50});
    _progress = &AddText(progress, "", 32, Color::Rgb255(255, 227, 238), "DejaVuSans");

    // The live selection, in the colour of the line being drawn.
    Node& pill = Child(root, "ConnectingWord", {0.5f, 0}, {0.5f, 0.5f}, {0, 310}, {520, 96});
    AddImage(pill, "panel_rounded", Colors::WHITE, 48).color.a = 0;
    _selection = &AddText(pill, "", 56, Colors::WHITE);

    std::unique_ptr<Node> boardNode = Prefabs::Instantiate("BoardViewModelPrefab");
    if (!boardNode)
        return;
    boardNode->rect.anchorMin = boardNode->rect.anchorMax = {0.5f, 0};
    boardNode->rect.pivot = {0.5f, 0};
    boardNode->rect.anchoredPosition = {0, 390};
    Node& boardPlaced = root.AddChild(std::move(boardNode));
    _board = boardPlaced.GetComponent<BoardViewModel>();

    Node& card = Child(root, "WordsCard", {0.5f, 0}, {0.5f, 0}, {0, 1430}, {1000, 440});
    AddImage(card, "card", Colors::WHITE, 36);
    _words = &Child(card, "Words", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 400});

    _subs += BoardViewModel::OnUpdateSelectedLetters().Subscribe(
        [this, &pill](const std::optional<std::string>& s, int found) {
            _selection->SetText(s ? Upper(*s) : "");
            pill.GetComponent<Image>()->color =
                ConnectLineSpriteViewModel::GetConnectingLineColor(found).WithAlpha(s ? 1.f : 0.f);
        });
    _subs += BoardViewModel::OnFingerReleasedEvent().Subscribe(
        [this](const std::string&, ConnectActionStatus, const std::vector<BoardTileModel*>&) {
            RefreshWords();
        });
    _board->Init(*_model, this);
    RefreshWords();
}

void BoardDevScene::RefreshWords() {
    if (!_words)
        return;
    while (!_words->Children().empty())
        _words->Children().back()->DetachFromParent().reset();
    // Rows of word chips, found words in their line colour.
    const auto& found = _model->FoundWords();
    float x = 0, y = 0;
    const float rowHeight = 62, gap = 14, maxWidth = _words->RectSize().x;
    std::vector<Node*> row;
    auto centreRow = [&](float used) {
        const float shift = (maxWidth - used) / 2;
        for (Node* n : row)
            n->rect.anchoredPosition.x += shift;
        row.clear();
    };
    for (const auto& word : _model->puzzleWords()) {
        const auto it = std::find(found.begin(), found.end(), word->word);
        const bool isFound = it != found.end();
        Node& chip = _words->CreateChild("Word_" + word->word);
        chip.rect.anchorMin = chip.rect.anchorMax = {0, 0};
        chip.rect.pivot = {0, 0};
        const int index = isFound ? static_cast<int>(it - found.begin()) : 0;
        Node& back = chip.CreateChild("Back");
        back.rect.Stretch();
        AddImage(back, "panel_rounded",
                 isFound ? ConnectLineSpriteViewModel::GetConnectingLineColor(index)
                         : Color::Rgb255(236, 238, 252),
                 31);
        Node& label = chip.CreateChild("Label");
        label.rect.Stretch();
        auto& text =
            AddText(label, Upper(word->word), 34, isFound ? Colors::WHITE : Color::Rgb255(46, 43, 79));
        const float w = text.GetPreferredWidth() + 36;
        if (x > 0 && x + w > maxWidth) {
            centreRow(x - gap);
            x = 0;
            y += rowHeight + gap;
        }
        chip.rect.anchoredPosition = {x, y};
        chip.rect.sizeDelta = {w, rowHeight};
        row.push_back(&chip);
        x += w + gap;
    }
    centreRow(x - gap);
    // Centre the block vertically.
    const float used = y + rowHeight;
    for (auto& c : _words->Children())
        c->rect.anchoredPosition.y += (_words->RectSize().y - used) / 2;
    if (_progress)
        _progress->SetText(std::to_string(found.size()) + " of " + std::to_string(_model->GetMaxWordCount()) +
                           " words found");
}

void BoardDevScene::Update(float dt) {
    if (_model)
        _model->DoUpdate(dt);
}

void BoardDevScene::OnBoardTransitionInComplete() {
    if (_model && _model->Status() == GameStatus::PAUSE)
        _model->ResumeGame();
}

std::optional<Vec2> BoardDevScene::TilePosition(int x, int y) const {
    if (!_board || !_board->GetBoardTileViewModelByPos(x, y))
        return std::nullopt;
    return _board->TileCanvasPosition(x, y);
}

std::vector<HeadlessDriver::WordPath> BoardDevScene::UnsolvedWordPaths() const {
    std::vector<HeadlessDriver::WordPath> out;
    if (!_board || !_model)
        return out;
    for (const PointerPath& path : WordSearchBot::PathsForUnfoundWords(*_model, *_board)) {
        const auto first = _board->TileAt(path.front().point);
        const auto last = _board->TileAt(path.back().point);
        if (first && last)
            out.push_back({first->x, first->y, last->x, last->y});
    }
    return out;
}

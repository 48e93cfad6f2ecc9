// The board development scene: the level on the board, its end banner, and the step to the next level.
#include "shell/BoardDevScene.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "foundation/GameConstants.h"
#include "foundation/Utils.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "profile/AccountManager.h"
#include "shell/LocalizationManager.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/PuzzleGeneratorManager.h"
#include "wordsearch/WordSearchBot.h"
#include "wordsearch/views/ConnectLineSpriteViewModel.h"

namespace {
// Works byte by byte. The cast to unsigned char is needed because `toupper` is undefined for
// negative values, which a signed char gives for bytes above 127.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Both anchors sit on one point, so `size` is the node's own size and does not stretch with the
// parent; `pos` runs from that point to the pivot.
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

// Images made here are decoration and do not take pointer hits. A positive border switches to
// slicing with the same border on all four sides; half the node's height gives fully round ends,
// as with 38 for the 76 high timer pill.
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

// The localised text of `key`; the English text when no table is loaded (scenes built without the shell).
std::string Localized(std::string_view key, std::string_view english) {
    // Readiness is checked before the lookup, and a key absent from a loaded table also falls
    // through to the English text, so the missing-text marker is never shown.
    if (LocalizationManager::Instance && LocalizationManager::Instance->GetIsReady()) {
        const std::string& text = LocalizationManager::Instance->GetLocalizedValue(key);
        if (text != LocalizationManager::missingTextString)
            return text;
    }
    return std::string(english);
}

// Adds the group on first use and returns the same one later, so fades and direct alpha writes act
// on one component.
CanvasGroup& GroupOf(Node& n) {
    auto* g = n.GetComponent<CanvasGroup>();
    return g ? *g : n.AddComponent<CanvasGroup>();
}

constexpr Color WIN_COLOR = Color::Rgb255(52, 199, 123);
constexpr Color LOSE_COLOR = Color::Rgb255(255, 106, 61);
constexpr Color TIMER_COLOR = Color::Rgb255(252, 82, 146);
constexpr float TIMER_WARNING_SECONDS = 10;
constexpr float BANNER_IN_SECONDS = 0.35f;
constexpr float BANNER_OUT_SECONDS = 0.25f;
constexpr float WORDS_FADE_SECONDS = 0.3f;
// One below the largest int, so `level + 1` cannot overflow for a level at or under this limit.
// The steps to a next level are guarded by `_level < MAX_LEVEL`.
constexpr int MAX_LEVEL = std::numeric_limits<int>::max() - 1;
}  // namespace

// Loads the level table if it is not there yet, then scans levels 1 to 4999 for the first
// normal-mode row with a full-size board. Falls back to level 1 when loading fails or no row
// matches.
int BoardDevScene::FirstFullSizeLevel() {
    if (!PuzzleGeneratorManager::Instance->LevelData() && !PuzzleGeneratorManager::Instance->LoadLevelData())
        return 1;
    for (int level = 1; level < 5000; ++level) {
        const LevelDataModel row = PuzzleGeneratorManager::Instance->LevelParameters(level);
        if (row.BoardSize >= GameConstants::MAX_BOARD_SIZE &&
            PuzzleGeneratorManager::ParseLevelMode(row.GameMode) == GameMode::NORMAL)
            return level;
    }
    return 1;
}

// A positive `forced` wins and is capped at MAX_LEVEL; zero or less means no choice was made. Next
// comes the account's saved level, and the table scan serves only scenes built without an account.
int BoardDevScene::StartLevel(int forced) {
    if (forced > 0)
        return std::min(forced, MAX_LEVEL);
    if (AccountManager::Instance)
        return AccountManager::Instance->Level();
    return FirstFullSizeLevel();
}

void BoardDevScene::StoreLevel(int level) {
    // The board scene keeps its place in the account, as the game does.
    if (!AccountManager::Instance)
        return;
    AccountManager::Instance->MoveToLevel(level);
}

std::string BoardDevScene::LevelTitle(int level) {
    return LocalizationManager::Format(Localized("Title_Level", "Level {0}"), level);
}

// A failed build is logged here and the null model is passed on; the other overload turns it into
// a null result before creating any node.
BoardDevScene* BoardDevScene::Show(Scene& scene, int level) {
    auto model = PuzzleGeneratorManager::Instance->GenerateGamePlayBaseOnLevel(level);
    if (!model)
        Log::Errorf("Level {} could not be built", level);
    return Show(scene, std::move(model), level);
}

// The nodes are built before the level is loaded, because PlayLevel uses the board, title and word
// list without checking them. A missing board therefore removes the half-built root and returns
// null, and the model is freed with the parameter.
BoardDevScene* BoardDevScene::Show(Scene& scene, std::unique_ptr<BaseGamePlayModel> model, int level) {
    if (!model)
        return nullptr;
    Node& root = scene.Root().CreateChild("BoardDevScene");
    root.rect.Stretch();
    auto& self = root.AddComponent<BoardDevScene>();
    self.Build();
    if (!self._board) {
        root.Destroy();
        return nullptr;
    }
    self.PlayLevel(std::move(model), level);
    return &self;
}

// Creates the nodes that stay for the life of the scene; PlayLevel fills them again for each
// level. Positions are chosen to stack without overlap: the header ends at -80 + 300 = 220, the
// selection pill covers 310 ± 48, so 262 to 358, the board starts at 390 and the word card at
// 1430.
void BoardDevScene::Build() {
    Node& root = GetNode();
    Node& bg = root.CreateChild("Background");
    bg.rect.Stretch();
    AddImage(bg, "background", Colors::WHITE);

    Node& header = Child(root, "Header", {0.5f, 0}, {0.5f, 0}, {0, -80}, {1160, 300});
    AddImage(header, "card", Color::Rgb255(252, 82, 146), 40);
    Node& title = Child(header, "LevelTitle", {0.5f, 1}, {0.5f, 1}, {0, -100}, {900, 80});
    _title = &AddText(title, "", 64, Colors::WHITE);
    Node& progress = Child(header, "Progress", {0.5f, 1}, {0.5f, 1}, {0, -44}, {900, 50});
    _progress = &AddText(progress, "", 32, Color::Rgb255(255, 227, 238), "DejaVuSans");
    // The clock of timed modes, as a white pill beside the title.
    _timer = &Child(header, "Timer", {0.5f, 1}, {0.5f, 0.5f}, {400, -140}, {196, 76});
    AddImage(*_timer, "panel_rounded", Colors::WHITE, 38);
    Node& timerLabel = _timer->CreateChild("Label");
    timerLabel.rect.Stretch();
    _timerText = &AddText(timerLabel, "", 40, TIMER_COLOR);
    _timer->SetActive(false);

    // The live selection, in the colour of the line being drawn.
    Node& pill = Child(root, "ConnectingWord", {0.5f, 0}, {0.5f, 0.5f}, {0, 310}, {520, 96});
    // Starts transparent; the selection handler below makes it visible once there are letters to
    // show.
    AddImage(pill, "panel_rounded", Colors::WHITE, 48).color.a = 0;
    _selection = &AddText(pill, "", 56, Colors::WHITE);

    std::unique_ptr<Node> boardNode = Prefabs::Instantiate("BoardViewModelPrefab");
    // Leaving early keeps `_board` null, which Show reads as failure.
    if (!boardNode)
        return;
    boardNode->rect.anchorMin = boardNode->rect.anchorMax = {0.5f, 0};
    boardNode->rect.pivot = {0.5f, 0};
    boardNode->rect.anchoredPosition = {0, 390};
    Node& boardPlaced = root.AddChild(std::move(boardNode));
    _board = boardPlaced.GetComponent<BoardViewModel>();
    if (!_board)
        return;
    _tileBacks = boardPlaced.Find("TileBacks");

    Node& card = Child(root, "WordsCard", {0.5f, 0}, {0.5f, 0}, {0, 1430}, {1000, 440});
    AddImage(card, "card", Colors::WHITE, 36);
    _words = &Child(card, "Words", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 400});
    GroupOf(*_words);

    // The banner is optional: without its prefab `_banner` stays null, the places that use it
    // check for that, and levels still end and advance on the same timing.
    if (std::unique_ptr<Node> banner = Prefabs::Instantiate("LevelEndBannerPrefab")) {
        _banner = &root.AddChild(std::move(banner));
        _banner->SetActive(false);
    }

    // The handler captures `this` and the pill node, so the subscription must not outlive either.
    // An empty optional means no selection: the text is cleared and the alpha goes to 0. Otherwise
    // `found` picks the line colour.
    _subs += BoardViewModel::OnUpdateSelectedLetters().Subscribe(
        [this, &pill](const std::optional<std::string>& s, int found) {
            _selection->SetText(s ? Upper(*s) : "");
            pill.GetComponent<Image>()->color =
                ConnectLineSpriteViewModel::GetConnectingLineColor(found).WithAlpha(s ? 1.f : 0.f);
        });
    // The chips are rebuilt on every release, whatever its outcome; the event's arguments are not
    // used.
    _subs += BoardViewModel::OnFingerReleasedEvent().Subscribe(
        [this](const std::string&, ConnectActionStatus, const std::vector<BoardTileModel*>&) {
            RefreshWords();
        });
}

void BoardDevScene::PlayLevel(std::unique_ptr<BaseGamePlayModel> model, int level) {
    // The board lets go of the previous model in Init, before that model is dropped.
    std::unique_ptr<BaseGamePlayModel> previous = std::exchange(_model, std::move(model));
    _level = level;
    _ending = false;
    // No real remaining time is negative, so -1 makes the next RefreshTimer write the label even
    // if the new level starts on the same second as the last one showed.
    _shownSeconds = -1;
    // Assigning the new subscription replaces the one to the previous model while that model is
    // still alive in `previous`.
    _statusChanged =
        _model->OnGameStatusChangeEvent.Subscribe([this](GameStatus status) { OnGameStatusChange(status); });
    // Undoes the lock that OnGameStatusChange put on the board when the last level ended.
    _board->manualUpdate = false;
    _board->Init(*_model, this);
    previous.reset();

    StoreLevel(level);  // the next run opens here

    _title->SetText(LevelTitle(level));
    // A punch still running from a quick level change is stopped and the scale reset, so the new
    // punch starts from normal size and not from a distorted one.
    Tweens::Kill(_title->GetNode());
    _title->GetNode().rect.scale = {1, 1};
    Tweens::PunchScale(_title->GetNode(), {0.15f, 0.15f}, 0.4f, 6, 0.5f);
    // The tile art comes in with the board's background; the word chips fade in.
    if (_tileBacks) {
        GroupOf(*_tileBacks).alpha = 0;
        Tweens::Fade(*_tileBacks, 1, BoardViewModel::backgroundInDuration);
    }
    RefreshWords();
    GroupOf(*_words).alpha = 0;
    Tweens::Fade(*_words, 1, WORDS_FADE_SECONDS);
    _timer->SetActive(_model->IsTimeBased());
    RefreshTimer();
    _selection->SetText("");
    // After EndLevel the banner is faded out but still active; it is switched off here, and a fade
    // still in progress is stopped so that it cannot touch the next banner.
    if (_banner) {
        Tweens::Kill(*_banner);
        _banner->SetActive(false);
    }
}

void BoardDevScene::OnGameStatusChange(GameStatus status) {
    // A release after the end checks the level again; the first end decides.
    if (_ending || (status != GameStatus::WIN && status != GameStatus::LOSE))
        return;
    // Set before anything else, since this flag blocks a second end, stops Update from advancing
    // the model and keeps the routine from being started twice.
    _ending = true;
    // The found lines stay; no new selection may start or end on an ended level.
    _board->manualUpdate = true;
    // Update no longer refreshes the clock once `_ending` is set, so the final time is written
    // here.
    RefreshTimer();
    // A run stopped during the banner opens at the next level.
    if (status == GameStatus::WIN && _level < MAX_LEVEL)
        StoreLevel(_level + 1);
    // Raised from inside the model: the routine replaces the model only after its first wait.
    GetNode().StartRoutine(EndLevel(status));
}

// Holds the banner, plays the board out, then loads the next level. The two waits after
// TransitionOut add up to `exit` when it is at least 0.25 s, so the banner's fade ends together
// with the board's: an exit of 1 s waits 0.75 s, then fades for 0.25 s. A shorter exit still
// leaves the banner its full fade.
Routine BoardDevScene::EndLevel(GameStatus status) {
    ShowBanner(status);
    co_await Seconds(BANNER_SECONDS);
    const float exit = BoardExitSeconds();
    _board->TransitionOut();
    if (_tileBacks)
        Tweens::Fade(*_tileBacks, 0, exit);
    Tweens::Fade(*_words, 0, WORDS_FADE_SECONDS);
    co_await Seconds(std::max(0.f, exit - BANNER_OUT_SECONDS));
    if (_banner)
        Tweens::Fade(*_banner, 0, BANNER_OUT_SECONDS);
    co_await Seconds(BANNER_OUT_SECONDS);

    // A win moves up one level, while a loss, or a win at MAX_LEVEL, plays the same level again.
    int next = _level;
    if (status == GameStatus::WIN && _level < MAX_LEVEL)
        next = _level + 1;
    auto model = PuzzleGeneratorManager::Instance->GenerateGamePlayBaseOnLevel(next);
    // When the next level cannot be built, the current one is generated anew. PlayLevel then
    // stores that level, replacing the higher number saved at the win. If this build fails too,
    // the routine ends without starting a level.
    if (!model && next != _level) {
        Log::Errorf("Level {} could not be built; level {} again", next, _level);
        next = _level;
        model = PuzzleGeneratorManager::Instance->GenerateGamePlayBaseOnLevel(next);
    }
    if (!model) {
        Log::Errorf("Level {} could not be built", next);
        co_return;
    }
    PlayLevel(std::move(model), next);
}

// One banner node serves both outcomes and is used again for later levels, so each part is
// stopped, reset and set for this result. Parts are found by name, and one the prefab lacks is
// skipped.
void BoardDevScene::ShowBanner(GameStatus status) {
    if (!_banner)
        return;
    const bool won = status == GameStatus::WIN;
    Node& banner = *_banner;
    Tweens::Kill(banner);
    banner.SetActive(true);
    GroupOf(banner).alpha = 0;
    // The fade takes 0.35 * 0.6 = 0.21 s, so the banner is opaque before the card finishes
    // growing; the star's punch is delayed by the same 0.21 s to begin once it can be seen.
    Tweens::Fade(banner, 1, BANNER_IN_SECONDS * 0.6f);
    if (Node* card = banner.Find("Card")) {
        if (auto* image = card->GetComponent<Image>())
            image->color = won ? WIN_COLOR : LOSE_COLOR;
        Tweens::Kill(*card);
        card->rect.scale = {0.6f, 0.6f};
        Tweens::Scale(*card, 1.f, BANNER_IN_SECONDS).SetEase(Ease::OUT_BACK);
    }
    if (Node* star = banner.Find("Star")) {
        star->SetActive(won);
        Tweens::Kill(*star);
        // A punch cut short by the kill above could leave the star tilted.
        star->rect.rotation = 0;
        if (won)
            Tweens::PunchRotation(*star, 25, 0.8f, 6, 0.6f).SetDelay(BANNER_IN_SECONDS * 0.6f);
    }
    if (Node* clock = banner.Find("Clock")) {
        clock->SetActive(!won);
        if (auto* text = clock->GetComponent<Text>())
            text->SetText(WordSearch::Utils::FormatMinutesSeconds(0));
    }
    if (Node* title = banner.Find("Title"))
        if (auto* text = title->GetComponent<Text>())
            text->SetText(won ? Localized("Text_LevelComplete", "Level complete")
                              : Localized("Text_TimeIsUp", "Time is up"));
    // Follows the choice EndLevel makes: winning level 7 announces level 8, while a loss or a win
    // at MAX_LEVEL offers another try because the same level returns.
    if (Node* subtitle = banner.Find("Subtitle"))
        if (auto* text = subtitle->GetComponent<Text>())
            text->SetText(
                won && _level < MAX_LEVEL
                    ? LocalizationManager::Format(Localized("Text_NextLevel", "Next: level {0}"), _level + 1)
                    : Localized("Text_TryAgain", "Try again"));
}

// Returns the longer of the two fades, so that neither the tiles nor the found lines are cut off
// when EndLevel replaces the level. A missing model or board counts as zero tiles or lines.
float BoardDevScene::BoardExitSeconds() const {
    // The board's wave of fading tiles, then its background; every found line fades a step after the last.
    const int side = _model ? _model->boardSize().width : 0;
    const auto lines = _board ? _board->FoundLines().size() : 0;
    const float tiles = static_cast<float>(side) * BoardViewModel::TILE_TRANSITION_DELAY +
                        BoardViewModel::backgroundInDuration;
    // Ten found lines give 10 * 0.05 + 0.2 = 0.7 s.
    const float lineFade = static_cast<float>(lines) * 0.05f + 0.2f;
    return std::max(tiles, lineFade);
}

// Throws all chips away and lays them out again from the model, so it can be called at any time
// after a change and keeps no state of its own between calls.
void BoardDevScene::RefreshWords() {
    if (!_words || !_model)
        return;
    // Detaching hands over ownership and the reset frees the chip at once, so the vertical
    // centring at the end meets only new chips.
    while (!_words->Children().empty())
        _words->Children().back()->DetachFromParent().reset();
    // Rows of word chips, found words in their line colour.
    const auto& found = _model->FoundWords();
    float x = 0, y = 0;
    const float rowHeight = 62, gap = 14, maxWidth = _words->RectSize().x;
    std::vector<Node*> row;
    // Moves the finished row by half of its unused width, then empties the list for the next row.
    // `used` must leave out the gap after the last chip, hence `x - gap` at both calls.
    auto centreRow = [&](float used) {
        const float shift = (maxWidth - used) / 2;
        for (Node* n : row)
            n->rect.anchoredPosition.x += shift;
        row.clear();
    };
    for (const auto& word : _model->puzzleWords()) {
        // The word's place in the found list is also its colour index: the third word found gets
        // index 2, wherever it stands in the puzzle's list.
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
        // Wraps when the chip would pass the right edge. With a width of 940, x = 800 and w = 150
        // reach 950, so the row is centred with 786 used, a shift of 77, and the chip starts a new
        // row 76 further on. The test for x > 0 keeps a word wider than the card from leaving an
        // empty row before it.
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
    // The last row is never closed by a wrap. Without words the row list is empty and nothing
    // moves.
    centreRow(x - gap);
    // Centre the block vertically.
    const float used = y + rowHeight;
    // Three rows use 2 * 76 + 62 = 214, so in a height of 400 each chip moves by 93.
    for (auto& c : _words->Children())
        c->rect.anchoredPosition.y += (_words->RectSize().y - used) / 2;
    if (_progress)
        _progress->SetText(LocalizationManager::Format(Localized("Text_WordsFound", "{0} of {1} words found"),
                                                       found.size(), _model->GetMaxWordCount()));
}

void BoardDevScene::RefreshTimer() {
    if (!_model || !_model->IsTimeBased())
        return;
    const float left = std::max(0.f, _model->GetTimeLeftSeconds());
    const int seconds = static_cast<int>(left);
    // The label is written only when the whole second changes. The colour needs no check of its
    // own: dropping below 10 s also changes the whole second from 10 to 9, so the warning colour
    // comes with that update.
    if (seconds == _shownSeconds)
        return;
    _shownSeconds = seconds;
    _timerText->SetText(WordSearch::Utils::FormatMinutesSeconds(left));
    _timerText->color = left < TIMER_WARNING_SECONDS ? LOSE_COLOR : TIMER_COLOR;
}

void BoardDevScene::Update(float dt) {
    if (!_model || _ending)
        return;
    // This call can end the level and run OnGameStatusChange before it returns, which is why
    // `_ending` is tested again afterwards; the clock has then already been refreshed.
    _model->DoUpdate(dt);
    if (!_ending)
        RefreshTimer();
}

// Play resumes only from a pause, so a model in another status, such as one already won or lost,
// is left as it is.
void BoardDevScene::OnBoardTransitionInComplete() {
    if (_model && _model->Status() == GameStatus::PAUSE)
        _model->ResumeGame();
}

// Gives no value when the board is missing or has no tile at these coordinates, so callers can
// tell that apart from a real position.
std::optional<Vec2> BoardDevScene::TilePosition(int x, int y) const {
    if (!_board || !_board->GetBoardTileViewModelByPos(x, y))
        return std::nullopt;
    return _board->TileCanvasPosition(x, y);
}

std::vector<HeadlessDriver::WordPath> BoardDevScene::UnsolvedWordPaths() const {
    std::vector<HeadlessDriver::WordPath> out;
    if (!_board || !_model)
        return out;
    // The bot's paths are in pointer positions; only the first and last points are turned back
    // into tile coordinates, as a word is described by its two ends. A path with an end that hits
    // no tile is left out, so the result can be shorter than the list of unfound words.
    for (const PointerPath& path : WordSearchBot::PathsForUnfoundWords(*_model, *_board)) {
        const auto first = _board->TileAt(path.front().point);
        const auto last = _board->TileAt(path.back().point);
        if (first && last)
            out.push_back({first->x, first->y, last->x, last->y});
    }
    return out;
}

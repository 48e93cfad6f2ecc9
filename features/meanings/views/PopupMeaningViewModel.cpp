// Fills the meaning card from the meanings table.
#include "features/meanings/views/PopupMeaningViewModel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "features/meanings/MeaningsManager.h"
#include "platform/Log.h"
#include "shell/LocalizationManager.h"

namespace {
// Logs the missing name and returns null, so callers must test the result.
Text* TextOf(Node& root, const char* name) {
    Node* n = root.Find(name);
    Text* t = n ? n->GetComponent<Text>() : nullptr;
    if (!t)
        Log::Errorf("PopupMeaningPrefab lacks its text {}", name);
    return t;
}

// Changes only a to z, so the bytes of multi-byte UTF-8 letters pass through intact.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return s;
}

std::string Capitalised(std::string_view sense) {
    std::string s(sense);
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}
}  // namespace

void PopupMeaningViewModel::Awake() {
    BasePopupViewModel::Awake();
    Node* n = GetNode().Find("MeaningCloseButton");
    // A missing button is only logged; the card still opens and the back button stays allowed.
    if (Button* close = n ? n->GetComponent<Button>() : nullptr)
        _subs += close->OnClick.Subscribe([this] { Close(false); });
    else
        Log::Error("PopupMeaningPrefab lacks its MeaningCloseButton");
}

void PopupMeaningViewModel::Init(const ViewData& data) {
    // Missing data becomes an empty word, for which the table finds nothing, so the card then says
    // there is no meaning.
    const std::string word = DataAt<std::string>(data, 0).value_or("");
    Node& root = GetNode();
    const auto meaning = MeaningsManager::Get().Find(word);
    if (Text* t = TextOf(root, "MeaningWord"))
        t->SetText(Upper(word));
    // All three texts are fetched before the test, so each one the prefab lacks gets its own log
    // line.
    Text* pos = TextOf(root, "MeaningPos");
    Text* first = TextOf(root, "MeaningSense1");
    Text* second = TextOf(root, "MeaningSense2");
    if (!pos || !first || !second)
        return;
    if (!meaning) {
        pos->SetText("");
        first->SetText(LocalizationManager::Get().GetLocalizedValue("Meaning_None"));
        second->SetText("");
        return;
    }
    std::string kind(meaning->partOfSpeech);
    // For "went" with the lemma "go" this reads "verb · go"; with an empty lemma only the part of
    // speech is shown.
    if (!meaning->lemma.empty())
        kind += " \xC2\xB7 " + std::string(meaning->lemma);  // the dictionary form, after a middle dot
    pos->SetText(kind);
    // The table keeps no line without a first sense, so `at(0)` finds one for every meaning
    // returned.
    first->SetText("1. " + Capitalised(meaning->senses.at(0)));
    // With a single sense the text is set to empty, so nothing from the prefab or an earlier word
    // remains.
    second->SetText(meaning->senses.size() > 1 ? "2. " + Capitalised(meaning->senses[1]) : "");
}

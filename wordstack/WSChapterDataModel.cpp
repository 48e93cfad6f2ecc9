// JSON form of the chapter record.
#include "wordstack/WSChapterDataModel.h"

// The two keys must stay the same as those FromJson reads and WSChapterFile::ChapterText writes by
// hand.
Json WSChapterDataModel::ToJson() const {
    Json j = Json::object();
    j["Chapter"] = Chapter;
    j["LevelModels"] = ToJsonArray(LevelModels);
    return j;
}

void WSChapterDataModel::FromJson(const Json& j) {
    JsonRead::Value(j, "Chapter", Chapter);
    JsonRead::Value(j, "LevelModels", LevelModels);
}

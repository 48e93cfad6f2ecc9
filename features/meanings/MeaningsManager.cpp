// The meanings manager's single instance.
#include "features/meanings/MeaningsManager.h"

#include "platform/Log.h"

// Takes over the meanings table and publishes itself as the global instance until it is destroyed.
MeaningsManager* MeaningsManager::Instance = nullptr;

MeaningsManager::MeaningsManager(MeaningsTable table) : _table(std::move(table)) {
    Instance = this;
    if (_table.Size() == 0)
        Log::Error("The meanings table is missing or empty: every word shows that it has no meaning");
    else
        Log::Infof("Meanings of {} words", _table.Size());
}

MeaningsManager::~MeaningsManager() {
    // A newer manager may have replaced this one; its pointer must survive.
    if (Instance == this)
        Instance = nullptr;
}

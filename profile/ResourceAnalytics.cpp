// The resource-event sink in use.
#include "profile/ResourceAnalytics.h"

IResourceAnalytics* IResourceAnalytics::Instance = nullptr;

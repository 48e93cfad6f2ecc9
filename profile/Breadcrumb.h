// Leaves a crash breadcrumb without letting a failing crash service stop the caller.
#pragma once

#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/Services.h"

// Breadcrumbs only help crash reports: a service that fails is logged and the game goes on.
inline void LeaveBreadcrumb(const std::string& note, const BreadcrumbMetadata& metadata = {}) {
    try {
        if (metadata.empty())
            Services::Get().Breadcrumbs().Leave(note);
        else
            Services::Get().Breadcrumbs().LeaveWithMetadata(note, metadata);
    } catch (const std::exception& e) {
        Log::Errorf("Breadcrumb \"{}\" failed: {}", note, e.what());
    }
}

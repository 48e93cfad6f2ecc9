// Readable text of a clock stamp, read field by field as it is (no zone is applied on the way).
#pragma once

#include <cstdint>
#include <string>

// "2026-12-24 07:00:00" for the stamp `ms`: a local stamp shows its local wall-clock time, a UTC one UTC.
std::string StampDateTimeText(std::int64_t ms);

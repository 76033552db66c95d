// The system's error numbers worded for a player, in Russian.
#pragma once

#include <string>

namespace platform {

// What went wrong, as a phrase that fits after a colon ("на диске нет места"); the common
// failures of a disk or a folder have their own words, any other error the system's text.
std::string SystemErrorReason(int error);

}  // namespace platform

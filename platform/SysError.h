// The system's error numbers worded for a player, in Russian.
#pragma once

#include <string>

namespace platform {

// What went wrong, as a phrase that fits after a colon ("на диске нет места"); the common
// failures of a disk or a folder have their own words, any other error the system's text.
std::string SystemErrorReason(int error);

// Why a folder could not be opened to lock it. The lock opens the folder for reading, so a
// refusal is one of reading it, or of reaching it through a folder above; never of writing.
std::string FolderLockReason(int error, const std::string& folder);

}  // namespace platform

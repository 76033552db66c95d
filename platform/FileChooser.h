// The file dialogs of the platform: a path chosen by the user, or nothing when cancelled.
#pragma once

#include <string>

class CFileChooser {
public:
    virtual ~CFileChooser() = default;
    // filter is "Description (*.ext)"; the result is empty when the user cancels.
    virtual std::string GetOpenFileName(const std::string& title, const std::string& filter) = 0;
    virtual std::string GetSaveFileName(const std::string& title, const std::string& filter,
                                        const std::string& suggestedName) = 0;
};

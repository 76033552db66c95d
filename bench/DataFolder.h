// A temporary working folder with an empty data folder in it, for the length of a benchmark.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/File.h"
#include "players/Registry.h"

class DataFolder {
public:
    DataFolder() {
        const char* root = std::getenv("TMPDIR");
        std::string tmpl = std::string(root != nullptr && *root != '\0' ? root : "/tmp") + "/kelmora-bench-XXXXXX";
        m_dir = ::mkdtemp(tmpl.data());
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
        platform::CreateDirectory(players::kDataFolder);
    }
    ~DataFolder() {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path m_dir, m_old;
};

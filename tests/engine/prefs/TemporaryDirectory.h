/*
 * Gives the preference tests a private directory on disk and helpers that read and write whole
 * files as raw bytes. The constructor creates the directory and the destructor deletes it, so a
 * test that stops halfway is cleaned up too.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace PrefsTest {

// A fresh directory under the system's temporary directory, removed with what is in it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, and a vector
        // needs the terminating NUL added by hand.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = name.data();
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        // A test may have taken away write permission, without which the entries cannot be
        // deleted. Errors go into a code because a destructor must not throw.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    // Two copies would share one directory, and the first to be destroyed would delete it under
    // the other.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        // The iterator gives entries in no fixed order, and tests compare the list as a whole.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path;
};

// A file that cannot be opened gives an empty string, just like an empty file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace PrefsTest

/*
 * Gives a test a private folder: it is made on construction and deleted with its contents on
 * destruction.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TTempFolder {
  public:
    TTempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelpa-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place with a unique name and creates the folder; on
        // failure the test is marked failed and FPath keeps the pattern.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        FPath = pattern;
    }
    ~TTempFolder() {
        // Errors are dropped so that destruction never throws.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return FPath / name; }
    const std::filesystem::path& Path() const { return FPath; }

  private:
    std::filesystem::path FPath;
};

/*
 * Creates a unique directory with mkdtemp under the system's temporary path, builds and writes
 * file paths inside it, and deletes the whole tree on destruction. An empty directory string marks
 * a failed creation, and the destructor then skips the removal.
 */
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zuvek-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated copy rather
    // than the string's own buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* created = mkdtemp(buffer.data());
    if (created == nullptr) {
        ADD_FAILURE() << "cannot create a temporary directory from " << pattern;
        return;
    }
    directory = created;
}

TemporaryDirectory::~TemporaryDirectory()
{
    if (directory.empty())
        return;
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(directory, error);
}

const std::string& TemporaryDirectory::path() const
{
    return directory;
}

std::string TemporaryDirectory::filePath(const std::string& name) const
{
    return (std::filesystem::path(directory) / name).string();
}

std::string TemporaryDirectory::writeFile(const std::string& name, const std::string& content) const
{
    const std::filesystem::path file = filePath(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    out.close();
    EXPECT_TRUE(out.good()) << "cannot write " << file;
    return file.string();
}

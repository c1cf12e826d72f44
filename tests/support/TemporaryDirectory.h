#ifndef TESTS_SUPPORT_TEMPORARYDIRECTORY_H
#define TESTS_SUPPORT_TEMPORARYDIRECTORY_H

#include <string>

// A fresh, empty directory under the system's temporary folder for the files
// of one test; it is removed with everything in it when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The directory's absolute path.
    const std::string& path() const;

    // The path of a file in the directory (relative name, may hold folders).
    std::string filePath(const std::string& name) const;

    // Writes the content into the file, creating the folders on its way, and
    // returns its path. Bytes are written as given (no line-end conversion).
    std::string writeFile(const std::string& name, const std::string& content) const;

private:
    std::string directory;
};

#endif

/*
 * Constructs the base stream detached and attaches the file only once it has opened. On failure
 * the pointer is reset and the stream stays detached, so isActive reports false.
 */
#include "foundation/LogFile.h"

#include <iostream>

LogFile::LogFile(const std::string& fileName, const Timer* timer)
    : LogStream(nullptr, timer)
    , fileName(fileName)
    , file(std::make_unique<std::ofstream>(fileName, std::ios_base::out | std::ios_base::trunc))
{
    if (!file->is_open()) {
        std::cerr << "Cannot open log file " << fileName << std::endl;
        file.reset();
        return;
    }
    attach(file.get());
}

LogFile::~LogFile() = default;

const std::string& LogFile::getFileName() const
{
    return fileName;
}

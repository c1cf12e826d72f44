#ifndef FOUNDATION_LOGFILE_H
#define FOUNDATION_LOGFILE_H

#include "foundation/LogStream.h"

#include <fstream>
#include <memory>
#include <string>

// A log written to a file. The file is opened at construction, emptied when it
// exists, and closed when the stream is destroyed; every line ended with
// std::endl is flushed to it at once.
//
// A file that cannot be opened is reported with one line on standard error
// naming it; the stream then writes nothing and is not active, like LogNull.
class LogFile : public LogStream {
public:
    LogFile(const std::string& fileName, const Timer* timer);
    ~LogFile() override;

    const std::string& getFileName() const;

private:
    std::string fileName;
    std::unique_ptr<std::ofstream> file;
};

#endif

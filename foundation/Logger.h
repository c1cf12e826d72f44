#ifndef FOUNDATION_LOGGER_H
#define FOUNDATION_LOGGER_H

#include "foundation/LogStream.h"

#include <map>
#include <memory>
#include <string>

// The registry of the program's named log streams ("MainLog", "OfflineLog",
// "DrawLog"). Code anywhere writes through the process-wide `logger`:
//
//     logger["MainLog"] << "RecStr: " << text << std::endl;
//
// A name that was never registered resolves to a shared LogNull, so that until
// the roles register their streams (and for a log that is switched off) a log
// statement costs one lookup and formats nothing.
//
// All Logger objects share one registry, created by the first of them; the
// registry and the streams in it live until the process ends. No locking.
class Logger {
public:
    // The registry: streams by name (names compared byte by byte, so "MainLog"
    // and "mainlog" differ), owned by it, and the stream of unknown names.
    class LogStreams {
    public:
        virtual ~LogStreams();

        std::map<std::string, std::unique_ptr<LogStream>> streams;
        LogNull nullStream;
    };

    // Creates the shared registry unless it exists already.
    Logger();
    virtual ~Logger();

    // The stream registered under the name, or the shared LogNull.
    LogStream& operator[](const std::string& name) const;

    // Registers the stream under the name and takes it over. When the name is
    // registered already, the registered stream stays and the offered one is
    // destroyed; the result then is false. The stream must not be null.
    bool add(const std::string& name, std::unique_ptr<LogStream> stream);

    // Destroys the stream registered under the name, so that the name
    // resolves to the LogNull again (for a stream whose clock goes away);
    // false when the name is not registered.
    bool remove(const std::string& name);

    // For tests: empties the registry (the streams in it are destroyed), so
    // that every name resolves to the LogNull again.
    static void reset();

private:
    static std::unique_ptr<LogStreams> logStreams;
};

// The process-wide logger, constructed before main runs.
extern Logger logger;

#endif

// Cost of one log line through the process-wide logger: to a name that is not
// registered (what every switched-off log costs on the per-cycle path) and to a
// file.
#include "foundation/LogFile.h"
#include "foundation/Logger.h"
#include "foundation/VirtualTimer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void writeLine(LogStream& log)
{
    log << "Ball: " << 12.345f << ' ' << -3.5 << " cycle " << 1234 << std::endl;
}

void BM_LineToUnregisteredName(benchmark::State& state)
{
    Logger::reset();
    for (auto _ : state)
        writeLine(logger["MainLog"]);
}
BENCHMARK(BM_LineToUnregisteredName);

void BM_LineToFile(benchmark::State& state)
{
    Logger::reset();
    VirtualTimer timer;
    timer.setElapsedMs(37);
    logger.add("MainLog", std::make_unique<LogFile>("/dev/null", &timer));
    for (auto _ : state)
        writeLine(logger["MainLog"]);
    Logger::reset();
}
BENCHMARK(BM_LineToFile);

}

/*
 * Captures log output in an in-memory string stream that tests read back, and can register such a
 * stream with the process-wide logger.
 */
#include "support/CapturingLogStream.h"

#include "foundation/Assert.h"
#include "foundation/Logger.h"

#include <memory>

CapturingLogStream::CapturingLogStream(const Timer* timer)
    : LogStream(nullptr, timer)
{
    attach(&buffer);
}

std::string CapturingLogStream::text() const
{
    return buffer.str();
}

void CapturingLogStream::clear()
{
    // Emptying the text alone leaves any error flags set, so the stream state is cleared too.
    buffer.str("");
    buffer.clear();
}

CapturingLogStream& CapturingLogStream::install(const std::string& name, const Timer* timer)
{
    auto stream = std::make_unique<CapturingLogStream>(timer);
    // The reference is taken before the move, because the logger owns the stream once it is added.
    CapturingLogStream& installed = *stream;
    const bool added = logger.add(name, std::move(stream));
    ASSERT(added);
    return installed;
}

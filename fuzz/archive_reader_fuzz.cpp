// Archive reading on untrusted bytes: listing, and reading every member with all checks
// while writing nothing. Every disk question is cancelled, so a split archive ends at once.

#include "archive/Archive.h"
#include "base/Prompter.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    base::NonInteractivePrompter prompter;
    (void)archive::list(bytes, prompter);
    (void)archive::verify(bytes, prompter);
    return 0;
}

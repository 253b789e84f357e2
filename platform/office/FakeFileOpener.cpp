#include "office/FakeFileOpener.h"

#include "office/OfficeExceptions.h"

namespace office {

void FakeFileOpener::Open(const QString& fileName)
{
    // A failed attempt is still an attempt the caller made.
    opened_.append(fileName);
    if (!failure_.isEmpty())
        throw EOpenFileError(fileName, failure_);
}

} // namespace office

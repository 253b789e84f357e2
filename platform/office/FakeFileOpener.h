#pragma once

#include "office/FileOpener.h"

#include <QStringList>

namespace office {

// The opener of tests: records each file it is asked to open and starts
// nothing; told to fail, it raises EOpenFileError with the given cause.
class FakeFileOpener : public FileOpener
{
public:
    void Open(const QString& fileName) override;

    const QStringList& Opened() const { return opened_; }
    void SetFailure(const QString& cause) { failure_ = cause; }
    void ClearFailure() { failure_.clear(); }

private:
    QStringList opened_;
    QString failure_;
};

} // namespace office

#pragma once

#include "rtl/Variant.h"

#include <QString>

namespace report {

// The rows a report reads, one at a time, as a dataset offers them.
// Movement follows the datasets': Next on the last row sets Eof and stays on
// that row; Prior on the first row stays there. An unknown field name raises
// rtl::EDatabaseError.
class Pipeline
{
public:
    virtual ~Pipeline();

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    // The field's value in the current row.
    virtual rtl::Variant FieldValue(const QString& fieldName) const = 0;
    // The field's text as the dataset displays it.
    virtual QString FieldText(const QString& fieldName) const = 0;
};

} // namespace report

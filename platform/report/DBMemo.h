#pragma once

#include "report/Memo.h"

namespace report {

class Pipeline;

// A memo whose text is a field of the current row.
class DBMemo : public Memo
{
public:
    using Memo::Memo;

    QString DataField;
    Pipeline* DataPipeline = nullptr;

    QString PrintText(const PrintContext& context) const override;
};

} // namespace report

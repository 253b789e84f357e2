#pragma once

#include "report/Band.h"
#include "report/DBText.h"
#include "report/Document.h"
#include "report/Label.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/SysData.h"

#include <QStringList>

#include <memory>

namespace reporttest {

// A small customer listing in millimetres, margins 10 on A4 portrait:
//   page header 15 (title label, line), title 10, column header 8,
//   detail 10 (code, name), summary 10, page footer 10 ("n/N").
// Page 1 holds 23 detail rows, the next pages 24 each.
struct CustomerReport
{
    explicit CustomerReport(int rows);

    report::MemoryPipeline pipeline;
    report::Report report;
    report::Band* header = nullptr;
    report::Band* title = nullptr;
    report::Band* columns = nullptr;
    report::Band* detail = nullptr;
    report::Band* summary = nullptr;
    report::Band* footer = nullptr;
    report::Label* headerTitle = nullptr;
    report::DBText* code = nullptr;
    report::DBText* name = nullptr;
    report::SysData* pageNumber = nullptr;
};

// Texts of a page that came from one report item, in order.
QStringList TextsFrom(const report::Page& page, const QString& source);

} // namespace reporttest

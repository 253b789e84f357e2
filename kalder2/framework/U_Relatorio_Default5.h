#pragma once

#include "report/DefaultReport.h"

#include <QImage>

namespace rtl {
class TComponent;
}

namespace kalder2 {

// The plug-in's page report frame, with the session company's logo.
class TF_Relatorio_Default5 : public report::DefaultReport
{
public:
    explicit TF_Relatorio_Default5(rtl::TComponent* owner);

    // The logo provider of the plug-in's reports; the owner reaches the session.
    static std::function<QImage()> LogotipoDe(rtl::TComponent* owner);
};

} // namespace kalder2

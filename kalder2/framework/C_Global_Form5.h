#pragma once

#include "vcl/Form.h"

class QVBoxLayout;

namespace vcl {
class TBevel;
class TPanel;
class TToolBar;
} // namespace vcl

namespace kalder2 {

// The frame of the framework windows: a white tool bar panel across the top
// (Panel_TopToolBar, ToolBar1 with 70 x 26 buttons, Panel_Separator_1 and
// the bottom line Bevel_Panel). A layout only: no handlers. The window's
// own controls, put on it with SetParent, stack below the tool bar.
//
// Like every base window, it does not call Created(): the window class that
// is made last does, once all its components exist.
class TF_Global_Form5 : public vcl::TForm
{
public:
    explicit TF_Global_Form5(rtl::TComponent* owner);
    ~TF_Global_Form5() override;

    QString ClassName() const override { return QStringLiteral("TF_Global_Form5"); }

    vcl::TPanel* Panel_ToolBar;
    vcl::TPanel* Panel_TopToolBar;
    vcl::TToolBar* ToolBar1;
    vcl::TPanel* Panel_Separator_1;
    vcl::TBevel* Bevel_Panel;

protected:
    QVBoxLayout* LayoutJanela() const { return layout_; }

private:
    QVBoxLayout* layout_;
};

} // namespace kalder2

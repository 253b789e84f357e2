#pragma once

#include "vcl/Form.h"

namespace vcl {
class TBevel;
class TSpeedButton;
class TToolBar;
} // namespace vcl

namespace kalder {

// Base of the plug-in's print-parameter dialogs: a tool bar with View,
// Print, Export and Send (the last two hidden), Exit, which closes the
// window, and a divider. FormShow does nothing of its own; a descendant's
// FormShow calls it first. Enter moves to the next control, except in data
// grids (next column) and memos.
class TF_Print_FormXE : public vcl::TForm
{
public:
    explicit TF_Print_FormXE(rtl::TComponent* owner);
    ~TF_Print_FormXE() override;

    QString ClassName() const override { return QStringLiteral("TF_Print_FormXE"); }

    vcl::TToolBar* ToolBar1;
    vcl::TSpeedButton* B_Visualiza;
    vcl::TSpeedButton* B_Imprime;
    vcl::TSpeedButton* B_Exportar;
    vcl::TSpeedButton* B_Envia;
    vcl::TSpeedButton* B_Sair;
    vcl::TBevel* ToolButton1;

    void FormShow(vcl::TObject* Sender);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    void B_SairClick(vcl::TObject* Sender);
};

} // namespace kalder

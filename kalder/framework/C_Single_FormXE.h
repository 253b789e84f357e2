#pragma once

#include "framework/C_Global_FormXE.h"

namespace vcl {
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
} // namespace vcl

namespace kalder {

// The plain window base: an exit button and a pop-up menu whose Localizar
// and LimparFiltro stay hidden (no window here has a filter component).
// The window made last calls Created().
class TCF_Single_FormXE : public TCF_Global_FormXE
{
public:
    explicit TCF_Single_FormXE(rtl::TComponent* owner);
    ~TCF_Single_FormXE() override;

    QString ClassName() const override { return QStringLiteral("TCF_Single_FormXE"); }

    vcl::TSpeedButton* B_Sair;
    vcl::TPopupMenu* Main_PopupMenu;
    vcl::TMenuItem* Localizar;
    vcl::TMenuItem* LimparFiltro;
    vcl::TMenuItem* Sair1;

    void FormCreate(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);
    void Sair1Click(vcl::TObject* Sender);
};

} // namespace kalder

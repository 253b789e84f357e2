#pragma once

#include "framework/C_Global_Form5.h"

namespace vcl {
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// The plain window of the framework: a close button, Esc to close and the
// Enter rule (key preview on). A descendant binds these handlers or calls
// them first from its own handler of the same event.
class TF_Single_Form5 : public TF_Global_Form5
{
public:
    explicit TF_Single_Form5(rtl::TComponent* owner);
    ~TF_Single_Form5() override;

    QString ClassName() const override { return QStringLiteral("TF_Single_Form5"); }

    vcl::TSpeedButton* B_Sair;
    vcl::TPopupMenu* PopupMenu3;
    vcl::TMenuItem* Sair1;

    // Lets the application handle what is pending.
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    void B_SairClick(vcl::TObject* Sender);
    // Clicks B_Sair, also while it is disabled.
    void Sair1Click(vcl::TObject* Sender);
};

} // namespace kalder2

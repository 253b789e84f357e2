#pragma once

#include "framework/C_Filter.h"

#include <QString>

namespace data {
class TDatabase;
class TQuery;
} // namespace data

namespace vcl {
class TEdit;
class TLabel;
} // namespace vcl

namespace kalder2 {

// A supervisor's confirmation: the typed user and password are proved on a
// second connection (closed again at once, the password kept nowhere) and
// the window closes with `conectou` set. The caller then checks the right of
// the user who confirmed (`current_user`), never the signed-in user's.
class TF_Login_Confirmacao : public TFilter
{
public:
    explicit TF_Login_Confirmacao(rtl::TComponent* owner);
    ~TF_Login_Confirmacao() override;
    void BeforeDestruction() override;

    QString ClassName() const override { return QStringLiteral("TF_Login_Confirmacao"); }

    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TEdit* Usuario;
    vcl::TEdit* Senha;
    data::TQuery* Query1;
    data::TDatabase* Database_Login;

    bool conectou = false;
    // The user whose password connected (upper case); empty until one did.
    QString current_user;
    int codigo_user = 0;

    // PERMITE_CLIENTE_DEV_ROMANEIO of the user who confirmed is 1.
    bool permiteClienteDevRomaneio();

    void FormShow(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    void UsuarioExit(vcl::TObject* Sender);
    void B_OKClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);
};

} // namespace kalder2

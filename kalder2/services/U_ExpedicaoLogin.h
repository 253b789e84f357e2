#pragma once

#include "framework/C_Filter.h"

#include <QString>

#include <functional>

namespace data {
class TDatabase;
}

namespace vcl {
class TEdit;
class TLabel;
} // namespace vcl

namespace kalder2 {

// Confirms a user's password by opening a second connection with the typed
// user and password on the server of the library's Database1. The connection
// is closed again at once and the password is not kept.
class TF_ExpedicaoLogin : public TFilter
{
public:
    explicit TF_ExpedicaoLogin(rtl::TComponent* owner);
    ~TF_ExpedicaoLogin() override;
    void BeforeDestruction() override;

    QString ClassName() const override { return QStringLiteral("TF_ExpedicaoLogin"); }

    vcl::TLabel* Label1;
    vcl::TLabel* Label_Usuario;
    vcl::TLabel* Label_Senha;
    vcl::TEdit* Usuario;
    vcl::TEdit* Senha;
    data::TDatabase* Database_Login;

    // True once a user typed a password that connected (and holds the right).
    bool Conectou = false;
    // The user who confirmed (upper case); empty until one did.
    QString UsuarioConfirmado;
    // Asked after the password connected: whether that user may confirm.
    // Unset: any user who connects confirms.
    std::function<bool(const QString& usuario)> VerificaDireito;

    void FormShow(vcl::TObject* Sender);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    void UsuarioExit(vcl::TObject* Sender);
    void SenhaExit(vcl::TObject* Sender);
    void B_OKClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);

private:
    // Connects and disconnects at once; false when the server refuses.
    bool SenhaConfere(const QString& usuario, const QString& senha);
    void LimpaSenha();
};

} // namespace kalder2

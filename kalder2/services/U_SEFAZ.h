#pragma once

#include "services/ConsultaCadastro.h"
#include "vcl/Form.h"

#include <QPointer>
#include <QString>

namespace vcl {
class TBitBtn;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TRadioButton;
} // namespace vcl

namespace kalder2 {

class TF_CEP;

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// The taxpayer-registry window over the registry client (TConsultaCadastro):
// mostly a hidden query object that shows the client's progress; ConsultaNovoCNPJ
// shows it so that the user picks the state and may take the postal-code
// service's address instead.
class TF_SEFAZ : public vcl::TForm
{
public:
    explicit TF_SEFAZ(rtl::TComponent* owner);
    ~TF_SEFAZ() override;

    QString ClassName() const override { return QStringLiteral("TF_SEFAZ"); }

    // Results of ConsultaCNPJ (those of the client) and of the interactive mode.
    static constexpr int Habilitado = TConsultaCadastro::Habilitado;
    static constexpr int NaoHabilitado = TConsultaCadastro::NaoHabilitado;
    static constexpr int SemRetorno = TConsultaCadastro::SemRetorno;
    static constexpr int SemResposta = TConsultaCadastro::SemResposta;
    // Enabled or not, the postal code not found by the postal-code service.
    static constexpr int CepNaoEncontrado = 3;
    // The postal-code service failed.
    static constexpr int FalhaCep = 9;

    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    // Shows the window modally; the result of the last "Prosseguir":
    // Habilitado or NaoHabilitado, CepNaoEncontrado, FalhaCep, SemRetorno or SemResposta.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;
    static bool FindString(const QString& sSubString, const QString& sString)
    {
        return TConsultaCadastro::FindString(sSubString, sString);
    }
    static QString GetValueTag(const QString& sTag, const QString& sXML)
    {
        return TConsultaCadastro::GetValueTag(sTag, sXML);
    }

    TXMLCadastro XMLCadastro;

    vcl::TComboBox* cmbUF = nullptr;
    vcl::TLabel* LTipoDocumento = nullptr;
    vcl::TEdit* edDocumento = nullptr;
    vcl::TBitBtn* cxButton1 = nullptr;
    vcl::TLabel* LProgresso = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* L_nome = nullptr;
    vcl::TRadioButton* R_endereco1 = nullptr;
    vcl::TRadioButton* R_endereco2 = nullptr;
    vcl::TLabel* L_cep = nullptr;
    vcl::TBitBtn* b_confirmar = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void cmbUFKeyPress(vcl::TObject* Sender, QChar& Key);
    void cxButton1Click(vcl::TObject* Sender);
    void b_confirmarClick(vcl::TObject* Sender);

    // The postal-code window of the interactive mode.
    TF_CEP* F_CEP() const;

    // The read time-out is 12,000 ms; tests shorten it.
    void SetHttpSettings(const net::HttpSettings& settings) { consulta_.SetHttpSettings(settings); }

private:
    void Progresso(const QString& text);
    void MostraCadastro(const TXMLCadastro& cadastro);

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = SemRetorno;
    int v_Height = 0;
    QPointer<TF_CEP> _F_CEP;
    TConsultaCadastro consulta_;
};

} // namespace kalder2

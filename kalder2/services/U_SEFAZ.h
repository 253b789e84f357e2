#pragma once

#include "net/HttpClient.h"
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

// The taxpayer-registry answer of one registration.
struct TXMLCadastro
{
    QString XML;
    QString SituacaoRetorno;
    QString MotivoRetorno;
    QString SituacaoCadastro;
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// Asks the state taxpayer registry, through the NF-e middleware of the
// session's current company, whether a registration is enabled; answers are
// kept one day in VORTA.CACHE_CADASTRO. Runs on "Data_Base" and commits nothing.
// Mostly a hidden query object; ConsultaNovoCNPJ shows it so that the user
// picks the state and may take the postal-code service's address instead.
class TF_SEFAZ : public vcl::TForm
{
public:
    explicit TF_SEFAZ(rtl::TComponent* owner);
    ~TF_SEFAZ() override;

    QString ClassName() const override { return QStringLiteral("TF_SEFAZ"); }

    // Results of ConsultaCNPJ. SemResposta: the middleware could not be asked
    // or did not answer (refused, time-out, TLS, HTTP error): no taxpayer's answer.
    static constexpr int Habilitado = 0;
    static constexpr int NaoHabilitado = 1;
    static constexpr int SemRetorno = -1;
    static constexpr int SemResposta = 2;

    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    // Shows the window modally; the result of the last "Prosseguir": 0 or 1
    // as ConsultaCNPJ, 3 enabled-or-not with the postal code not found,
    // 9 postal-code service failure, -1 or SemResposta without an answer.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;
    static bool FindString(const QString& sSubString, const QString& sString);
    static QString GetValueTag(const QString& sTag, const QString& sXML);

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
    void SetHttpSettings(const net::HttpSettings& settings) { httpSettings_ = settings; }

private:
    // Fills Cadastro; gives false when no answer came from the middleware.
    bool ExecutaConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& Cadastro);
    void Progresso(const QString& text);
    QString Cidade(const QString& cMun, const QString& uf);
    void LerCadastro(const QString& infCad, TXMLCadastro& c, bool comEndereco);

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    int v_Height = 0;
    QPointer<TF_CEP> _F_CEP;
    net::HttpSettings httpSettings_;
};

} // namespace kalder2

#pragma once

#include "net/HttpClient.h"
#include "vcl/Form.h"

#include <QString>

namespace vcl {
class TLabel;
}

namespace kalder2 {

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
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;
    static bool FindString(const QString& sSubString, const QString& sString);
    static QString GetValueTag(const QString& sTag, const QString& sXML);

    TXMLCadastro XMLCadastro;

    vcl::TLabel* LProgresso = nullptr;
    vcl::TLabel* L_nome = nullptr;
    vcl::TLabel* R_endereco1 = nullptr;
    vcl::TLabel* L_cep = nullptr;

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
    net::HttpSettings httpSettings_;
};

} // namespace kalder2

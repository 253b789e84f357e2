#pragma once

#include "net/HttpClient.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace rtl {
class TComponent;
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

// Asks the state taxpayer registry, through the NF-e middleware of the
// session's current company, whether a registration is enabled; answers are
// kept one day in VORTA.CACHE_CADASTRO. Its queries run on the "Data_Base" of
// its owner's chain and commit nothing. No window: the registry window and
// the load-list check use it alike.
class TConsultaCadastro
{
public:
    // Results of ConsultaCNPJ.
    enum Resultado : int {
        Habilitado = 0,
        NaoHabilitado = 1,
        // The registry's verdict that the CNPJ is no taxpayer in the state
        // (259), no configuration, or a database error.
        SemRetorno = -1,
        // Nothing about the taxpayer: not sent, refused, time-out, TLS, an
        // HTTP error or redirect, a body without a status, the middleware's
        // error text, a rejection of the request or of the service (108, 109,
        // 656, ...), or an answer that cannot be read whole (cut short, 111 or
        // 112 without a registration or its cSit). Never cached.
        SemResposta = 2,
    };

    explicit TConsultaCadastro(rtl::TComponent* owner);

    // Fills XMLCadastro (emptied first) for CNPJ in UF.
    int ConsultaCNPJ(const QString& CNPJ, const QString& UF);

    TXMLCadastro XMLCadastro;

    // Each progress text of a query, as it happens.
    std::function<void(const QString& texto)> OnProgresso;
    // A registration whose address was read, for a window to show.
    std::function<void(const TXMLCadastro& cadastro)> OnEnderecoLido;

    // The read time-out is 12,000 ms; tests shorten it. Redirects are never
    // followed: another server's answer is not the registry's. The whole
    // request and the answer's size are bounded by the middleware's row
    // (vorta_nfe.parametros: edoc_tempo_limite in seconds, edoc_tamanho_limite
    // in KB), else by these settings, else by 30 s and 4 MB.
    void SetHttpSettings(const net::HttpSettings& settings);

    // True for a whole answer, read as an XML document (a byte-order mark
    // before it allowed), with exactly one cStat, about `documento` (the CNPJ
    // or CPF asked, compared by its digits), that gives the taxpayer's
    // situation: 111 or 112 whose every registration is of that document and
    // has one cSit, or 259 (no taxpayer in the state). Only these are cached
    // and read as a verdict.
    static bool RespostaSobreContribuinte(const QString& xml, const QString& documento);

    static bool FindString(const QString& sSubString, const QString& sString);
    static QString GetValueTag(const QString& sTag, const QString& sXML);

private:
    // Fills Cadastro; false when no answer of the registry came.
    bool ExecutaConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& Cadastro);
    void Progresso(const QString& texto);
    QString Cidade(const QString& cMun, const QString& uf);
    void LerCadastro(const QHash<QString, QString>& infCad, TXMLCadastro& c, bool comEndereco);
    int LerVariosCadastros(const QString& CNPJ);
    void GravaCache(const QString& CNPJ, const QString& UF, const QString& xml);

    rtl::TComponent* owner_;
    net::HttpSettings httpSettings_;
    // The registrations of the last answer read, each by its tags.
    QList<QHash<QString, QString>> cadastros_;
};

} // namespace kalder2

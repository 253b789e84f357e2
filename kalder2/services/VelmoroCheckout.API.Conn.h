#pragma once

#include "net/HttpClient.h"
#include "net/Json.h"
#include "vcl/DataModule.h"

#include <QString>

#include <functional>

class QProgressDialog;

namespace data {
class TFDConnection;
class TFDQuery;
} // namespace data

namespace kalder2 {

// How a request authenticates.
enum class TAutenticacao { BASIC, OAUTH2 };

// Sends one JSON request to an outside REST API described in
// VORTA_MAT.INTEGRACAO_API and logs it in VORTA_MAT.INTEGRACAO_LOG. It has a
// session of its own that commits each statement by itself, so its log rows
// stay whatever the host's transaction does; the session logs in as the
// "Data_Base" of its owner's chain (the library's Database1).
class TVelmoroCheckoutConn : public vcl::TDataModule
{
public:
    explicit TVelmoroCheckoutConn(rtl::TComponent* owner = nullptr);
    ~TVelmoroCheckoutConn() override;

    QString ClassName() const override { return QStringLiteral("TVelmoroCheckoutConn"); }

    // The connector's own session; connects on first use with Database1's login
    // ("Não foi possível conectar ao banco de dados." without one).
    data::TFDConnection* FDConnection = nullptr;

    // Opens the session when it is not open (the connection connects only when told).
    void Conectar();

    // Never raises: "OK" or the text of an error object ("errorCode": the
    // answer's HTTP status, empty when none came; "status": "Erro";
    // "message"). AJson goes out with its pairs in their order.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
        const QString& ARecurso, const QString& Aid_integracao, const net::TJSONValue& AJson,
        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno, const QString& AMetodoLog,
        TAutenticacao AAutenticacao, bool AVerificaVigencia = false, bool ADataVigente = true);

    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    // The resource's service path, or ANomeRecurso when there is none.
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    static net::TJSONValue RetornaHeadJson(
        const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao);

    // The answer sent back for a link the API no longer knows.
    static QString RetornaJsonPagamentoExpirado();
    // The workstation's clock in ISO 8601 with a Z, as the expired answer writes it.
    static QString MomentoAtualIso();

    // Each request's whole time, connection and answer included, when the
    // API's row (INTEGRACAO_API.TEMPO_LIMITE, seconds) sets none.
    static constexpr int kTempoLimitePadraoMs = 20000;
    // Largest answer accepted when the API's row (INTEGRACAO_API.TAMANHO_LIMITE,
    // KB) and the settings set none; a larger one is a failed request.
    static constexpr qint64 kTamanhoLimitePadrao = 1024 * 1024;
    // The log keeps at most this much of a text sent or received, marked as cut.
    static constexpr int kTrechoLogCaracteres = 16000;

    // Called with the wait box of a request as it appears (after a second).
    std::function<void(QProgressDialog&)> OnEsperaMostrada;

    // Time-outs of the HTTP client (tests shorten them). Redirects are never
    // followed, whatever the settings say.
    void SetHttpSettings(const net::HttpSettings& settings)
    {
        httpSettings_ = settings;
        httpSettings_.FollowRedirects = false;
    }
    const net::HttpSettings& HttpSettings() const { return httpSettings_; }

    // How long a statement of this session waits for a row lock, in ms; read
    // when the session connects.
    void SetLockTimeoutMs(int ms) { lockTimeoutMs_ = ms; }
    int LockTimeoutMs() const { return lockTimeoutMs_; }

private:
    void FDConnectionBeforeConnect();
    void FDConnectionAfterConnect();
    // Opens `q` on the configured resource of an API with an URL, selecting `colunas`.
    void AbreRecurso(
        data::TFDQuery& q, const QString& colunas, const QString& AIdAPI, const QString& ANomeRecurso);
    void GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso, QChar AMetodoLog, int AStatusCode,
        const QString& AChave, const QString& AJsonEnvio, const QString& ARetorno);

    net::HttpSettings httpSettings_;
    int lockTimeoutMs_ = 10000;
};

} // namespace kalder2

/*
 * Runs the payment link and card operations of an order against the Cielo API and records their
 * outcome in the database. The operations all go through Executar, which reads the order, checks
 * it, renews the token when needed, sends the request and hands the answer to the recorder for
 * that operation. Creating a link first commits a request row with a unique reference, so that an
 * answer that gets lost can be settled by the next creation. The recorders change the order and
 * add its history row in one unit of work. Results come back as OK or as a message for the user.
 */
#include "services/Cielo.API.Checkout.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UnitOfWork.h"
#include "forms/Consultas.h"
#include "net/Json.h"
#include "net/UrlEncoding.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "services/VelmoroCheckout.API.Conn.h"

#include <QDateTime>
#include <QUuid>
#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <optional>

namespace kalder2 {

namespace {

using Op = TCieloCheckout::Operacao;

const QString kVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");
const QString kIlegivel = QStringLiteral("Retorno da API ilegível. Por favor verifique.");
constexpr double kHoras360 = 15.0; // 360 hours in days

// What sets one operation apart when its request goes out: the resource looked up for the
// integration, and the letter given to the connector and, for link answers, to GravaRetornoLink.
struct Info
{
    QString recurso;
    QString letra;
};

// Two letters are shared: G covers the three queries, U covers update, capture and void, so a
// letter alone does not identify an operation. GravaRetornoLink can still branch on it because the
// four link operations that reach it have different letters.
Info InfoDe(Op op)
{
    switch (op) {
    case Op::CriarLink:
        return {QStringLiteral("CriarLinkPagamento"), QStringLiteral("I")};
    case Op::AtualizarLink:
        return {QStringLiteral("AtualizarLinkPagamento"), QStringLiteral("U")};
    case Op::ConsultarLink:
        return {QStringLiteral("ConsultarLinkPagamento"), QStringLiteral("G")};
    case Op::ExcluirLink:
        return {QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("D")};
    case Op::PagamentoIDLink:
        return {QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("G")};
    case Op::PagamentoOrderNumber:
        return {QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("G")};
    case Op::Capturar:
        return {QStringLiteral("CapturarTransacao"), QStringLiteral("U")};
    case Op::Cancelar:
        return {QStringLiteral("CancelarTransacao"), QStringLiteral("U")};
    }
    return {};
}

// The order as LerPedido found it at the start of Executar; later checks of its amounts and card
// state use this snapshot, not a fresh read. Whole cents and thousandths let amounts be compared
// exactly and sent without a decimal point.
struct Pedido
{
    QString numero;
    QString idLink;
    QString orderNumber;
    QString cartaoSituacao;
    int tipoIntegracao = 0;
    QString idApi;
    qint64 valorTotal = 0; // cents
    qint64 peso = 0; // thousandths
    // The value of the newest card history row, zero when the order has none. A capture or void
    // compares it with valorTotalNota.
    qint64 valorEnviado = 0; // cents
    qint64 valorTotalNota = 0; // cents
    QString descricao;
};

// Connects first, so callers need not care whether the session is open yet. The caller's
// unique_ptr destroys the query at the end of its scope; it must not outlive conn, which is its
// owner and holds its connection. The statements share one session, so those run inside an open
// unit of work belong to it.
std::unique_ptr<data::TFDQuery> Consulta(TVelmoroCheckoutConn& conn, const QString& sql)
{
    conn.Conectar();
    auto q = std::make_unique<data::TFDQuery>(&conn);
    q->SetConnection(conn.FDConnection);
    q->SQL().SetText(sql);
    return q;
}

// Rounds a value the caller has already multiplied; it does no scaling itself. Rounding matters
// because a product such as 19.99 * 100 can come out just under 1999 in binary, and plain
// truncation would lose a cent.
qint64 Centavos(double value)
{
    return qint64(std::llround(value));
}

QString Texto(qint64 value)
{
    return QString::number(value);
}

// The items' weight and the description the link shows.
void LerItens(TVelmoroCheckoutConn& conn, double sequencial, Pedido& p)
{
    // PESO goes into the total weight, PESO_DESCRICAO only into the text, and they can differ: the
    // text uses the weighed quantity of a shipped item only for packing 'L'. An unshipped product
    // sold by unit is converted by its average weight, or its net weight without one, so 10 units
    // of 1.5 weigh 15. VALOR multiplies the unit price by weight or by units, depending on the
    // product's unit of measure.
    auto q = Consulta(conn, QStringLiteral(R"SQL(SELECT X.DESCRICAO, X.PESO, X.VALOR,
       TO_CHAR(X.PESO_DESCRICAO, '9G999D000') PESO_TEXTO,
       TO_CHAR(ROUND(X.VALOR, 2), 'L999G999D00') VALOR_TEXTO
  FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, PR.DESCRICAO,
               CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0 THEN
                      CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_PESO END
                    WHEN PR.TIPO_UNIDADE = 'U' THEN
                      I.QUANTIDADE * NVL(PR.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))
                    ELSE I.QUANTIDADE END PESO,
               CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0 AND I.EMBALAGEM = 'L' THEN
                      CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_PESO END
                    WHEN PR.TIPO_UNIDADE = 'U' THEN
                      I.QUANTIDADE * NVL(PR.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))
                    ELSE I.QUANTIDADE END PESO_DESCRICAO,
               I.VALOR_UNITARIO *
               CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0 AND PR.TIPO_UNIDADE = 'U'
                         AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN
                      NVL(I.QUANTIDADE_PESO, I.QUANTIDADE * NVL(PR.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)))
                    WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0 AND PR.TIPO_UNIDADE = 'U' THEN
                      NVL(I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE)
                    WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0 THEN NVL(I.QUANTIDADE_PESO, I.QUANTIDADE)
                    WHEN PR.TIPO_UNIDADE = 'U'
                         AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN
                      I.QUANTIDADE * NVL(PR.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))
                    ELSE I.QUANTIDADE END VALOR
          FROM VORTA_VEN.ITEM_PEDIDO I, VORTA_MAT.PRODUTO PR
         WHERE PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO
           AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X
 ORDER BY X.SEQUENCIAL_ITEM_PEDIDO)SQL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
    q->Open();
    double peso = 0;
    QStringList entradas;
    while (!q->Eof()) {
        peso += q->FieldByName(QStringLiteral("PESO"))->AsFloat();
        // Cut or padded to exactly 20 characters, so the weight starts at the same position in
        // each entry.
        const QString descricao
            = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(20).leftJustified(20);
        entradas << descricao + QStringLiteral(" - ")
                + q->FieldByName(QStringLiteral("PESO_TEXTO"))->AsString() + QStringLiteral("(KG) - ")
                + q->FieldByName(QStringLiteral("VALOR_TEXTO"))->AsString() + QLatin1Char('|');
        q->Next();
    }
    // Centavos serves here only for its rounding: 12.345 becomes 12345. An order without items
    // gives zero and an empty description.
    p.peso = Centavos(peso * 1000);
    // Entries end in a bar and are joined by commas; dropping the comma after each bar leaves
    // "A|B|" instead of "A|,B|". A comma inside a product name survives unless it follows a bar.
    QString texto = entradas.join(QLatin1Char(','));
    texto.replace(QStringLiteral("|,"), QStringLiteral("|"));
    // The 512 character limit applies to the whole text, so the last entry kept may be cut in the
    // middle.
    p.descricao = texto.left(512);
}

// Gives nullopt when the query finds no row, which also happens when the order has no matching
// ESPECIE_COBRANCA, because the two tables are inner joined. The items are read by a second query
// once the order is known to exist.
std::optional<Pedido> LerPedido(TVelmoroCheckoutConn& conn, double sequencial)
{
    // The three amounts are multiplied by 100 here, so Centavos has only to round them.
    // VALOR_ENVIADO takes the history row with the highest id as the newest. VALOR_TOTAL_NOTA has
    // no NVL on purpose of the code below, which must tell no titles from a total of zero.
    auto q = Consulta(conn,
        QStringLiteral(
            R"SQL(SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.SITUACAO,
       P.CARTAO_SITUACAO, E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API,
       NVL(VORTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) * 100 VALOR_TOTAL,
       NVL((SELECT H.VALOR
              FROM VORTA_VEN.HISTORICO_TRANSACAO_CARTAO H
             WHERE H.ID_HISTORICO_TRANSACAO_CARTAO =
                   (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)
                      FROM VORTA_VEN.HISTORICO_TRANSACAO_CARTAO H2
                     WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) * 100 VALOR_ENVIADO,
       (SELECT SUM(T.VALOR) * 100
          FROM VORTA_FIN.TITULO_RECEBER T, VORTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
         WHERE T.ID_TITULO_RECEBER = R.ID_TITULO_RECEBER
           AND R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TOTAL_NOTA
  FROM VORTA_VEN.PEDIDO P, VORTA_FIN.ESPECIE_COBRANCA E
 WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    Pedido p;
    p.numero = q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    p.idLink = q->FieldByName(QStringLiteral("ID_LINK"))->AsString();
    p.orderNumber = q->FieldByName(QStringLiteral("ORDER_NUMBER_LINK"))->AsString();
    p.cartaoSituacao = q->FieldByName(QStringLiteral("CARTAO_SITUACAO"))->AsString();
    p.tipoIntegracao = q->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsInteger();
    p.idApi = q->FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsString();
    p.valorTotal = Centavos(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
    p.valorEnviado = Centavos(q->FieldByName(QStringLiteral("VALOR_ENVIADO"))->AsFloat());
    data::TField* nota = q->FieldByName(QStringLiteral("VALOR_TOTAL_NOTA"));
    // Without receivable titles the invoice total counts as the amount sent. Both are then equal,
    // so a capture or void passes the amount check in Executar and goes out without an amount
    // parameter.
    p.valorTotalNota = nota->IsNull() ? p.valorEnviado : Centavos(nota->AsFloat());
    q->Close();
    LerItens(conn, sequencial, p);
    return p;
}

// The link object, pairs in the order the API documents them.
net::TJSONValue ObjetoLink(const Pedido& p)
{
    net::TJSONValue shipping = net::TJSONValue::Object();
    shipping.AddPair(QStringLiteral("type"), QStringLiteral("Free"));
    net::TJSONValue link = net::TJSONValue::Object();
    // Numbers and the flag travel as text: a total of 12.50 is held as 1250 and sent as "1250".
    // The reference is not set here; Executar adds it for a new link only, so an update goes
    // without one.
    link.AddPair(QStringLiteral("Type"), QStringLiteral("Asset"))
        .AddPair(QStringLiteral("name"), QStringLiteral("Pedido (") + p.numero + QLatin1Char(')'))
        .AddPair(QStringLiteral("description"), p.descricao)
        .AddPair(QStringLiteral("showDescription"), QStringLiteral("true"))
        .AddPair(QStringLiteral("price"), Texto(p.valorTotal))
        .AddPair(QStringLiteral("weight"), Texto(p.peso))
        .AddPair(QStringLiteral("shipping"), std::move(shipping))
        .AddPair(QStringLiteral("SoftDescriptor"), QStringLiteral("Pedido") + p.numero);
    return link;
}

// The text of a pair's value found by path ("payment", "status"); empty when
// a step is missing or not an object.
QString Campo(const net::TJSONValue& root, std::initializer_list<const char*> path)
{
    // Walks pointers into root without copying, so root must outlive the loop. Unlike Procura it
    // follows one exact path, which keeps a payment's status from being confused with another
    // status in the same answer.
    const net::TJSONValue* v = &root;
    for (const char* name : path) {
        v = v->IsObject() ? v->Find(QLatin1String(name)) : nullptr;
        if (!v)
            return {};
    }
    return v->Value();
}

// A number of an answer (JSON writes "." whatever the workstation's settings).
double Numero(const QString& text, double padrao = 0)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : padrao;
}

// Declared ahead because Procura and ProcuraValor call each other while descending into nested
// values.
QString Procura(const net::TJSONValue& object, const QString& name);

// Looks inside an object, or inside the first element of an array; later elements are not
// searched. A plain value gives nothing, because here it has no pair name to compare.
QString ProcuraValor(const net::TJSONValue& v, const QString& name)
{
    if (v.IsObject())
        return Procura(v, name);
    if (v.IsArray())
        return v.Items().empty() ? QString() : ProcuraValor(v.Items().front(), name);
    return {};
}

// Pairs in the document's order; an object's inside before the next pair.
QString Procura(const net::TJSONValue& object, const QString& name)
{
    // The first non-empty match in depth-first order wins. With
    // {"shipping":{"name":"A"},"name":"B"} a search for "name" gives "A". A pair that holds an
    // object or array is searched inside but never matched by its own name, and an empty match
    // lets the search go on.
    for (const net::TJSONPair& pair : object.Pairs()) {
        QString found;
        if (pair.Value.IsObject() || pair.Value.IsArray())
            found = ProcuraValor(pair.Value, name);
        else if (pair.Name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            found = pair.Value.Value();
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The answer of a successful request as an object: empty gives kVazio, one
// that is not JSON (an HTML page, a body cut short) kIlegivel.
net::TJSONValue LerResposta(const QString& retorno)
{
    if (retorno.trimmed().isEmpty())
        throw rtl::Exception(kVazio);
    // Arrays and bare values are refused as well as broken JSON, since the recorders look up pairs
    // on the result.
    std::optional<net::TJSONValue> v = net::ParseJSONValue(retorno);
    if (!v || !v->IsObject())
        throw rtl::Exception(kIlegivel);
    return std::move(*v);
}

// An ISO 8601 text as written (no time-zone conversion).
std::optional<rtl::TDateTime> DataIso(const QString& text)
{
    // Only the written clock time is kept: a time ending in 14:30:00-03:00 gives 14:30, whatever
    // the zone of the workstation. Text that cannot be read gives nullopt, and the caller chooses
    // the default.
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.endsWith(QLatin1Char('Z')))
        t.chop(1);
    // The date takes positions 0 to 9, so an offset can only begin after position 10. The check
    // keeps the cut away from the date itself and also covers -1, when no offset is found.
    const int zone = t.indexOf(QRegularExpression(QStringLiteral("[+-]\\d\\d:?\\d\\d$")));
    if (zone > 10)
        t.truncate(zone);
    // The format with milliseconds is tried first, then the plain one; only when both fail is the
    // text given up.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    const QDate d = dt.date();
    const QTime tm = dt.time();
    return rtl::EncodeDate(d.year(), d.month(), d.day())
        + rtl::EncodeTime(tm.hour(), tm.minute(), tm.second(), tm.msec());
}

// Each member has its own default, so that a row names only what it has.
struct Historico
{
    QString operacao{};
    // An empty optional or text here leaves its column out of the INSERT, so the database applies
    // its own default rather than a value made up by the code.
    std::optional<rtl::TDateTime> dataEvento{};
    std::optional<rtl::TDateTime> vigencia{};
    std::optional<double> valor{};
    int status = 0;
    QString bandeira{};
    QString codigoAutorizacao{};
    QString link{};
};

void InsereHistorico(TVelmoroCheckoutConn& conn, double sequencial, const Historico& h)
{
    // These five columns are in each history row. DATA is the moment of recording, while the
    // optional DATA_EVENTO is the moment of the event itself.
    QStringList columns{QStringLiteral("ID_HISTORICO_TRANSACAO_CARTAO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
        QStringLiteral("OPERACAO"), QStringLiteral("DATA"), QStringLiteral("STATUS")};
    QStringList values{QStringLiteral("VORTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL"),
        QStringLiteral(":SEQUENCIAL_PEDIDO"), QStringLiteral(":OPERACAO"), QStringLiteral(":DATA"),
        QStringLiteral(":STATUS")};
    // Adds the column and its parameter together, which keeps both lists in the same order and of
    // the same length. The names come from the literals below; only values are bound.
    auto optional = [&](bool present, const QString& column) {
        if (present) {
            columns << column;
            values << QLatin1Char(':') + column;
        }
    };
    optional(h.dataEvento.has_value(), QStringLiteral("DATA_EVENTO"));
    optional(h.vigencia.has_value(), QStringLiteral("VIGENCIA_AUTORIZACAO"));
    optional(h.valor.has_value(), QStringLiteral("VALOR"));
    optional(!h.bandeira.isEmpty(), QStringLiteral("BANDEIRA"));
    optional(!h.codigoAutorizacao.isEmpty(), QStringLiteral("CODIGO_AUTORIZACAO"));
    optional(!h.link.isEmpty(), QStringLiteral("LINK_PREAUTORIZACAO"));
    auto q = Consulta(conn,
        QStringLiteral(R"SQL(INSERT INTO VORTA_VEN.HISTORICO_TRANSACAO_CARTAO
  ()SQL") + columns.join(QStringLiteral(", "))
            + QStringLiteral(")\nVALUES\n  (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
    forms::Vincula(*q,
        {{"SEQUENCIAL_PEDIDO", sequencial}, {"OPERACAO", h.operacao}, {"DATA", rtl::Now()},
            {"STATUS", h.status}});
    // These conditions must match the ones that built the column list. A bind without its column
    // would look for a parameter that the SQL does not have, and a column without its bind would
    // go in without its value.
    if (h.dataEvento)
        q->ParamByName(QStringLiteral("DATA_EVENTO"))->SetAsDateTime(*h.dataEvento);
    if (h.vigencia)
        q->ParamByName(QStringLiteral("VIGENCIA_AUTORIZACAO"))->SetAsDateTime(*h.vigencia);
    if (h.valor)
        q->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(*h.valor);
    if (!h.bandeira.isEmpty())
        q->ParamByName(QStringLiteral("BANDEIRA"))->SetAsString(h.bandeira);
    if (!h.codigoAutorizacao.isEmpty())
        q->ParamByName(QStringLiteral("CODIGO_AUTORIZACAO"))->SetAsString(h.codigoAutorizacao);
    if (!h.link.isEmpty())
        q->ParamByName(QStringLiteral("LINK_PREAUTORIZACAO"))->SetAsString(h.link);
    q->ExecSQL();
}

// The request of a link was settled by another station (or an earlier
// close) while this one waited for the operator.
class ESolicitacaoResolvida : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
};

// `referencia`, when given, is the request whose answer this is: it is marked
// recorded in the same unit as the order, and only while still open.
void GravaRetornoLink(TVelmoroCheckoutConn& conn, double sequencial, const Pedido& p, const QString& letra,
    const QString& retorno, const QString& referencia = {})
{
    // A deletion does not read the answer, so an empty body is accepted. The link is cleared, the
    // card state becomes 'C' and the history gets status 5, the number RetornaCodigoStatus gives
    // to a cancelled payment.
    if (letra == QLatin1String("D")) {
        {
            // The order and its history row are saved together or not at all: leaving the block
            // before Commit rolls both back.
            data::TUnitOfWork unidade(*conn.FDConnection);
            auto q = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO
   SET ID_LINK = NULL
      ,URL_LINK = NULL
      ,CARTAO_SITUACAO = 'C'
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL"));
            q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
            q->ExecSQL();
            InsereHistorico(conn, sequencial,
                Historico{.operacao = QStringLiteral("C"), .dataEvento = rtl::Now(), .status = 5});
            unidade.Commit();
        }
        return;
    }
    // Read and checked before the unit of work opens, so an unusable answer changes nothing. When
    // a new link was asked for, its request row stays open and the next creation can settle it.
    const net::TJSONValue resposta = LerResposta(retorno);
    const QString id = Procura(resposta, QStringLiteral("id"));
    const QString shortUrl = Procura(resposta, QStringLiteral("shortUrl"));
    // Without both there is no link to record: the order stays as it was.
    if (id.isEmpty() || shortUrl.isEmpty())
        throw rtl::Exception(
            QStringLiteral("Retorno da API sem o link de pagamento (id e shortUrl). Por favor verifique."));
    // Querying the link of a paid order never moves it back to a new link.
    if (letra == QLatin1String("G") && p.cartaoSituacao == QLatin1String("A"))
        return;
    // The answer gives the price in cents; it is divided by 100 when recorded, so 1250 is stored
    // as 12.50. A missing price is recorded as zero.
    const double price = Numero(Procura(resposta, QStringLiteral("price")));
    const auto expiracao = DataIso(Procura(resposta, QStringLiteral("expirationDate")));
    const rtl::TDateTime agora = rtl::Now();
    {
        data::TUnitOfWork unidade(*conn.FDConnection);
        // Only a new link, or one recovered by AcertaSolicitacoes, has a reference. The request
        // row is claimed before the order is touched, so the condition on 'S' decides which of two
        // stations may record its link.
        if (!referencia.isEmpty()) {
            auto s = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO_LINK_SOLICITACAO
   SET SITUACAO = 'R'
      ,ID_LINK = :ID_LINK
      ,DATA_RESOLUCAO = SYSDATE
 WHERE REFERENCIA = :REFERENCIA
   AND SITUACAO = 'S')SQL"));
            forms::Vincula(*s, {{"ID_LINK", id}, {"REFERENCIA", referencia}});
            s->ExecSQL();
            // No row updated means the request is no longer open. The exception leaves the unit
            // without a commit and carries the link id as its message, which lets Executar delete
            // that link at the operator.
            if (s->RowsAffected() != 1)
                throw ESolicitacaoResolvida(id);
        }
        auto q = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO
   SET ID_LINK = :ID_LINK
      ,URL_LINK = :URL_LINK
      ,SITUACAO = 'E'
      ,CARTAO_SITUACAO = 'P'
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL"));
        forms::Vincula(*q, {{"ID_LINK", id}, {"URL_LINK", shortUrl}, {"SEQUENCIAL_PEDIDO", sequencial}});
        q->ExecSQL();
        // Operation 'A' is the row AutorizacaoVigente later looks for. Without a readable
        // expiration date the link counts as valid for 15 days from now.
        InsereHistorico(conn, sequencial,
            Historico{.operacao = QStringLiteral("A"),
                .dataEvento = agora,
                .vigencia = expiracao.value_or(agora + kHoras360),
                .valor = price / 100,
                .status = 1,
                .link = shortUrl});
        // Runs inside the same unit, so a failure of the notification procedure also undoes the
        // link, the request and the history row.
        auto n = Consulta(conn,
            QStringLiteral(
                "BEGIN VORTA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:SEQUENCIAL_PEDIDO); END;"));
        n->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
        n->ExecSQL();
        unidade.Commit();
    }
}

// Records the state of the payment made through the link. The order number it saves is what the
// later query by order number, the capture and the void put into their paths.
void GravaRetornoPagamentoIDLink(
    TVelmoroCheckoutConn& conn, double sequencial, const Pedido& p, const QString& retorno)
{
    const net::TJSONValue resposta = LerResposta(retorno);
    // A link nobody has paid yet has no orders. That is not an error: nothing is recorded and the
    // operation still ends with OK.
    const net::TJSONValue* orders = resposta.Find(QStringLiteral("orders"));
    if (!orders || !orders->IsArray() || orders->Items().empty())
        return;
    // Only the first order of the list is considered.
    const net::TJSONValue& order = orders->Items().front();
    const QString orderNumber = Campo(order, {"orderNumber"});
    const int status = TCieloCheckout::RetornaCodigoStatus(Campo(order, {"payment", "status"}));
    QString situacao;
    QString cartao;
    QString operacao;
    // Paid (2) and authorised (7) are recorded alike as 'A'. A denied payment (3) cancels the
    // order but keeps its own card state 'R'; expired, cancelled and charged back (4, 5, 8) give
    // 'C' throughout.
    switch (status) {
    case 2:
    case 7:
        situacao = cartao = QStringLiteral("A");
        operacao = QStringLiteral("P");
        break;
    case 3:
        situacao = QStringLiteral("C");
        cartao = QStringLiteral("R");
        operacao = QStringLiteral("C");
        break;
    case 4:
    case 5:
    case 8:
        situacao = cartao = operacao = QStringLiteral("C");
        break;
    // Pending (1), not finished (6) and unknown words (0) leave the order as it is, so a later
    // query can still record the final state.
    default:
        return;
    }
    // A paid order is never moved back by a later query.
    if (p.cartaoSituacao == QLatin1String("A") && cartao != QLatin1String("A"))
        return;
    const double price = Numero(Campo(order, {"payment", "price"}));
    const auto criado = DataIso(Campo(order, {"payment", "createdDate"}));
    data::TFDConnection* db = conn.FDConnection;
    // The replication mode is left after the unit ends, saved or rolled back.
    try {
        // Declared inside the try so that it is destroyed before the catch block runs. The
        // rollback is therefore complete by the time the replication mode is switched off.
        data::TUnitOfWork unidade(*db);
        db->ExecSQL(QStringLiteral("BEGIN VORTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
        auto q = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO
   SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER_LINK, ORDER_NUMBER_LINK)
      ,SITUACAO = :SITUACAO
      ,CARTAO_SITUACAO = :CARTAO_SITUACAO
      ,DATA_ALTERACAO = :DATA_ALTERACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL"));
        // A null parameter makes the NVL keep the number already stored, so an answer without an
        // order number does not erase it.
        if (orderNumber.isEmpty())
            q->ParamByName(QStringLiteral("ORDER_NUMBER_LINK"))->Clear();
        else
            q->ParamByName(QStringLiteral("ORDER_NUMBER_LINK"))->SetAsString(orderNumber);
        forms::Vincula(*q,
            {{"SITUACAO", situacao}, {"CARTAO_SITUACAO", cartao}, {"DATA_ALTERACAO", rtl::Now()},
                {"SEQUENCIAL_PEDIDO", sequencial}});
        q->ExecSQL();
        // The validity is counted from the moment of recording, not from the creation date of the
        // payment, which goes into DATA_EVENTO and may be absent.
        InsereHistorico(conn, sequencial,
            Historico{.operacao = operacao,
                .dataEvento = criado,
                .vigencia = rtl::Now() + kHoras360,
                .valor = price / 100,
                .status = status});
        unidade.Commit();
    } catch (...) {
        // The mode was set on this session, so it has to be left on the failing path too, or later
        // statements of the session would still run in it. The original exception then goes on to
        // Executar.
        db->ExecSQL(QStringLiteral("BEGIN VORTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        throw;
    }
    db->ExecSQL(QStringLiteral("BEGIN VORTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
}

void GravaRetornoPagamentoOrderNumber(TVelmoroCheckoutConn& conn, double sequencial, const QString& retorno)
{
    const net::TJSONValue root = LerResposta(retorno);
    // Stays empty when the cart, its items or the price is missing, and the history value is then
    // zero. Only the first item is read, which suits the links made here, since ObjetoLink sends
    // the whole order as one priced asset.
    QString unitPrice;
    if (const net::TJSONValue* cart = root.Find(QStringLiteral("cart")))
        if (const net::TJSONValue* items = cart->Find(QStringLiteral("items"));
            items && items->IsArray() && !items->Items().empty())
            unitPrice = Campo(items->Items().front(), {"unitPrice"});
    const int status = TCieloCheckout::RetornaCodigoStatus(Campo(root, {"payment", "status"}));
    QString cartao;
    QString operacao;
    // The same grouping of statuses as in the query by link, with two differences: a paid or
    // authorised payment is recorded as operation 'F' instead of 'P', and no value is chosen for
    // the order's own SITUACAO.
    switch (status) {
    case 2:
    case 7:
        cartao = QStringLiteral("A");
        operacao = QStringLiteral("F");
        break;
    case 3:
        cartao = QStringLiteral("R");
        operacao = QStringLiteral("C");
        break;
    case 4:
    case 5:
    case 8:
        cartao = operacao = QStringLiteral("C");
        break;
    default:
        return;
    }
    const auto criado = DataIso(Campo(root, {"payment", "createdDate"}));
    const auto finalizado = DataIso(Campo(root, {"payment", "finishedDate"}));
    {
        data::TUnitOfWork unidade(*conn.FDConnection);
        auto q = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO
   SET CARTAO_SITUACAO = :CARTAO_SITUACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
     AND CARTAO_SITUACAO <> :CARTAO_SITUACAO; )SQL"));
        forms::Vincula(*q, {{"CARTAO_SITUACAO", cartao}, {"SEQUENCIAL_PEDIDO", sequencial}});
        q->ExecSQL();
        // Counted from the finishing date of the payment. Without that date the column is left out
        // instead of starting from now.
        std::optional<rtl::TDateTime> vigencia;
        if (finalizado)
            vigencia = *finalizado + kHoras360;
        InsereHistorico(conn, sequencial,
            Historico{.operacao = operacao,
                .dataEvento = criado,
                .vigencia = vigencia,
                .valor = Numero(unitPrice) / 100,
                .status = status,
                .bandeira = Campo(root, {"payment", "brand"}),
                .codigoAutorizacao = Campo(root, {"payment", "authorizationCode"})});
        unidade.Commit();
    }
}

// The statuses of a capture and a void that was done.
constexpr int kCapturada = 2;
constexpr int kCancelada = 5;

// Names the outcomes that mean a capture was not done. Status 2 gives an empty text because it is
// the success of a capture; 0 and 7 have none either and are reported by number.
QString TextoTransacao(int status)
{
    switch (status) {
    case 1:
    case 6:
        return QStringLiteral("Transação em processamento");
    case 3:
        return QStringLiteral("Transação não autorizada");
    case 4:
        return QStringLiteral("Transação expirada");
    case 5:
        return QStringLiteral("Transação cancelada pelo logista");
    case 8:
        return QStringLiteral("Transação cancelada pelo cliente");
    default:
        return {};
    }
}

// Here the request itself asked for the change, so an answer that does not confirm it is an error
// and not merely a state to be recorded. Nothing is written unless the status is 2 for a capture
// or 5 for a void.
void GravaRetornoTransacao(
    TVelmoroCheckoutConn& conn, double sequencial, const Pedido& p, bool captura, const QString& retorno)
{
    const QString erro = captura ? QStringLiteral("Erro ao capturar a transação: ")
                                 : QStringLiteral("Erro ao cancelar a transação: ");
    const net::TJSONValue resposta = LerResposta(retorno);
    // Looked up at the top level only and read as a number. The payment queries receive a word
    // instead and go through RetornaCodigoStatus.
    const net::TJSONValue* lido = resposta.Find(QStringLiteral("status"));
    int status = 0;
    if (!lido || !rtl::TryStrToInt(lido->Value().trimmed(), status))
        throw rtl::Exception(erro + QStringLiteral("status não informado no retorno da API."));
    // Applies to captures only: the texts describe failed captures, and for a void status 5 is the
    // expected result, not an error. A void with another status is reported by its number.
    if (captura && !TextoTransacao(status).isEmpty())
        throw rtl::Exception(erro + TextoTransacao(status));
    // Only the status that says it was done counts: the authorisation may still stand.
    if (status != (captura ? kCapturada : kCancelada))
        throw rtl::Exception(erro + QStringLiteral("status %1").arg(status));
    {
        data::TUnitOfWork unidade(*conn.FDConnection);
        auto q = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO
   SET CARTAO_SITUACAO = :CARTAO_SITUACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL"));
        forms::Vincula(*q,
            {{"CARTAO_SITUACAO", captura ? QStringLiteral("A") : QStringLiteral("C")},
                {"SEQUENCIAL_PEDIDO", sequencial}});
        q->ExecSQL();
        // The value is the invoice total, the amount actually captured or voided, not the amount
        // first authorised: 9550 cents is recorded as 95.50.
        InsereHistorico(conn, sequencial,
            Historico{.operacao = captura ? QStringLiteral("V") : QStringLiteral("C"),
                .dataEvento = rtl::Now(),
                .valor = double(p.valorTotalNota) / 100,
                .status = status});
        unidade.Commit();
    }
}

// Only whether a row comes back matters, not its column. HAVING keeps the group when the latest
// validity among the 'A' rows has not passed, or the delivery date when those rows have no
// validity. An order without any 'A' row yields no group and so counts as not valid.
bool AutorizacaoVigente(TVelmoroCheckoutConn& conn, double sequencial)
{
    auto q = Consulta(conn,
        QStringLiteral(
            R"SQL(SELECT NVL(MAX(TRUNC(H.VIGENCIA_AUTORIZACAO)),P.DATA_ENTREGA) VIGENCIA_AUTORIZACAO
  FROM VORTA_VEN.HISTORICO_TRANSACAO_CARTAO H, VORTA_VEN.PEDIDO P
 WHERE H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND H.OPERACAO = 'A'
   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 GROUP BY P.DATA_ENTREGA
HAVING NVL(MAX(H.VIGENCIA_AUTORIZACAO),P.DATA_ENTREGA) >= SYSDATE)SQL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
    q->Open();
    return !q->IsEmpty();
}

// Fetches a new token with a second connector; throws on any failure.
void GeraToken(rtl::TComponent* owner, const net::HttpSettings* settings, const QString& idApi,
    QString& token, rtl::TDateTime& validade)
{
    const QString falha = QStringLiteral("Falha ao gerar o Token de Autenticação.");
    // A connector of its own keeps this request apart from the caller's. It needs the same HTTP
    // settings, which are applied only when the host supplied some.
    TVelmoroCheckoutConn conn(owner);
    if (settings)
        conn.SetHttpSettings(*settings);
    // The owner is only known as a component. When it is a connector, its wait handler is taken
    // over, so the token request reports its wait in the same way as the main one.
    if (auto* principal = dynamic_cast<TVelmoroCheckoutConn*>(owner))
        conn.OnEsperaMostrada = principal->OnEsperaMostrada;
    if (!conn.RecursoHabilitado(idApi, QStringLiteral("Token")))
        throw rtl::Exception(falha);
    const QString servico = conn.RetornaNomeServico(idApi, QStringLiteral("Token"));
    int status = 0;
    QString retorno;
    // The token is obtained with BASIC authentication, as there is no valid token for OAUTH2 yet.
    // Both the result text and a 2xx status are required below.
    const QString result = conn.RequestJson(idApi, QStringLiteral("I"), servico, QString(), QString(),
        net::TJSONValue::Object(), QString(), status, retorno, QStringLiteral("I"), TAutenticacao::BASIC);
    if (result != QLatin1String("OK") || status < 200 || status > 299)
        throw rtl::Exception(falha);
    const std::optional<net::TJSONValue> answer = net::ParseJSONValue(retorno);
    if (!answer || !answer->IsObject())
        throw rtl::Exception(falha);
    token = Campo(*answer, {"access_token"});
    // Taken after the answer has arrived, and the base for the validity below.
    const rtl::TDateTime momento = rtl::Now();
    const double expira = Numero(Campo(*answer, {"expires_in"}));
    if (token.isEmpty())
        throw rtl::Exception(falha);
    // A date value counts days, so the seconds are divided by 86400: 1200 seconds add about 0.0139
    // days, which is 20 minutes. A missing expires_in adds nothing, so the next check finds the
    // token expired and fetches another.
    validade = momento + expira / 86400.0;
}

// Makes sure the integration row holds a valid token before a request with OAUTH2. The new token
// reaches other users of the same integration through that row, not through a return value.
void VerificaToken(TVelmoroCheckoutConn& conn, const net::HttpSettings* settings, const QString& idApi)
{
    try {
        auto q = Consulta(conn,
            QStringLiteral(R"SQL(SELECT ID_INTEGRACAO_API, NOME, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA,
       TRIM(TOKEN) TOKEN, VALIDADE_TOKEN
  FROM VORTA_MAT.INTEGRACAO_API
 WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API)SQL"));
        q->ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsLargeInt(rtl::StrToInt64(idApi.trimmed()));
        q->Open();
        data::TField* validadeAtual = q->FieldByName(QStringLiteral("VALIDADE_TOKEN"));
        // A null validity counts as expired. The comparison has no margin: a token is kept until
        // the very moment its validity is reached.
        if (!validadeAtual->IsNull() && double(rtl::Now()) < double(validadeAtual->AsDateTime()))
            return;
        q->Close();
        QString token;
        rtl::TDateTime validade;
        // The row is updated only after this succeeds, so a failed attempt leaves the stored token
        // and validity as they were.
        GeraToken(&conn, settings, idApi, token, validade);
        auto u = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_MAT.INTEGRACAO_API 
   SET TOKEN = :TOKEN 
      ,VALIDADE_TOKEN = :VALIDADE_TOKEN 
 WHERE ID_INTEGRACAO_API =  :ID_INTEGRACAO_API)SQL"));
        forms::Vincula(*u,
            {{"TOKEN", token}, {"VALIDADE_TOKEN", validade},
                {"ID_INTEGRACAO_API", rtl::StrToInt64(idApi.trimmed())}});
        u->ExecSQL();
    } catch (...) {
        // Every failure, from an integration id that is not a number to a database error, is
        // replaced by this one text. Executar shows it to the user, and the particular cause is
        // not passed on.
        throw rtl::Exception(QStringLiteral("Falha ao gerar novo token."));
    }
}

// The operator's answer to a failed request, as the user reads it; the
// connector's error object with the technical detail is in the log.
QString FalhaOperadora(const QString& erro, int status)
{
    // Stays empty when the error is not a JSON object. Most texts below go by the status alone;
    // the cause appears only in the one for failed communication.
    QString causa;
    if (const std::optional<net::TJSONValue> v = net::ParseJSONValue(erro); v && v->IsObject())
        causa = Campo(*v, {"message"});
    // The prefix has 17 characters counting its final space, so what remains starts with the cause
    // itself.
    if (causa.startsWith(QLatin1String("Erro ao executar ")))
        causa = causa.mid(17);
    // The order of the tests matters: no HTTP status at all comes first, and the missing address,
    // which arrives as status 500, must be caught before the general test for 500 and above.
    if (status <= 0)
        return QStringLiteral("A comunicação com a Cielo falhou: ") + causa
            + QStringLiteral(" Verifique a conexão com a internet e tente de novo.");
    if (status == 500 && causa == QLatin1String("URL API não informado."))
        return QStringLiteral("O endereço da integração com a Cielo não está cadastrado (URL API não "
                              "informado). Avise o suporte.");
    if (status >= 300 && status <= 399)
        return QStringLiteral("A Cielo respondeu com um redirecionamento (HTTP %1), que não é seguido. "
                              "Avise o suporte.")
            .arg(status);
    if (status == 401 || status == 403)
        return QStringLiteral("A Cielo não aceitou a autenticação da integração (HTTP %1). Avise o suporte "
                              "para conferir as credenciais.")
            .arg(status);
    if (status == 404)
        return QStringLiteral("A Cielo não encontrou o link ou o pagamento pedido (HTTP 404). Os detalhes "
                              "estão no log de integração.");
    if (status >= 500)
        return QStringLiteral("A Cielo está com problemas e não atendeu a requisição (HTTP %1). Tente de "
                              "novo em alguns minutos.")
            .arg(status);
    // What reaches this point is mainly the 4xx range other than 401, 403 and 404.
    return QStringLiteral("A Cielo recusou a requisição (HTTP %1). Confira os dados do pedido; os detalhes "
                          "estão no log de integração.")
        .arg(status);
}

// The lookup of a link by its reference is a separate resource, used only to settle open requests.
// An integration without it can create links until a request is left open.
const QString kRecursoReferencia = QStringLiteral("ConsultarLinkPagamentoReferencia");
// The same name InfoDe gives for ExcluirLink, so cleaning up a link depends on the same configured
// resource as a deletion the user asks for.
const QString kRecursoExcluir = QStringLiteral("ExcluirLinkPagamento");

// The requests of a link for the order that were sent and never settled.
QStringList SolicitacoesAbertas(TVelmoroCheckoutConn& conn, double sequencial)
{
    // State 'S' is a request still open; it ends as 'R' when recorded, 'C' when its link was
    // cancelled, or 'N' when there is no link. The oldest comes first, so it is the first
    // candidate to be kept.
    auto q = Consulta(conn, QStringLiteral(R"SQL(SELECT REFERENCIA
  FROM VORTA_VEN.PEDIDO_LINK_SOLICITACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SITUACAO = 'S'
 ORDER BY ID_SOLICITACAO)SQL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
    q->Open();
    // The list is filled completely before it is used, since settling the requests changes the
    // very rows this query selects.
    QStringList referencias;
    for (; !q->Eof(); q->Next())
        referencias << q->FieldByName(QStringLiteral("REFERENCIA"))->AsString();
    return referencias;
}

// Commits at once on the connector's session.
void ResolveSolicitacao(
    TVelmoroCheckoutConn& conn, const QString& referencia, const QString& situacao, const QString& idLink)
{
    // The condition on 'S' makes this a one-way step: a request that another station settled in
    // the meantime keeps its outcome, and updating no row is not treated as an error.
    auto q = Consulta(conn, QStringLiteral(R"SQL(UPDATE VORTA_VEN.PEDIDO_LINK_SOLICITACAO
   SET SITUACAO = :SITUACAO
      ,ID_LINK = :ID_LINK
      ,DATA_RESOLUCAO = SYSDATE
 WHERE REFERENCIA = :REFERENCIA
   AND SITUACAO = 'S')SQL"));
    forms::Vincula(*q, {{"SITUACAO", situacao}, {"ID_LINK", idLink}, {"REFERENCIA", referencia}});
    q->ExecSQL();
}

// The intent of a new link, committed before the request goes: whatever
// ends this process, the next close finds the link by its reference.
QString RegistraSolicitacao(TVelmoroCheckoutConn& conn, double sequencial, qint64 valor)
{
    // A random UUID of 36 characters, created here and not by the operator, so it is known before
    // the request and can still be looked up when no answer comes back.
    const QString referencia = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto q = Consulta(conn, QStringLiteral(R"SQL(INSERT INTO VORTA_VEN.PEDIDO_LINK_SOLICITACAO
  (ID_SOLICITACAO, SEQUENCIAL_PEDIDO, REFERENCIA, VALOR, DATA_SOLICITACAO, SITUACAO)
VALUES
  (VORTA_VEN.SQ_PEDIDO_LINK_SOLICITACAO.NEXTVAL, :SEQUENCIAL_PEDIDO, :REFERENCIA, :VALOR, SYSDATE, 'S'))SQL"));
    forms::Vincula(
        *q, {{"SEQUENCIAL_PEDIDO", sequencial}, {"REFERENCIA", referencia}, {"VALOR", double(valor) / 100}});
    try {
        q->ExecSQL();
    } catch (const rtl::EDatabaseError& e) {
        // The error is recognised by the name of the constraint it mentions, in any letter case.
        // It means the order already has an open request. Other database errors go on unchanged.
        if (!e.Message().contains(QLatin1String("pedido_link_solicitacao_aberta"), Qt::CaseInsensitive))
            throw;
        throw rtl::Exception(QStringLiteral(
            "Outra estação está gerando o link de pagamento deste pedido agora. Aguarde e tente de novo."));
    }
    return referencia;
}

// Deletes a link at the operator; true when it is gone (also when it was).
bool ExcluiNaOperadora(
    TVelmoroCheckoutConn& conn, const Pedido& p, const QString& chave, const QString& idLink, QString& falha)
{
    // Needs a valid token, so callers run VerificaToken first. It changes nothing in the database:
    // closing the request row is left to the caller. The text in falha is set only when the result
    // is false.
    if (!conn.RecursoHabilitado(p.idApi, kRecursoExcluir)) {
        falha = QStringLiteral("Recurso ") + kRecursoExcluir
            + QStringLiteral(" não configurado para a integração, Verifique.");
        return false;
    }
    int status = 0;
    QString retorno;
    const QString result = conn.RequestJson(p.idApi, QStringLiteral("D"),
        conn.RetornaNomeServico(p.idApi, kRecursoExcluir), kRecursoExcluir, chave, net::TJSONValue::Object(),
        net::EncodePathSegment(idLink), status, retorno, QStringLiteral("D"), TAutenticacao::OAUTH2);
    // 404 counts as success because the aim is that the link no longer exists. This also makes it
    // possible to repeat a deletion whose answer was lost.
    if (result == QLatin1String("OK") || status == 404)
        return true;
    falha = FalhaOperadora(result, status);
    return false;
}

const QString kAvisoRegistrado = QStringLiteral(
    "O link de pagamento pedido antes à Cielo para este pedido, cuja resposta não chegou a ser registrada, "
    "foi localizado na Cielo e registrado no pedido. Nenhum link novo foi gerado.");
const QString kAvisoCancelado = QStringLiteral(
    "Um link de pagamento pedido antes à Cielo para este pedido, que não chegou a ser registrado, foi "
    "cancelado na Cielo porque não vale o valor atual do pedido. Um novo link foi gerado.");

// Settles every request of a link for the order that was sent and never
// recorded, before another link is made: found at the operator by its
// reference, it is recorded on the order (when it asks the amount the order
// asks now) or cancelled there; one the operator does not have is closed.
// True when a link found was recorded. Throws when the operator cannot tell.
bool AcertaSolicitacoes(TVelmoroCheckoutConn& conn, const net::HttpSettings* settings, double sequencial,
    const Pedido& p, const QString& chave, QString& aviso)
{
    // With nothing open it returns before any configuration check, token or request, so the usual
    // creation pays only for this query.
    const QStringList referencias = SolicitacoesAbertas(conn, sequencial);
    if (referencias.isEmpty())
        return false;
    const QString semConfirmar = QStringLiteral(
        "Não foi possível confirmar na Cielo se o link de pagamento pedido antes para este pedido foi "
        "gerado, e nenhum link novo foi gerado. ");
    // From here on a doubt stops the creation: going ahead without knowing whether the earlier
    // link exists could leave the order with two links that can be paid.
    if (!conn.RecursoHabilitado(p.idApi, kRecursoReferencia))
        throw rtl::Exception(semConfirmar + QStringLiteral("Recurso ") + kRecursoReferencia
            + QStringLiteral(" não configurado para a integração, avise o suporte."));
    VerificaToken(conn, settings, p.idApi);
    const QString servico = conn.RetornaNomeServico(p.idApi, kRecursoReferencia);
    bool registrou = false;
    // Each request is settled and saved by itself. If a later one throws, those before it stay
    // settled and the next creation goes on with the rest.
    for (const QString& referencia : referencias) {
        int status = 0;
        QString retorno;
        const QString result = conn.RequestJson(p.idApi, QStringLiteral("G"), servico, kRecursoReferencia,
            chave, net::TJSONValue::Object(), net::EncodePathSegment(referencia), status, retorno,
            QStringLiteral("G"), TAutenticacao::OAUTH2);
        if (result != QLatin1String("OK")) {
            // Only 404 proves that the operator has no such link, and the request is closed as
            // 'N'. Any other failure says nothing about the link, so the request must stay open.
            if (status != 404)
                throw rtl::Exception(semConfirmar + FalhaOperadora(result, status));
            ResolveSolicitacao(conn, referencia, QStringLiteral("N"), QString());
            continue;
        }
        const net::TJSONValue link = LerResposta(retorno);
        const QString id = Procura(link, QStringLiteral("id"));
        // A missing or unreadable price becomes -1 and not zero, so that it does not match an
        // order whose total is zero.
        const qint64 preco = Centavos(Numero(Procura(link, QStringLiteral("price")), -1));
        // At most one link is recorded. With a total of 10000 and links of 9000, 10000 and 10000,
        // the first is cancelled, the second recorded and the third cancelled, even though its
        // price matches too.
        if (!registrou && preco == p.valorTotal) {
            GravaRetornoLink(conn, sequencial, p, QStringLiteral("I"), retorno, referencia);
            registrou = true;
            aviso = kAvisoRegistrado;
            continue;
        }
        QString falha;
        // The link is deleted before its request is closed. In the reverse order a failed deletion
        // would leave a link that can be paid and no open request pointing to it.
        if (!ExcluiNaOperadora(conn, p, chave, id, falha))
            throw rtl::Exception(
                QStringLiteral("Um link de pagamento pedido antes à Cielo para este pedido não chegou a ser "
                               "registrado e não pôde ser cancelado na Cielo; nenhum link novo foi gerado. ")
                + falha);
        ResolveSolicitacao(conn, referencia, QStringLiteral("C"), id);
        // A recorded link has the more important notice: it replaces an earlier one about a
        // cancellation, and later cancellations do not replace it.
        if (!registrou)
            aviso = kAvisoCancelado;
    }
    return registrou;
}
} // namespace

TCieloCheckout::TCieloCheckout(rtl::TComponent* owner)
    : vcl::TDataModule(owner)
{
    SetName(QStringLiteral("CieloCheckout"));
    Created();
}

TCieloCheckout::~TCieloCheckout() = default;

// Keeps the settings for the operations that follow, including their token requests. Until this is
// called, Executar leaves the connectors with the settings they start with.
void TCieloCheckout::SetHttpSettings(const net::HttpSettings& settings)
{
    httpSettings_ = settings;
    hasHttpSettings_ = true;
}

// Accepts the Portuguese and the English words of a payment status; both "Pago" and "paid" give 2.
// The number is what the recorders branch on and store in the history. An unknown or empty word
// gives 0, which they ignore.
int TCieloCheckout::RetornaCodigoStatus(const QString& status)
{
    QString word = status;
    // Raises only the letters a to z, independently of the locale; accented letters are left as
    // they are. The word must then match an entry in full, so surrounding spaces would prevent it.
    for (QChar& c : word)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    static const QList<QPair<int, QStringList>> table = {
        {1, {QStringLiteral("PENDENTE"), QStringLiteral("PENDING")}},
        {2, {QStringLiteral("PAGO"), QStringLiteral("PAID")}},
        {3, {QStringLiteral("NEGADO"), QStringLiteral("DENIED")}},
        {4, {QStringLiteral("EXPIRADO"), QStringLiteral("EXPIRED")}},
        {5,
            {QStringLiteral("CANCELADO"), QStringLiteral("CANCELED"), QStringLiteral("ANULADO"),
                QStringLiteral("VOIDED")}},
        {6, {QStringLiteral("NÃO FINALIZADO"), QStringLiteral("NOT FINISHED")}},
        {7, {QStringLiteral("AUTORIZADO"), QStringLiteral("AUTHORIZED")}},
        {8, {QStringLiteral("CHARGEBACK")}},
    };
    for (const auto& [number, words] : table)
        if (words.contains(word))
            return number;
    return 0;
}

// Uses the same search as the recorders, so nested values are found and letter case is ignored.
// Text that is not a JSON object gives an empty result instead of an exception.
QString TCieloCheckout::getCamposJsonString(const QString& json, const QString& value)
{
    const std::optional<net::TJSONValue> doc = net::ParseJSONValue(json);
    if (!doc || !doc->IsObject())
        return {};
    QString found = Procura(*doc, value);
    // Every character outside ASCII becomes a question mark: "São" is returned as "S?o". The
    // result suits codes and addresses, not names meant for display.
    for (QChar& c : found)
        if (c.unicode() > 127)
            c = QLatin1Char('?');
    return found;
}

QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::CriarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::AtualizarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::ConsultarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::ExcluirLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::PagamentoIDLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::PagamentoOrderNumber, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::Capturar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executar(Op::Cancelar, AIdPedido, AJsonRetorno);
}

// The shared path of all operations. The steps go from cheap to irreversible: checks of the order,
// configuration, open requests, token, the committed request row, and only then the call. A return
// before the call has sent nothing of this operation to the operator.
QString TCieloCheckout::Executar(Operacao op, const QString& AIdPedido, QString& AJsonRetorno)
{
    // Both outputs are cleared first, so an early return does not leave the answer or the notice
    // of an earlier call behind.
    AJsonRetorno.clear();
    AvisoAcerto.clear();
    const Info info = InfoDe(op);
    const net::HttpSettings* settings = hasHttpSettings_ ? &httpSettings_ : nullptr;
    TVelmoroCheckoutConn conn(this);
    if (settings)
        conn.SetHttpSettings(*settings);
    conn.OnEsperaMostrada = OnEsperaMostrada;
    try {
        // Text that is not a number becomes 0 and is looked up like any other id, ending in the
        // message for an order not found.
        const double sequencial = rtl::StrToFloatDef(AIdPedido.trimmed(), 0);
        if (op == Op::CriarLink && !AIdPedido.trimmed().isEmpty()
            && AIdPedido.trimmed() != QLatin1String("0")) {
            // Runs before LerPedido because the amount of the link is read there, and it should
            // reflect the percentage just updated. The block commits by itself, so the update
            // stays even if the link is not created.
            auto q = Consulta(conn, QStringLiteral(R"(begin
  vorta_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:p_sequencial_pedido);
  commit;
end;)"));
            q->ParamByName(QStringLiteral("p_sequencial_pedido"))->SetAsFloat(sequencial);
            q->ExecSQL();
        }
        const std::optional<Pedido> pedido = LerPedido(conn, sequencial);
        if (!pedido)
            return QStringLiteral("Pedido não foi encontrado, Verifique.");
        const Pedido& p = *pedido;
        // Only integration type 1 is handled here; orders charged in another way stop before any
        // request.
        if (p.tipoIntegracao != 1)
            return QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");

        QString segmento;
        net::TJSONValue body = net::TJSONValue::Object();
        switch (op) {
        case Op::CriarLink:
            body = ObjetoLink(p);
            break;
        case Op::AtualizarLink:
        case Op::ConsultarLink:
        case Op::ExcluirLink:
        case Op::PagamentoIDLink:
            if (p.idLink.trimmed().isEmpty())
                return QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");
            // The id is encoded because it becomes part of a path. The payments suffix is added
            // afterwards, so its slash stays a separator.
            segmento = net::EncodePathSegment(p.idLink);
            if (op == Op::PagamentoIDLink)
                segmento += QStringLiteral("/payments");
            if (op == Op::AtualizarLink)
                body = ObjetoLink(p);
            break;
        case Op::PagamentoOrderNumber:
            if (p.orderNumber.isEmpty())
                return QStringLiteral("Order Number Link não gerado para o pedido, Verifique.");
            segmento = net::EncodePathSegment(p.orderNumber);
            break;
        case Op::Capturar:
        case Op::Cancelar:
            if (op == Op::Cancelar && p.cartaoSituacao == QLatin1String("C"))
                return QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");
            // No more than the authorised amount can be captured or voided, so an invoice above it
            // is refused here without asking the operator.
            if (p.valorEnviado < p.valorTotalNota)
                return QStringLiteral(
                    "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento "
                    "Cartão de Crédito, Verifique.");
            segmento = net::EncodePathSegment(p.orderNumber)
                + (op == Op::Capturar ? QStringLiteral("/capture") : QStringLiteral("/void"));
            // The amount is given only when it differs. With 10000 authorised and an invoice of
            // 9550 the path ends in "/capture?amount=9550"; with equal amounts it has no
            // parameter.
            if (p.valorEnviado != p.valorTotalNota)
                segmento += QStringLiteral("?amount=") + Texto(p.valorTotalNota);
            break;
        }

        // Without its resource an operation neither sends nor records anything.
        if (!conn.RecursoHabilitado(p.idApi, info.recurso))
            return QStringLiteral("Recurso ") + info.recurso
                + QStringLiteral(" não configurado para a integração, Verifique.");
        // Worked out only for the query of payments by link and passed to the connector with the
        // request; the other operations pass true.
        const bool vigente = op == Op::PagamentoIDLink ? AutorizacaoVigente(conn, sequencial) : true;
        if (op == Op::CriarLink
            && AcertaSolicitacoes(conn, settings, sequencial, p, AIdPedido.trimmed(), AvisoAcerto))
            return QStringLiteral("OK");
        // Done before the request row is created, so that a failing token does not leave an open
        // request for a link that was never asked for.
        VerificaToken(conn, settings, p.idApi);
        const QString servico = conn.RetornaNomeServico(p.idApi, info.recurso);
        QString referencia;
        if (op == Op::CriarLink) {
            // The row is committed with the amount before the call, and the same reference travels
            // in the body. That pair is what AcertaSolicitacoes needs to find the link if no
            // answer is recorded.
            referencia = RegistraSolicitacao(conn, sequencial, p.valorTotal);
            body.AddPair(QStringLiteral("reference"), referencia);
        }
        int status = 0;
        const QString result = conn.RequestJson(p.idApi, info.letra, servico, info.recurso,
            AIdPedido.trimmed(), body, segmento, status, AJsonRetorno, info.letra, TAutenticacao::OAUTH2,
            op == Op::PagamentoIDLink, vigente);
        if (result != QLatin1String("OK")) {
            // An error the operator answered made no link; any other leaves
            // the request open for the next close to settle.
            if (!referencia.isEmpty() && status >= 400 && status <= 499)
                ResolveSolicitacao(conn, referencia, QStringLiteral("N"), QString());
            return FalhaOperadora(result, status);
        }

        switch (op) {
        case Op::CriarLink:
            try {
                // Closes the request and records the link together. An empty or unreadable answer
                // is not caught here but by the outer handler, and the request then stays open for
                // the next creation.
                GravaRetornoLink(conn, sequencial, p, info.letra, AJsonRetorno, referencia);
            } catch (const ESolicitacaoResolvida& e) {
                // The message of this exception is the id of the link just created. The order
                // already has its outcome from elsewhere, so this link is the one to be removed.
                QString falha;
                ExcluiNaOperadora(conn, p, AIdPedido.trimmed(), e.Message(), falha);
                return QStringLiteral(
                    "O link de pagamento deste pedido foi acertado por outra estação enquanto "
                    "a Cielo respondia; o link desta tentativa foi cancelado na Cielo. Abra o "
                    "pedido de novo para ver o link em vigor.");
            } catch (const rtl::EDatabaseError& e) {
                // The rollback has also restored the request to open, so the next creation finds
                // the link by its reference instead of making a second one. This handler is
                // limited to database errors, where the link is known to exist.
                return QStringLiteral(
                           "O link de pagamento foi gerado na Cielo, mas não pôde ser registrado no "
                           "pedido (")
                    + e.Message()
                    + QStringLiteral("). Ele será localizado e registrado no próximo fechamento do pedido.");
            }
            break;
        case Op::AtualizarLink:
        case Op::ConsultarLink:
        case Op::ExcluirLink:
            // Called without a reference, so no request row is touched; the letter decides between
            // clearing the link and recording it again.
            GravaRetornoLink(conn, sequencial, p, info.letra, AJsonRetorno);
            break;
        case Op::PagamentoIDLink:
            GravaRetornoPagamentoIDLink(conn, sequencial, p, AJsonRetorno);
            break;
        case Op::PagamentoOrderNumber:
            GravaRetornoPagamentoOrderNumber(conn, sequencial, AJsonRetorno);
            break;
        case Op::Capturar:
        case Op::Cancelar:
            // The flag separates the two operations, which share this recorder but expect
            // different statuses.
            GravaRetornoTransacao(conn, sequencial, p, op == Op::Capturar, AJsonRetorno);
            break;
        }
        return QStringLiteral("OK");
    } catch (const rtl::Exception& e) {
        // Errors raised by the checks and recorders become the returned text, so callers compare
        // the result with OK and need not catch them. AJsonRetorno keeps the answer if the request
        // had already been made.
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

} // namespace kalder2

// The load-list window's checks of the orders it takes in and sends: one
// freight modality a list, and the clients with overdue titles.
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "services/U_Login_Confirmacao.h"
#include "vcl/Application.h"

#include <memory>

namespace kalder2 {

// Returns true when the orders may stay together: the check is switched off, the list is empty, or
// its orders share one modality. Otherwise it warns the user itself, so the caller only has to
// stop.
bool TF_AdicionaPedidoRomaneio::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio)
{
    if (filtro_.Parametros->FieldByName(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"))->AsInteger() == 0)
        return true;
    // The window count runs after the grouping and so counts modalities, not orders: modalities 1,
    // 1 and 2 give two rows, each with Registros 2. Orders without a modality form a group of
    // their own and count as one more.
    auto q = Consulta(this, QStringLiteral(R"( select p.codigo_modalidade_frete
       ,count(*) over() Registros
   from vorta_ven.pedido p
  where p.sequencial_romaneio = :sequencial_romaneio
 group by p.codigo_modalidade_frete )"),
        {{"sequencial_romaneio", pSequencialRomaneio}});
    q->Open();
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("Registros"))->AsInteger() == 1)
        return true;
    Application()->MessageBox(
        QStringLiteral("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                       "Modalidades de Frete diferentes. Verifique!"),
        QStringLiteral("Atenção"), vcl::MB_ICONWARNING);
    return false;
}

namespace {

// The overdue titles and returned cheques of the clients `cliente` selects
// (a condition on the client code) at :CODIGO_EMPRESA, while the company
// checks its load lists' clients; earliest due date first.
QString SqlTitulosVencidosRomaneio(const QString& cliente)
{
    // Both halves take the same client condition, as arg replaces each %1. A title due today is
    // not yet overdue. A cheque counts when it is still open and has a return movement, whatever
    // its due date. The outer condition empties the result when the company's switch is not 1 or
    // it has no parameter row, so callers need no separate test.
    return QStringLiteral(R"(SELECT * FROM (
SELECT T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO NUMERO, T.DATA_VENCIMENTO, T.VALOR
  FROM VORTA_FIN.TITULO_RECEBER T
  JOIN VORTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  JOIN VORTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
 WHERE T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA AND T.CODIGO_CLIENTE %1
   AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE) AND E.TIPO IN ('CO', 'CA')
UNION ALL
SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, CH.NUMERO_CHEQUE, CH.DATA_VENCIMENTO, CH.VALOR
  FROM VORTA_FIN.CHEQUE_PRE CH
  JOIN VORTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE
 WHERE CH.CODIGO_EMPRESA = :CODIGO_EMPRESA AND CH.CODIGO_CLIENTE %1 AND CH.DATA_BAIXA IS NULL
   AND EXISTS (SELECT 1 FROM VORTA_FIN.MOVIMENTO_CHEQUE_PRE M
                 JOIN VORTA_FIN.MOTIVO_DEVOLUCAO MD ON MD.ID_MOTIVO_DEVOLUCAO = M.ID_MOTIVO_DEVOLUCAO
                WHERE M.ID_CHEQUE_PRE = CH.ID_CHEQUE_PRE AND M.TIPO = 2)
) D
 WHERE (SELECT NVL(MAX(P.VALIDA_CLIENTE_DEV_ROMANEIO), 0) FROM VORTA_VEN.PARAMETROS P
         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) = 1
 ORDER BY DATA_VENCIMENTO)")
        .arg(cliente);
}

} // namespace

// Decides on one order's client and, when it returns true, leaves the user and time to record in
// usuarioInclusaoRomaneio and dataInclusaoRomaneio. On false both keep their earlier values and
// must not be used.
bool TF_AdicionaPedidoRomaneio::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa)
{
    auto q = Consulta(this, SqlTitulosVencidosRomaneio(QStringLiteral("= :CODIGO_CLIENTE")),
        {{"CODIGO_EMPRESA", codigoEmpresa}, {"CODIGO_CLIENTE", codigoCliente}});
    q->Open();
    if (q->IsEmpty()) {
        usuarioInclusaoRomaneio = RetornaUsuario(this);
        dataInclusaoRomaneio = DataHoraServidor(this);
        return true;
    }
    // The query is sorted by due date, so its first row gives the oldest debt for the "desde" in
    // the question.
    const QString pergunta = QStringLiteral("O cliente \"") + rtl::FloatToStr(codigoCliente)
        + QStringLiteral(" - ") + q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()
        + QStringLiteral("\" possui título vencido desde ")
        + rtl::DateToStr(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime())
        + QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    if (Application()->MessageBox(pergunta, QStringLiteral(".:Aviso:."), vcl::MB_YESNO | vcl::MB_ICONQUESTION)
        != vcl::IDYES)
        return false;
    bool conectou = false;
    bool permite = false;
    QString confirmou;
    try {
        auto login = std::make_unique<TF_Login_Confirmacao>(this);
        login->ShowModal();
        conectou = login->conectou;
        // The right is the confirming user's, who may be another than the one signed in.
        permite = conectou && login->permiteClienteDevRomaneio();
        confirmou = login->current_user;
    } catch (...) {
        // A failure in the confirmation ends the whole click through an abort, whereas the false
        // returns below only skip this one order.
        rtl::Abort();
    }
    if (!conectou)
        return false;
    if (!permite) {
        Application()->MessageBox(
            QStringLiteral("O usuário informado não possue permissão para incluir Cliente "
                           "Inadimplente na Montagem de Romaneio!"),
            QStringLiteral(".:Aviso:."), vcl::MB_ICONERROR);
        return false;
    }
    // The stamp names the person who confirmed. The time is read afresh because the question and
    // the login may have taken a while.
    usuarioInclusaoRomaneio = confirmou;
    dataInclusaoRomaneio = DataHoraServidor(this);
    return true;
}

// Finds in one query which of the given clients have overdue items, so that the single-client
// check with its dialogs runs only for those.
QSet<double> TF_AdicionaPedidoRomaneio::ClientesInadimplentesRomaneio(
    const QList<double>& clientes, double codigoEmpresa)
{
    QSet<double> inadimplentes;
    if (clientes.isEmpty())
        return inadimplentes;
    QList<rtl::Variant> chaves;
    for (double c : clientes)
        chaves << rtl::Variant(c);
    // Key 0 is shared with VerificaObjetoCusto, whose order keys would be taken for client codes
    // if they were still there.
    LimpaClausulaIn(this, 0);
    try {
        InsereClausulaIn(this, 0, chaves);
        // This form of the condition names no client parameter, so only the company is bound.
        // DISTINCT reduces a client with several titles to one row.
        auto q = Consulta(this,
            QStringLiteral("SELECT DISTINCT CODIGO_CLIENTE FROM (\n%1) V")
                .arg(SqlTitulosVencidosRomaneio(
                    QStringLiteral(R"(IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 0))"))),
            {{"CODIGO_EMPRESA", codigoEmpresa}});
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            inadimplentes.insert(q->Fields(0)->AsFloat());
    } catch (...) {
        LimpaClausulaIn(this, 0);
        throw;
    }
    LimpaClausulaIn(this, 0);
    return inadimplentes;
}

} // namespace kalder2

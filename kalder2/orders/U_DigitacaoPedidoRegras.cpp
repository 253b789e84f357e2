// The order header rules: MainTable's events of the order list.
#include "orders/U_DigitacaoPedido.h"

#include "orders/SituacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "services/U_SEFAZ.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/CxDBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QRegularExpression>

#include <initializer_list>
#include <memory>
#include <utility>

namespace kalder2 {

namespace {

// Reads a looked-up or combo value as a number, with null and empty counting as zero. The callers
// rely on this: a parameter that was never filled in, or a BuscaValor that finds nothing, compares
// like a stored 0.
double Num(const rtl::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsDouble();
}

// A sequence name as the parameters hold it: a name, optionally with its schema.
bool NomeSequenceValido(const QString& nome)
{
    // Static, so the pattern is built once. It must match the whole text: Vorta_Ven.SQ_Pedido
    // passes with its single dot, while an empty name, a name with a space, one starting with a
    // digit, or one with two dots fails.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
    return re.match(nome).hasMatch();
}

// The company's default freight modality is a one-letter text; the order's
// modality is a number, so a code that is no number leaves it empty.
rtl::Variant ModalidadeDoPedido(const QString& fretePadrao)
{
    // The flag, not the number, decides the result, because toInt also gives 0 for text it cannot
    // read and 0 is a modality in its own right. " 1 " gives 1, "0" gives 0, and "C" or an empty
    // text gives null.
    bool numero = false;
    const int codigo = fretePadrao.trimmed().toInt(&numero);
    return numero ? rtl::Variant(codigo) : rtl::Variant::Null();
}

// Puts the cursor on the control a refusal is about. A null control, or one that cannot take focus
// at that moment, is passed over quietly.
void Foca(vcl::TWinControl* c)
{
    // Focus is a courtesy to the user. An exception raised while setting it is swallowed here so
    // that it does not replace the refusal being reported.
    try {
        if (c && c->CanFocus())
            c->SetFocus();
    } catch (const std::exception&) { }
}

} // namespace

namespace {

// Opens a statement: it found a row.
bool Existe(data::TQuery& q)
{
    // The parameters must be bound before this call, because the statement runs here. The query
    // stays open afterwards, on its first row if there is one.
    q.Open();
    return !q.IsEmpty();
}

// A client's current block state: its latest block row.
struct TBloqueio
{
    // Stays empty when the client has no block row, which is how "not blocked" is represented; the
    // checks compare it with 'B'.
    QString tipo;
    // The reason code of that row. 7 is the one RegistraBloqueioSefaz writes, and the
    // shipment-note check looks for it.
    int motivo = 0;
};

// Used by ConfereClientesBloqueados for both the order's client and the shipment-note client.
// Their state is not a flag on the client: it is whatever the newest history row says, so a later
// row of another type lifts an earlier 'B'.
TBloqueio BloqueioDoCliente(rtl::TComponent* owner, const rtl::Variant& cliente)
{
    // The order of the rows carries the meaning here, since just the first one is read. Two rows
    // with the same date are separated by the higher id, so the one numbered last wins.
    auto q = kalder2::Consulta(owner,
        QStringLiteral(R"SQL(SELECT H.TIPO, H.TIPO_MOTIVO FROM VORTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC)SQL"),
        {{"CODIGO_CLIENTE", cliente}});
    q->Open();
    if (q->IsEmpty())
        return {};
    return {.tipo = q->Fields(0)->AsString(), .motivo = q->Fields(1)->AsInteger()};
}

} // namespace

// The detail form may not exist when the list starts a new row, hence the test before touching its
// control.
void TF_DigitacaoPedido::MainTableNewRecord(data::TDataSet*)
{
    if (F_DigitacaoPedidoDetalhe)
        F_DigitacaoPedidoDetalhe->DBEdit1->SetEnabled(true);
}

// Fills a new order's defaults in the row buffer. The numbering row is left to
// GravaNumeracaoDoNovo at save time, and the freight type set here is recomputed by
// DefineTipoFrete. The two pending-order warnings come last, when the row already has its values,
// and they do not stop the insertion.
void TF_DigitacaoPedido::MainTableAfterInsert(data::TDataSet*)
{
    data::TQuery* m = MainTable;
    auto campo = [m](const char* nome) { return m->FieldByName(QLatin1String(nome)); };
    Log.clear();
    // The company's parameters may name a sequence of its own. A missing parameter row and a blank
    // name are treated alike, and both fall back to the default sequence below, which goes through
    // the same name test as a configured one.
    auto qs = kalder2::Consulta(this,
        QStringLiteral(R"SQL( select /*PRG# 0263*/ sq_pedido from vorta_ven.parametros 
  where codigo_empresa = :codigo_empresa )SQL"),
        {{"codigo_empresa", rtl::Variant(Num(ComboEmpresa->KeyValue()))}});
    qs->Open();
    QString sequence = qs->IsEmpty() ? QString() : qs->Fields(0)->AsString().trimmed();
    if (sequence.isEmpty())
        sequence = QStringLiteral("Vorta_Ven.SQ_Pedido");
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    // The name comes from the parameters and goes into the statement's text:
    // only a (schema-qualified) identifier may.
    if (!NomeSequenceValido(sequence))
        throw rtl::Exception(QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!"));
    // This one value becomes both the order's key and, as text, its NUMERO_PEDIDO further down, so
    // the two start out equal.
    const double sequencial = ProximoSequencial(this, sequence);
    // A single reading serves the whole row: hoje is cut from agora, so DATA_CHEGADA and CRIACAO
    // cannot fall on different days when midnight passes between two assignments.
    const rtl::TDateTime agora = DataHoraServidor(this);
    const rtl::TDateTime hoje = rtl::DateOf(agora);
    campo("SEQUENCIAL_PEDIDO")->SetAsFloat(sequencial);
    campo("CODIGO_EMPRESA")->SetValue(ComboEmpresa->KeyValue());
    campo("USUARIO_DIGITACAO")->SetAsString(RetornaUsuario(this));
    campo("SEQUENCIAL_REGIAO_VENDA")->SetAsFloat(RegVenda().toInt());
    const QString equipe = EqpVenda().trimmed();
    // The team is copied from the list's filter in team mode alone, and "0" counts as no team
    // chosen. Without a team here the fields stay empty, and ConfereEquipeVenda will refuse the
    // save until one is entered.
    if (vFiltro_digitacao_pedido == QLatin1String("E") && !equipe.isEmpty() && equipe != QLatin1String("0")) {
        campo("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
        campo("ID_EQUIPE_VENDA")
            ->SetValue(BuscaValor(this, QStringLiteral("VORTA_VEN.EQUIPE_VENDA"),
                QStringLiteral("ID_EQUIPE_VENDA"), QStringLiteral("CODIGO_EQUIPE_VENDA"), QString(), equipe));
        campo("DESCRICAO_EQUIPE_VENDA")->SetAsString(lbEquipeVendas->Caption());
    }
    campo("MERCADO")->SetAsString(QStringLiteral("I"));
    campo("SITUACAO")->SetAsString(QStringLiteral("A"));
    campo("DATA_CHEGADA")->SetAsDateTime(hoje);
    campo("CRIACAO")->SetAsDateTime(agora);
    // The issue date is the later of the list's date and today. With the list three days ahead the
    // order gets that future date; with the list three days back it gets today, so a new order is
    // not issued in the past.
    const rtl::TDateTime inicio = rtl::DateOf(Data->DateTime());
    campo("DATA_EMISSAO")->SetAsDateTime(inicio > hoje ? inicio : hoje);
    campo("PERCENTUAL_FATURAMENTO")->SetAsString(QStringLiteral("0"));
    campo("PERCENTUAL_RECEBIMENTO")->SetAsString(QStringLiteral("0"));
    campo("NUMERO_PEDIDO")->SetAsString(rtl::FloatToStr(sequencial));
    campo("ORDEM_CARREGAMENTO")->SetAsInteger(0);
    campo("REGIAO_VENDA")->SetAsString(lbRegiaoVenda->Caption());
    campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    // These start at an explicit zero instead of null. Later checks compare several of them with 0
    // or 1, for example FreteCobrado with 1 and the discounts with their ceilings.
    for (const char* c :
        {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
            "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        campo(c)->SetAsInteger(0);
    campo("SITUACAO_PED")->SetAsString(QStringLiteral("Incompleto"));
    campo("CODIGO_MODALIDADE_FRETE")
        ->SetValue(ModalidadeDoPedido(
            Q_Empresa->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsString()));
    campo("DESCRICAO_CARTAO_SITUACAO")->SetAsString(QStringLiteral("Aguardando geração do link."));
    // The numbering row is written by the save (before post), so that a new
    // order given up leaves nothing behind.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

// Warns the user, on a new order, about undelivered orders of earlier days. It covers orders in
// situation 'E' or 'A', without a SEQUENCIAL_ROMANEIO, issued before today, whose representative
// is tied to the employee record of the connected database user. It only informs: the insertion
// goes on whatever the result.
void TF_DigitacaoPedido::verificaPedidoPedentes()
{
    // Closing and reopening refetches the company's parameters, so a switch changed since the list
    // was opened takes effect on this order.
    if (Q_Parametros->Active()) {
        Q_Parametros->Close();
        Q_Parametros->Open();
    }
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"))->AsInteger() != 1)
        return;
    // The days left are the delivery date (or the issue date when there is none) plus the allowed
    // days, minus today, floored at zero. The representative's exception overrides the company's
    // figure. Issued 5 days ago with 7 allowed gives 2; issued 10 days ago gives 0 instead of -3.
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(SELECT /*PRG# 0263*/ GREATEST(TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO)) + NVL(EX.DIAS_CANCELAMENTO,
       NVL(PAR.DIAS_CANCELAMENTO_PEDIDO, 0)) - TRUNC(SYSDATE), 0) DIAS_CANCELAMENTO_AUTOMATICO
  FROM VORTA_VEN.PEDIDO P
  JOIN VORTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  JOIN VORTA_RH.FUNCIONARIO F ON F.CODIGO_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = USER
  LEFT JOIN VORTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN VORTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX ON EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                                                     AND EX.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO IN ('E', 'A')
   AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.DATA_EMISSAO < TRUNC(SYSDATE))SQL"),
        {{"CODIGO_EMPRESA", Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    q->Open();
    if (q->IsEmpty())
        return;
    QString texto = QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, "
                                   "verifique para atualizar as infromações.");
    // The cancellation deadline is mentioned just for companies that cancel automatically; for the
    // others the text stops at the reminder.
    if (Q_Parametros->FieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS"))->AsInteger() == 1)
        texto += QStringLiteral(" Não havendo atualizações o pedido será cancelado em ")
            + q->Fields(0)->AsString() + QStringLiteral(" dias!");
    Application()->MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
}

// Companion of verificaPedidoPedentes with its own parameter switch: orders typed in on earlier
// days whose delivery is still ahead. An order can satisfy both conditions, in which case both
// warnings appear.
void TF_DigitacaoPedido::verificaPedidoEntregaFutura()
{
    if (Q_Parametros->Active()) {
        Q_Parametros->Close();
        Q_Parametros->Open();
    }
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"))->AsInteger() != 1)
        return;
    // Age is measured on DATA_CRIACAO here. The issue date would not do, because
    // MainTableAfterInsert may set it ahead of the day the order was typed in.
    auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT /*PRG# 0263*/ 1 FROM VORTA_VEN.PEDIDO P
  JOIN VORTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  JOIN VORTA_RH.FUNCIONARIO F ON F.CODIGO_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = USER
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO IN ('E', 'A')
   AND P.SEQUENCIAL_ROMANEIO IS NULL AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE)
   AND P.DATA_ENTREGA  > TRUNC(SYSDATE))SQL"),
        {{"CODIGO_EMPRESA", Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    if (Existe(*q))
        Application()->MessageDlg(
            QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data "
                           "entrega futura, verifique os pedidos para evitar futuros problemas!"),
            vcl::mtWarning, {vcl::mbOK});
}

// Prepares the distinction between ticking a row in the list and editing an order. Since this
// resets vSelecao, code that ticks must set the flag after the edit has begun; set earlier, it
// would be lost and the post would go through the full checks.
void TF_DigitacaoPedido::MainTableBeforeEdit(data::TDataSet*)
{
    vSelecao = false;
    // Taken before the edit adds its own change. MainTableAfterPost needs to know whether
    // something else was already waiting when the tick began.
    selecaoSemPendencias_ = !MainTable->UpdatesPending();
}

// The observations are edited in a query of their own, so giving up the header must give up their
// unfinished edit as well.
void TF_DigitacaoPedido::MainTableAfterCancel(data::TDataSet*)
{
    if (Q_Observacoes->Active())
        Q_Observacoes->Cancel();
}

// Sends the observation to the database as soon as it is posted, so it does not wait in the
// query's pending updates for a later save.
void TF_DigitacaoPedido::Q_ObservacoesAfterPost(data::TDataSet*)
{
    Q_Observacoes->ApplyUpdates();
}

// Removes the invoice number reservation that geraRegistroNumeroReservado wrote for this order. A
// row left behind would make that method refuse the same number and series to another order.
void TF_DigitacaoPedido::MainTableBeforeDelete(data::TDataSet*)
{
    kalder2::Consulta(this,
        QStringLiteral(
            R"SQL( delete from vorta_mat.inutilizacao_nfe where sequencial_pedido = :sequencial_pedido)SQL"),
        {{"sequencial_pedido", MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}})
        ->ExecSQL();
}

// What every check of the header's save reads: the row, the detail that
// edits it, and the state the save began in.
struct TF_DigitacaoPedido::TGravacao
{
    // The row being saved. The helpers below read it at the moment of the call, so a step sees
    // what earlier steps filled in.
    data::TQuery* m;
    // Null when the order is saved without the detail form; steps that use its controls test for
    // that first.
    TF_DigitacaoPedidoDetalhe* det;
    // State at the start of the save. Several checks behave differently on a new row, where there
    // is no earlier value worth comparing.
    bool inserindo;
    bool editando;
    // The company chosen in the list's combo, not the row's CODIGO_EMPRESA field.
    rtl::Variant empresa;
    // True when the list works by sales region; the region checks are skipped otherwise.
    bool filtroRegiao;
    // A permission of the user. Zero limits the region checks to the user's own regions; another
    // value widens them.
    int visualizarPedidos;
    // The category returns goods processed for their owner (found by the
    // category check, read by the stock-room check).
    bool retornoTerceiro = false;

    data::TField* campo(const char* nome) const { return m->FieldByName(QLatin1String(nome)); }
    rtl::Variant valor(const char* nome) const { return campo(nome)->Value(); }
    double num(const char* nome) const { return campo(nome)->AsFloat(); }
    QString texto(const char* nome) const { return campo(nome)->AsString(); }
    // Compares the buffer with the value the row had before the edit. Steps use it to skip lookups
    // whose inputs did not move.
    bool mudou(const char* nome) const
    {
        data::TField* f = campo(nome);
        return f->Value() != f->OldValue();
    }
    int modalidade() const { return int(num("CODIGO_MODALIDADE_FRETE")); }
};

// Runs the header's save as a fixed list of steps sharing one TGravacao. A post that comes from
// ticking a row, or one made while validarGravacaoPedido is off, skips them all, derivations
// included.
void TF_DigitacaoPedido::MainTableBeforePost(data::TDataSet*)
{
    // This is the counterpart of the early exits in MainTableAfterPost; both handlers must agree
    // on which posts count as a real save.
    if (vSelecao || !validarGravacaoPedido)
        return;
    // The checks run in this order; each refuses with its message (and
    // aborts the post) or fills in what the save derives.
    static constexpr TPassoGravacao passos[] = {
        &TF_DigitacaoPedido::ConfereCategoriaEmUso,
        &TF_DigitacaoPedido::DefineTipoFrete,
        &TF_DigitacaoPedido::ConfereGruposIcmsDaCategoria,
        &TF_DigitacaoPedido::ConfereEnderecosDoCliente,
        &TF_DigitacaoPedido::DefineRegiaoDoCliente,
        &TF_DigitacaoPedido::ConfereNotaReservada,
        &TF_DigitacaoPedido::ConfereRegiaoDoUsuario,
        &TF_DigitacaoPedido::ConfereEquipeVenda,
        &TF_DigitacaoPedido::GuardaAgente,
        &TF_DigitacaoPedido::ConfereOutroPedidoNoDia,
        &TF_DigitacaoPedido::ConfereClientesBloqueados,
        &TF_DigitacaoPedido::ConfereClienteDoRepresentante,
        &TF_DigitacaoPedido::DefineTabelaPreco,
        &TF_DigitacaoPedido::ConfereTabelaBloqueada,
        &TF_DigitacaoPedido::ConfereTabelaDoRepresentante,
        &TF_DigitacaoPedido::DefineCondicaoPagamento,
        &TF_DigitacaoPedido::ConfereCondicaoDoCliente,
        &TF_DigitacaoPedido::ConfereCondicaoDaTabela,
        &TF_DigitacaoPedido::ConfereEspecieCobranca,
        &TF_DigitacaoPedido::ConfereRegrasDaRegiao,
        &TF_DigitacaoPedido::ConfereCategoriaPermitida,
        &TF_DigitacaoPedido::ConfereClienteDoAgente,
        &TF_DigitacaoPedido::ConfereAlmoxarifadoDoTerceiro,
        &TF_DigitacaoPedido::ConfereCategoriaEmExpedicao,
        &TF_DigitacaoPedido::ConfereLimitesDoCliente,
        &TF_DigitacaoPedido::ConfereTetosDeDesconto,
        &TF_DigitacaoPedido::DefineLocalEntrega,
        &TF_DigitacaoPedido::ConfereSecaoComercial,
        &TF_DigitacaoPedido::ConfereSuframa,
        &TF_DigitacaoPedido::ConferePedidoPlataformaAgrupado,
        &TF_DigitacaoPedido::ConfereNotaTransmitida,
        &TF_DigitacaoPedido::ConferePortoExportacao,
        &TF_DigitacaoPedido::ConsultaSituacoesSefaz,
        &TF_DigitacaoPedido::ConfereEquipeDoReentregue,
        &TF_DigitacaoPedido::DefineAcordoComercial,
        &TF_DigitacaoPedido::ConfereNotaDevolucao,
        &TF_DigitacaoPedido::DefineSetorVenda,
        &TF_DigitacaoPedido::ExcluiDistribuicaoDesligada,
        &TF_DigitacaoPedido::ConfereDataEntregaExigida,
        &TF_DigitacaoPedido::ConfereEntidadesAtivas,
        &TF_DigitacaoPedido::ConfereFreteCobrado,
        &TF_DigitacaoPedido::GravaNumeracaoDoNovo,
    };
    // Built once per save, so the steps agree on the state and the filters even if a dialog or
    // query runs between them. Fields of the row are read live through the helpers and are not
    // copied here.
    TGravacao g{
        .m = MainTable,
        .det = F_DigitacaoPedidoDetalhe,
        .inserindo = MainTable->State() == data::dsInsert,
        .editando = MainTable->State() == data::dsEdit,
        .empresa = ComboEmpresa->KeyValue(),
        .filtroRegiao = vFiltro_digitacao_pedido == QLatin1String("R"),
        .visualizarPedidos
        = Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger(),
    };
    // A refusal leaves the loop by exception, so later steps do not run. The order therefore
    // matters: keys and regions are defined before the checks that read them, and the numbering
    // row is written last, once nothing else can refuse.
    for (TPassoGravacao passo : passos)
        (this->*passo)(g);
}

void TF_DigitacaoPedido::ConfereCategoriaEmUso(TGravacao& g)
{
    // An existing order keeps its category even if that category was deactivated later; the test
    // applies to a new order or to a changed category.
    if (!g.inserindo && !g.mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    if (!CategoriaPedidoAtiva(this, g.num("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        // The cursor goes to the category field before the abort, since nothing after Abort runs.
        if (g.det)
            Foca(g.det->DBEdit3);
        rtl::Abort();
    }
}

// Derives the letter from the modality: 1, 2 and 4 give "F" and the rest give "C". So 0 and 3, the
// two modalities ConfereFreteCobrado accepts for charging the client, both come out as "C".
void TF_DigitacaoPedido::DefineTipoFrete(TGravacao& g)
{
    const int modalidade = g.modalidade();
    g.campo("TIPO_FRETE")
        ->SetAsString(modalidade == 1 || modalidade == 2 || modalidade == 4 ? QStringLiteral("F")
                                                                            : QStringLiteral("C"));
}

// Every item needs an ICMS group row for the new category and the destination.
void TF_DigitacaoPedido::ConfereGruposIcmsDaCategoria(TGravacao& g)
{
    // Needed just when an existing order changes to another non-empty category, because the items
    // were entered under the old one.
    if (!g.editando || g.campo("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull()
        || !g.mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    // The query returns the offenders: items whose group has no row for this destination and
    // category. No rows means the change can go through.
    auto q = kalder2::Consulta(this,
        QStringLiteral(R"SQL(SELECT P.CODIGO_PRODUTO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, G.CODIGO_GRUPO_ICMS 
  FROM VORTA_VEN.ITEM_PEDIDO I
  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN VORTA_VEN.GRUPO_ICMS G ON G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS
 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_GRUPO_ICMS IG
                    WHERE IG.CODIGO_GRUPO_ICMS = G.CODIGO_GRUPO_ICMS
                      AND IG.DESTINO = :DESTINO
                      AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA))SQL"),
        {{"SEQUENCIAL_PEDIDO", g.valor("SEQUENCIAL_PEDIDO")}, {"DESTINO", g.valor("CODIGO_REGIAO_UF")},
            {"CATEGORIA", g.valor("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    q->Open();
    QString lista;
    QString grupo;
    // Builds one line per product, with the description cut to 20 characters to keep the message
    // box readable. The group shown in the message is that of the last product read.
    for (q->First(); !q->Eof(); q->Next()) {
        lista += q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() + QLatin1Char(' ')
            + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(20) + QLatin1Char('\n');
        grupo = q->FieldByName(QStringLiteral("CODIGO_GRUPO_ICMS"))->AsString();
    }
    if (lista.isEmpty())
        return;
    Application()->MessageBox(
        QStringLiteral("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a "
                       "categoria ")
            + g.texto("SEQUENCIAL_CATEGORIA_PEDIDO") + QStringLiteral(" e destino ")
            + g.texto("CODIGO_REGIAO_UF") + QLatin1Char('\n') + QStringLiteral("Grupo ICMS: ") + grupo
            + QLatin1Char('\n') + QStringLiteral("Produtos: ") + QLatin1Char('\n') + lista,
        Caption(), vcl::MB_ICONWARNING);
    rtl::Abort();
}

// The postal data of the client's entity and of the client: CEP, its city,
// the city's IBGE code.
void TF_DigitacaoPedido::ConfereEnderecosDoCliente(TGravacao& g)
{
    // Without a client there is no address to verify, so the step leaves the matter to the other
    // checks.
    if (g.campo("CODIGO_CLIENTE")->IsNull())
        return;
    // One statement with its two messages. The same three tests run for both addresses, and the
    // texts tell the user which register to correct.
    struct Endereco
    {
        const char* sql;
        const char* semCep;
        const char* semCidade;
    };
    // The CEP and city tables are joined with LEFT JOIN on purpose: an unknown CEP still yields a
    // row, with a null city, and can be reported precisely. An inner join would yield no row, and
    // the loop would take the address as having nothing to check.
    static const Endereco enderecos[] = {
        {.sql = R"SQL(SELECT E.CODIGO_ENTIDADE,                   
       E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE
  FROM VORTA_VEN.ENTIDADE E
  JOIN VORTA_FIN.CLIENTE CL ON CL.ID_ENTIDADE = E.ID_ENTIDADE
  LEFT JOIN VORTA_FIN.CEP CE ON CE.CEP = E.CEP
  LEFT JOIN VORTA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
 WHERE E.CODIGO_ENTIDADE = :CODIGO_CLIENTE)SQL",
            .semCep = "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!",
            .semCidade = "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do "
                         "cliente!\rCEP: "},
        {.sql = R"SQL(SELECT CL.CODIGO_CLIENTE, CL.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE
  FROM VORTA_FIN.CLIENTE CL
  LEFT JOIN VORTA_FIN.CEP CE ON CE.CEP = CL.CEP
  LEFT JOIN VORTA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
 WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE)SQL",
            .semCep
            = "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!",
            .semCidade = "Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: "},
    };
    for (const Endereco& e : enderecos) {
        auto q = kalder2::Consulta(
            this, QString::fromUtf8(e.sql), {{"CODIGO_CLIENTE", g.valor("CODIGO_CLIENTE")}});
        q->Open();
        if (q->IsEmpty())
            continue;
        // When the statement gives more than one row, the last one is the address examined.
        q->Last();
        const QString cep = q->FieldByName(QStringLiteral("CEP"))->AsString();
        // The tests go from the general to the particular: no CEP, then a CEP without a city, then
        // a city without its IBGE code. Each later message depends on data that the earlier test
        // has found present, such as the CEP quoted in the second.
        if (cep.isEmpty())
            forms::Recusa(this, QString::fromUtf8(e.semCep), vcl::mtWarning);
        if (q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
            forms::Recusa(this, QString::fromUtf8(e.semCidade) + cep, vcl::mtWarning);
        if (q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull())
            forms::Recusa(this,
                QStringLiteral("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\r"
                               "Cidade: ")
                    + q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ")
                    + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                vcl::mtWarning);
    }
}

// An order without a region takes its client's.
void TF_DigitacaoPedido::DefineRegiaoDoCliente(TGravacao& g)
{
    // Must stay ahead of the region checks and of DefineSetorVenda, which read the region settled
    // here. A region already on the order is kept, even if it differs from the client's.
    if (g.num("SEQUENCIAL_REGIAO_VENDA") != 0)
        return;
    const rtl::Variant regiao
        = BuscaValor(this, QStringLiteral("VORTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
            QStringLiteral("CODIGO_CLIENTE"), QString(), g.valor("CODIGO_CLIENTE"));
    // A null result and a stored zero are refused alike, since Num turns both into 0.
    if (Num(regiao) == 0)
        forms::Recusa(this,
            QStringLiteral(
                " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
                "cliente ou informe uma região \r na tela de seleção de pedidos."),
            vcl::mtInformation);
    g.campo("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
}

// Acts just when the detail shows the reserved number panel. After the series test it hands over
// to geraRegistroNumeroReservado even when the number is zero, because that call is also what
// releases an earlier reservation.
void TF_DigitacaoPedido::ConfereNotaReservada(TGravacao& g)
{
    if (!g.det || !g.det->pnlNumeroReservado->Visible())
        return;
    if (g.num("NUMERO_RESERVADO_NOTA") > 0 && g.texto("SERIE_RESERVADO_NOTA").isEmpty())
        forms::Recusa(this,
            QStringLiteral("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! "
                           "Por Favor Verifique!"),
            vcl::mtWarning);
    geraRegistroNumeroReservado();
}

// With VISUALIZAR_PEDIDOS granted the region merely has to exist. Without it the region must also
// be linked to the connected database user in REGIAO_USUARIO.
void TF_DigitacaoPedido::ConfereRegiaoDoUsuario(TGravacao& g)
{
    if (!g.filtroRegiao)
        return;
    auto q = kalder2::Consulta(this,
        g.visualizarPedidos != 0 ? QStringLiteral(
            R"SQL(SELECT 1 FROM VORTA_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO)SQL")
                                 : QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.REGIAO_VENDA RV
  JOIN VORTA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER
 WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO)SQL"),
        {{"REGIAO", g.valor("SEQUENCIAL_REGIAO_VENDA")}});
    if (!Existe(*q))
        forms::Recusa(this, QStringLiteral("Região de Venda não permitida para o usuário! "), vcl::mtError);
}

// The team is the user's, and the representative one of its members.
void TF_DigitacaoPedido::ConfereEquipeVenda(TGravacao& g)
{
    // Outside team mode the order must not carry a team id, so one left from before is emptied and
    // the remaining tests are skipped.
    if (vFiltro_digitacao_pedido != QLatin1String("E")) {
        g.campo("ID_EQUIPE_VENDA")->Clear();
        return;
    }
    if (g.texto("CODIGO_EQUIPE_VENDA").isEmpty())
        forms::Recusa(this,
            QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."),
            vcl::mtInformation);
    // The connected database user must be linked to the team. The row found also supplies the id
    // and description stored below, so this is both a permission test and a lookup.
    auto q = kalder2::Consulta(this,
        QStringLiteral(R"SQL(SELECT EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO FROM VORTA_VEN.EQUIPE_VENDA EQP
  JOIN VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
 WHERE EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA AND EQP_U.USERNAME = USER)SQL"),
        {{"CODIGO_EQUIPE_VENDA", rtl::Variant(g.num("CODIGO_EQUIPE_VENDA"))}});
    q->Open();
    if (q->IsEmpty()) {
        forms::Recusa(this,
            QStringLiteral("O usuário \"") + RetornaUsuario(this)
                + QStringLiteral(
                    "\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou "
                    "a equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!"),
            vcl::mtInformation, [&g] {
                // The callback holds g by reference, so it is valid just while the save is
                // running. It is also why the detail is tested again here: it may be null.
                if (g.det)
                    Foca(g.det->dbEquipeVenda);
            });
    }
    // Reached just when the team was found, because the refusal above does not return. The id and
    // description are thus rewritten from the code on each save in team mode.
    g.campo("ID_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
    g.campo("DESCRICAO_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // Second half of the rule: the representative's entity must be a member of that same team. The
    // user link is repeated in the join so both tests look at the same team row.
    auto membro = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_VEN.EQUIPE_VENDA_MEMBRO M
  JOIN VORTA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA
  JOIN VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
 WHERE EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA AND EQP_U.USERNAME = USER
   AND M.CODIGO_ENTIDADE = :CODIGO_ENTIDADE)SQL"),
        {{"CODIGO_EQUIPE_VENDA", rtl::Variant(g.num("CODIGO_EQUIPE_VENDA"))},
            {"CODIGO_ENTIDADE", g.valor("CODIGO_ENTIDADE_REPRESENTANTE")}});
    if (!Existe(*membro)) {
        forms::Recusa(this,
            QStringLiteral("Este representante não existe ou não está relacionado\rcom a "
                           "Equipe de Venda informada !"),
            vcl::mtWarning, [&g] {
                if (!g.det)
                    return;
                // The representative's field may be disabled at this point; the page control is
                // then the nearest place for the cursor.
                if (g.det->DBEdit1->CanFocus())
                    Foca(g.det->DBEdit1);
                else
                    Foca(g.det->PageControl1);
            });
    }
}

void TF_DigitacaoPedido::GuardaAgente(TGravacao& g)
{
    // Keeps the representative of the order being saved in the form, for use outside this save's
    // TGravacao.
    codigo_agente = g.num("CODIGO_REPRESENTANTE");
}

// Another open order of the client for the same delivery day goes on only
// when the user says so.
void TF_DigitacaoPedido::ConfereOutroPedidoNoDia(TGravacao& g)
{
    // The question is optional and switched per company. It is the one step here that lets the
    // user accept what was found and go on.
    if (Q_Parametros->FieldByName(QStringLiteral("VALIDAR_DUPLICIDADE_PEDIDO"))->AsInteger() != 1)
        return;
    // The order itself is excluded by its key, so saving it again does not raise the question. An
    // order without a delivery date finds nothing, because an SQL comparison with null is not
    // true.
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(SELECT /*PRG# 0263*/ P.DATA_ENTREGA, NVL(P.DATA_EMISSAO, P.DATA_CRIACAO) DATA_DIGITACAO
  FROM VORTA_VEN.PEDIDO P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL
   AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO AND P.DATA_ENTREGA = :DATA_ENTREGA)SQL"),
        {{"CODIGO_EMPRESA", Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
            {"CODIGO_CLIENTE", g.valor("CODIGO_CLIENTE")},
            {"SEQUENCIAL_PEDIDO", g.valor("SEQUENCIAL_PEDIDO")}, {"DATA_ENTREGA", g.valor("DATA_ENTREGA")}});
    q->Open();
    // Anything other than Yes gives up the save, including closing the dialog without an answer.
    if (!q->IsEmpty()
        && Application()->MessageDlg(QStringLiteral("Esse cliente já possui pedido para a entrega no dia ")
                   + rtl::DateToStr(q->Fields(0)->AsDateTime())
                   + QStringLiteral(". Este pedido foi digitado em ")
                   + rtl::DateToStr(q->Fields(1)->AsDateTime()) + QStringLiteral("! Deseja continuar?"),
               vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
            != vcl::mrYes)
        rtl::Abort();
}

// A card order skips the block states.
void TF_DigitacaoPedido::ConfereClientesBloqueados(TGravacao& g)
{
    // 'CT' leaves before both tests, so the shipment-note client is not examined for such an order
    // either.
    if (g.texto("TIPO_ESPECIE_COBRANCA") == QLatin1String("CT"))
        return;
    if (BloqueioDoCliente(this, g.valor("CODIGO_CLIENTE")).tipo == QLatin1String("B"))
        forms::Recusa(this, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
            vcl::mtError);
    if (g.campo("CODIGO_CLIENTE_REMESSA")->IsNull())
        return;
    // The shipment-note client is judged more leniently than the order's client: a block for
    // another reason is accepted, and just reason 7, the one recorded by the SEFAZ consultation,
    // stops the save.
    const TBloqueio remessa = BloqueioDoCliente(this, g.valor("CODIGO_CLIENTE_REMESSA"));
    if (remessa.tipo == QLatin1String("B") && remessa.motivo == 7)
        forms::Recusa(this,
            QStringLiteral("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está "
                           "\"NEGATIVADO - INATIVO NA SEFAZ\"!"),
            vcl::mtError);
}

// Looks for the direct link between client code and representative. ConfereClienteDoAgente later
// makes a similar test through the client's entity.
void TF_DigitacaoPedido::ConfereClienteDoRepresentante(TGravacao& g)
{
    auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.CLIENTE_REPRESENTANTE CR
 WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)SQL"),
        {{"CODIGO_CLIENTE", g.valor("CODIGO_CLIENTE")},
            {"CODIGO_REPRESENTANTE", g.valor("CODIGO_REPRESENTANTE")}});
    if (!Existe(*q))
        forms::Recusa(this, QStringLiteral("Esse Cliente não é deste Representante!"), vcl::mtError);
}

// The price table's key by its number (and the company, when each company
// has its own tables).
void TF_DigitacaoPedido::DefineTabelaPreco(TGravacao& g)
{
    // When tables are kept per company, the same NUMERO_TABELA may exist in several of them, so
    // the number by itself does not identify a row and the company joins the condition.
    const bool descentralizada
        = Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(SELECT SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO_TABELA)SQL")
            + (descentralizada ? QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString()),
        {{"NUMERO_TABELA", rtl::Variant(g.texto("NUMERO_TABELA"))}});
    q->Open();
    if (descentralizada) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        q->Open();
    }
    // Resolves the number the user typed to the key the following table checks use. With no match
    // the field keeps the key it had.
    if (!q->IsEmpty())
        g.campo("SEQUENCIAL_TABELA_PRECO")->SetValue(q->Fields(0)->Value());
}

void TF_DigitacaoPedido::ConfereTabelaBloqueada(TGravacao& g)
{
    // The state of a table is its most recent occurrence, so an old 'B' followed by another
    // situation does not count. A table without occurrences passes.
    auto q = kalder2::Consulta(this,
        QStringLiteral(R"SQL(SELECT O.SITUACAO FROM VORTA_VEN.OCORRENCIA_TABELA_PRECO O
 WHERE O.SEQUENCIAL_TABELA_PRECO = :TABELA
   AND O.DATA = (SELECT MAX(O2.DATA) FROM VORTA_VEN.OCORRENCIA_TABELA_PRECO O2
                  WHERE O2.SEQUENCIAL_TABELA_PRECO = :TABELA))SQL"),
        {{"TABELA", g.valor("SEQUENCIAL_TABELA_PRECO")}});
    q->Open();
    if (!q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("B"))
        forms::Recusa(this, QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"),
            vcl::mtError);
}

void TF_DigitacaoPedido::ConfereTabelaDoRepresentante(TGravacao& g)
{
    // The button doubles as the signal that the table may still be changed. MainTableAfterPost
    // disables it after a save, so a table already accepted is not examined again unless the
    // button is enabled once more.
    if (!g.det || !g.det->B_TabelaPreco->Enabled())
        return;
    // Two ways to qualify: the table belongs to the representative, or it is assigned to the
    // client directly. UNION ALL is enough because one row from either half settles the matter.
    auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_VEN.TABELA_PRECO_REPRESENTANTE T
 WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA AND T.CODIGO_REPRESENTANTE = :REPRESENTANTE
UNION ALL
SELECT 1 FROM VORTA_FIN.CLIENTE_TABELA_PRECO C
 WHERE C.SEQUENCIAL_TABELA_PRECO = :TABELA AND C.CODIGO_CLIENTE = :CLIENTE)SQL"),
        {{"TABELA", g.valor("SEQUENCIAL_TABELA_PRECO")}, {"REPRESENTANTE", g.valor("CODIGO_REPRESENTANTE")},
            {"CLIENTE", g.valor("CODIGO_CLIENTE")}});
    if (!Existe(*q))
        forms::Recusa(
            this, QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), vcl::mtWarning);
}

void TF_DigitacaoPedido::DefineCondicaoPagamento(TGravacao& g)
{
    // Turns the typed condition code into its key, which the next three condition and species
    // checks read. It must run before them, or they would judge the condition chosen previously.
    // An empty code leaves the key as it was.
    if (!g.campo("CODIGO_CONDICAO_PAGAMENTO")->IsNull())
        g.campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->SetValue(BuscaValor(this, QStringLiteral("VORTA_VEN.CONDICAO_PAGAMENTO"),
                QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                QString(), g.valor("CODIGO_CONDICAO_PAGAMENTO")));
}

// The condition is one of the client's situation, and has installments.
void TF_DigitacaoPedido::ConfereCondicaoDoCliente(TGravacao& g)
{
    // The link runs through the client's situation, not the client itself: clients in the same
    // situation share the same conditions. A link row with a null company holds for the whole
    // group of companies; one with a company holds for that company's orders.
    auto doCliente = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.CONDICAO_SITUACAO CS
  JOIN VORTA_FIN.CLIENTE CL ON CL.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND CL.CODIGO_CLIENTE = :CLIENTE
   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :EMPRESA)
   AND EXISTS (SELECT 1 FROM VORTA_VEN.PARCELA_CONDICAO PC
                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO))SQL"),
        {{"CONDICAO", g.valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}, {"CLIENTE", g.valor("CODIGO_CLIENTE")},
            {"EMPRESA", g.valor("CODIGO_EMPRESA")}});
    if (!Existe(*doCliente))
        forms::Recusa(this, QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"),
            vcl::mtError);
    auto parcelas = kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(SELECT 1 FROM VORTA_VEN.PARCELA_CONDICAO PC WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)SQL"),
        {{"CONDICAO", g.valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
    if (!Existe(*parcelas))
        forms::Recusa(this, QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"),
            vcl::mtError);
}

void TF_DigitacaoPedido::ConfereCondicaoDaTabela(TGravacao& g)
{
    // The price type of the table decides what is required. 'CA' needs the condition listed for
    // the table, 'CO' needs at least one item priced under it, and 'UN' accepts whatever condition
    // was given, so its half does not mention the condition.
    auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_VEN.TABELA_PRECO_CONDICAO TC
  JOIN VORTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO
 WHERE TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND T.TIPO_PRECO = 'CA'
UNION ALL
SELECT 1 FROM VORTA_VEN.ITEM_PRECO IP
  JOIN VORTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = IP.SEQUENCIAL_TABELA_PRECO
 WHERE IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND T.TIPO_PRECO = 'CO'
UNION ALL
SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
 WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND T.TIPO_PRECO = 'UN')SQL"),
        {{"CONDICAO", g.valor("SEQUENCIAL_CONDICAO_PAGAMENTO")},
            {"NUMERO_TABELA", rtl::Variant(g.texto("NUMERO_TABELA"))}});
    if (!Existe(*q))
        forms::Recusa(this,
            QStringLiteral(
                "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
            vcl::mtWarning);
}

// The charging species is the client's (when it has species of its own) or
// the representative's, and allowed for the condition.
void TF_DigitacaoPedido::ConfereEspecieCobranca(TGravacao& g)
{
    // The step applies just when this parameter is zero.
    if (Q_Parametros->FieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))->AsInteger() != 0)
        return;
    // Without a detail form the client's own species cannot be known here, so the representative's
    // list is used.
    const bool doCliente = g.det && g.det->especie_pagamento_cliente != 0;
    auto q = kalder2::Consulta(this,
        doCliente ? QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE E
 WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND E.CODIGO_CLIENTE = :CHAVE
   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1)SQL")
                  : QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES E
 WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND E.CODIGO_REPRESENTANTE = :CHAVE
   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1)SQL"),
        {{"ID_ESPECIE_COBRANCA", g.valor("ID_ESPECIE_COBRANCA")},
            {"CHAVE", doCliente ? g.valor("CODIGO_CLIENTE") : g.valor("CODIGO_REPRESENTANTE")},
            {"SEQUENCIAL_CONDICAO_PAGAMENTO", g.valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
    // Both statements share the parameter name CHAVE, bound to the client or to the
    // representative, so the binding list is the same for the two cases.
    if (Existe(*q))
        return;
    if (doCliente) {
        forms::Recusa(this,
            QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente ou "
                           "não permitida para a Condição de Pagamento!"),
            vcl::mtError, [&g] {
                // The field may be locked when the refusal comes, so it is enabled and painted as
                // editable before it receives the cursor; Foca passes over a control that cannot
                // take focus.
                g.det->DBEdit11->SetEnabled(true);
                g.det->DBEdit11->SetColor(vcl::clWhite);
                Foca(g.det->DBEdit11);
            });
    }
    // Reached in the representative's case alone, since the refusal inside the branch above does
    // not return.
    forms::Recusa(this,
        QStringLiteral("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de "
                       "Pagamento!"),
        vcl::mtError);
}

// The species of the region, the agent of the region, the user's regions.
void TF_DigitacaoPedido::ConfereRegrasDaRegiao(TGravacao& g)
{
    if (!g.filtroRegiao)
        return;
    // The query is closed before its parameters change, because new values take effect when it is
    // opened again.
    Q_EspecieCobranca->Close();
    forms::Vincula(*Q_EspecieCobranca,
        {{"SEQUENCIAL_REGIAO_VENDA", g.valor("SEQUENCIAL_REGIAO_VENDA")}, {"ID_ESPECIE_COBRANCA", 0.0}});
    Q_EspecieCobranca->Open();
    // The opening with species 0 decides whether there is anything to enforce: no rows means the
    // region sets no species and the test is skipped. With rows, the query is opened again for the
    // order's species and must find it.
    if (!Q_EspecieCobranca->IsEmpty()) {
        Q_EspecieCobranca->Close();
        Q_EspecieCobranca->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
            ->SetValue(g.valor("ID_ESPECIE_COBRANCA"));
        Q_EspecieCobranca->Open();
        if (Q_EspecieCobranca->IsEmpty())
            forms::Recusa(this,
                QStringLiteral("Espécie de Cobrança não permitida para esta Região de Venda! "),
                vcl::mtError);
    }
    // For a user limited to his own regions, one joined statement answers both questions, whether
    // the agent serves the region and whether the region is the user's. That is why the message
    // names both causes and why the separate tests below are skipped.
    if (g.visualizarPedidos == 0) {
        auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.REGIAO_REPRESENTANTE RR
  JOIN VORTA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER
 WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RR.CODIGO_ENTIDADE = :ENTIDADE)SQL"),
            {{"REGIAO", g.valor("SEQUENCIAL_REGIAO_VENDA")},
                {"ENTIDADE", g.valor("CODIGO_ENTIDADE_REPRESENTANTE")}});
        if (!Existe(*q))
            forms::Recusa(this,
                QStringLiteral(
                    "Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! "),
                vcl::mtInformation);
        return;
    }
    // A user who may see other orders gets the two tests separately, so that each failure has its
    // own message.
    auto agente = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.REGIAO_REPRESENTANTE RR
 WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RR.CODIGO_ENTIDADE = :ENTIDADE)SQL"),
        {{"REGIAO", g.valor("SEQUENCIAL_REGIAO_VENDA")},
            {"ENTIDADE", g.valor("CODIGO_ENTIDADE_REPRESENTANTE")}});
    if (!Existe(*agente))
        forms::Recusa(this, QStringLiteral("Este agente não é permitido para a região do cliente!"),
            vcl::mtInformation);
    // This permission waives the last requirement, that the region be linked to the user.
    if (Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_REGIOES"))->AsInteger() != 0)
        return;
    auto doUsuario = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.REGIAO_USUARIO RU
 WHERE RU.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RU.USUARIO = TRIM(USER))SQL"),
        {{"REGIAO", g.valor("SEQUENCIAL_REGIAO_VENDA")}});
    if (!Existe(*doUsuario))
        forms::Recusa(this,
            QStringLiteral("Região de Venda não permitida para o usuário!\rUsuário sem permissão de "
                           "visualizar todas as regiões de venda"),
            vcl::mtInformation);
}

// The category is the agent's, the client's or either's, by the company's
// filter, and allowed for the order's company.
void TF_DigitacaoPedido::ConfereCategoriaPermitida(TGravacao& g)
{
    // A missing or null parameter becomes 0 and so means the agent's categories.
    const int filtroCategoria = int(Num(
        BuscaValor(this, QStringLiteral("VORTA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
            QStringLiteral("CODIGO_EMPRESA"), QString(), g.valor("CODIGO_EMPRESA"))));
    // Shared tail of both statements. PERMISSAO_EMPRESA null or 0 opens the category to the
    // companies in general; 1 demands a row for the order's company. It ends with a line break, so
    // that UNION ALL can follow it when the two statements are joined.
    const QString empresaPermitida = QStringLiteral(
        R"SQL(   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM VORTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :EMPRESA)))
)SQL");
    const QString doAgente
        = QStringLiteral(R"SQL(SELECT C.RETORNO_BENEF_TERCEIRO FROM VORTA_VEN.CATEGORIA_PEDIDO C
  JOIN VORTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR ON CR.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE
)SQL") + empresaPermitida;
    const QString doCliente
        = QStringLiteral(R"SQL(SELECT C.RETORNO_BENEF_TERCEIRO FROM VORTA_VEN.CATEGORIA_PEDIDO C
  JOIN VORTA_VEN.CATEGORIA_PEDIDO_CLIENTE CC ON CC.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND CC.CODIGO_CLIENTE = :CLIENTE
)SQL") + empresaPermitida;
    QString sql;
    QString recusaTexto;
    // 0 looks at the agent, 1 at the client, and other values accept either. With 2, for example,
    // a category assigned to the client alone is enough.
    if (filtroCategoria == 0) {
        sql = doAgente;
        recusaTexto = QStringLiteral(
            "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!");
    } else if (filtroCategoria == 1) {
        sql = doCliente;
        recusaTexto = QStringLiteral(
            "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!");
    } else {
        sql = doAgente + QStringLiteral("UNION ALL\n") + doCliente;
        recusaTexto = QStringLiteral("Categoria de Pedido inválida para o Agente/Cliente! ou não permitida "
                                     "para a empresa do  Pedido!");
    }
    auto q = kalder2::Consulta(this, sql,
        {{"CATEGORIA", g.valor("SEQUENCIAL_CATEGORIA_PEDIDO")}, {"EMPRESA", g.valor("CODIGO_EMPRESA")}});
    // Each of these parameters exists just in the statement half that uses it, so the conditions
    // here must follow the choice made above: 0 binds the representative, 1 the client, other
    // values both.
    if (filtroCategoria != 1)
        q->ParamByName(QStringLiteral("REPRESENTANTE"))->SetValue(g.valor("CODIGO_REPRESENTANTE"));
    if (filtroCategoria != 0)
        q->ParamByName(QStringLiteral("CLIENTE"))->SetValue(g.valor("CODIGO_CLIENTE"));
    q->Open();
    if (q->IsEmpty())
        forms::Recusa(this, recusaTexto, vcl::mtInformation);
    // Carried to ConfereAlmoxarifadoDoTerceiro. The flag starts false, so if that check ran before
    // this one it would pass without looking.
    g.retornoTerceiro = q->Fields(0)->AsInteger() == 1;
}

void TF_DigitacaoPedido::ConfereClienteDoAgente(TGravacao& g)
{
    // Matches on the entity, so a link held by another client record of the same entity also
    // satisfies it.
    auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_FIN.CLIENTE_REPRESENTANTE CR
  JOIN VORTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
 WHERE CL.ID_ENTIDADE = :ENTIDADE AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE)SQL"),
        {{"ENTIDADE", g.valor("CODIGO_ENTIDADE_CLIENTE")},
            {"REPRESENTANTE", g.valor("CODIGO_REPRESENTANTE")}});
    if (!Existe(*q))
        forms::Recusa(
            this, QStringLiteral("Este Cliente não pertence ao Agente informado! "), vcl::mtInformation);
}

// Goods returned to their owner need a stock room of the owner.
void TF_DigitacaoPedido::ConfereAlmoxarifadoDoTerceiro(TGravacao& g)
{
    // The entity searched for is the client's, who in this kind of order is the owner of the
    // goods.
    if (!g.retornoTerceiro)
        return;
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(SELECT 1 FROM VORTA_MAT.V_ALMOXARIFADO A WHERE A.ID_ENTIDADE_RELACIONADA = :ENTIDADE)SQL"),
        {{"ENTIDADE", g.valor("CODIGO_ENTIDADE_CLIENTE")}});
    if (!Existe(*q))
        forms::Recusa(this,
            QStringLiteral(
                "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ")
                + g.texto("CODIGO_ENTIDADE_CLIENTE") + QStringLiteral(" - ") + g.texto("NOME_CLIENTE"),
            vcl::mtError);
}

// An order in expedition keeps a category of the same entry consistency.
void TF_DigitacaoPedido::ConfereCategoriaEmExpedicao(TGravacao& g)
{
    // The accented situation is compared as a QStringLiteral because QLatin1String would read its
    // UTF-8 bytes as separate Latin-1 characters and not match.
    const QString situacaoPed = g.texto("SITUACAO_PED");
    if (!g.editando
        || (situacaoPed != QLatin1String("Expedido") && situacaoPed != QStringLiteral("Em Expedição"))
        || !g.mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    // A category without a value for this parameter counts as zero, so changing between "not
    // filled in" and 0 is allowed while changing from 0 to 1 is refused.
    auto consistencia = [this](const rtl::Variant& cat) {
        return Num(BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"),
            QStringLiteral("GERA_CONSISTENCIA_ENTRADA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
            QString(), cat));
    };
    data::TField* cat = g.campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (consistencia(cat->OldValue()) != consistencia(cat->Value()))
        forms::Recusa(this,
            QStringLiteral("Não é permitido alterar a Categoria Pedido ") + VarToStr(cat->OldValue())
                + QStringLiteral(" para categoria ") + cat->AsString()
                + QStringLiteral(
                    ", pois divergem no parâmetro Gera Consistência Entrada.\nInforme uma categoria com "
                    "o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria anterior, "
                    "ou caso \nseja necessário gere um novo pedido com a categoria desejada, e transfira "
                    "as caixas expedidas pelo programa de \"Exportação Produtos Expedidos\"."),
            vcl::mtInformation);
}

// The detail's credit (when the value, client or category moved) and
// per-order limits.
void TF_DigitacaoPedido::ConfereLimitesDoCliente(TGravacao& g)
{
    // The limits are calculated by the detail form, so without it this step has nothing to ask.
    if (!g.det)
        return;
    // The credit test is limited to saves that can affect it: a new order with a value, or an edit
    // that moved the total, the client or the category. The per-order limit further down is tested
    // on each save made with the detail open.
    if ((g.inserindo && g.num("VALOR_TOTAL") != 0)
        || (g.editando
            && (g.mudou("VALOR_TOTAL") || g.mudou("CODIGO_CLIENTE")
                || g.mudou("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
        if (g.det->UltrapassouLimiteCredito(0, false)) {
            Application()->MessageBox(
                QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"),
                QStringLiteral(".:: Advertência ::."), vcl::MB_ICONWARNING);
            rtl::Abort();
        }
    }
    if (g.det->UltrapassouLimitePedido(0)) {
        Application()->MessageBox(
            QStringLiteral("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"),
            QStringLiteral(".:: Advertência ::."), vcl::MB_ICONWARNING);
        rtl::Abort();
    }
}

void TF_DigitacaoPedido::ConfereTetosDeDesconto(TGravacao& g)
{
    if (!g.det)
        return;
    // The ceilings come from the detail form, read when the save begins this step.
    const struct
    {
        double teto;
        const char* campo;
        const char* mensagem;
    } tetos[] = {
        {.teto = g.det->promocional_ate,
            .campo = "DESCONTO_PROMOCIONAL",
            .mensagem
            = "O desconto promocional informado é maior que o desconto promocional máximo permitido."},
        {.teto = g.det->especial_ate,
            .campo = "DESCONTO_ESPECIAL",
            .mensagem = "O desconto especial informado é maior que o desconto especial máximo permitido."},
        {.teto = g.det->financeiro_ate,
            .campo = "DESCONTO_DUPLICATA",
            .mensagem
            = "O desconto financeiro informado é maior que o desconto financeiro máximo permitido."},
    };
    for (const auto& t : tetos) {
        // A ceiling of zero means that no limit was set. With a ceiling of 5, a discount of 5
        // passes and 5.5 is refused; with a ceiling of 0, a discount of 30 passes.
        if (t.teto != 0 && g.num(t.campo) > t.teto)
            forms::Recusa(this, QString::fromUtf8(t.mensagem), vcl::mtError);
    }
}

void TF_DigitacaoPedido::DefineLocalEntrega(TGravacao& g)
{
    if (!g.det)
        return;
    // The place is read from the query's current row, so the query must be open as well as the
    // combo filled in. If either fails, the order's delivery place is emptied.
    if (!g.det->DBLookupComboBox2->KeyValue().IsNull() && !g.det->DBLookupComboBox2->KeyValue().IsEmpty()
        && g.det->Q_LocalEntrega->Active())
        g.campo("SEQUENCIAL_LOCAL_ENTREGA")
            ->SetValue(
                g.det->Q_LocalEntrega->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value());
    else
        g.campo("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
}

// A section given is one of the client's; any other section is emptied.
void TF_DigitacaoPedido::ConfereSecaoComercial(TGravacao& g)
{
    // Must run before DefineAcordoComercial, which searches with the section left here.
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(SELECT ID_SECAO_COMERCIAL FROM VORTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE)SQL"),
        {{"CLIENTE", g.valor("CODIGO_CLIENTE")}});
    q->Open();
    bool valida = false;
    // There are three outcomes: a section found in the client's list stays, one missing from a
    // non-empty list is refused, and when the client has no sections the field is emptied without
    // a message.
    if (!q->IsEmpty() && !g.campo("ID_SECAO_COMERCIAL")->IsNull()) {
        for (q->First(); !q->Eof(); q->Next())
            valida = valida || q->Fields(0)->AsFloat() == g.num("ID_SECAO_COMERCIAL");
        if (!valida)
            forms::Recusa(this, QStringLiteral("Seção inválida para o cliente informado !"), vcl::mtError);
    }
    if (!valida)
        g.campo("ID_SECAO_COMERCIAL")->Clear();
}

void TF_DigitacaoPedido::ConfereSuframa(TGravacao& g)
{
    // Both dates are cut to the day, so a registration expiring today still passes and one that
    // expired yesterday is refused. A client without a SUFRAMA number, or without an expiry date,
    // does not match, and neither does a category that does not ask for the validation.
    auto q = kalder2::Consulta(this,
        QStringLiteral(R"SQL(SELECT CL.DATA_VALIDADE_SUFRAMA FROM VORTA_FIN.CLIENTE CL
  JOIN VORTA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA
 WHERE CL.CODIGO_CLIENTE = :CLIENTE AND NVL(C.VALIDA_SUFRAMA, 0) = 1
   AND CL.SUFRAMA IS NOT NULL AND TRUNC(CL.DATA_VALIDADE_SUFRAMA) < TRUNC(:HOJE))SQL"),
        {{"CATEGORIA", g.valor("SEQUENCIAL_CATEGORIA_PEDIDO")}, {"CLIENTE", g.valor("CODIGO_CLIENTE")},
            {"HOJE", rtl::Variant(DataHoraServidor(this))}});
    q->Open();
    if (q->IsEmpty())
        return;
    forms::Recusa(this,
        QStringLiteral("A data de validade SUFRAMA deste cliente venceu dia ")
            + rtl::DateToStr(q->Fields(0)->AsDateTime())
            + QStringLiteral("!\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não "
                             "valide clientes suframa."),
        vcl::mtError, [&g] {
            // Marks the category as not accepted in the detail, as the refusal suggests choosing
            // another one.
            if (g.det)
                g.det->Categoria_OK = false;
        });
}

void TF_DigitacaoPedido::ConferePedidoPlataformaAgrupado(TGravacao& g)
{
    // The configuration lookup stands last in the condition, so it is made just for an edited
    // platform order, after the tests that need no query have passed.
    if (!g.editando || !g.det || g.det->modifica_item || g.num("PEDIDO_PLATAFORMA") != 1
        || VarToStr(BuscaValorConfiguracao(this, QStringLiteral("utiliza_pedido_plataforma")))
            != QLatin1String("1"))
        return;
    auto q = kalder2::Consulta(
        this, SqlPedidoPlataformaAgrupado(QString()), {{"PEDIDO", g.valor("SEQUENCIAL_PEDIDO")}});
    if (Existe(*q))
        forms::Recusa(this,
            QStringLiteral(
                "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de "
                "Pedidos!"),
            vcl::mtError);
}

// An invoiced order whose electronic invoice went out keeps its status.
void TF_DigitacaoPedido::ConfereNotaTransmitida(TGravacao& g)
{
    if (!g.editando || !g.mudou("SITUACAO"))
        return;
    // The statement reads the situation still stored in the table, not the new one in the buffer,
    // so it asks whether the order was invoiced before this change. NVL keeps an invoice with a
    // null situation in the result, since null <> 'D' would not be true.
    auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT 1 FROM VORTA_VEN.PEDIDO P
  JOIN VORTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN VORTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
 WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SITUACAO = 'F' AND NVL(NF.SITUACAO, ' ') <> 'D')SQL"),
        {{"PEDIDO", g.valor("SEQUENCIAL_PEDIDO")}});
    if (Existe(*q))
        forms::Recusa(this,
            QStringLiteral("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"),
            vcl::mtError);
}

// The origin port of an indirect export exists.
void TF_DigitacaoPedido::ConferePortoExportacao(TGravacao& g)
{
    // The conditions that read the screen and the row come before the category lookup, which needs
    // a query. They limit the check to an order with items, the export tab showing, and a port
    // filled in.
    if (!g.det || !g.det->Tab_Exp->TabVisible() || g.num("QUANTIA_ITENS") <= 0
        || Num(BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"),
               QStringLiteral("VENDA_EXPORTACAO_INDIRETA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
               QString(), g.valor("SEQUENCIAL_CATEGORIA_PEDIDO")))
            <= 0
        || g.campo("SEQUENCIAL_PORTO")->IsNull())
        return;
    auto q = kalder2::Consulta(this,
        QStringLiteral(R"SQL(SELECT 1 FROM VORTA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :PORTO)SQL"),
        {{"PORTO", g.valor("SEQUENCIAL_PORTO")}});
    if (Existe(*q))
        return;
    forms::Recusa(this,
        QStringLiteral("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser "
                       "preenchido com um valor válido! Por favor verifique."),
        vcl::mtWarning, [&g] {
            // The page has to be brought forward first: the port field sits on it, and a control
            // on a hidden page cannot take focus. The index counts from zero, so 5 is the sixth
            // page.
            g.det->PageControl1->SetActivePageIndex(5);
            Foca(g.det->DBEdit14);
        });
}

// The registry situations of the client and of the shipment-note client;
// they refuse nothing here (a blocked order stays incomplete).
void TF_DigitacaoPedido::ConsultaSituacoesSefaz(TGravacao& g)
{
    // A consultation is made for a new order or a changed client or category, so saving other
    // changes does not repeat it. The category must also have the consultation turned on.
    if (g.det && (g.inserindo || g.mudou("CODIGO_CLIENTE") || g.mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        && g.det->ativaConsultaSEFAZ(g.num("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        // Besides returning the letter, this call may record an occurrence and a block for the
        // client. A 'B' does not stop this save, but the block row is what
        // ConfereClientesBloqueados looks for on a later one.
        const char s = VerificaSituacaoSefazCliente(Num(g.empresa), g.num("CODIGO_CLIENTE"));
        g.campo("SITUACAO_SINTEGRA")->SetAsString(QString(QLatin1Char(s)));
        g.det->txtSituacaoConsultaSefaz->SetCaption(s == 'F' ? QStringLiteral("HABILITADO PELO USUÁRIO")
                : s == 'H'                                   ? QStringLiteral("HABILITADO")
                : s == 'B' ? QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!")
                           : QStringLiteral("Não foi possível consultar..."));
        // The button is offered for an inconclusive consultation alone; a client found not
        // enabled, 'B', does not get it.
        g.det->btnHabilitaPedido->SetEnabled(s == 'N');
    }
    // The shipment-note client has its own trigger, so changing it does not consult the order's
    // client again.
    if (g.inserindo || g.mudou("CODIGO_CLIENTE_REMESSA") || g.mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ConsultaClienteNotaRemessaSituacaoSEFAZ();
}

void TF_DigitacaoPedido::ConfereEquipeDoReentregue(TGravacao& g)
{
    if (vFiltro_digitacao_pedido == QLatin1String("E") && g.texto("ORIGEM") == QLatin1String("R")
        && g.texto("CODIGO_EQUIPE_VENDA").isEmpty())
        forms::Recusa(this, QStringLiteral("Atenção! Informe a Equipe de Venda!"), vcl::mtWarning);
}

// The discount agreement of the order's parties, looked up again when one moved.
void TF_DigitacaoPedido::DefineAcordoComercial(TGravacao& g)
{
    // The list matches the parameters bound below. A new search parameter has to be added in both
    // places, or changing it would keep the old agreement on the order.
    if (!g.inserindo && !g.mudou("CODIGO_EMPRESA") && !g.mudou("CODIGO_CLIENTE")
        && !g.mudou("CODIGO_REPRESENTANTE") && !g.mudou("ID_ESPECIE_COBRANCA")
        && !g.mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") && !g.mudou("ID_SECAO_COMERCIAL"))
        return;
    Q_AcordoComercial->Close();
    forms::Vincula(*Q_AcordoComercial,
        {{"CODIGO_EMPRESA", g.valor("CODIGO_EMPRESA")}, {"CODIGO_CLIENTE", g.valor("CODIGO_CLIENTE")},
            {"CODIGO_REPRESENTANTE", g.valor("CODIGO_REPRESENTANTE")},
            {"SEQ_ESPECIE_COBRANCA", g.valor("ID_ESPECIE_COBRANCA")},
            {"SEQ_CONDICAO_PAGAMENTO", g.valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
    // Bound through num() instead of as the field's variant like the others, so the query receives
    // a number even when ConfereSecaoComercial has just emptied the section.
    Q_AcordoComercial->ParamByName(QStringLiteral("ID_SECAO_COMERCIAL"))
        ->SetAsFloat(g.num("ID_SECAO_COMERCIAL"));
    Q_AcordoComercial->Open();
    // No agreement for this combination empties both fields, so the terms of the previous client
    // or condition do not stay on the order.
    if (Q_AcordoComercial->IsEmpty()) {
        g.campo("CONDICAO_DESCONTO_VALOR")->Clear();
        g.campo("CONDICAO_DESCONTO_ACRESCER")->Clear();
        return;
    }
    g.campo("CONDICAO_DESCONTO_VALOR")
        ->SetValue(Q_AcordoComercial->FieldByName(QStringLiteral("VALOR"))->Value());
    g.campo("CONDICAO_DESCONTO_ACRESCER")
        ->SetValue(Q_AcordoComercial->FieldByName(QStringLiteral("ACRESCER"))->Value());
}

void TF_DigitacaoPedido::ConfereNotaDevolucao(TGravacao& g)
{
    // The detail shows this panel when the return invoice is required, so its visibility stands
    // for the rule.
    if (!g.det || !g.det->pnlNotaDevolucao->Visible() || !g.texto("NOTA_DEVOLUCAO").isEmpty())
        return;
    forms::Recusa(this,
        QStringLiteral("Atenção! Categoria utilizada exige que a nota de devolução seja "
                       "informada! Por Favor verifique!"),
        vcl::mtError, [&g] { Foca(g.det->DBNotaDevolucao); });
}

// The sector is taken from the region on each save, so it follows a region changed by the user or
// filled in by DefineRegiaoDoCliente.
void TF_DigitacaoPedido::DefineSetorVenda(TGravacao& g)
{
    if (g.num("SEQUENCIAL_REGIAO_VENDA") != 0)
        g.campo("SEQUENCIAL_SETOR_VENDA")
            ->SetValue(BuscaValor(this, QStringLiteral("VORTA_FIN.REGIAO_VENDA"),
                QStringLiteral("SEQUENCIAL_SETOR_VENDA"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                QString(), g.valor("SEQUENCIAL_REGIAO_VENDA")));
}

// Network distribution switched off drops the distributed quantities.
void TF_DigitacaoPedido::ExcluiDistribuicaoDesligada(TGravacao& g)
{
    // Acts on the change from 1 to 0 alone. A new row has no earlier value, so 0 stands in for it
    // and the step ends there.
    if (g.num("DISTRIBUICAO_REDE") != 0
        || (g.inserindo ? 0.0 : Num(g.campo("DISTRIBUICAO_REDE")->OldValue())) != 1)
        return;
    // The quantities hang from the items, so they are reached through the order's item keys.
    kalder2::Consulta(this, QStringLiteral(R"SQL(DELETE FROM VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE 
 WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM VORTA_VEN.ITEM_PEDIDO I
                                   WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO))SQL"),
        {{"PEDIDO", g.valor("SEQUENCIAL_PEDIDO")}})
        ->ExecSQL();
}

// The export layouts 3 and 5 need the delivery date.
void TF_DigitacaoPedido::ConfereDataEntregaExigida(TGravacao& g)
{
    const int layout = Q_Parametros->FieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->AsInteger();
    // The other layouts accept an order without a delivery date.
    if ((layout != 3 && layout != 5) || !g.campo("DATA_ENTREGA")->IsNull())
        return;
    forms::Recusa(this, QStringLiteral("É necessário informar a data de entrega!"), vcl::mtInformation, [&g] {
        if (g.det) {
            // The box is ticked before the date field receives the cursor. Ticked, it also makes
            // MainTableAfterPost compare the delivery date with the company's limit.
            g.det->CheckBox1->SetChecked(true);
            Foca(g.det->AdrockDBDateTimeEdit1);
        }
    });
}

void TF_DigitacaoPedido::ConfereEntidadesAtivas(TGravacao& g)
{
    // The orders hold client and representative codes, while the active state belongs to the
    // entity, so each code is first translated to its entity id. A code of zero is passed over.
    if (g.num("CODIGO_CLIENTE") > 0
        && EntidadeAtiva(this,
               Num(BuscaValor(this, QStringLiteral("vorta_fin.cliente"), QStringLiteral("id_entidade"),
                   QStringLiteral("codigo_cliente"), QString(), g.valor("CODIGO_CLIENTE"))))
            == 0)
        forms::Recusa(this,
            QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                           "Entidades! "),
            vcl::mtError);
    if (g.num("CODIGO_REPRESENTANTE") > 0
        && EntidadeAtiva(this,
               Num(BuscaValor(this, QStringLiteral("vorta_fin.representante"), QStringLiteral("id_entidade"),
                   QStringLiteral("codigo_representante"), QString(), g.valor("CODIGO_REPRESENTANTE"))))
            == 0)
        forms::Recusa(this,
            QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                           "Entidades! "),
            vcl::mtError);
}

// Freight is charged to the client only with modality zero or three.
void TF_DigitacaoPedido::ConfereFreteCobrado(TGravacao& g)
{
    // Freight charged with modality 0 or 3 passes; 1, 2, 4 or another number is refused. An order
    // that does not charge freight is accepted with whatever modality it has.
    const int modalidade = g.modalidade();
    if (g.num("COBRAR_FRETE_VENDA") == 1 && modalidade != 0 && modalidade != 3)
        forms::Recusa(this,
            QStringLiteral(
                "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "),
            vcl::mtError);
}

// The numbering row of a new order goes with the save.
void TF_DigitacaoPedido::GravaNumeracaoDoNovo(TGravacao& g)
{
    // Existing orders already have their row, and companies that do not control numbering do not
    // need one.
    if (!g.inserindo || v_controla_numeracao_pedido != 1)
        return;
    // Being the last step, it takes an id from the sequence and inserts the row after the other
    // checks have passed. Both statuses start at 0, and the dates come from the database clock.
    kalder2::Consulta(this, QStringLiteral(R"SQL(INSERT /*PRG# 0263*/ INTO vorta_ven.ocorrencia_pedido  
 (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido,
  usuario_ult_alt_pedido, status_faturamento, data_pedido)
VALUES (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, SysDate, 0,
  :usuario, 0, SysDate))SQL"),
        {{"id_ocorrencia_pedido",
             rtl::Variant(ProximoSequencial(this, QStringLiteral("VORTA_VEN.SQ_OCORRENCIA_PEDIDO")))},
            {"sequencial_pedido", g.valor("SEQUENCIAL_PEDIDO")}, {"codigo_empresa", g.empresa},
            {"usuario", rtl::Variant(RetornaUsuario(this))}})
        ->ExecSQL();
}

// Keeps the reservation row in step with the order: the old one is deleted, then the current
// number, if there is one, is tested and inserted. Called from ConfereNotaReservada during the
// save, when the series has already been verified.
void TF_DigitacaoPedido::geraRegistroNumeroReservado()
{
    const rtl::Variant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // Deleting first covers both changes at once. A number set back to zero ends here with its
    // reservation released, and a changed number does not leave the old one reserved.
    kalder2::Consulta(this, QStringLiteral(R"SQL( delete from vorta_mat.inutilizacao_nfe 
        where sequencial_pedido = :sequencial_pedido )SQL"),
        {{"sequencial_pedido", pedido}})
        ->ExecSQL();
    const double numero = MainTable->FieldByName(QStringLiteral("NUMERO_RESERVADO_NOTA"))->AsFloat();
    if (numero == 0)
        return;
    const QString serie = MainTable->FieldByName(QStringLiteral("SERIE_RESERVADO_NOTA"))->AsString();
    // The order's own rows are excluded, so the search looks for the same series and number held
    // for another order.
    auto q = kalder2::Consulta(this,
        QStringLiteral(R"SQL(select t.motivo existe from vorta_mat.inutilizacao_nfe t
 where t.serie = :serie_reservada and t.numero_inicial  = :numero_reservado
   and t.sequencial_pedido <> :sequencial_pedido)SQL"),
        {{"serie_reservada", rtl::Variant(serie)}, {"numero_reservado", rtl::Variant(numero)},
            {"sequencial_pedido", pedido}});
    q->Open();
    // "0" stands for "no row found". A row that exists with an empty reason gives an empty text,
    // which differs from "0" and is therefore refused too.
    const QString motivo = q->IsEmpty() ? QStringLiteral("0") : q->Fields(0)->AsString();
    if (motivo != QLatin1String("0")) {
        forms::Recusa(this,
            QStringLiteral("Numeração de Nota Fiscal Reservada não permitida! ") + motivo
                + QStringLiteral("! Verifique!"),
            vcl::mtWarning);
    }
    // A reservation covers a single number, so the same parameter fills both ends of the range.
    kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(insert into vorta_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final,
  motivo, usuario_criacao, data_criacao, codigo_empresa, sequencial_pedido)
values (:id, :serie, :numero, :numero, :motivo, USER, SYSDATE, :empresa, :pedido))SQL"),
        {{"id", rtl::Variant(ProximoSequencial(this, QStringLiteral("vorta_mat.sq_inutilizacao_nfe")))},
            {"serie", rtl::Variant(serie)}, {"numero", rtl::Variant(numero)},
            {"motivo",
                rtl::Variant(QStringLiteral("Numeração Reservada para o Pedido ")
                    + MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString())},
            {"empresa", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
            {"pedido", pedido}})
        ->ExecSQL();
}

// Gives one letter for the client: 'H' to go on, 'B' when the registry says not enabled, and 'N'
// when the answer is inconclusive or the consultation failed. The caller stores the letter on the
// order; the occurrence and block rows are written here as a side effect.
char TF_DigitacaoPedido::VerificaSituacaoSefazCliente(double CodigoEmpresa, double CodigoCliente)
{
    try {
        auto q = kalder2::Consulta(this, QStringLiteral(R"SQL(SELECT C.CGC,                            
       C.UF, C.TIPO_PESSOA
  FROM VORTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)SQL"),
            {{"CODIGO_CLIENTE", rtl::Variant(CodigoCliente)}});
        q->Open();
        // Just companies, type 'J', are looked up. Others are answered 'H' at once, with no
        // consultation and no occurrence recorded.
        if (q->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J"))
            return 'H';
        const QString cgc = q->FieldByName(QStringLiteral("CGC"))->AsString();
        const int r
            = F_SEFAZ->ConsultaCNPJ(CodigoEmpresa, cgc, q->FieldByName(QStringLiteral("UF"))->AsString());
        // An answer of SemRetorno counts as enabled, so it lets the client through and records an
        // occurrence like a positive one.
        if (r == TF_SEFAZ::Habilitado || r == TF_SEFAZ::SemRetorno) {
            // The XML is read from F_SEFAZ after the consultation and before another one is made
            // through the same object.
            RegistraOcorrenciaSefaz(CodigoCliente, cgc, F_SEFAZ->XMLCadastro.XML);
            return 'H';
        }
        // The occurrence is written before the block, so the answer behind the block is recorded
        // along with it.
        if (r == TF_SEFAZ::NaoHabilitado) {
            RegistraOcorrenciaSefaz(CodigoCliente, cgc, F_SEFAZ->XMLCadastro.XML);
            RegistraBloqueioSefaz(CodigoCliente);
            return 'B';
        }
        return 'N';
    } catch (const std::exception&) {
        // A failure in the consultation, or in writing its records, becomes 'N' instead of an
        // error, so the order's save continues and the user may enable the order by hand.
        return 'N';
    }
}

// Stores the raw answer together with a file name made of the client's number and the day as
// ddmmyyyy. Two consultations on one day share the name; the sequence key keeps their rows apart.
void TF_DigitacaoPedido::RegistraOcorrenciaSefaz(double CodigoCliente, const QString& cgc, const QString& xml)
{
    kalder2::Consulta(this,
        QStringLiteral(
            R"SQL(INSERT INTO VORTA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA,
  TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)
VALUES (VORTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, 'Z', 0,
  'Consulta Automática Sefaz', SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO))SQL"),
        {{"CLIENTE", rtl::Variant(CodigoCliente)},
            {"NOME_ARQUIVO",
                rtl::Variant(cgc + rtl::FormatDateTime(QStringLiteral("ddmmyyyy"), rtl::Now())
                    + QStringLiteral(".xml"))},
            {"ARQUIVO", rtl::Variant(xml)}})
        ->ExecSQL();
}

// Adds a row to the history instead of changing the client. Dated now and numbered from the
// sequence, it becomes the newest row, the one BloqueioDoCliente reads. Type 'B' and reason 7 are
// exactly what the shipment-note check tests, so these values must change together.
void TF_DigitacaoPedido::RegistraBloqueioSefaz(double CodigoCliente)
{
    kalder2::Consulta(this, QStringLiteral(R"SQL(INSERT INTO VORTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (       
  ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)
VALUES (VORTA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ',
  'B', :CLIENTE, USER, 7))SQL"),
        {{"CLIENTE", rtl::Variant(CodigoCliente)}})
        ->ExecSQL();
}

// Consults the shipment-note client when there is one, the category generates that note and the
// consultation is turned on. In the other cases the stored situation is emptied, so a letter from
// an earlier client or category does not remain.
void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ()
{
    data::TField* remessa = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE_REMESSA"));
    const double categoria = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat();
    TF_DigitacaoPedidoDetalhe* det = F_DigitacaoPedidoDetalhe;
    // Both the client and the category are needed: the category decides whether a shipment note is
    // generated at all.
    if (remessa->AsFloat() > 0 && categoria > 0) {
        const double gerar = Num(BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"),
            QStringLiteral("GERAR_NOTA_REMESSA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(),
            categoria));
        data::TField* situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_SEFAZ_REMESSA"));
        // Without the detail form the consultation cannot be asked about, so the situation is
        // emptied as if it were turned off.
        if (gerar == 1 && det && det->ativaConsultaSEFAZ(categoria))
            situacao->SetAsString(QString(QLatin1Char(
                VerificaSituacaoSefazCliente(Num(ComboEmpresa->KeyValue()), remessa->AsFloat()))));
        else
            situacao->Clear();
        if (det) {
            // Runs after the consultation, so a block recorded a moment ago already shows the
            // panel. It looks for a row with reason 7 anywhere in the history, whereas
            // ConfereClientesBloqueados goes by the newest row.
            auto negativado = kalder2::Consulta(this,
                QStringLiteral(R"SQL(SELECT 1 FROM vorta_fin.historico_bloqueio_cliente h
 WHERE h.codigo_cliente = :cliente AND h.tipo_motivo = 7)SQL"),
                {{"cliente", remessa->Value()}});
            det->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(Existe(*negativado));
        }
        return;
    }
    MainTable->FieldByName(QStringLiteral("SITUACAO_SEFAZ_REMESSA"))->Clear();
    if (det)
        det->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
}

// Advances one day at a time and lets the database function adjust each date for the order's
// company, feeding the result into the next turn. If it moves a Saturday to Monday, two days from
// a Friday go Saturday to Monday, then Tuesday. Zero or negative days return the starting date
// without its time.
rtl::TDateTime TF_DigitacaoPedido::SomaDiasUteis(int Dias, rtl::TDateTime Data)
{
    rtl::TDateTime atual = rtl::DateOf(Data);
    for (int i = 0; i < Dias; ++i) {
        // One query is made per day counted, since each step depends on the date the previous one
        // returned.
        auto q = kalder2::Consulta(this,
            QStringLiteral(
                R"SQL(select vorta_fin.pkg_financeiro.vencimento_prorrogado(:codigo_empresa, :data) data from dual)SQL"),
            {{"codigo_empresa", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                {"data", rtl::Variant(rtl::TDateTime(atual + 1))}});
        q->Open();
        atual = rtl::DateOf(q->Fields(0)->AsDateTime());
    }
    return atual;
}

// Finishes a post in one of three ways: a tick is dropped from the pending updates, a post with
// validation off ends at once, and a real save runs the inherited handler, locks the price table
// controls and checks the delivery date or moves the cursor.
void TF_DigitacaoPedido::MainTableAfterPost(data::TDataSet* DataSet)
{
    if (vSelecao) {
        // Cleared at once, so that the next post is treated as a save unless it is marked as a
        // tick again.
        vSelecao = false;
        // Ticking orders is view state: it never becomes an update of PEDIDO.
        if (selecaoSemPendencias_)
            MainTable->CommitUpdates();
        return;
    }
    if (!validarGravacaoPedido)
        return;
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    TF_DigitacaoPedidoDetalhe* det = F_DigitacaoPedidoDetalhe;
    if (det) {
        // Locks the price table once the order is saved. The disabled button is also what makes
        // ConfereTabelaDoRepresentante skip later saves.
        det->DBEdit5->SetEnabled(false);
        det->DBEdit5->SetColor(vcl::clBtnFace);
        det->B_TabelaPreco->SetEnabled(false);
    }
    if (det && det->CheckBox1->Checked()) {
        // The query is reopened for the company in the combo, so the limit comes from that
        // company's current parameters.
        Q_Parametros->Close();
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(ComboEmpresa->KeyValue());
        Q_Parametros->Open();
        const int dias = Q_Parametros->FieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->AsInteger();
        const bool uteis = Q_Parametros->FieldByName(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->AsString()
            == QLatin1String("U");
        const rtl::TDateTime emissao
            = rtl::DateOf(MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        // Type "U" counts the limit through SomaDiasUteis; otherwise plain days are added, as a
        // whole unit of a date-time is one day.
        const rtl::TDateTime limite = uteis ? SomaDiasUteis(dias, emissao) : rtl::TDateTime(emissao + dias);
        const rtl::TDateTime entrega
            = rtl::DateOf(MainTable->FieldByName(QStringLiteral("DATA_ENTREGA"))->AsDateTime());
        // The limit day itself is accepted: with 10 plain days, delivery on the 10th day after
        // issue passes and on the 11th is refused. A delivery before the issue date is refused
        // with the same message, while one on the issue date passes.
        if (entrega > limite || emissao > entrega) {
            forms::Recusa(this,
                QStringLiteral("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias)
                    + QStringLiteral(" dias") + (uteis ? QStringLiteral(" úteis") : QString())
                    + QStringLiteral(
                        "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro "
                        "Comercial!"),
                vcl::mtError);
        }
    } else if (det) {
        // After a save without a delivery date ticked, the cursor goes to the first of these
        // controls that can take it, with the page control as the last resort.
        if (det->DBEdit1->CanFocus())
            Foca(det->DBEdit1);
        else if (det->dbEquipeVenda->CanFocus())
            Foca(det->dbEquipeVenda);
        else if (det->Panel_AgenteCliente->CanFocus())
            Foca(det->Panel_AgenteCliente);
        else
            Foca(det->PageControl1);
    }
    vSelecao = false;
}

} // namespace kalder2

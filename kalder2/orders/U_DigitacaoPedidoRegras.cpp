// The order header rules: MainTable's events of the order list.
#include "orders/U_DigitacaoPedido.h"

#include "orders/SituacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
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

double Num(const rtl::Variant& v)
{
    return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsDouble();
}

using Valores = std::initializer_list<std::pair<const char*, rtl::Variant>>;

// A sequence name as the parameters hold it: a name, optionally with its schema.
bool NomeSequenceValido(const QString& nome)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
    return re.match(nome).hasMatch();
}

// The company's default freight modality is a one-letter text; the order's
// modality is a number, so a code that is no number leaves it empty.
rtl::Variant ModalidadeDoPedido(const QString& fretePadrao)
{
    bool numero = false;
    const int codigo = fretePadrao.trimmed().toInt(&numero);
    return numero ? rtl::Variant(codigo) : rtl::Variant::Null();
}

void Foca(vcl::TWinControl* c)
{
    try {
        if (c && c->CanFocus())
            c->SetFocus();
    } catch (const std::exception&) { }
}

} // namespace

namespace {

// The statements of the rules: one query per call, values bound by name
// (numbers as numbers, texts as texts, dates as dates).
class Consulta
{
public:
    Consulta(rtl::TComponent* owner, const QString& sql, Valores valores)
        : q_(std::make_unique<data::TQuery>(owner))
    {
        q_->SetDatabaseName(QStringLiteral("Data_Base"));
        q_->SQL().SetText(sql);
        for (const auto& [nome, valor] : valores)
            q_->ParamByName(QLatin1String(nome))->SetValue(valor);
    }
    data::TQuery* Abre()
    {
        q_->Open();
        return q_.get();
    }
    void Executa() { q_->ExecSQL(); }
    bool Existe() { return !Abre()->IsEmpty(); }

private:
    std::unique_ptr<data::TQuery> q_;
};

} // namespace

void TF_DigitacaoPedido::MainTableNewRecord(data::TDataSet*)
{
    if (F_DigitacaoPedidoDetalhe)
        F_DigitacaoPedidoDetalhe->DBEdit1->SetEnabled(true);
}

void TF_DigitacaoPedido::MainTableAfterInsert(data::TDataSet*)
{
    data::TQuery* m = MainTable;
    auto campo = [m](const char* nome) { return m->FieldByName(QLatin1String(nome)); };
    Log.clear();
    Consulta seq(this,
        QStringLiteral(" select /*PRG# 0263*/ sq_pedido from vorta_ven.parametros \n"
                       "  where codigo_empresa = :codigo_empresa "),
        {{"codigo_empresa", rtl::Variant(Num(ComboEmpresa->KeyValue()))}});
    data::TQuery* qs = seq.Abre();
    QString sequence = qs->IsEmpty() ? QString() : qs->Fields(0)->AsString().trimmed();
    if (sequence.isEmpty())
        sequence = QStringLiteral("Vorta_Ven.SQ_Pedido");
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    // The name comes from the parameters and goes into the statement's text:
    // only a (schema-qualified) identifier may.
    if (!NomeSequenceValido(sequence))
        throw rtl::Exception(QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!"));
    const double sequencial = ProximoSequencial(this, sequence);
    const rtl::TDateTime agora = DataHoraServidor(this);
    const rtl::TDateTime hoje = rtl::DateOf(agora);
    campo("SEQUENCIAL_PEDIDO")->SetAsFloat(sequencial);
    campo("CODIGO_EMPRESA")->SetValue(ComboEmpresa->KeyValue());
    campo("USUARIO_DIGITACAO")->SetAsString(RetornaUsuario(this));
    campo("SEQUENCIAL_REGIAO_VENDA")->SetAsFloat(RegVenda().toInt());
    const QString equipe = EqpVenda().trimmed();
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
    const rtl::TDateTime inicio = rtl::DateOf(Data->DateTime());
    campo("DATA_EMISSAO")->SetAsDateTime(inicio > hoje ? inicio : hoje);
    campo("PERCENTUAL_FATURAMENTO")->SetAsString(QStringLiteral("0"));
    campo("PERCENTUAL_RECEBIMENTO")->SetAsString(QStringLiteral("0"));
    campo("NUMERO_PEDIDO")->SetAsString(rtl::FloatToStr(sequencial));
    campo("ORDEM_CARREGAMENTO")->SetAsInteger(0);
    campo("REGIAO_VENDA")->SetAsString(lbRegiaoVenda->Caption());
    campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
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

void TF_DigitacaoPedido::verificaPedidoPedentes()
{
    if (Q_Parametros->Active()) {
        Q_Parametros->Close();
        Q_Parametros->Open();
    }
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"))->AsInteger() != 1)
        return;
    Consulta c(this,
        QStringLiteral(
            "SELECT /*PRG# 0263*/ GREATEST(TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO)) + "
            "NVL(EX.DIAS_CANCELAMENTO,\n"
            "       NVL(PAR.DIAS_CANCELAMENTO_PEDIDO, 0)) - TRUNC(SYSDATE), 0) DIAS_CANCELAMENTO_AUTOMATICO\n"
            "  FROM VORTA_VEN.PEDIDO P\n"
            "  JOIN VORTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
            "  JOIN VORTA_RH.FUNCIONARIO F ON F.CODIGO_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = USER\n"
            "  LEFT JOIN VORTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            "  LEFT JOIN VORTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX ON EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            "                                                     AND EX.CODIGO_REPRESENTANTE = "
            "P.CODIGO_REPRESENTANTE\n"
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO IN ('E', 'A')\n"
            "   AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.DATA_EMISSAO < TRUNC(SYSDATE)"),
        {{"CODIGO_EMPRESA", Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    data::TQuery* q = c.Abre();
    if (q->IsEmpty())
        return;
    QString texto = QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, "
                                   "verifique para atualizar as infromações.");
    if (Q_Parametros->FieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS"))->AsInteger() == 1)
        texto += QStringLiteral(" Não havendo atualizações o pedido será cancelado em ")
            + q->Fields(0)->AsString() + QStringLiteral(" dias!");
    Application()->MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura()
{
    if (Q_Parametros->Active()) {
        Q_Parametros->Close();
        Q_Parametros->Open();
    }
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"))->AsInteger() != 1)
        return;
    Consulta c(this,
        QStringLiteral(
            "SELECT /*PRG# 0263*/ 1 FROM VORTA_VEN.PEDIDO P\n"
            "  JOIN VORTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
            "  JOIN VORTA_RH.FUNCIONARIO F ON F.CODIGO_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = USER\n"
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO IN ('E', 'A')\n"
            "   AND P.SEQUENCIAL_ROMANEIO IS NULL AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE)\n"
            "   AND P.DATA_ENTREGA  > TRUNC(SYSDATE)"),
        {{"CODIGO_EMPRESA", Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    if (c.Existe())
        Application()->MessageDlg(
            QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data "
                           "entrega futura, verifique os pedidos para evitar futuros problemas!"),
            vcl::mtWarning, {vcl::mbOK});
}

void TF_DigitacaoPedido::MainTableBeforeEdit(data::TDataSet*)
{
    vSelecao = false;
    selecaoSemPendencias_ = !MainTable->UpdatesPending();
}

void TF_DigitacaoPedido::MainTableAfterCancel(data::TDataSet*)
{
    if (Q_Observacoes->Active())
        Q_Observacoes->Cancel();
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost(data::TDataSet*)
{
    Q_Observacoes->ApplyUpdates();
}

void TF_DigitacaoPedido::MainTableBeforeDelete(data::TDataSet*)
{
    Consulta(this,
        QStringLiteral(
            " delete from vorta_mat.inutilizacao_nfe where sequencial_pedido = :sequencial_pedido"),
        {{"sequencial_pedido", MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}})
        .Executa();
}

void TF_DigitacaoPedido::MainTableBeforePost(data::TDataSet*)
{
    if (vSelecao || !validarGravacaoPedido)
        return;
    data::TQuery* m = MainTable;
    TF_DigitacaoPedidoDetalhe* det = F_DigitacaoPedidoDetalhe;
    auto campo = [m](const char* nome) { return m->FieldByName(QLatin1String(nome)); };
    auto valor = [m](const char* nome) { return m->FieldByName(QLatin1String(nome))->Value(); };
    auto num = [m](const char* nome) { return m->FieldByName(QLatin1String(nome))->AsFloat(); };
    auto texto = [m](const char* nome) { return m->FieldByName(QLatin1String(nome))->AsString(); };
    auto mudou = [m](const char* nome) {
        data::TField* f = m->FieldByName(QLatin1String(nome));
        return f->Value() != f->OldValue();
    };
    const bool inserindo = m->State() == data::dsInsert;
    const bool editando = m->State() == data::dsEdit;
    auto recusa = [this](const QString& mensagem, vcl::TMsgDlgType tipo) {
        Application()->MessageDlg(mensagem, tipo, {vcl::mbOK});
        rtl::Abort();
    };
    const rtl::Variant empresa = ComboEmpresa->KeyValue();
    const bool filtroRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
    const int visualizarPedidos
        = Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->AsInteger();

    // 1. Category in use.
    if (inserindo || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        if (!CategoriaPedidoAtiva(this, num("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
            if (det)
                Foca(det->DBEdit3);
            rtl::Abort();
        }
    }
    // 2. Freight type.
    const int modalidade = int(num("CODIGO_MODALIDADE_FRETE"));
    campo("TIPO_FRETE")
        ->SetAsString(modalidade == 1 || modalidade == 2 || modalidade == 4 ? QStringLiteral("F")
                                                                            : QStringLiteral("C"));
    // 3. ICMS groups of the items for the new category.
    if (editando && !campo("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull() && mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        Consulta c(this,
            QStringLiteral(
                "SELECT P.CODIGO_PRODUTO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, G.CODIGO_GRUPO_ICMS \n"
                "  FROM VORTA_VEN.ITEM_PEDIDO I\n"
                "  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                "  JOIN VORTA_VEN.GRUPO_ICMS G ON G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS\n"
                " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_GRUPO_ICMS IG\n"
                "                    WHERE IG.CODIGO_GRUPO_ICMS = G.CODIGO_GRUPO_ICMS\n"
                "                      AND IG.DESTINO = :DESTINO\n"
                "                      AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA)"),
            {{"SEQUENCIAL_PEDIDO", valor("SEQUENCIAL_PEDIDO")}, {"DESTINO", valor("CODIGO_REGIAO_UF")},
                {"CATEGORIA", valor("SEQUENCIAL_CATEGORIA_PEDIDO")}});
        data::TQuery* q = c.Abre();
        QString lista;
        QString grupo;
        for (q->First(); !q->Eof(); q->Next()) {
            lista += q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString() + QLatin1Char(' ')
                + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(20) + QLatin1Char('\n');
            grupo = q->FieldByName(QStringLiteral("CODIGO_GRUPO_ICMS"))->AsString();
        }
        if (!lista.isEmpty()) {
            Application()->MessageBox(
                QStringLiteral(
                    "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a "
                    "categoria ")
                    + texto("SEQUENCIAL_CATEGORIA_PEDIDO") + QStringLiteral(" e destino ")
                    + texto("CODIGO_REGIAO_UF") + QLatin1Char('\n') + QStringLiteral("Grupo ICMS: ") + grupo
                    + QLatin1Char('\n') + QStringLiteral("Produtos: ") + QLatin1Char('\n') + lista,
                Caption(), vcl::MB_ICONWARNING);
            rtl::Abort();
        }
    }
    // 4 and 5. Postal data of the client's entity and of the client.
    if (!campo("CODIGO_CLIENTE")->IsNull()) {
        struct Endereco
        {
            const char* sql;
            const char* semCep;
            const char* semCidade;
        };
        const Endereco enderecos[] = {
            {"SELECT E.CODIGO_ENTIDADE,                   \n"
             "       E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
             "  FROM VORTA_VEN.ENTIDADE E\n"
             "  JOIN VORTA_FIN.CLIENTE CL ON CL.ID_ENTIDADE = E.ID_ENTIDADE\n"
             "  LEFT JOIN VORTA_FIN.CEP CE ON CE.CEP = E.CEP\n"
             "  LEFT JOIN VORTA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
             " WHERE E.CODIGO_ENTIDADE = :CODIGO_CLIENTE",
                "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!",
                "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do "
                "cliente!\rCEP: "},
            {"SELECT CL.CODIGO_CLIENTE, CL.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
             "  FROM VORTA_FIN.CLIENTE CL\n"
             "  LEFT JOIN VORTA_FIN.CEP CE ON CE.CEP = CL.CEP\n"
             "  LEFT JOIN VORTA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
             " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!",
                "Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: "},
        };
        for (const Endereco& e : enderecos) {
            Consulta c(this, QString::fromUtf8(e.sql), {{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")}});
            data::TQuery* q = c.Abre();
            if (q->IsEmpty())
                continue;
            q->Last();
            const QString cep = q->FieldByName(QStringLiteral("CEP"))->AsString();
            if (cep.isEmpty())
                recusa(QString::fromUtf8(e.semCep), vcl::mtWarning);
            if (q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
                recusa(QString::fromUtf8(e.semCidade) + cep, vcl::mtWarning);
            if (q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull())
                recusa(QStringLiteral(
                           "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\r"
                           "Cidade: ")
                        + q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ")
                        + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                    vcl::mtWarning);
        }
    }
    // 6. Region of the client when the order has none.
    if (num("SEQUENCIAL_REGIAO_VENDA") == 0) {
        const rtl::Variant regiao
            = BuscaValor(this, QStringLiteral("VORTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                QStringLiteral("CODIGO_CLIENTE"), QString(), valor("CODIGO_CLIENTE"));
        if (Num(regiao) == 0)
            recusa(QStringLiteral(
                       " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
                       "cliente ou informe uma região \r na tela de seleção de pedidos."),
                vcl::mtInformation);
        campo("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
    }
    // 7. Reserved invoice number.
    if (det && det->pnlNumeroReservado->Visible()) {
        if (num("NUMERO_RESERVADO_NOTA") > 0 && texto("SERIE_RESERVADO_NOTA").isEmpty())
            recusa(QStringLiteral(
                       "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! "
                       "Por Favor Verifique!"),
                vcl::mtWarning);
        geraRegistroNumeroReservado();
    }
    // 8. Region allowed for the user.
    if (filtroRegiao) {
        Consulta c(this,
            visualizarPedidos != 0
                ? QStringLiteral(
                    "SELECT 1 FROM VORTA_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO")
                : QStringLiteral("SELECT 1 FROM VORTA_FIN.REGIAO_VENDA RV\n"
                                 "  JOIN VORTA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = "
                                 "RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER\n"
                                 " WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO"),
            {{"REGIAO", valor("SEQUENCIAL_REGIAO_VENDA")}});
        if (!c.Existe())
            recusa(QStringLiteral("Região de Venda não permitida para o usuário! "), vcl::mtError);
    }
    // 9. Sales team.
    if (vFiltro_digitacao_pedido != QLatin1String("E")) {
        campo("ID_EQUIPE_VENDA")->Clear();
    } else {
        if (texto("CODIGO_EQUIPE_VENDA").isEmpty())
            recusa(QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."),
                vcl::mtInformation);
        Consulta c(this,
            QStringLiteral(
                "SELECT EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO FROM VORTA_VEN.EQUIPE_VENDA EQP\n"
                "  JOIN VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA\n"
                " WHERE EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA AND EQP_U.USERNAME = USER"),
            {{"CODIGO_EQUIPE_VENDA", rtl::Variant(num("CODIGO_EQUIPE_VENDA"))}});
        data::TQuery* q = c.Abre();
        if (q->IsEmpty()) {
            Application()->MessageDlg(QStringLiteral("O usuário \"") + RetornaUsuario(this)
                    + QStringLiteral(
                        "\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou "
                        "a equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!"),
                vcl::mtInformation, {vcl::mbOK});
            if (det)
                Foca(det->dbEquipeVenda);
            rtl::Abort();
        }
        campo("ID_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
        campo("DESCRICAO_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        Consulta membro(this,
            QStringLiteral(
                "SELECT 1 FROM VORTA_VEN.EQUIPE_VENDA_MEMBRO M\n"
                "  JOIN VORTA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                "  JOIN VORTA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA\n"
                " WHERE EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA AND EQP_U.USERNAME = USER\n"
                "   AND M.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"),
            {{"CODIGO_EQUIPE_VENDA", rtl::Variant(num("CODIGO_EQUIPE_VENDA"))},
                {"CODIGO_ENTIDADE", valor("CODIGO_ENTIDADE_REPRESENTANTE")}});
        if (!membro.Existe()) {
            Application()->MessageDlg(
                QStringLiteral("Este representante não existe ou não está relacionado\rcom a "
                               "Equipe de Venda informada !"),
                vcl::mtWarning, {vcl::mbOK});
            if (det) {
                if (det->DBEdit1->CanFocus())
                    Foca(det->DBEdit1);
                else
                    Foca(det->PageControl1);
            }
            rtl::Abort();
        }
    }
    // 10.
    codigo_agente = num("CODIGO_REPRESENTANTE");
    // 11. Another open order of the client for the same delivery day.
    if (Q_Parametros->FieldByName(QStringLiteral("VALIDAR_DUPLICIDADE_PEDIDO"))->AsInteger() == 1) {
        Consulta c(this,
            QStringLiteral(
                "SELECT /*PRG# 0263*/ P.DATA_ENTREGA, NVL(P.DATA_EMISSAO, P.DATA_CRIACAO) DATA_DIGITACAO\n"
                "  FROM VORTA_VEN.PEDIDO P\n"
                " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                "   AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
                "   AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO AND P.DATA_ENTREGA = :DATA_ENTREGA"),
            {{"CODIGO_EMPRESA", Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                {"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")},
                {"SEQUENCIAL_PEDIDO", valor("SEQUENCIAL_PEDIDO")}, {"DATA_ENTREGA", valor("DATA_ENTREGA")}});
        data::TQuery* q = c.Abre();
        if (!q->IsEmpty()
            && Application()->MessageDlg(
                   QStringLiteral("Esse cliente já possui pedido para a entrega no dia ")
                       + rtl::DateToStr(q->Fields(0)->AsDateTime())
                       + QStringLiteral(". Este pedido foi digitado em ")
                       + rtl::DateToStr(q->Fields(1)->AsDateTime()) + QStringLiteral("! Deseja continuar?"),
                   vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
                != vcl::mrYes)
            rtl::Abort();
    }
    const bool cartao = texto("TIPO_ESPECIE_COBRANCA") == QLatin1String("CT");
    // The current block state of a client: its latest block row.
    auto bloqueio = [this](const rtl::Variant& cliente) {
        Consulta c(this,
            QStringLiteral("SELECT H.TIPO, H.TIPO_MOTIVO FROM VORTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                           " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                           " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC"),
            {{"CODIGO_CLIENTE", cliente}});
        data::TQuery* q = c.Abre();
        return std::make_pair(q->IsEmpty() ? QString() : q->Fields(0)->AsString(),
            q->IsEmpty() ? 0 : q->Fields(1)->AsInteger());
    };
    // 12 and 13. Blocked client and shipment-note client.
    if (!cartao) {
        if (bloqueio(valor("CODIGO_CLIENTE")).first == QLatin1String("B"))
            recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
                vcl::mtError);
        if (!campo("CODIGO_CLIENTE_REMESSA")->IsNull()) {
            const auto b = bloqueio(valor("CODIGO_CLIENTE_REMESSA"));
            if (b.first == QLatin1String("B") && b.second == 7)
                recusa(
                    QStringLiteral("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está "
                                   "\"NEGATIVADO - INATIVO NA SEFAZ\"!"),
                    vcl::mtError);
        }
    }
    // 14. Client of the representative.
    if (!Consulta(this,
            QStringLiteral("SELECT 1 FROM VORTA_FIN.CLIENTE_REPRESENTANTE CR\n"
                           " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = "
                           ":CODIGO_REPRESENTANTE"),
            {{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")},
                {"CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE")}})
             .Existe())
        recusa(QStringLiteral("Esse Cliente não é deste Representante!"), vcl::mtError);
    // 15. Price table key.
    {
        const bool descentralizada
            = Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
        Consulta c(this,
            QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = "
                           ":NUMERO_TABELA")
                + (descentralizada ? QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString()),
            {{"NUMERO_TABELA", rtl::Variant(texto("NUMERO_TABELA"))}});
        data::TQuery* q = c.Abre();
        if (descentralizada) {
            q->Close();
            q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            q->Open();
        }
        if (!q->IsEmpty())
            campo("SEQUENCIAL_TABELA_PRECO")->SetValue(q->Fields(0)->Value());
    }
    // 16. Blocked price table.
    {
        Consulta c(this,
            QStringLiteral("SELECT O.SITUACAO FROM VORTA_VEN.OCORRENCIA_TABELA_PRECO O\n"
                           " WHERE O.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
                           "   AND O.DATA = (SELECT MAX(O2.DATA) FROM VORTA_VEN.OCORRENCIA_TABELA_PRECO O2\n"
                           "                  WHERE O2.SEQUENCIAL_TABELA_PRECO = :TABELA)"),
            {{"TABELA", valor("SEQUENCIAL_TABELA_PRECO")}});
        data::TQuery* q = c.Abre();
        if (!q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("B"))
            recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"),
                vcl::mtError);
    }
    // 17. Table of the representative or of the client.
    if (det && det->B_TabelaPreco->Enabled()) {
        if (!Consulta(this,
                QStringLiteral(
                    "SELECT 1 FROM VORTA_VEN.TABELA_PRECO_REPRESENTANTE T\n"
                    " WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA AND T.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                    "UNION ALL\n"
                    "SELECT 1 FROM VORTA_FIN.CLIENTE_TABELA_PRECO C\n"
                    " WHERE C.SEQUENCIAL_TABELA_PRECO = :TABELA AND C.CODIGO_CLIENTE = :CLIENTE"),
                {{"TABELA", valor("SEQUENCIAL_TABELA_PRECO")},
                    {"REPRESENTANTE", valor("CODIGO_REPRESENTANTE")}, {"CLIENTE", valor("CODIGO_CLIENTE")}})
                 .Existe())
            recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), vcl::mtWarning);
    }
    // 18. Payment condition key.
    if (!campo("CODIGO_CONDICAO_PAGAMENTO")->IsNull())
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->SetValue(BuscaValor(this, QStringLiteral("VORTA_VEN.CONDICAO_PAGAMENTO"),
                QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                QString(), valor("CODIGO_CONDICAO_PAGAMENTO")));
    // 19 and 20. Condition allowed for the client's situation; its installments.
    if (!Consulta(this,
            QStringLiteral(
                "SELECT 1 FROM VORTA_FIN.CONDICAO_SITUACAO CS\n"
                "  JOIN VORTA_FIN.CLIENTE CL ON CL.SEQUENCIAL_SITUACAO_CLIENTE = "
                "CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
                " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND CL.CODIGO_CLIENTE = :CLIENTE\n"
                "   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :EMPRESA)\n"
                "   AND EXISTS (SELECT 1 FROM VORTA_VEN.PARCELA_CONDICAO PC\n"
                "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO)"),
            {{"CONDICAO", valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}, {"CLIENTE", valor("CODIGO_CLIENTE")},
                {"EMPRESA", valor("CODIGO_EMPRESA")}})
             .Existe())
        recusa(
            QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), vcl::mtError);
    if (!Consulta(this,
            QStringLiteral("SELECT 1 FROM VORTA_VEN.PARCELA_CONDICAO PC WHERE "
                           "PC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"),
            {{"CONDICAO", valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}})
             .Existe())
        recusa(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"), vcl::mtError);
    // 21. Condition of the price table.
    if (!Consulta(this,
            QStringLiteral(
                "SELECT 1 FROM VORTA_VEN.TABELA_PRECO_CONDICAO TC\n"
                "  JOIN VORTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO\n"
                " WHERE TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND T.NUMERO_TABELA = :NUMERO_TABELA\n"
                "   AND T.TIPO_PRECO = 'CA'\n"
                "UNION ALL\n"
                "SELECT 1 FROM VORTA_VEN.ITEM_PRECO IP\n"
                "  JOIN VORTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = IP.SEQUENCIAL_TABELA_PRECO\n"
                " WHERE IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND T.NUMERO_TABELA = :NUMERO_TABELA\n"
                "   AND T.TIPO_PRECO = 'CO'\n"
                "UNION ALL\n"
                "SELECT 1 FROM VORTA_VEN.TABELA_PRECO T\n"
                " WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND T.TIPO_PRECO = 'UN'"),
            {{"CONDICAO", valor("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                {"NUMERO_TABELA", rtl::Variant(texto("NUMERO_TABELA"))}})
             .Existe())
        recusa(QStringLiteral(
                   "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
            vcl::mtWarning);
    // 22. Charging species of the client or of the representative.
    if (Q_Parametros->FieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))->AsInteger() == 0) {
        const bool doCliente = det && det->especie_pagamento_cliente != 0;
        Consulta c(this,
            doCliente ? QStringLiteral(
                "SELECT 1 FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE E\n"
                " WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND E.CODIGO_CLIENTE = :CHAVE\n"
                "   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
                "ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1")
                      : QStringLiteral(
                          "SELECT 1 FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES E\n"
                          " WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND E.CODIGO_REPRESENTANTE = "
                          ":CHAVE\n"
                          "   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
                          "ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"),
            {{"ID_ESPECIE_COBRANCA", valor("ID_ESPECIE_COBRANCA")},
                {"CHAVE", doCliente ? valor("CODIGO_CLIENTE") : valor("CODIGO_REPRESENTANTE")},
                {"SEQUENCIAL_CONDICAO_PAGAMENTO", valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
        if (!c.Existe()) {
            if (doCliente) {
                Application()->MessageDlg(
                    QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente ou "
                                   "não permitida para a Condição de Pagamento!"),
                    vcl::mtError, {vcl::mbOK});
                det->DBEdit11->SetEnabled(true);
                det->DBEdit11->SetColor(vcl::clWhite);
                Foca(det->DBEdit11);
                rtl::Abort();
            }
            recusa(QStringLiteral(
                       "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de "
                       "Pagamento!"),
                vcl::mtError);
        }
    }
    // 23. Region rules.
    if (filtroRegiao) {
        Q_EspecieCobranca->Close();
        Q_EspecieCobranca->ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
            ->SetValue(valor("SEQUENCIAL_REGIAO_VENDA"));
        Q_EspecieCobranca->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(0);
        Q_EspecieCobranca->Open();
        if (!Q_EspecieCobranca->IsEmpty()) {
            Q_EspecieCobranca->Close();
            Q_EspecieCobranca->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
                ->SetValue(valor("ID_ESPECIE_COBRANCA"));
            Q_EspecieCobranca->Open();
            if (Q_EspecieCobranca->IsEmpty())
                recusa(QStringLiteral("Espécie de Cobrança não permitida para esta Região de Venda! "),
                    vcl::mtError);
        }
        const Valores regiao = {{"REGIAO", valor("SEQUENCIAL_REGIAO_VENDA")},
            {"ENTIDADE", valor("CODIGO_ENTIDADE_REPRESENTANTE")}};
        if (visualizarPedidos != 0) {
            if (!Consulta(this,
                    QStringLiteral(
                        "SELECT 1 FROM VORTA_FIN.REGIAO_REPRESENTANTE RR\n"
                        " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RR.CODIGO_ENTIDADE = :ENTIDADE"),
                    regiao)
                     .Existe())
                recusa(QStringLiteral("Este agente não é permitido para a região do cliente!"),
                    vcl::mtInformation);
            if (Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_REGIOES"))->AsInteger() == 0
                && !Consulta(this,
                    QStringLiteral("SELECT 1 FROM VORTA_FIN.REGIAO_USUARIO RU\n"
                                   " WHERE RU.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RU.USUARIO = TRIM(USER)"),
                    {{"REGIAO", valor("SEQUENCIAL_REGIAO_VENDA")}})
                        .Existe())
                recusa(
                    QStringLiteral("Região de Venda não permitida para o usuário!\rUsuário sem permissão de "
                                   "visualizar todas as regiões de venda"),
                    vcl::mtInformation);
        } else if (!Consulta(this,
                       QStringLiteral(
                           "SELECT 1 FROM VORTA_FIN.REGIAO_REPRESENTANTE RR\n"
                           "  JOIN VORTA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = "
                           "RR.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER\n"
                           " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RR.CODIGO_ENTIDADE = :ENTIDADE"),
                       regiao)
                        .Existe()) {
            recusa(QStringLiteral(
                       "Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! "),
                vcl::mtInformation);
        }
    }
    // 24. Category allowed for the agent and/or the client and the company.
    bool retornoTerceiro = false;
    {
        const int filtroCategoria = int(Num(BuscaValor(this, QStringLiteral("VORTA_VEN.PARAMETROS"),
            QStringLiteral("FILTRO_CATEGORIA_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"), QString(),
            valor("CODIGO_EMPRESA"))));
        const QString empresaPermitida = QStringLiteral(
            "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM "
            "VORTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = "
            "C.SEQUENCIAL_CATEGORIA_PEDIDO "
            "AND CE.CODIGO_EMPRESA = :EMPRESA)))\n");
        const QString doAgente
            = QStringLiteral(
                  "SELECT C.RETORNO_BENEF_TERCEIRO FROM VORTA_VEN.CATEGORIA_PEDIDO C\n"
                  "  JOIN VORTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR ON CR.SEQUENCIAL_CATEGORIA_PEDIDO = "
                  "C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                  " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND CR.CODIGO_REPRESENTANTE = "
                  ":REPRESENTANTE\n")
            + empresaPermitida;
        const QString doCliente
            = QStringLiteral(
                  "SELECT C.RETORNO_BENEF_TERCEIRO FROM VORTA_VEN.CATEGORIA_PEDIDO C\n"
                  "  JOIN VORTA_VEN.CATEGORIA_PEDIDO_CLIENTE CC ON CC.SEQUENCIAL_CATEGORIA_PEDIDO = "
                  "C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                  " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND CC.CODIGO_CLIENTE = :CLIENTE\n")
            + empresaPermitida;
        QString sql;
        QString recusaTexto;
        if (filtroCategoria == 0) {
            sql = doAgente;
            recusaTexto = QStringLiteral(
                "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do "
                " Pedido!");
        } else if (filtroCategoria == 1) {
            sql = doCliente;
            recusaTexto = QStringLiteral(
                "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa "
                "do  Pedido!");
        } else {
            sql = doAgente + QStringLiteral("UNION ALL\n") + doCliente;
            recusaTexto = QStringLiteral(
                "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a "
                "empresa do  Pedido!");
        }
        Consulta c(this, sql,
            {{"CATEGORIA", valor("SEQUENCIAL_CATEGORIA_PEDIDO")}, {"EMPRESA", valor("CODIGO_EMPRESA")}});
        data::TQuery* q = c.Abre();
        q->Close();
        if (filtroCategoria != 1)
            q->ParamByName(QStringLiteral("REPRESENTANTE"))->SetValue(valor("CODIGO_REPRESENTANTE"));
        if (filtroCategoria != 0)
            q->ParamByName(QStringLiteral("CLIENTE"))->SetValue(valor("CODIGO_CLIENTE"));
        q->Open();
        if (q->IsEmpty())
            recusa(recusaTexto, vcl::mtInformation);
        retornoTerceiro = q->Fields(0)->AsInteger() == 1;
    }
    // 25. Client's entity linked to the agent.
    if (!Consulta(this,
            QStringLiteral("SELECT 1 FROM VORTA_FIN.CLIENTE_REPRESENTANTE CR\n"
                           "  JOIN VORTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
                           " WHERE CL.ID_ENTIDADE = :ENTIDADE AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE"),
            {{"ENTIDADE", valor("CODIGO_ENTIDADE_CLIENTE")},
                {"REPRESENTANTE", valor("CODIGO_REPRESENTANTE")}})
             .Existe())
        recusa(QStringLiteral("Este Cliente não pertence ao Agente informado! "), vcl::mtInformation);
    // 26. Stock room of the owner of the goods.
    if (retornoTerceiro
        && !Consulta(this,
            QStringLiteral(
                "SELECT 1 FROM VORTA_MAT.V_ALMOXARIFADO A WHERE A.ID_ENTIDADE_RELACIONADA = :ENTIDADE"),
            {{"ENTIDADE", valor("CODIGO_ENTIDADE_CLIENTE")}})
                .Existe())
        recusa(QStringLiteral(
                   "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ")
                + texto("CODIGO_ENTIDADE_CLIENTE") + QStringLiteral(" - ") + texto("NOME_CLIENTE"),
            vcl::mtError);
    // 27. Category change of an order in expedition.
    const QString situacaoPed = texto("SITUACAO_PED");
    if (editando
        && (situacaoPed == QLatin1String("Expedido") || situacaoPed == QStringLiteral("Em Expedição"))
        && mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        auto consistencia = [this](const rtl::Variant& cat) {
            return Num(BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"),
                QStringLiteral("GERA_CONSISTENCIA_ENTRADA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                QString(), cat));
        };
        data::TField* cat = campo("SEQUENCIAL_CATEGORIA_PEDIDO");
        if (consistencia(cat->OldValue()) != consistencia(cat->Value()))
            recusa(QStringLiteral("Não é permitido alterar a Categoria Pedido ") + VarToStr(cat->OldValue())
                    + QStringLiteral(" para categoria ") + cat->AsString()
                    + QStringLiteral(
                        ", pois divergem no parâmetro Gera Consistência Entrada.\nInforme uma categoria com "
                        "o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria anterior, "
                        "ou caso \nseja necessário gere um novo pedido com a categoria desejada, e transfira "
                        "as caixas expedidas pelo programa de \"Exportação Produtos Expedidos\"."),
                vcl::mtInformation);
    }
    // 28 and 29. Credit and per-order limits of the detail.
    if (det) {
        if ((inserindo && num("VALOR_TOTAL") != 0)
            || (editando
                && (mudou("VALOR_TOTAL") || mudou("CODIGO_CLIENTE")
                    || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
            if (det->UltrapassouLimiteCredito(0, false)) {
                Application()->MessageBox(
                    QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"),
                    QStringLiteral(".:: Advertência ::."), vcl::MB_ICONWARNING);
                rtl::Abort();
            }
        }
        if (det->UltrapassouLimitePedido(0)) {
            Application()->MessageBox(
                QStringLiteral("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"),
                QStringLiteral(".:: Advertência ::."), vcl::MB_ICONWARNING);
            rtl::Abort();
        }
        // 30. Discount ceilings.
        const struct
        {
            double teto;
            const char* campo;
            const char* mensagem;
        } tetos[] = {
            {det->promocional_ate, "DESCONTO_PROMOCIONAL",
                "O desconto promocional informado é maior que o desconto promocional máximo permitido."},
            {det->especial_ate, "DESCONTO_ESPECIAL",
                "O desconto especial informado é maior que o desconto especial máximo permitido."},
            {det->financeiro_ate, "DESCONTO_DUPLICATA",
                "O desconto financeiro informado é maior que o desconto financeiro máximo permitido."},
        };
        for (const auto& t : tetos) {
            if (t.teto != 0 && num(t.campo) > t.teto)
                recusa(QString::fromUtf8(t.mensagem), vcl::mtError);
        }
        // 31. Delivery place.
        if (!det->DBLookupComboBox2->KeyValue().IsNull() && !det->DBLookupComboBox2->KeyValue().IsEmpty()
            && det->Q_LocalEntrega->Active())
            campo("SEQUENCIAL_LOCAL_ENTREGA")
                ->SetValue(
                    det->Q_LocalEntrega->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value());
        else
            campo("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
    }
    // 32. Commercial section of the client.
    {
        Consulta c(this,
            QStringLiteral("SELECT ID_SECAO_COMERCIAL FROM VORTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE "
                           "CODIGO_CLIENTE = :CLIENTE"),
            {{"CLIENTE", valor("CODIGO_CLIENTE")}});
        data::TQuery* q = c.Abre();
        bool valida = false;
        if (!q->IsEmpty() && !campo("ID_SECAO_COMERCIAL")->IsNull()) {
            for (q->First(); !q->Eof(); q->Next())
                valida = valida || q->Fields(0)->AsFloat() == num("ID_SECAO_COMERCIAL");
            if (!valida)
                recusa(QStringLiteral("Seção inválida para o cliente informado !"), vcl::mtError);
        }
        if (!valida)
            campo("ID_SECAO_COMERCIAL")->Clear();
    }
    // 33. SUFRAMA registration of the client.
    {
        Consulta c(this,
            QStringLiteral(
                "SELECT CL.DATA_VALIDADE_SUFRAMA FROM VORTA_FIN.CLIENTE CL\n"
                "  JOIN VORTA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA\n"
                " WHERE CL.CODIGO_CLIENTE = :CLIENTE AND NVL(C.VALIDA_SUFRAMA, 0) = 1\n"
                "   AND CL.SUFRAMA IS NOT NULL AND TRUNC(CL.DATA_VALIDADE_SUFRAMA) < TRUNC(:HOJE)"),
            {{"CATEGORIA", valor("SEQUENCIAL_CATEGORIA_PEDIDO")}, {"CLIENTE", valor("CODIGO_CLIENTE")},
                {"HOJE", rtl::Variant(DataHoraServidor(this))}});
        data::TQuery* q = c.Abre();
        if (!q->IsEmpty()) {
            Application()->MessageDlg(QStringLiteral("A data de validade SUFRAMA deste cliente venceu dia ")
                    + rtl::DateToStr(q->Fields(0)->AsDateTime())
                    + QStringLiteral(
                        "!\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não "
                        "valide clientes suframa."),
                vcl::mtError, {vcl::mbOK});
            if (det)
                det->Categoria_OK = false;
            rtl::Abort();
        }
    }
    // 34. Platform order already grouped.
    if (editando && det && !det->modifica_item && num("PEDIDO_PLATAFORMA") == 1
        && VarToStr(BuscaValorConfiguracao(this, QStringLiteral("utiliza_pedido_plataforma")))
            == QLatin1String("1")) {
        if (Consulta(this, SqlPedidoPlataformaAgrupado(QString()), {{"PEDIDO", valor("SEQUENCIAL_PEDIDO")}})
                .Existe())
            recusa(QStringLiteral(
                       "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de "
                       "Pedidos!"),
                vcl::mtError);
    }
    // 35. Invoiced order whose electronic invoice was sent.
    if (editando && mudou("SITUACAO")
        && Consulta(this,
            QStringLiteral(
                "SELECT 1 FROM VORTA_VEN.PEDIDO P\n"
                "  JOIN VORTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                "  JOIN VORTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SITUACAO = 'F' AND NVL(NF.SITUACAO, ' ') <> 'D'"),
            {{"PEDIDO", valor("SEQUENCIAL_PEDIDO")}})
               .Existe())
        recusa(
            QStringLiteral("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"),
            vcl::mtError);
    // 36. Export port of an indirect export.
    if (det && det->Tab_Exp->TabVisible() && num("QUANTIA_ITENS") > 0
        && Num(BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"),
               QStringLiteral("VENDA_EXPORTACAO_INDIRETA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
               QString(), valor("SEQUENCIAL_CATEGORIA_PEDIDO")))
            > 0
        && !campo("SEQUENCIAL_PORTO")->IsNull()
        && !Consulta(this, QStringLiteral("SELECT 1 FROM VORTA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :PORTO"),
            {{"PORTO", valor("SEQUENCIAL_PORTO")}})
                .Existe()) {
        Application()->MessageDlg(
            QStringLiteral("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser "
                           "preenchido com um valor válido! Por favor verifique."),
            vcl::mtWarning, {vcl::mbOK});
        det->PageControl1->SetActivePageIndex(5);
        Foca(det->DBEdit14);
        rtl::Abort();
    }
    // 37 and 38. Registry situations of the client and the shipment-note client.
    if (det && (inserindo || mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        && det->ativaConsultaSEFAZ(num("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        const char s = VerificaSituacaoSefazCliente(Num(empresa), num("CODIGO_CLIENTE"));
        campo("SITUACAO_SINTEGRA")->SetAsString(QString(QLatin1Char(s)));
        det->txtSituacaoConsultaSefaz->SetCaption(s == 'F' ? QStringLiteral("HABILITADO PELO USUÁRIO")
                : s == 'H'                                 ? QStringLiteral("HABILITADO")
                : s == 'B' ? QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!")
                           : QStringLiteral("Não foi possível consultar..."));
        det->btnHabilitaPedido->SetEnabled(s == 'N');
    }
    if (inserindo || mudou("CODIGO_CLIENTE_REMESSA") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ConsultaClienteNotaRemessaSituacaoSEFAZ();
    // 39. Team of a re-entered order.
    if (vFiltro_digitacao_pedido == QLatin1String("E") && texto("ORIGEM") == QLatin1String("R")
        && texto("CODIGO_EQUIPE_VENDA").isEmpty())
        recusa(QStringLiteral("Atenção! Informe a Equipe de Venda!"), vcl::mtWarning);
    // 40. Discount agreement.
    if (inserindo || mudou("CODIGO_EMPRESA") || mudou("CODIGO_CLIENTE") || mudou("CODIGO_REPRESENTANTE")
        || mudou("ID_ESPECIE_COBRANCA") || mudou("SEQUENCIAL_CONDICAO_PAGAMENTO")
        || mudou("ID_SECAO_COMERCIAL")) {
        Q_AcordoComercial->Close();
        Q_AcordoComercial->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(valor("CODIGO_EMPRESA"));
        Q_AcordoComercial->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(valor("CODIGO_CLIENTE"));
        Q_AcordoComercial->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            ->SetValue(valor("CODIGO_REPRESENTANTE"));
        Q_AcordoComercial->ParamByName(QStringLiteral("SEQ_ESPECIE_COBRANCA"))
            ->SetValue(valor("ID_ESPECIE_COBRANCA"));
        Q_AcordoComercial->ParamByName(QStringLiteral("SEQ_CONDICAO_PAGAMENTO"))
            ->SetValue(valor("SEQUENCIAL_CONDICAO_PAGAMENTO"));
        Q_AcordoComercial->ParamByName(QStringLiteral("ID_SECAO_COMERCIAL"))
            ->SetAsFloat(num("ID_SECAO_COMERCIAL"));
        Q_AcordoComercial->Open();
        if (Q_AcordoComercial->IsEmpty()) {
            campo("CONDICAO_DESCONTO_VALOR")->Clear();
            campo("CONDICAO_DESCONTO_ACRESCER")->Clear();
        } else {
            campo("CONDICAO_DESCONTO_VALOR")
                ->SetValue(Q_AcordoComercial->FieldByName(QStringLiteral("VALOR"))->Value());
            campo("CONDICAO_DESCONTO_ACRESCER")
                ->SetValue(Q_AcordoComercial->FieldByName(QStringLiteral("ACRESCER"))->Value());
        }
    }
    // 41. Return note.
    if (det && det->pnlNotaDevolucao->Visible() && texto("NOTA_DEVOLUCAO").isEmpty()) {
        Application()->MessageDlg(
            QStringLiteral("Atenção! Categoria utilizada exige que a nota de devolução seja "
                           "informada! Por Favor verifique!"),
            vcl::mtError, {vcl::mbOK});
        Foca(det->DBNotaDevolucao);
        rtl::Abort();
    }
    // 42. Sales sector of the region.
    if (num("SEQUENCIAL_REGIAO_VENDA") != 0)
        campo("SEQUENCIAL_SETOR_VENDA")
            ->SetValue(BuscaValor(this, QStringLiteral("VORTA_FIN.REGIAO_VENDA"),
                QStringLiteral("SEQUENCIAL_SETOR_VENDA"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                QString(), valor("SEQUENCIAL_REGIAO_VENDA")));
    // 43. Network distribution switched off.
    if (num("DISTRIBUICAO_REDE") == 0 && (inserindo ? 0.0 : Num(campo("DISTRIBUICAO_REDE")->OldValue())) == 1)
        Consulta(this,
            QStringLiteral("DELETE FROM VORTA_VEN.PEDIDO_DISTRIBUICAO_REDE \n"
                           " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM "
                           "VORTA_VEN.ITEM_PEDIDO I\n"
                           "                                   WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO)"),
            {{"PEDIDO", valor("SEQUENCIAL_PEDIDO")}})
            .Executa();
    // 44. Delivery date required by the export layouts.
    const int layout = Q_Parametros->FieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->AsInteger();
    if ((layout == 3 || layout == 5) && campo("DATA_ENTREGA")->IsNull()) {
        Application()->MessageDlg(
            QStringLiteral("É necessário informar a data de entrega!"), vcl::mtInformation, {vcl::mbOK});
        if (det) {
            det->CheckBox1->SetChecked(true);
            Foca(det->AdrockDBDateTimeEdit1);
        }
        rtl::Abort();
    }
    // 45. Active entities of the client and the agent.
    if (num("CODIGO_CLIENTE") > 0
        && EntidadeAtiva(this,
               Num(BuscaValor(this, QStringLiteral("vorta_fin.cliente"), QStringLiteral("id_entidade"),
                   QStringLiteral("codigo_cliente"), QString(), valor("CODIGO_CLIENTE"))))
            == 0)
        recusa(
            QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                           "Entidades! "),
            vcl::mtError);
    if (num("CODIGO_REPRESENTANTE") > 0
        && EntidadeAtiva(this,
               Num(BuscaValor(this, QStringLiteral("vorta_fin.representante"), QStringLiteral("id_entidade"),
                   QStringLiteral("codigo_representante"), QString(), valor("CODIGO_REPRESENTANTE"))))
            == 0)
        recusa(
            QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                           "Entidades! "),
            vcl::mtError);
    // 46. Freight charged to the client.
    if (num("COBRAR_FRETE_VENDA") == 1 && modalidade != 0 && modalidade != 3)
        recusa(QStringLiteral(
                   "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "),
            vcl::mtError);

    // The numbering row of a new order goes with the save.
    if (inserindo && v_controla_numeracao_pedido == 1)
        Consulta(this,
            QStringLiteral("INSERT /*PRG# 0263*/ INTO vorta_ven.ocorrencia_pedido  \n"
                           " (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, "
                           "status_pedido,\n"
                           "  usuario_ult_alt_pedido, status_faturamento, data_pedido)\n"
                           "VALUES (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, SysDate, 0,\n"
                           "  :usuario, 0, SysDate)"),
            {{"id_ocorrencia_pedido",
                 rtl::Variant(ProximoSequencial(this, QStringLiteral("VORTA_VEN.SQ_OCORRENCIA_PEDIDO")))},
                {"sequencial_pedido", valor("SEQUENCIAL_PEDIDO")}, {"codigo_empresa", empresa},
                {"usuario", rtl::Variant(RetornaUsuario(this))}})
            .Executa();
}

void TF_DigitacaoPedido::geraRegistroNumeroReservado()
{
    const rtl::Variant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    Consulta(this,
        QStringLiteral(" delete from vorta_mat.inutilizacao_nfe \n        where sequencial_pedido = "
                       ":sequencial_pedido "),
        {{"sequencial_pedido", pedido}})
        .Executa();
    const double numero = MainTable->FieldByName(QStringLiteral("NUMERO_RESERVADO_NOTA"))->AsFloat();
    if (numero == 0)
        return;
    const QString serie = MainTable->FieldByName(QStringLiteral("SERIE_RESERVADO_NOTA"))->AsString();
    Consulta c(this,
        QStringLiteral("select t.motivo existe from vorta_mat.inutilizacao_nfe t\n"
                       " where t.serie = :serie_reservada and t.numero_inicial  = :numero_reservado\n"
                       "   and t.sequencial_pedido <> :sequencial_pedido"),
        {{"serie_reservada", rtl::Variant(serie)}, {"numero_reservado", rtl::Variant(numero)},
            {"sequencial_pedido", pedido}});
    data::TQuery* q = c.Abre();
    const QString motivo = q->IsEmpty() ? QStringLiteral("0") : q->Fields(0)->AsString();
    if (motivo != QLatin1String("0")) {
        Application()->MessageDlg(QStringLiteral("Numeração de Nota Fiscal Reservada não permitida! ")
                + motivo + QStringLiteral("! Verifique!"),
            vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    Consulta(this,
        QStringLiteral("insert into vorta_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, "
                       "numero_final,\n"
                       "  motivo, usuario_criacao, data_criacao, codigo_empresa, sequencial_pedido)\n"
                       "values (:id, :serie, :numero, :numero, :motivo, USER, SYSDATE, :empresa, :pedido)"),
        {{"id", rtl::Variant(ProximoSequencial(this, QStringLiteral("vorta_mat.sq_inutilizacao_nfe")))},
            {"serie", rtl::Variant(serie)}, {"numero", rtl::Variant(numero)},
            {"motivo",
                rtl::Variant(QStringLiteral("Numeração Reservada para o Pedido ")
                    + MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString())},
            {"empresa", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
            {"pedido", pedido}})
        .Executa();
}

char TF_DigitacaoPedido::VerificaSituacaoSefazCliente(double CodigoEmpresa, double CodigoCliente)
{
    try {
        Consulta c(this,
            QStringLiteral("SELECT C.CGC,                            \n       C.UF, C.TIPO_PESSOA\n"
                           "  FROM VORTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
            {{"CODIGO_CLIENTE", rtl::Variant(CodigoCliente)}});
        data::TQuery* q = c.Abre();
        if (q->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J"))
            return 'H';
        const QString cgc = q->FieldByName(QStringLiteral("CGC"))->AsString();
        const int r
            = F_SEFAZ->ConsultaCNPJ(CodigoEmpresa, cgc, q->FieldByName(QStringLiteral("UF"))->AsString());
        if (r == TF_SEFAZ::Habilitado || r == TF_SEFAZ::SemRetorno) {
            RegistraOcorrenciaSefaz(CodigoCliente, cgc, F_SEFAZ->XMLCadastro.XML);
            return 'H';
        }
        if (r == TF_SEFAZ::NaoHabilitado) {
            RegistraOcorrenciaSefaz(CodigoCliente, cgc, F_SEFAZ->XMLCadastro.XML);
            RegistraBloqueioSefaz(CodigoCliente);
            return 'B';
        }
        return 'N';
    } catch (const std::exception&) {
        return 'N';
    }
}

void TF_DigitacaoPedido::RegistraOcorrenciaSefaz(double CodigoCliente, const QString& cgc, const QString& xml)
{
    Consulta(this,
        QStringLiteral(
            "INSERT INTO VORTA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA,\n"
            "  TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)\n"
            "VALUES (VORTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, 'Z', 0,\n"
            "  'Consulta Automática Sefaz', SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO)"),
        {{"CLIENTE", rtl::Variant(CodigoCliente)},
            {"NOME_ARQUIVO",
                rtl::Variant(cgc + rtl::FormatDateTime(QStringLiteral("ddmmyyyy"), rtl::Now())
                    + QStringLiteral(".xml"))},
            {"ARQUIVO", rtl::Variant(xml)}})
        .Executa();
}

void TF_DigitacaoPedido::RegistraBloqueioSefaz(double CodigoCliente)
{
    Consulta(this,
        QStringLiteral("INSERT INTO VORTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (       \n"
                       "  ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)\n"
                       "VALUES (VORTA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - "
                       "INATIVO NA SEFAZ',\n"
                       "  'B', :CLIENTE, USER, 7)"),
        {{"CLIENTE", rtl::Variant(CodigoCliente)}})
        .Executa();
}

void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ()
{
    data::TField* remessa = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE_REMESSA"));
    const double categoria = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat();
    TF_DigitacaoPedidoDetalhe* det = F_DigitacaoPedidoDetalhe;
    if (remessa->AsFloat() > 0 && categoria > 0) {
        const double gerar = Num(BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"),
            QStringLiteral("GERAR_NOTA_REMESSA"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(),
            categoria));
        data::TField* situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_SEFAZ_REMESSA"));
        if (gerar == 1 && det && det->ativaConsultaSEFAZ(categoria))
            situacao->SetAsString(QString(QLatin1Char(
                VerificaSituacaoSefazCliente(Num(ComboEmpresa->KeyValue()), remessa->AsFloat()))));
        else
            situacao->Clear();
        if (det)
            det->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(Consulta(this,
                QStringLiteral("SELECT 1 FROM vorta_fin.historico_bloqueio_cliente h\n"
                               " WHERE h.codigo_cliente = :cliente AND h.tipo_motivo = 7"),
                {{"cliente", remessa->Value()}}).Existe());
        return;
    }
    MainTable->FieldByName(QStringLiteral("SITUACAO_SEFAZ_REMESSA"))->Clear();
    if (det)
        det->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
}

rtl::TDateTime TF_DigitacaoPedido::SomaDiasUteis(int Dias, rtl::TDateTime Data)
{
    rtl::TDateTime atual = rtl::DateOf(Data);
    for (int i = 0; i < Dias; ++i) {
        Consulta c(this,
            QStringLiteral("select vorta_fin.pkg_financeiro.vencimento_prorrogado(:codigo_empresa, :data) "
                           "data from dual"),
            {{"codigo_empresa", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
                {"data", rtl::Variant(rtl::TDateTime(atual + 1))}});
        atual = rtl::DateOf(c.Abre()->Fields(0)->AsDateTime());
    }
    return atual;
}

void TF_DigitacaoPedido::MainTableAfterPost(data::TDataSet* DataSet)
{
    if (vSelecao) {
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
        det->DBEdit5->SetEnabled(false);
        det->DBEdit5->SetColor(vcl::clBtnFace);
        det->B_TabelaPreco->SetEnabled(false);
    }
    if (det && det->CheckBox1->Checked()) {
        Q_Parametros->Close();
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(ComboEmpresa->KeyValue());
        Q_Parametros->Open();
        const int dias = Q_Parametros->FieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->AsInteger();
        const bool uteis = Q_Parametros->FieldByName(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->AsString()
            == QLatin1String("U");
        const rtl::TDateTime emissao
            = rtl::DateOf(MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        const rtl::TDateTime limite = uteis ? SomaDiasUteis(dias, emissao) : rtl::TDateTime(emissao + dias);
        const rtl::TDateTime entrega
            = rtl::DateOf(MainTable->FieldByName(QStringLiteral("DATA_ENTREGA"))->AsDateTime());
        if (entrega > limite || emissao > entrega) {
            Application()->MessageDlg(QStringLiteral("Data de Entrega ultrapassou o limite permitido de ")
                    + QString::number(dias) + QStringLiteral(" dias")
                    + (uteis ? QStringLiteral(" úteis") : QString())
                    + QStringLiteral(
                        "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro "
                        "Comercial!"),
                vcl::mtError, {vcl::mbOK});
            rtl::Abort();
        }
    } else if (det) {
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

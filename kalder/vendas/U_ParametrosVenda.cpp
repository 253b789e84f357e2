/*
 * Shows the sales parameters as a read-only grid and hosts the rules that run when a row is
 * opened, inserted, posted or deleted. New, Change and Delete go through ComDetalhe, which takes a
 * new detail window, publishes it in F_ParametrosVendaDetalhe for the length of the action and
 * then deletes it. A post passes first through MainTableBeforePost, which runs the checks and
 * hands them EscritasGravacao, and then through MainTableAfterPost, which carries those writes
 * out; the two share that member, so their order matters. The detail window reaches the table and
 * the observation query through Linha.
 */
#include "vendas/U_ParametrosVenda.h"

#include "regras/ParametrosVendaJobs.h"
#include "regras/VerificacoesConta.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "common/ConsultasXE.h"
#include "parametros/ParametrosVendaColunas.h"
#include "parametros/ParametrosVendaConsulta.h"
#include "parametros/ParametrosVendaPadroes.h"

#include "forms/Consultas.h"
#include "forms/ProtocoloRegistro.h"

#include "data/CustomConnection.h"
#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UpdateSQL.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/SpeedButton.h"

#include <QVBoxLayout>

#include <memory>

namespace kalder {

namespace {

// The memo's text written on the stored row when this window changed it,
// over the text it read (or one that already holds the new text): another
// station's newer text is never replaced. The row's own apply writes it for
// a row being inserted. No commit of its own: it belongs to the save.
const QString kSqlDadosAdicionais
    = QStringLiteral("UPDATE VORTA_VEN.PARAMETROS\n"
                     "   SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE\n"
                     " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                     "   AND (DADOS_ADICIONAIS_DANFE = :OLD_DADOS_ADICIONAIS_DANFE\n"
                     "        OR (DADOS_ADICIONAIS_DANFE IS NULL AND :OLD_DADOS_ADICIONAIS_DANFE IS NULL)\n"
                     "        OR DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE)");

// The row's own database jobs (those kept per company): dropped with the row
// unless another company's row names the same job.
struct TJobDaEmpresa
{
    // Used both as a field name on the row and as text placed in a SELECT, so it has to be a real
    // column of VORTA_VEN.PARAMETROS that the list's query also returns.
    const char* Coluna;
};
const TJobDaEmpresa kJobsDaEmpresa[] = {{"NUMERO_JOB_INADIMPLENCIA"}, {"NUMERO_JOB_MAIOR_EXPOSICAO"}};

} // namespace

const std::vector<TFormatoColuna>& FormatosParametrosVenda()
{
    // Built on the first call and kept for the life of the program; callers get a reference to it.
    // Each column listed here has to come back from the list's query, because MainTableAfterOpen
    // looks the field up and uses it without a test.
    static const std::vector<TFormatoColuna> formatos = {
        {"PERCENTUAL_LIMITE_TROCA", "##0.00"},
        {"RETENCAO_ICMS_FRETE_ALIQUOTA", "##0.00"},
        {"TEMPERATURA_MINIMA", "##0.00"},
        {"TEMPERATURA_MAXIMA", "##0.00"},
        {"VALOR_MINIMO_BOLETO", "R$###,###,##0.00"},
        {"TAXA_ADICIONAL", "R$###,###,##0.00"},
        {"VALOR_PAUTA_FIS", ",0.00"},
        {"PESO_MINIMO_BALANCAO", "###,###,##0"},
        {"PESO_MAXIMO_BALANCAO", "###,###,##0"},
        {"TARA_MINIMA_BALANCAO", "###,###,##0"},
        {"TARA_MAXIMA_BALANCAO", "###,###,##0"},
        {"PESO_MEDIO_GANCHO", "###,###,##0.000"},
        {"PESO_MEDIO_PALLET", "###,###,##0.000"},
        {"LIMITE_QUEBRA_PESO", "###,###,##0.000"},
    };
    return formatos;
}

TF_ParametrosVenda::TF_ParametrosVenda(rtl::TComponent* owner)
    : TCF_EntryGridXE(owner)
{
    cxGridParametros = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("cxGridParametros"));
    cxGridParametrosDBTV = cxGridParametros->CreateView<vcl::TcxGridDBTableView>();
    cxGridParametrosDBTV->SetName(QStringLiteral("cxGridParametrosDBTV"));
    cxGridParametrosDBTVCODIGO_EMPRESA = cxGridParametrosDBTV->CreateColumn();
    cxGridParametrosDBTVRAZAO_SOCIAL = cxGridParametrosDBTV->CreateColumn();
    Q_ObservacaoBloqueioDevolucao = NovaQueryXE(this, QStringLiteral("Q_ObservacaoBloqueioDevolucao"),
        QStringLiteral("SELECT P.CODIGO_EMPRESA,\n"
                       "       P.ID_SETOR_INDUSTRIA,\n"
                       "       P.ID_MOTIVO_BLOQUEIO,\n"
                       "       P.OBSERVACAO\n"
                       "  FROM VORTA_VEN.PARAMETROS P\n"
                       " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    DS_ObservacaoBloqueioDevolucao = forms::NovaFonte(
        this, QStringLiteral("DS_ObservacaoBloqueioDevolucao"), Q_ObservacaoBloqueioDevolucao);
    // Filled once its queries and sources exist, since it copies their pointers. The detail
    // windows keep the address of this member, so it has to stay alive and unmoved while one of
    // them is open.
    Linha = {MainTable, dsMainTable, Q_ObservacaoBloqueioDevolucao, DS_ObservacaoBloqueioDevolucao};
    Q_ValidaJob = NovaQueryXE(this, QStringLiteral("Q_ValidaJob"), SqlValidaJob());
    Q_AtualizaParametrosNotificacao = NovaQueryXE(this, QStringLiteral("Q_AtualizaParametrosNotificacao"),
        SqlAtualizaJob(QStringLiteral("notificar_titulo_vencendo"),
            QStringLiteral("hora_notificacao_lembrete_tit"), QString()));
    Q_AtualizaParametrosCancelamento = NovaQueryXE(this, QStringLiteral("Q_AtualizaParametrosCancelamento"),
        SqlAtualizaJob(QStringLiteral("CANCELAR_AUT_PEDIDOS"),
            QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), QStringLiteral("numero_job_cancel_pedido")));
    Q_AtualizaParametroPontualidade = NovaQueryXE(this, QStringLiteral("Q_AtualizaParametroPontualidade"),
        SqlAtualizaJob(QStringLiteral("ATIVA_POLITICA_PONTUALIDADE"),
            QStringLiteral("HR_EXECUCAO_JOB_PONTUALIDADE"), QStringLiteral("NUMERO_JOB_PONTUALIDADE")));
    Q_AtualizaParametroInatividade = NovaQueryXE(this, QStringLiteral("Q_AtualizaParametroInatividade"),
        SqlAtualizaJob(QStringLiteral("PROCESSA_BLOQUEIO_INATIVIDADE"),
            QStringLiteral("HORA_BLOQUEIO_INATIVIDADE"), QStringLiteral("NUMERO_JOB_INATIVIDADE")));
    Q_AtualizaParametroMaiorAcumulo = NovaQueryXE(this, QStringLiteral("Q_AtualizaParametroMaiorAcumulo"),
        SqlAtualizaJob(QStringLiteral("PROCESSA_MAIOR_ACUMULO"), QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO"),
            QStringLiteral("NUMERO_JOB_MAIOR_ACUMULO")));
    Q_AtualizaParametroInadimplencia = NovaQueryXE(this, QStringLiteral("Q_AtualizaParametroInadimplencia"),
        SqlAtualizaJob(QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO"),
            QStringLiteral("HORA_BLOQUEIO_INADIMPLENCIA"), QStringLiteral("NUMERO_JOB_INADIMPLENCIA")));

    SetName(QStringLiteral("F_ParametrosVenda"));
    SetCaption(QStringLiteral("Parâmetros Módulo de Vendas"));
    resize(870, 520);
    PreparaConsultaParametrosVenda(*MainTable);
    // The blocking observation is written with the row's save.
    Q_ObservacaoBloqueioDevolucao->SetCachedUpdates(true);
    // The update is keyed by company, and upWhereChanged adds the old values of the changed
    // columns to its condition. If another station changed the same column meanwhile, the update
    // matches no row instead of overwriting that change.
    Q_ObservacaoBloqueioDevolucao->UpdateOptions().UpdateTableName = QStringLiteral("vorta_ven.parametros");
    Q_ObservacaoBloqueioDevolucao->UpdateOptions().KeyFields = QStringLiteral("CODIGO_EMPRESA");
    Q_ObservacaoBloqueioDevolucao->UpdateOptions().UpdateMode = data::upWhereChanged;
    for (vcl::TSpeedButton* oculto : {btnPesquisa, btnFiltro, btnImprime})
        oculto->SetVisible(false);
    cxGridParametrosDBTV->DataController()->SetDataSource(dsMainTable);
    cxGridParametros->Levels()->Add()->SetGridView(cxGridParametrosDBTV);
    cxGridParametrosDBTV->OptionsView.GroupByBox = false;
    cxGridParametrosDBTV->OptionsView.ColumnAutoWidth = true;
    // The grid just shows the rows. Changes go through the detail window, so that the checks and
    // follow-up writes in the table's events run with a window to report to.
    cxGridParametrosDBTV->OptionsData.Editing = false;
    cxGridParametrosDBTV->OptionsData.Inserting = false;
    cxGridParametrosDBTV->OptionsData.Deleting = false;
    const struct
    {
        vcl::TcxGridDBColumn* Coluna;
        const char* Nome;
        const char* Campo;
        const char* Titulo;
        int Largura;
    } colunas[] = {{cxGridParametrosDBTVCODIGO_EMPRESA, "cxGridParametrosDBTVCODIGO_EMPRESA",
                       "CODIGO_EMPRESA", "Empresa", 103},
        {cxGridParametrosDBTVRAZAO_SOCIAL, "cxGridParametrosDBTVRAZAO_SOCIAL", "RAZAO_SOCIAL", "Razão Social",
            747}};
    for (const auto& c : colunas) {
        c.Coluna->SetName(QLatin1String(c.Nome));
        c.Coluna->SetFieldName(QLatin1String(c.Campo));
        c.Coluna->SetCaption(QString::fromUtf8(c.Titulo));
        c.Coluna->SetWidth(c.Largura);
        c.Coluna->HeaderAlignmentHorz = vcl::taCenter;
    }
    cxGridParametros->SetParent(this);
    LayoutJanela()->setStretchFactor(cxGridParametros->Widget(), 1);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    btnNovo->OnClick = [this](vcl::TObject* s) { btnNovoClick(s); };
    btnAltera->OnClick = [this](vcl::TObject* s) { btnAlteraClick(s); };
    btnExclui->OnClick = [this](vcl::TObject* s) { btnExcluiClick(s); };
    btnLocaliza->OnClick = [this](vcl::TObject* s) { btnLocalizaClick(s); };
    cxGridParametrosDBTV->OnDblClick = [this](vcl::TObject* s) { cxGridParametrosDBTVDblClick(s); };
    // These assignments take the place of whatever handler was set earlier on the same event. That
    // is why MainTableAfterOpen and MainTableAfterPost call the base class's version themselves;
    // leaving those calls out would lose the base's work.
    MainTable->AfterInsert = [this](data::TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](data::TDataSet* d) { MainTableBeforePost(d); };
    MainTable->AfterOpen = [this](data::TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](data::TDataSet* d) { MainTableAfterPost(d); };
    MainTable->BeforeDelete = [this](data::TDataSet* d) { MainTableBeforeDelete(d); };
    Q_ObservacaoBloqueioDevolucao->BeforeOpen
        = [this](data::TDataSet* d) { Q_ObservacaoBloqueioDevolucaoBeforeOpen(d); };
    PassosVerificacao = CatalogoGravacao();
    Created();
}

TF_ParametrosVenda::~TF_ParametrosVenda()
{
    // The QPointer reads as null once its window is gone, and deleting null does nothing, so this
    // covers a list destroyed while a detail window is still open as well as the usual case.
    delete F_ParametrosVendaDetalhe.data();
}

// Opening a dataset that is already open reads nothing, so the close comes first to force a new
// read of the rows.
void TF_ParametrosVenda::Reabre()
{
    MainTable->Close();
    MainTable->Open();
}

void TF_ParametrosVenda::FormShow(vcl::TObject*)
{
    Reabre();
}

void TF_ParametrosVenda::btnLocalizaClick(vcl::TObject*)
{
    Reabre();
}

namespace {

// Runs one action of the list on a fresh detail window and releases the
// window afterwards, also on error (which goes on). The list is read again
// afterwards, but not on a connection whose loss was told already: that
// read could only tell it a second time.
template <class Acao, class Depois>
void ComDetalhe(QPointer<TF_ParametrosVendaDetalhe>& global, TF_ParametrosVendaDetalhe* janela,
    const data::TFDQuery& lista, Acao acao, Depois depois)
{
    // Published before the action starts, because MainTableBeforePost takes the detail window from
    // this pointer when the action posts the row.
    global = janela;
    auto libera = [&] {
        delete global.data();
        global = nullptr;
    };
    auto releia = [&] {
        if (!lista.Connection() || !lista.Connection()->LossTold())
            depois();
    };
    // Both paths release the window before the list is read again, so the reread's events find no
    // detail window. On an error the original exception is passed on after the clean-up.
    try {
        acao(*janela);
    } catch (...) {
        libera();
        releia();
        throw;
    }
    libera();
    releia();
}

} // namespace

void TF_ParametrosVenda::btnNovoClick(vcl::TObject*)
{
    ComDetalhe(
        F_ParametrosVendaDetalhe, new TF_ParametrosVendaDetalhe(this, Linha), *MainTable,
        [this](TF_ParametrosVendaDetalhe& d) { d.NovoRegistro(MainTable); }, [this] { Reabre(); });
}

void TF_ParametrosVenda::btnAlteraClick(vcl::TObject*)
{
    // The reread goes through the search button's click, and so through btnLocalizaClick, rather
    // than straight to Reabre as btnNovoClick does. The window belongs to the application here,
    // but ComDetalhe still deletes it when the action ends.
    ComDetalhe(
        F_ParametrosVendaDetalhe, new TF_ParametrosVendaDetalhe(Application(), Linha), *MainTable,
        [this](TF_ParametrosVendaDetalhe& d) { d.AlteraRegistro(MainTable); },
        [this] { btnLocaliza->Click(); });
}

void TF_ParametrosVenda::btnExcluiClick(vcl::TObject*)
{
    // The deleted row leaves the list at once: nothing to read again.
    ComDetalhe(
        F_ParametrosVendaDetalhe, new TF_ParametrosVendaDetalhe(this, Linha), *MainTable,
        [this](TF_ParametrosVendaDetalhe& d) { d.ExcluiRegistro(MainTable, true, 0); }, [] {});
}

void TF_ParametrosVenda::cxGridParametrosDBTVDblClick(vcl::TObject*)
{
    btnAltera->Click();
}

void TF_ParametrosVenda::MainTableAfterInsert(data::TDataSet* DataSet)
{
    AplicaPadroesParametrosVenda(*DataSet);
}

void TF_ParametrosVenda::MainTableBeforePost(data::TDataSet* DataSet)
{
    TF_ParametrosVendaDetalhe* detalhe = F_ParametrosVendaDetalhe.data();
    // The checks are handed EscritasGravacao to leave their follow-up writes in;
    // MainTableAfterPost runs them later, once the post has gone through.
    TContextoVerificacao contexto(*DataSet, detalhe, EscritasGravacao);
    contexto.Owner = this;
    contexto.Q_ObservacaoBloqueioDevolucao = Q_ObservacaoBloqueioDevolucao;
    contexto.CalculoFaturamentoMetodoM = [this] { return Fn_CalculoFaturamentoMetodoM(); };
    contexto.SemAlteracao = notUpdate();
    // A post can come with no detail window open. The context then keeps its default values for
    // the window's queries and callbacks, and the checks have to cope with that. The lambdas hold
    // a bare pointer to the window, so they must not be stored beyond this call.
    if (detalhe) {
        contexto.PlanoContasUnificado = detalhe->plano_contas_unificado;
        contexto.SemAlteracao = contexto.SemAlteracao || detalhe->NO_Update;
        contexto.Q_Empresa = detalhe->Q_Empresa;
        contexto.Q_ContaContabil = detalhe->Q_ContaContabil;
        contexto.Q_ContaContabilAnt = detalhe->Q_ContaContabilAnt;
        contexto.Q_ClientesSafeTrace = detalhe->Q_ClientesSafeTrace;
        contexto.Foca = [detalhe](const TRecusaVerificacao& r) { detalhe->FocaRecusa(r); };
        contexto.ExisteInconsistenciaNumeroTabela = [detalhe](bool descentralizada, double empresa) {
            return detalhe->ExisteInconsistenciaNumeroTabela(descentralizada, empresa);
        };
        contexto.VerificaContaContabil
            = [detalhe](double empenho) { detalhe->verifica_conta_contabil(empenho); };
    }
    // Cleared first, so that a number left by an earlier refusal is not taken for one of this
    // post.
    PassoRecusado = 0;
    VerificaParametrosVenda(contexto, PassosVerificacao, &PassoRecusado);
}

bool TF_ParametrosVenda::Fn_CalculoFaturamentoMetodoM()
{
    return CalculoFaturamentoMetodoM(this);
}

void TF_ParametrosVenda::MainTableAfterOpen(data::TDataSet* DataSet)
{
    TCF_EntryGridXE::MainTableAfterOpen(DataSet);
    SetFlagKey(*DataSet, {QStringLiteral("CODIGO_EMPRESA")});
    QStringList descricoes;
    for (const ColunaDescricao& c : ColunasDescricao())
        descricoes << QLatin1String(c.nome);
    SetFlagField(*DataSet, descricoes, {});
    for (const TFormatoColuna& f : FormatosParametrosVenda()) {
        data::TField* campo = DataSet->FieldByName(QLatin1String(f.Coluna));
        campo->SetDisplayFormat(QLatin1String(f.Formato));
        // A plain number is edited in the format it is shown in ("2,00" before
        // and after an edit), as a field without an edit format does; a
        // format with a currency sign or grouping would not read back.
        if (QLatin1String(f.Formato) == QLatin1String("##0.00"))
            campo->SetEditFormat(QLatin1String(f.Formato));
    }
}

void TF_ParametrosVenda::MainTableAfterPost(data::TDataSet* DataSet)
{
    // The save (Grava) applies the cached updates right after this handler,
    // in its transaction. A post made outside it ("Adiciona Exceções") has
    // none: this handler then opens one for the writes and the apply.
    data::TCustomConnection& conexao = forms::ConexaoDe(*DataSet);
    // Tells who owns the transaction. Inside a save one is already open, and the save applies the
    // updates itself; outside it the value is true and this handler has to apply them and clear
    // the cache at the end.
    const bool propria = !conexao.InTransaction();
    GravaComEscritas(
        conexao, EscritasGravacao,
        [&] {
            // The memo is bound to its column: the column holds what it shows,
            // even once the detail window is gone.
            data::TField* memo = DataSet->FieldByName(QStringLiteral("DADOS_ADICIONAIS_DANFE"));
            // Only a changed row whose memo text differs from the text read is written here. An
            // inserted row has another update status and skips the block.
            if (DataSet->UpdateStatus() == data::usModified
                && memo->AsString() != rtl::VarToStr(memo->OldValue())) {
                // With A as the text read and B as the new one, the statement matches a stored A
                // or a stored B. If another station has saved C in the meantime it matches
                // nothing.
                auto bloco = ConsultaXE(this, kSqlDadosAdicionais,
                    {{QStringLiteral("DADOS_ADICIONAIS_DANFE"), memo->AsString()},
                        {QStringLiteral("OLD_DADOS_ADICIONAIS_DANFE"), rtl::VarToStr(memo->OldValue())},
                        {QStringLiteral("CODIGO_EMPRESA"),
                            DataSet->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()}});
                // No row matched, so the stored text is neither the old nor the new one. The
                // exception leaves before the base handler runs and before the cached updates are
                // applied.
                if (bloco->ExecSQL() == 0)
                    throw data::EUpdateConflict();
            }
            TCF_EntryGridXE::MainTableAfterPost(DataSet);
        },
        [&] {
            if (propria)
                DataSet->ApplyUpdates();
        });
    // Clears the cached changes once the writes and the apply have both succeeded. When
    // GravaComEscritas throws, this line is not reached and the row keeps its pending changes.
    if (propria)
        DataSet->CommitUpdates();
}

void TF_ParametrosVenda::MainTableBeforeDelete(data::TDataSet* DataSet)
{
    // Whether another company names the job is read with the saves held off.
    data::TCustomConnection& conexao = forms::ConexaoDe(*DataSet);
    if (conexao.InTransaction())
        TravaParametros(conexao);
    const double empresa = DataSet->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    for (const TJobDaEmpresa& j : kJobsDaEmpresa) {
        // A row without a job gives 0, since a null field reads as 0 here; nothing is looked up or
        // dropped for it.
        const double job = DataSet->FieldByName(QLatin1String(j.Coluna))->AsFloat();
        if (job <= 0)
            continue;
        const QString coluna = QLatin1String(j.Coluna);
        // The column name is put into the text because a bind cannot name a column; it comes from
        // the constant table above. If companies 1 and 2 both name job 40, deleting company 1
        // finds the row of company 2 and leaves the job, and deleting company 2 afterwards finds
        // none and drops it.
        auto outra = ConsultaXE(this,
            QStringLiteral("SELECT 1 FROM VORTA_VEN.PARAMETROS P\n"
                           " WHERE P.%1 = :JOB AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA")
                .arg(coluna),
            {{QStringLiteral("JOB"), job}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
        outra->Open();
        if (!outra->IsEmpty())
            continue;
        auto drop = ConsultaXE(this,
            QStringLiteral("BEGIN                                         \n"
                           "  VORTA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); \n"
                           "END;     "),
            {{QStringLiteral("JOB"), job}});
        drop->ExecSQL();
    }
}

// Binds the company of the list's current row at the moment of opening. An already open query does
// not follow the list to another row, so the detail window closes and opens it again in its show
// steps.
void TF_ParametrosVenda::Q_ObservacaoBloqueioDevolucaoBeforeOpen(data::TDataSet*)
{
    Q_ObservacaoBloqueioDevolucao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
}

} // namespace kalder

/*
 * Edits one company's sales parameters in a window whose tabs are mostly made when first needed.
 * The constructor makes the fixed parts and two ordered lists of named steps: PassosShow, run by
 * FormShow, and PassosGrava, run by B_GravaClick. Constroi makes deferred tabs, merges the steps
 * they add into PassosShow and, once the window has been shown, runs them at once. A save runs its
 * checks first, then posts the child lists, then the row, whose AfterPost also writes the blocking
 * observation. The table and the observation query belong to the list window and are reached
 * through F_ParametrosVenda.
 */
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "vendas/abas/AbaCertificado.h"
#include "vendas/abas/AbaCreditoCobranca.h"
#include "vendas/abas/AbaDataEntrega.h"
#include "vendas/abas/AbaDevolucao.h"
#include "vendas/abas/AbaEstoque.h"
#include "vendas/abas/AbaExpedicao.h"
#include "vendas/abas/AbaFaturamento.h"
#include "vendas/abas/AbaFaturamentoFrete.h"
#include "vendas/abas/AbaFaturamentoNotas.h"
#include "vendas/abas/AbaFrete.h"
#include "vendas/abas/AbaHorarioDigitacao.h"
#include "vendas/abas/AbaIcms.h"
#include "vendas/abas/AbaIntegracao.h"
#include "vendas/abas/AbaParametrosGerais.h"
#include "vendas/abas/AbaPermissoesGerais.h"
#include "vendas/abas/AbaPedido.h"
#include "vendas/abas/AbaRecepcao.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/dialogos/ParametrosVendaDialogos.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheFornecedorUF.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "regras/ParametrosVendaEscritas.h"
#include "regras/ParametrosVendaVerificacoes.h"
#include "regras/VerificacoesConta.h"

#include "common/ConsultasXE.h"
#include "common/ParametrosEmUso.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/DBText.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QFont>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kalder {

namespace {

// The box offers the companies the user is permitted to see, ordered by name. The label puts the
// code in front with two digits, so company 7 called Alfa reads (07) Alfa; nome keeps the bare
// name.
const QString kSqlEmpresa
    = QStringLiteral("select /*PRG#4512*/ codigo_empresa, razao_social nome,\n"
                     "       '(' || TO_CHAR(codigo_empresa, 'FM00') || ') ' || razao_social razao_social\n"
                     "  from vorta_fis.empresa\n"
                     " where VORTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\n"
                     " order by empresa.razao_social");

// One flag per station and company. The Camara step of the show reads it and takes a missing row
// as 0.
const QString kSqlPermiteCamara = QStringLiteral("SELECT PB.PERMITE_ENDERECAR_CAMARA\n"
                                                 "  FROM VORTA_VEN.PARAMETROS_BALANCA PB\n"
                                                 " WHERE PB.ESTACAO = :p_estacao\n"
                                                 "   AND PB.CODIGO_EMPRESA = :codigo_empresa");

// The accounts the user may choose: active, visible to finance, leaves, of
// the connection's current company or of a company it is a branch of.
const QString kSqlContaCentroCusto
    = QStringLiteral("SELECT POSSUI_CENTRO_CUSTO    , CC.CODIGO_CONTA_CONTABIL\n"
                     "  FROM VORTA_FIS.CONTA_CONTABIL CC\n"
                     " WHERE CC.ATIVA = 1\n"
                     "   AND CC.VISIVEL_FINANCEIRO = 1\n"
                     "   AND (CC.CODIGO_EMPRESA = :EMPRESA\n"
                     "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VORTA_FIS.FILIAL F\n"
                     "                                  WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                     "   AND VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
                     "   AND CC.CONTA = :CONTA");

// These have to match captions in ArvoreAbas letter for letter, since Aba looks tabs up by caption
// path.
const QString kFaturamento = QStringLiteral("Faturamento");
const QString kExpedicao = QStringLiteral("Expedição");

// The tab tree: captions, with their sub-tabs.
struct TAba
{
    // Caption is both the text shown and one part of the tab's path, so changing it also changes
    // the key used by Adia, Aba, MostraAba and TrazAba.
    const char* Caption;
    const char* Nome = nullptr;
    std::vector<TAba> Sub = {};
};

// The order here is the order on screen, and it also decides the numbers in the generated names.
// Siblings need different captions, because the full path is the key in abas_; the same caption
// may return under another parent, as Geral and Frete do.
const std::vector<TAba>& ArvoreAbas()
{
    static const std::vector<TAba> abas = {
        {"Parâmetros Gerais", "TabSheet2", {{"Transferência"}, {"Pré-Cadastro de Cliente"}, {"Permissões"}}},
        {"Estoque", "tsEstoque", {{"Geral"}, {"Categorias Habilitadas"}}},
        {"Pedido", "tsPedido",
            {{"Pedido WEB"}, {"Tabela de Preço", nullptr, {{"Geral"}, {"Atualização Tabela Filha"}}},
                {"Custo Produto"}, {"Sintegra"}, {"Cancelamento Pedido"},
                {"Data Entrega", nullptr, {{"Validar Data Entrega no Pedido"}, {"Exceções"}}},
                {"Campanha Venda"}, {"Horário Digitação"}, {"Fechamento Pedido"}, {"Forma Expedição"}}},
        {"Faturamento", "tsFaturamento",
            {{"Espécie / Série Notas Fiscais"}, {"Cancelamento Nota"}, {"Arquivo Expedição"},
                {"Nota Fiscal Eletrônica", nullptr,
                    {{"Geral"}, {"Autorização Pedido Contingência"}, {"Autorização Download XML"}}},
                {"Fundeinfra"}, {"Importação Nota Saída (Genérica)"}, {"Dados Adicionais Danfe"},
                {"Volume por Produto"}, {"Observações Nota"},
                {"Frete", nullptr, {{"Geral"}, {"Modalidade"}}}}},
        {"Frete", "tsFrete",
            {{"Entradas - CTRC", nullptr, {{"Títulos a Pagar"}, {"Notas de Entrada"}}},
                {"Saídas - CTRC", nullptr, {{"Título a Receber"}, {"Notas de Saída"}}}, {"Observação"},
                {"CT-e"}, {"Natureza Operação - CTRC"}, {"Natureza Operação - Nota de Entrada"},
                {"Fechamento Frete de Venda"}}},
        {"Expedição", "tsExpedicao", {}},
        {"Recepção de Produtos", "tsRecepcaoProdutos",
            {{"Geral"}, {"Devolução Entrada Física"}, {"Permissões"}}},
        {"ICMS", "tsICMS", {}},
        {"Crédito e Cobrança", "tsCreditoCobranca",
            {{"Bloqueio / Desbloqueio Cliente"}, {"Maior Acúmulo (CISP) / Maior Exposição Cliente"},
                {"Análise Crédito"}, {"Acompanhamento de Cobrança"}, {"Lembrete Vencimento"}}},
        {"Certificado Inspeção Sanitária", "tsCertificadoInspecao", {}},
        {"Devolução Nota de Saída", "tsDevolucaoNotaSaida", {}},
        {"Integração", "tsIntegracao",
            {{"Sistema de Roteirização", "tbsRoteirizacao"},
                {"Sistema Monitoramento", "tbsMonitoramento",
                    {{"Ravex 1.0", "tbsRavex"}, {"PathFind", "tbsPathFind"}, {"Trafegus", "tbsTrafegus"},
                        {"Ravex 2.0", "tbsRavex2"}, {"Apisul", "tbsApisul"}}},
                {"Safe Trace - Garantia Procedência", "tbsSafeTrace"}, {"JCOM", "tbsJcom"},
                {"Integração Pré Cadastro Cliente", "tbsPreCadastroCliente"}, {"Multi CTe", "tbsMultiCte"}}},
    };
    return abas;
}

// The child lists the save posts before the row, found by name (a list
// whose tab is not built yet is skipped): whether only an insert is posted,
// and whether its cached updates are applied at once.
struct TListaFilha
{
    // Has to equal the name the tab gives its query; a name that is not found is skipped without a
    // message.
    const char* Nome;
    bool SoInsercao;
    bool Aplica;
};
const TListaFilha kListasFilhas[] = {
    {"Q_NFE_Contingencia", true, false},
    {"Q_ExcecaoPorAgenteVendas", false, false},
    {"Q_AnaliseCredito", false, true},
    {"Qr_Alcada_Limite_Credito", false, true},
    {"Qr_Alcada_Limite_Credito_Usuario", false, true},
};

bool EmEdicaoOuInsercao(const data::TDataSet* d)
{
    return d && d->Active() && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

// The page that holds `controle`, if any.
vcl::TTabSheet* PaginaDe(const vcl::TControl* controle)
{
    // The walk starts at the parent, so a control that is itself a page gives the page around it.
    // A control outside the tabs reaches the top and gives null.
    for (vcl::TWinControl* p = controle->Parent(); p; p = p->Parent()) {
        if (auto* pagina = dynamic_cast<vcl::TTabSheet*>(p))
            return pagina;
    }
    return nullptr;
}

// The tabs of a refusal's path, outermost first, each brought to front on
// its page control; a sub-tab is looked for inside the tab before it, since
// captions repeat across tabs ("Frete").
void TrazAba(vcl::TForm& janela, const QString& caminho)
{
    // For Faturamento/Frete the first part matches a page whose page control sits on no page, and
    // the second one inside Faturamento. The top-level Frete is passed over, as its page control
    // is not on the Faturamento page.
    vcl::TTabSheet* anterior = nullptr;
    for (const QString& aba : caminho.split(QLatin1Char('/'))) {
        vcl::TTabSheet* achada = nullptr;
        for (rtl::TComponent* c : janela.Components()) {
            auto* pagina = dynamic_cast<vcl::TTabSheet*>(c);
            if (pagina && pagina->Caption() == aba.trimmed() && pagina->PageControl()
                && PaginaDe(pagina->PageControl()) == anterior) {
                achada = pagina;
                break;
            }
        }
        if (!achada)
            return;
        achada->PageControl()->SetActivePage(achada);
        anterior = achada;
    }
}

void PostaSeEditando(data::TDataSet* d)
{
    if (EmEdicaoOuInsercao(d))
        d->Post();
}

// Every page control of the window: its tabs on several lines, in bold.
void EstiloAbas(vcl::TPageControl* pc)
{
    // Several lines also serve as the mark that a page control has been styled: Constroi passes
    // the window's page controls here after each build, and those done before leave at once.
    if (pc->MultiLine())
        return;
    pc->SetMultiLine(true);
    QFont negrito = pc->tabBar()->font();
    negrito.setBold(true);
    pc->tabBar()->setFont(negrito);
}

} // namespace

TF_ParametrosVendaDetalhe::TF_ParametrosVendaDetalhe(rtl::TComponent* owner, TListaParametros& lista)
    : TJanelaParametros(owner)
    , AbaPermissoesGerais(*this)
    , AbaEstoque(*this)
    , AbaPedido(*this)
    , AbaDataEntrega(*this)
    , AbaHorarioDigitacao(*this)
    , AbaCertificado(*this)
    , AbaFrete(*this)
    , AbaIcms(*this)
    , AbaDevolucao(*this)
    , AbaCreditoCobranca(*this)
    , AbaFaturamento(*this)
    , AbaExpedicao(*this)
    , AbaRecepcao(*this)
    , AbaIntegracao(*this)
{
    // The address is kept, not a copy, so the list's struct has to outlive this window.
    // CriaComponentes and the steps read it, which is why it is set first.
    F_ParametrosVenda = &lista;
    // The engine's members and those the tabs keep in their own units.
    for (const auto* membros : {&MembrosParametrosVenda(), &MembrosAbaFrete(), &MembrosAbaIcms(),
             &MembrosAbaDevolucao(), &MembrosAbaRecepcao()})
        Membros.Registra(*membros);
    // The order matters. CriaComponentes makes the page control, the top tabs and the queries; the
    // layout and the general panel then place them. The step names have to be there before
    // AdiaAbas makes the first tab, so that a tab can add its own actions to them.
    CriaComponentes();
    Dispoe();
    CriaParametrosGerais();
    CriaMenus();
    CriaPassos();
    AdiaAbas();

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnDestroy = [this](vcl::TObject* s) { FormDestroy(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnCloseQuery = [this](vcl::TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    B_Grava->OnClick = [this](vcl::TObject* s) { B_GravaClick(s); };
    B_Novo->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    PageControl1->OnChange = [this](vcl::TObject* s) { PageControl1Change(s); };
    // A page shown for the first time makes its tabs, after its own handlers;
    // pages that go with the window change nothing.
    for (vcl::TPageControl* paginas : {PageControl1, PGC_Bottom}) {
        QObject::connect(paginas, &QTabWidget::currentChanged, paginas, [this, paginas](int) {
            if (IsDestroying())
                return;
            vcl::Dispatch(this, [this, paginas] {
                // The page's path is found by looking abas_ up in reverse. A page with no deferred
                // tab under that exact path, or one whose tabs are made already, leads to no work.
                if (vcl::TTabSheet* pagina = paginas->ActivePage())
                    ConstroiPagina(abas_.key(pagina));
            });
        });
    }
    // The same handler serves the closing of the list and the leaving of the box, so a company
    // picked by keyboard reaches the row as well.
    DBLookupComboBox1->OnCloseUp = [this](vcl::TObject* s) { DBLookupComboBox1CloseUp(s); };
    DBLookupComboBox1->OnExit = [this](vcl::TObject* s) { DBLookupComboBox1CloseUp(s); };
    SpeedButton1->OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };
    DBEdit5->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit5KeyDown(s, k, sh); };
    DBEdit5->OnExit = [this](vcl::TObject* s) { DBEdit5Exit(s); };
    Created();
}

// The window's own components, before and after its tabs.
void TF_ParametrosVendaDetalhe::CriaComponentes()
{
    TListaParametros& lista = *F_ParametrosVenda;
    pnlEmpresa = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlEmpresa"));
    lblEmpresa = forms::NovoRotulo(this, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa"));
    DBLookupComboBox1 = forms::NovoLigado<vcl::TDBLookupComboBox>(
        this, QStringLiteral("DBLookupComboBox1"), lista.dsMainTable, QStringLiteral("CODIGO_EMPRESA"));
    Q_Empresa = NovaQueryXE(this, QStringLiteral("Q_Empresa"), kSqlEmpresa);
    DS_Empresa = forms::NovaFonte(this, QStringLiteral("DS_Empresa"), Q_Empresa);
    PageControl1 = rtl::Novo<vcl::TPageControl>(this, QStringLiteral("PageControl1"));
    // Needs PageControl1, and makes the tab and the lower page control that the next two lines
    // fetch.
    CriaAbas();
    TabSheet2 = Aba(QStringLiteral("Parâmetros Gerais"));
    PGC_Bottom = dynamic_cast<vcl::TPageControl*>(FindComponent(QStringLiteral("PGC_Bottom")));
    lblLimiteTroca
        = forms::NovoRotulo(this, QStringLiteral("lblLimiteTroca"), QStringLiteral("Limite Troca"));
    edtLimiteTroca = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("edtLimiteTroca"), lista.dsMainTable, QStringLiteral("PERCENTUAL_LIMITE_TROCA"));
    Q_PermiteCamara = NovaQueryXE(this, QStringLiteral("Q_PermiteCamara"), kSqlPermiteCamara);
    Q_ContaContabil = NovaQueryXE(this, QStringLiteral("Q_ContaContabil"), SqlContaContabil());
    Q_ContaContabilAnt = NovaQueryXE(this, QStringLiteral("Q_ContaContabilAnt"), SqlContaContabilAnt());
    Q_ClientesSafeTrace
        = NovaQueryXE(this, QStringLiteral("Q_ClientesSafeTrace"), QString::fromUtf8(kSqlClientesSafeTrace));
    // The billing tab gives them their statements.
    Qr_TipoCarga = NovaQueryXE(this, QStringLiteral("Qr_TipoCarga"), QStringLiteral("SELECT 1 FROM DUAL"));
    Qr_ProdutoPredominante
        = NovaQueryXE(this, QStringLiteral("Qr_ProdutoPredominante"), QStringLiteral("SELECT 1 FROM DUAL"));
}

// The window itself, its company box and its tabs' page control.
void TF_ParametrosVendaDetalhe::Dispoe()
{
    SetName(QStringLiteral("F_ParametrosVendaDetalhe"));
    SetCaption(QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));
    // With its title bar it fits a 1366x768 screen.
    resize(1200, 734);
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    auto* caixa = new QHBoxLayout(pnlEmpresa);
    caixa->setContentsMargins(8, 2, 8, 2);
    pnlEmpresa->SetBevelOuter(vcl::bvNone);
    pnlEmpresa->SetParent(this);
    lblEmpresa->SetParent(pnlEmpresa);
    lblEmpresa->SetFocusControl(DBLookupComboBox1);
    DBLookupComboBox1->SetParent(pnlEmpresa);
    // Index 1 is the company box, which takes the free width; it depends on the label being given
    // its parent first.
    caixa->setStretch(1, 1);
    PageControl1->SetParent(this);
    LayoutJanela()->setStretchFactor(PageControl1, 1);
}

// "Parâmetros Gerais": the main panel above the lower page control.
void TF_ParametrosVendaDetalhe::CriaParametrosGerais()
{
    TListaParametros& lista = *F_ParametrosVenda;
    // The layout is in place before the panel and the lower page control are given this tab as
    // parent, and the stretch factors at the end count on that order: index 0 is the panel, index
    // 1 the page control, with equal shares of the height.
    auto* geral = new QVBoxLayout(TabSheet2);
    auto* painel = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlParametrosGerais"));
    painel->SetBevelOuter(vcl::bvNone);
    auto* linhas = new QVBoxLayout(painel);
    auto* limite = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlLimiteTroca"));
    limite->SetBevelOuter(vcl::bvNone);
    auto* linhaLimite = new QHBoxLayout(limite);
    linhaLimite->setContentsMargins(0, 1, 0, 1);
    lblLimiteTroca->SetAlignment(vcl::taRightJustify);
    lblLimiteTroca->Widget()->setFixedWidth(175);
    lblLimiteTroca->SetFocusControl(edtLimiteTroca);
    lblLimiteTroca->SetParent(limite);
    edtLimiteTroca->Widget()->setFixedWidth(68);
    edtLimiteTroca->SetParent(limite);
    linhaLimite->addStretch(1);
    limite->SetParent(painel);
    // The member's name has to be registered already, which the constructor does before calling
    // this. The edit, button and text it creates are kept under separate names too, so that the
    // click, key and exit handlers can be attached to them.
    Transportadora = CriaMembro({this, lista.MainTable},
        Membros.Membro(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")), lista.dsMainTable, painel);
    DBEdit5 = Transportadora.Edit;
    SpeedButton1 = Transportadora.Botao;
    DBText3 = Transportadora.Texto;
    linhas->addStretch(1);
    painel->SetParent(TabSheet2);
    PGC_Bottom->SetParent(TabSheet2);
    geral->setStretch(0, 1);
    geral->setStretch(1, 1);
}

// Each menu's items click its grid's buttons, named after the menu.
void TF_ParametrosVendaDetalhe::CriaMenus()
{
    PopupMenu4 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu4"));
    PopupMenu5 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu5"));
    PopupMenu6 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu6"));
    vcl::TPopupMenu* menus[] = {PopupMenu4, PopupMenu5, PopupMenu6};
    const struct
    {
        const char* Caption;
        const char* Atalho;
        const char* Botao;
    } itens[] = {{"Ad&iciona", "Ins", "btnAdiciona"}, {"Modi&fica", "Return", "btnModifica"},
        {"Excl&ui", "Ctrl+Del", "btnExclui"}};
    // Names run from MenuItem1 to MenuItem9 while the array starts at 0: the third item of the
    // second menu is m = 1, i = 2, so it is named MenuItem6 and kept at index 5.
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < 3; ++i) {
            vcl::TMenuItem* item = forms::NovoItemMenu(this, QStringLiteral("MenuItem%1").arg(m * 3 + i + 1),
                QString::fromUtf8(itens[i].Caption), QLatin1String(itens[i].Atalho));
            // The first item of PopupMenu4 clicks btnAdicionaPopupMenu4. The button is looked up
            // at the click, so it may be made later with its tab.
            const QString botao = QLatin1String(itens[i].Botao) + menus[m]->Name();
            item->OnClick = [this, botao](vcl::TObject*) { ClicaPorNome(botao); };
            menus[m]->Items()->Add(item);
            MenuItem[m * 3 + i] = item;
        }
    }
}

// The first page comes with the window, the other tabs when their page first shows.
void TF_ParametrosVendaDetalhe::AdiaAbas()
{
    // Made at once, because the permissions tab is given two of its parts. The factory below reads
    // them when it runs, so this tab has to stay in place until then.
    AbaParametrosGerais = std::make_unique<TAbaParametrosGerais>(*this);
    Adia(AbaPermissoesGerais, "Parâmetros Gerais/Permissões", [this] {
        return std::make_unique<TAbaPermissoesGerais>(
            *this, AbaParametrosGerais->RemocaoPedido, AbaParametrosGerais->CancelamentoRomaneio);
    });
    Adia(AbaEstoque, "Estoque");
    // Three tabs share the Pedido page. They carry the same path, so ConstroiPagina makes them
    // together, in the order listed here.
    Adia(AbaPedido, "Pedido");
    Adia(AbaDataEntrega, "Pedido");
    Adia(AbaHorarioDigitacao, "Pedido");
    Adia(AbaCertificado, "Certificado Inspeção Sanitária");
    Adia(AbaFrete, "Frete");
    Adia(AbaIcms, "ICMS");
    Adia(AbaDevolucao, "Devolução Nota de Saída");
    Adia(AbaCreditoCobranca, "Crédito e Cobrança");
    Adia(AbaFaturamento, "Faturamento");
    Adia(AbaExpedicao, "Expedição");
    Adia(AbaRecepcao, "Recepção de Produtos");
    Adia(AbaIntegracao, "Integração");
}

// A window made on the stack reaches here without its delete's step: its
// OnDestroy must still find this part of it.
TF_ParametrosVendaDetalhe::~TF_ParametrosVendaDetalhe()
{
    BeforeDestruction();
}

// The type_identity wrapper leaves T to be deduced from aba alone, so a lambda can be passed for
// faz and converted to the function type.
template <class T>
void TF_ParametrosVendaDetalhe::Adia(
    TAbaSobDemanda<T>& aba, const char* pagina, std::type_identity_t<std::function<std::unique_ptr<T>()>> faz)
{
    aba.pagina_ = QString::fromUtf8(pagina);
    // A tab that can be made from the window alone gets a default factory. One that needs more,
    // like the permissions tab, skips this branch at compile time and has to bring its own
    // factory.
    if constexpr (std::is_constructible_v<T, TJanelaParametros&>) {
        if (!faz)
            faz = [this] { return std::make_unique<T>(*this); };
    }
    // Whether a tab is made is read from its own pointer, so there is no second flag to keep in
    // step. The entry holds a reference to aba, which has to live as long as the window's list.
    adiadas_.push_back({aba.pagina_, [&aba] { return bool(aba); }, [&aba, faz] { aba.aba_ = faz(); }});
}

// The whole path has to be equal: the first page's path does not bring in the permissions tab,
// which is listed under Parâmetros Gerais/Permissões.
void TF_ParametrosVendaDetalhe::ConstroiPagina(const QString& pagina)
{
    Constroi([&](const TAbaAdiada& a) { return a.Pagina == pagina; });
}

void TF_ParametrosVendaDetalhe::ConstroiAbas()
{
    Constroi([](const TAbaAdiada&) { return true; });
}

// The cheap lookup comes first. When it fails, the control may sit on a tab not yet made and its
// name does not tell which one, so the remaining tabs are made before a second and last lookup;
// the result can still be null.
rtl::TComponent* TF_ParametrosVendaDetalhe::Controle(const QString& nome)
{
    if (rtl::TComponent* c = FindComponent(nome))
        return c;
    ConstroiAbas();
    return FindComponent(nome);
}

void TF_ParametrosVendaDetalhe::Constroi(const std::function<bool(const TAbaAdiada&)>& escolhe)
{
    // Pointers into adiadas_ are gathered before a tab is made, so that list must not grow while
    // they are in use.
    std::vector<const TAbaAdiada*> abas;
    for (const TAbaAdiada& a : adiadas_)
        if (!a.Feita() && escolhe(a))
            abas.push_back(&a);
    if (abas.empty())
        return;
    // Made while another tab is made: that one gathers and runs the steps.
    if (construindo_) {
        for (const TAbaAdiada* a : abas) {
            CriaSubAbas(a->Pagina);
            a->Faz();
        }
        return;
    }
    // A page on screen is hidden while it is filled, so that it lays its
    // controls out once, as it shows again.
    std::vector<vcl::TTabSheet*> ocultas;
    for (const TAbaAdiada* a : abas) {
        vcl::TTabSheet* pagina = Aba(a->Pagina);
        if (pagina->isVisible() && std::find(ocultas.begin(), ocultas.end(), pagina) == ocultas.end()) {
            pagina->hide();
            ocultas.push_back(pagina);
        }
    }
    // The steps below run with this flag off, as in FormShow. The guard puts back the value found
    // here, also after an exception, so a build in the middle of the show does not switch it on
    // too early.
    const bool valida = vValidaObjetoCustoDaContaContabil;
    auto restaura = qScopeGuard([&] {
        vValidaObjetoCustoDaContaContabil = valida;
        for (vcl::TTabSheet* pagina : ocultas)
            pagina->show();
    });
    // The tabs fill a blank copy of the show's steps, kept apart from what
    // already ran, then join the window's steps for a later run (B_Novo).
    std::vector<TPassoJanela> dasAbas;
    {
        // PassosShow keeps its names and order but loses its actions, so what it holds afterwards
        // is just what the new tabs added. The old list waits in guardados.
        std::vector<TPassoJanela> guardados = PassosShow;
        for (TPassoJanela& p : PassosShow)
            p.Passo = {};
        construindo_ = true;
        // Takes the tabs' steps out and puts the old list back in one exchange, also when a tab
        // fails to build; otherwise the window would stay in the building state with its earlier
        // steps gone.
        auto devolve = qScopeGuard([&] {
            construindo_ = false;
            dasAbas = std::exchange(PassosShow, std::move(guardados));
        });
        // The sub-tabs have to exist before the tab's code places its controls on them.
        for (const TAbaAdiada* a : abas) {
            CriaSubAbas(a->Pagina);
            a->Faz();
        }
    }
    // Merged under the same names, so a later run of PassosShow does a tab's part at the step
    // where it belongs.
    for (const TPassoJanela& p : dasAbas)
        if (p.Passo)
            AcrescentaPasso(PassosShow, p.Nome, p.Passo);
    // Before the first show there is nothing to run, as FormShow will reach these steps in its own
    // list. From then on a tab made late has to run its part itself.
    if (mostrada_) {
        // Their part of the show, as the show runs it.
        vValidaObjetoCustoDaContaContabil = false;
        for (const TPassoJanela& p : dasAbas)
            if (p.Passo)
                p.Passo();
    }
    // A tab made after the window locked is locked as the window is.
    BloqueiaNovos();
    // Page controls a tab makes of its own.
    for (rtl::TComponent* c : Components())
        if (auto* pc = dynamic_cast<vcl::TPageControl*>(c))
            EstiloAbas(pc);
}

namespace {

// Each tab's object name: its own, or "tsSub" and its place in the tree.
const QMap<QString, QString>& NomesAbas()
{
    // Worked out once, on the first call, by walking the tree depth first with the parent before
    // its children. The counter is shared by the whole walk.
    static const QMap<QString, QString> nomes = [] {
        QMap<QString, QString> m;
        int sub = 0;
        std::function<void(const std::vector<TAba>&, const QString&)> percorre;
        percorre = [&](const std::vector<TAba>& abas, const QString& pai) {
            for (const TAba& a : abas) {
                const QString caption = QString::fromUtf8(a.Caption);
                const QString caminho = pai.isEmpty() ? caption : pai + QLatin1Char('/') + caption;
                // The counter moves just for tabs without a name of their own: the three under
                // Parâmetros Gerais get tsSub1 to tsSub3, and Geral under Estoque gets tsSub4. A
                // new unnamed tab shifts the generated names after it, so code that finds tabs by
                // these names would break.
                m.insert(caminho, a.Nome ? QLatin1String(a.Nome) : QStringLiteral("tsSub%1").arg(++sub));
                percorre(a.Sub, caminho);
            }
        };
        percorre(ArvoreAbas(), QString());
        return m;
    }();
    return nomes;
}

void CriaPaginasInternas(rtl::TComponent* dono, QMap<QString, vcl::TTabSheet*>& mapa, vcl::TTabSheet* aba,
    const std::vector<TAba>& abas, const QString& caminho);

// The pages of `abas` on `pc`, with the sub-tabs of those that have them
// when `subAbas` (the first page's always: its lower page control is the
// window's own).
void CriaPaginas(rtl::TComponent* dono, QMap<QString, vcl::TTabSheet*>& mapa, vcl::TPageControl* pc,
    const std::vector<TAba>& abas, const QString& pai, bool subAbas)
{
    // Captions once every page is in: each page added lays out the tabs
    // already there, and blank tabs cost nothing to measure.
    std::vector<std::pair<vcl::TTabSheet*, QString>> captions;
    EstiloAbas(pc);
    for (const TAba& a : abas) {
        const QString caption = QString::fromUtf8(a.Caption);
        const QString caminho = pai.isEmpty() ? caption : pai + QLatin1Char('/') + caption;
        auto* aba = rtl::Novo<vcl::TTabSheet>(dono, NomesAbas().value(caminho));
        aba->SetPageControl(pc);
        captions.emplace_back(aba, caption);
        mapa.insert(caminho, aba);
        const bool geral = caminho == QStringLiteral("Parâmetros Gerais");
        // On the first pass subAbas is false, and the other top pages stay without their inner
        // page control until CriaSubAbas makes it.
        if (a.Sub.empty() || !(subAbas || geral))
            continue;
        if (geral) {
            // Made without a parent at this point. CriaComponentes finds it again by this name,
            // and CriaParametrosGerais places it below the main panel.
            CriaPaginas(dono, mapa, rtl::Novo<vcl::TPageControl>(dono, QStringLiteral("PGC_Bottom")), a.Sub,
                caminho, true);
            continue;
        }
        CriaPaginasInternas(dono, mapa, aba, a.Sub, caminho);
    }
    for (const auto& [aba, caption] : captions)
        aba->SetCaption(caption);
}

// The page control filling the page `aba`, with its pages.
void CriaPaginasInternas(rtl::TComponent* dono, QMap<QString, vcl::TTabSheet*>& mapa, vcl::TTabSheet* aba,
    const std::vector<TAba>& abas, const QString& caminho)
{
    // Named after its page, as pctsFrete for tsFrete. The layout is put on the page before the
    // page control gets it as parent, so that the control fills the page.
    auto* interno = rtl::Novo<vcl::TPageControl>(dono, QStringLiteral("pc") + aba->Name());
    new QVBoxLayout(aba);
    interno->SetParent(aba);
    CriaPaginas(dono, mapa, interno, abas, caminho, true);
}

} // namespace

void TF_ParametrosVendaDetalhe::CriaAbas()
{
    CriaPaginas(this, abas_, PageControl1, ArvoreAbas(), QString(), false);
    // The first page already has its sub-tabs from the call above; without this mark CriaSubAbas
    // would make a second set.
    subAbasFeitas_.insert(QStringLiteral("Parâmetros Gerais"));
}

void TF_ParametrosVendaDetalhe::CriaSubAbas(const QString& pagina)
{
    if (subAbasFeitas_.contains(pagina))
        return;
    // Marked before the work, so a page is handled once. A deeper path such as Parâmetros
    // Gerais/Permissões matches no top caption in the loop and makes nothing.
    subAbasFeitas_.insert(pagina);
    for (const TAba& a : ArvoreAbas()) {
        if (QString::fromUtf8(a.Caption) != pagina || a.Sub.empty())
            continue;
        CriaPaginasInternas(this, abas_, abas_.value(pagina), a.Sub, pagina);
    }
}

vcl::TTabSheet* TF_ParametrosVendaDetalhe::Aba(const QString& caminho)
{
    if (vcl::TTabSheet* aba = abas_.value(caminho))
        return aba;
    // A path not in the map may belong to sub-tabs not made yet. For Faturamento/Frete/Geral the
    // part before the first slash is Faturamento, whose sub-tabs are then made at all depths, and
    // the second lookup finds it. A path without a slash would be there already, so it gives null.
    const int barra = caminho.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return nullptr;
    CriaSubAbas(caminho.left(barra));
    return abas_.value(caminho);
}

void TF_ParametrosVendaDetalhe::MostraAba(const QString& caminho)
{
    const QStringList partes = caminho.split(QLatin1Char('/'));
    // Walks the path from the outside in: first A, then A/B, then A/B/C. A prefix that names no
    // tab is skipped, which also lets a caption with a slash in it work, since the joined parts
    // give back the full path.
    for (int i = 1; i <= partes.size(); ++i)
        if (vcl::TTabSheet* aba = Aba(partes.mid(0, i).join(QLatin1Char('/'))))
            aba->SetVisible(true);
}

void TF_ParametrosVendaDetalhe::FocaRecusa(const TRecusaVerificacao& r)
{
    // The tab comes to the front before the focus is moved, because a control on a page that is
    // not showing cannot take the focus.
    if (!r.Aba.isEmpty())
        TrazAba(*this, r.Aba);
    if (!r.Grade.isEmpty()) {
        if (auto* grade = dynamic_cast<vcl::TcxDBVerticalGrid*>(Controle(r.Grade))) {
            if (grade->CanFocus())
                grade->SetFocus();
            for (vcl::TcxCustomRow* linha : grade->AllRows()) {
                auto* editor = dynamic_cast<vcl::TcxDBEditorRow*>(linha);
                // The refusal may name the row by its caption or by its field; the first row that
                // fits is focused.
                if (linha->Caption() == r.LinhaGrade || (editor && editor->FieldName() == r.LinhaGrade)) {
                    grade->SetFocusedRow(linha);
                    break;
                }
            }
        }
    }
    // Comes last, so when a refusal names both a grid and a control, the control ends up with the
    // focus.
    if (!r.Foco.isEmpty()) {
        auto* controle = dynamic_cast<vcl::TWinControl*>(Controle(r.Foco));
        if (controle && controle->CanFocus())
            controle->SetFocus();
    }
}

void TF_ParametrosVendaDetalhe::RegraLayoutIntegracao(vcl::TObject* Sender)
{
    if (AbaIntegracao)
        AbaIntegracao->cbxLayoutIntegracaoCloseUp(Sender);
}

bool TF_ParametrosVendaDetalhe::Inserindo() const
{
    return MainTable && MainTable->State() == data::dsInsert;
}

bool TF_ParametrosVendaDetalhe::Editando() const
{
    return MainTable && MainTable->State() == data::dsEdit;
}

void TF_ParametrosVendaDetalhe::FocaPorNome(const QString& nome)
{
    auto* alvo = dynamic_cast<vcl::TWinControl*>(Controle(nome));
    if (alvo && alvo->CanFocus())
        alvo->SetFocus();
}

void TF_ParametrosVendaDetalhe::ClicaPorNome(const QString& nome)
{
    // Uses FindComponent rather than Controle, so a shortcut does not make tabs. A disabled button
    // is left alone, which keeps the menu under the same rules as the buttons.
    auto* botao = dynamic_cast<vcl::TControl*>(FindComponent(nome));
    if (botao && botao->Enabled())
        botao->Click();
}

void TF_ParametrosVendaDetalhe::CriaPassos()
{
    CriaPassosShow();
    CriaPassosGrava();
}

void TF_ParametrosVendaDetalhe::CriaPassosShow()
{
    // The helpers are copied into the steps that use them, because the steps run long after this
    // function has returned. A local captured by reference here would be gone by then.
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QLatin1String(nome)); };
    auto empresa = [campo] { return campo("CODIGO_EMPRESA")->AsFloat(); };
    // The frame's steps in order, with a step of its own for each enabling
    // rule, in the order the rules apply.
    PassosShow = {
        {QStringLiteral("ObservacaoBloqueio"),
            [this] {
                F_ParametrosVenda->Q_ObservacaoBloqueioDevolucao->Close();
                F_ParametrosVenda->Q_ObservacaoBloqueioDevolucao->Open();
            }},
        {QStringLiteral("EstoqueNegativo"), {}},
        {QStringLiteral("BloqueioCliente"), {}},
        {QStringLiteral("DataEntregaTipoNF"), {}},
        // The rows the tabs clear at the show, whether made or not.
        {QStringLiteral("VerificaTipoNF"),
            [this, campo] {
                TAbaFaturamentoNotas::ZeraNotaAvulsaPapel(MainTable, campo("UTILIZA_NFE")->AsInteger() == 1);
            }},
        {QStringLiteral("NotaConhecimentoEletronico"), {}},
        {QStringLiteral("Empresa"),
            [this] {
                PageControl1->SetActivePage(TabSheet2);
                // A new row may choose its company and starts on the current one; an existing row
                // keeps its company, which is its key, so the box is disabled. FirstTabField is
                // set here, before the Foco step hands over to the base class's show.
                if (Inserindo()) {
                    FirstTabField = DBLookupComboBox1;
                    DBLookupComboBox1->SetEnabled(true);
                    // The list has to be open before the key is set, or the box would have no row
                    // to match it with.
                    if (!Q_Empresa->Active())
                        Q_Empresa->Open();
                    DBLookupComboBox1->SetKeyValue(RetornaEmpresaAtual(this));
                } else {
                    FirstTabField = edtLimiteTroca;
                    DBLookupComboBox1->SetEnabled(false);
                }
            }},
        {QStringLiteral("FreteExpedicao"), [] { vDigitacaoValidada = QStringLiteral("N"); }},
        {QStringLiteral("Foco"), [this] { TCF_DetailGridXE::FormShow(this); }},
        {QStringLiteral("Consultas"),
            [this] {
                if (!Q_Empresa->Active())
                    Q_Empresa->Open();
            }},
        {QStringLiteral("PermissaoUsuarios"), {}},
        {QStringLiteral("Abatimento"), {}},
        {QStringLiteral("CotaFaturamento"), {}},
        {QStringLiteral("PlanoContas"),
            [this, campo] {
                // A setting that is missing or not a number turns into 0 here, as toInt gives 0
                // for text it cannot read, and the unified rules below stay off.
                plano_contas_unificado
                    = rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("plano_contas_unificado")))
                          .toInt();
                // Both checks may put values on the row, so they run for a row being edited and
                // are left out for a new one.
                if (Editando() && plano_contas_unificado == 1) {
                    verifica_conta_contabil(campo("EMPENHO_ICMS")->AsFloat());
                    verifica_conta_contabil_st_antecipado(campo("CONTA")->AsFloat());
                }
            }},
        {QStringLiteral("IcmsStAntecipado"), {}},
        {QStringLiteral("FreteFaturamento"),
            [this, campo] {
                // Values left from an earlier choice are cleared on the row itself, so this works
                // without the tab being made. The other steps that call a tab class's static
                // function follow the same pattern.
                if (campo("FECHAMENTO_FRETE_FATURAMENTO")->AsInteger() != 1)
                    TAbaFaturamentoFrete::LimpaSemFechamentoFrete(MainTable);
            }},
        {QStringLiteral("Pallet"), {}},
        {QStringLiteral("AlmoxarifadoRecepcao"), {}},
        {QStringLiteral("AmbienteEmissor"), {}},
        {QStringLiteral("SubAbasFaturamento"), {}},
        {QStringLiteral("SaidaEstoque"), {}},
        {QStringLiteral("TravaCodigosCancelamento"), {}},
        {QStringLiteral("CancelamentoVencimento"), {}},
        {QStringLiteral("habilitaQuantidadeDiasPendentes"), {}},
        {QStringLiteral("CanhotoLayoutCota"), {}},
        {QStringLiteral("HabilitaCotaFaturamentoDias"), {}},
        {QStringLiteral("MonitoramentoModalidades"), {}},
        {QStringLiteral("CancelamentoAutomaticoPedidos"), {}},
        {QStringLiteral("AtivacaoDataEntrega"), {}},
        {QStringLiteral("PedidoWeb"), {}},
        {QStringLiteral("SafeTrace"), {}},
        {QStringLiteral("TaxaEntregaSetor"),
            [this, campo] {
                TAbaFrete::LimpaDespesaTaxaEntrega(MainTable, campo("TAXA_ENTREGA_SETOR")->AsInteger() == 1);
            }},
        {QStringLiteral("FretePrevistoRealizado"), {}},
        {QStringLiteral("PermissoesHorarios"), {}},
        {QStringLiteral("HorarioDigitacao"), {}},
        {QStringLiteral("NotificacaoLiberacaoPreco"),
            [this, campo] {
                TAbaPedido::LimpaAutoTextoLiberacaoPreco(
                    MainTable, campo("UTILIZA_NOTIFICACAO_LIB_PRECO")->AsInteger() == 1);
            }},
        {QStringLiteral("RetornoAutomatico"), {}},
        {QStringLiteral("Camara"),
            [this, empresa] {
                nomeTerminal = RetornaNomeEstacao();
                Q_PermiteCamara->Close();
                forms::Vincula(*Q_PermiteCamara,
                    {{QStringLiteral("p_estacao"), nomeTerminal},
                        {QStringLiteral("codigo_empresa"), empresa()}});
                Q_PermiteCamara->Open();
                permite_enderecar_camara = Q_PermiteCamara->IsEmpty()
                    ? 0
                    : Q_PermiteCamara->FieldByName(QStringLiteral("permite_enderecar_camara"))->AsInteger();
            }},
        {QStringLiteral("ExpedicaoRegras"), {}},
        {QStringLiteral("FormaExcecao"), {}},
        {QStringLiteral("UsuariosFormaExpedicao"), {}},
        {QStringLiteral("ControleDataFaturamento"), {}},
        {QStringLiteral("HabilitaDesabilitaSubNiveisExpedicao"), {}},
        {QStringLiteral("BloqueioEtiquetasDevolucao"), {}},
        {QStringLiteral("ConsultasExpedicao"), {}},
        {QStringLiteral("MultiCte"), {}},
        {QStringLiteral("BloqueiosNovamente"), {}},
        {QStringLiteral("Fundeinfra"),
            [this, campo] {
                // Defaults for a new row; running them on an existing one would overwrite what was
                // saved.
                if (!Inserindo())
                    return;
                campo("PREFIXO_DOCUMENTO_FUNDEINFRA")->SetAsString(QStringLiteral("FUNDEINFRA / "));
                campo("DIAS_VENCIMENTO_FUNDEINFRA")->SetAsFloat(20);
                campo("VENCIMENTO_PROX_MES_FUNDEINFRA")->SetAsFloat(1);
                campo("RECOLHIMENTO_FUNDEINFRA")->SetAsString(QStringLiteral("A"));
            }},
        {QStringLiteral("Final"), [this] { vValidaObjetoCustoDaContaContabil = true; }},
    };
}

void TF_ParametrosVendaDetalhe::CriaPassosGrava()
{
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QLatin1String(nome)); };
    // The steps count on this call not returning: several go on to the next test without a return
    // of their own.
    auto aviso = [this](const QString& texto) { forms::Recusa(this, texto, vcl::mtWarning); };
    auto positivo = [campo](const char* nome) { return campo(nome)->AsFloat() > 0; };
    // Run in this order by B_GravaClick, where an exception from one step keeps the later ones
    // from running. The checks therefore stand before ListasFilhas, which already writes, and the
    // row's own save comes last. An entry with no action is skipped.
    PassosGrava = {
        {QStringLiteral("MultiCteCategorias"),
            [this, campo, positivo, aviso] {
                if (campo("ATIVAR_INTEGRACAO_MULTI_CTE")->AsInteger() != 1)
                    return;
                const bool categoria = positivo("MULTICTE_CATEGORIA");
                const bool complementar = positivo("MULTICTE_COMP_CATEGORIA");
                if (categoria && complementar)
                    return;
                // The focus goes to the first field that lacks a value: with category 3 and no
                // complementary one it goes to the complementary field, and with neither filled to
                // the category.
                FocaPorNome(categoria ? QStringLiteral("edtMultiCteCategoriaComplementar")
                                      : QStringLiteral("edtMultiCteCategoria"));
                aviso(QStringLiteral(
                    "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os "
                    "campos \"Categoria CTe\" e \"Categoria CTe Complementar\"."));
            }},
        {QStringLiteral("FundeinfraConta"),
            [this, campo, positivo, aviso] {
                if (campo("GERAR_CONTRIBUICAO_FUNDEINFRA")->AsInteger() != 1)
                    return;
                // A null account reads as 0 and is refused like a 0. The cost centre test below
                // therefore gets an account number above zero.
                if (!positivo("CONTA_CONTABIL_FUNDEINFRA"))
                    aviso(QStringLiteral(
                        "Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é "
                        "obrigatório informar o campo \"Conta Contábil\"."));
                // The cost object is demanded just when the account has a cost centre, so an
                // account without one passes with the field empty.
                if (ContaPossuiCentroCusto(campo("CONTA_CONTABIL_FUNDEINFRA")->AsFloat())
                    && !positivo("OBJETO_CUSTO_FUNDEINFRA"))
                    aviso(
                        QStringLiteral("É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" "
                                       "informada na aba \"Faturamento -> Fundeinfra\"."));
            }},
        {QStringLiteral("MultiCteConta"),
            [this, campo, positivo, aviso] {
                if (campo("ATIVAR_INTEGRACAO_MULTI_CTE")->AsInteger() != 1)
                    return;
                if (!positivo("MULTICTE_CONTA_CONTABIL"))
                    aviso(
                        QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório "
                                       "informar o campo \"Conta Contábil\"."));
                if (ContaPossuiCentroCusto(campo("MULTICTE_CONTA_CONTABIL")->AsFloat())
                    && !positivo("MULTICTE_OBJETO_CUSTO"))
                    aviso(
                        QStringLiteral("É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" "
                                       "informada na aba \"Integração -> Multi CTe\"."));
            }},
        {QStringLiteral("HoraMaiorAcumulo"),
            [this, campo] {
                // Only a switched-on largest accumulation needs its hour: a
                // row with it off, or a new one, never shows an hour.
                if (campo("PROCESSA_MAIOR_ACUMULO")->AsInteger() != 1
                    || !campo("HR_EXECUCAO_MAIOR_ACUMULO")->IsNull())
                    return;
                // The message is shown first because Abort raises an exception that is silent by
                // convention: it stops the save and adds no text.
                Application()->ShowMessage(QStringLiteral("informe uma hora"));
                rtl::Abort();
            }},
        {QStringLiteral("SaidaEstoque"), {}},
        {QStringLiteral("EtiquetaCliente"),
            [this] {
                if (!EtiquetaClienteSemLayout())
                    return;
                AvisaEtiquetaCliente();
                rtl::Abort();
            }},
        {QStringLiteral("AreaSeparacao"),
            [this, campo, aviso] {
                if (campo("UTILIZA_AREA_SEPARACAO")->AsInteger() == 1
                    && campo("ID_CAMARA_SEPARACAO")->IsNull()) {
                    MostraAba(kExpedicao);
                    aviso(QStringLiteral(
                        "Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar "
                        "o campo \"Câmara\"."));
                }
            }},
        {QStringLiteral("PesagemPallet"),
            [this, campo, aviso] {
                if (campo("ATIVAR_PESO_PALLET_EXPEDICAO")->AsInteger() == 1
                    && campo("ID_ETIQUETA_PESAGEM_PALLET")->IsNull()) {
                    MostraAba(kExpedicao);
                    aviso(QStringLiteral(
                        "Ao marcar o parâmetro \"Ativar pesagem de Pallet's antes da Expedição\" é "
                        "obrigatório informar o campo \"Layout Etiqueta Pesagem Pallet\"."));
                }
            }},
        {QStringLiteral("ListasFilhas"), [this] { PostaListasFilhas(); }},
        {QStringLiteral("Gravacao"),
            [this, campo] {
                // Another station's save holding the row: the user reads who.
                ComParametros(this, campo("CODIGO_EMPRESA")->AsFloat(),
                    [this] { TCF_DetailGridXE::B_GravaClick(B_Grava); });
            }},
    };
}

void TF_ParametrosVendaDetalhe::FormCreate(vcl::TObject* Sender)
{
    // The owned dialogs are made when first used (Dialogo).
    TCF_DetailGridXE::FormCreate(Sender);
}

void TF_ParametrosVendaDetalhe::FormDestroy(vcl::TObject*)
{
    // The dialogs are held through plain pointers. Deleting a null pointer does nothing, so one
    // that was not made needs no test, and the nulls below keep later code from reaching a deleted
    // window.
    delete F_ParametrosVendaDetalheAgente;
    delete F_ParametrosVendaDetalheCertificadoInspecao;
    delete F_ParametrosVendaDetalheHistoricoDadosAdicionais;
    delete F_ParametrosVendaDetalheFornecedorUF;
    F_ParametrosVendaDetalheAgente = nullptr;
    F_ParametrosVendaDetalheCertificadoInspecao = nullptr;
    F_ParametrosVendaDetalheHistoricoDadosAdicionais = nullptr;
    F_ParametrosVendaDetalheFornecedorUF = nullptr;
}

void TF_ParametrosVendaDetalhe::FormShow(vcl::TObject*)
{
    // Off while the steps fill the window, and switched on again by the last step, Final.
    vValidaObjetoCustoDaContaContabil = false;
    // A tab made from here on runs its own steps.
    mostrada_ = true;
    // A copy is walked, because a step may lead to a tab being made, and Constroi changes
    // PassosShow; iterating over the member would then go wrong. A tab made that way has run its
    // own steps, and the copy does not run them again.
    const std::vector<TPassoJanela> passos = PassosShow;
    for (const TPassoJanela& p : passos)
        if (p.Passo)
            p.Passo();
}

void TF_ParametrosVendaDetalhe::DBLookupComboBox1CloseUp(vcl::TObject*)
{
    // The row is written just while it is being edited or inserted and the company list has a
    // current row. Setting a field in browse state would raise an error.
    if (!MainTable || !Q_Empresa->Active() || Q_Empresa->IsEmpty() || !EmEdicaoOuInsercao(MainTable))
        return;
    // Only a company the box shows: a key without a row leaves the list
    // on whatever row it stood, which is no choice of the user's.
    const rtl::Variant chave = DBLookupComboBox1->KeyValue();
    const double empresa = Q_Empresa->FieldByName(QStringLiteral("codigo_empresa"))->AsFloat();
    // If the box holds key 5 while the list still stands on company 3, the two differ and the row
    // keeps its company.
    if (chave.IsNull() || rtl::VarToStr(chave).toDouble() != empresa)
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
}

bool TF_ParametrosVendaDetalhe::EtiquetaClienteSemLayout() const
{
    if (!MainTable || !MainTable->Active())
        return false;
    // An empty print form prints no label, as "N".
    const QString forma = MainTable->FieldByName(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"))->AsString();
    return !forma.isEmpty() && forma != QStringLiteral("N")
        && MainTable->FieldByName(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"))->IsNull();
}

void TF_ParametrosVendaDetalhe::AvisaEtiquetaCliente()
{
    Application()->MessageDlg(
        QStringLiteral(
            "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a "
            "cada caixa Expedida\" \rfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi "
            "informado o layout da etiqueta. Por favor verifique!"),
        vcl::mtWarning, {vcl::mbOK});
    MostraAba(kExpedicao);
    AbaExpedicao->FocaLinha(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
}

void TF_ParametrosVendaDetalhe::B_GravaClick(vcl::TObject*)
{
    // The blocking observation goes with the row, inside its transaction.
    data::TDataSetNotifyEvent depois = MainTable->AfterPost;
    // The list's own handler runs first and writes the row's follow-up data; the observation then
    // goes out in the same post. The original handler is held by copy, so that it can be put back.
    MainTable->AfterPost = [this, depois](data::TDataSet* d) {
        if (depois)
            depois(d);
        GravaObservacaoBloqueio();
    };
    // Called on both ways out, since a handler left in place would be wrapped once more by the
    // next save and would outlive this window on the list's table.
    auto restaura = [&] { MainTable->AfterPost = depois; };
    data::TFDQuery* obs = F_ParametrosVenda->Q_ObservacaoBloqueioDevolucao;
    // Shows on an error whether this save had posted the observation. GravaObservacaoBloqueio
    // takes just a query in edit state, so a text posted and then rolled back is returned to edit;
    // otherwise the next attempt would leave it out.
    observacaoPostada_ = false;
    try {
        for (const TPassoJanela& p : PassosGrava)
            if (p.Passo)
                p.Passo();
    } catch (...) {
        restaura();
        // Rolled back with the row: the text stays to be saved again.
        if (observacaoPostada_ && obs->Active())
            obs->Edit();
        throw;
    }
    restaura();
    // The cached change is dropped after the whole save has passed, not right after it was
    // applied, because until then the transaction could still be undone.
    if (observacaoPostada_ && obs->Active())
        obs->CommitUpdates();
}

void TF_ParametrosVendaDetalhe::PostaListasFilhas()
{
    for (const TListaFilha& f : kListasFilhas) {
        auto* lista = dynamic_cast<data::TFDQuery*>(FindComponent(QLatin1String(f.Nome)));
        if (!lista || !lista->Active())
            continue;
        const bool inserindo = lista->State() == data::dsInsert;
        // A list that is just being browsed has nothing to post. Q_NFE_Contingencia is also passed
        // over while it is being edited, since its entry takes inserts alone.
        if (!inserindo && (f.SoInsercao || lista->State() != data::dsEdit))
            continue;
        // Written before the row and outside its save: the session's
        // prohibitions are checked here, before anything is written.
        if (inserindo && NO_Insert)
            forms::Recusa(this, TextoSemPermissaoIncluir());
        if (!inserindo && NO_Update)
            forms::Recusa(this, TextoSemPermissaoAlterar());
        lista->Post();
        // With cached updates on, the post stays in memory until it is applied; without them it
        // has already been written and there is nothing to apply.
        if (f.Aplica && lista->CachedUpdates()) {
            lista->ApplyUpdates();
            lista->CommitUpdates();
        }
    }
}

void TF_ParametrosVendaDetalhe::GravaObservacaoBloqueio()
{
    data::TFDQuery* obs = F_ParametrosVenda->Q_ObservacaoBloqueioDevolucao;
    if (!obs->Active() || obs->State() != data::dsEdit)
        return;
    if (NO_Update)
        forms::Recusa(this, TextoSemPermissaoAlterar());
    obs->Post();
    // Set between the post and the apply, so that a failing apply also leads B_GravaClick to put
    // the text back in edit.
    observacaoPostada_ = true;
    if (obs->CachedUpdates())
        obs->ApplyUpdates();
}

void TF_ParametrosVendaDetalhe::B_NovoClick(vcl::TObject* Sender)
{
    TCF_DetailGridXE::B_NovoClick(Sender);
    // Of the show's steps just these two run again for a further new row, with the parts the tabs
    // added to them. The Fundeinfra step is not among them, so its default for
    // RECOLHIMENTO_FUNDEINFRA is set again below.
    for (const TPassoJanela& p : PassosShow)
        if (p.Passo
            && (p.Nome == QStringLiteral("TravaCodigosCancelamento")
                || p.Nome == QStringLiteral("HabilitaDesabilitaSubNiveisExpedicao")))
            p.Passo();
    MainTable->FieldByName(QStringLiteral("RECOLHIMENTO_FUNDEINFRA"))->SetAsString(QStringLiteral("A"));
}

void TF_ParametrosVendaDetalhe::FormCloseQuery(vcl::TObject*, bool& CanClose)
{
    if (!EtiquetaClienteSemLayout())
        return;
    // CanClose refuses the close, and Abort also ends the chain of calls that asked for it.
    CanClose = false;
    AvisaEtiquetaCliente();
    rtl::Abort();
}

void TF_ParametrosVendaDetalhe::FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action)
{
    TCF_DetailGridXE::FormClose(Sender, Action);
    // Cancel keeps the window open with its edits.
    if (Action == vcl::caNone)
        return;
    data::TFDQuery* obs = F_ParametrosVenda->Q_ObservacaoBloqueioDevolucao;
    if (MainTable && MainTable->Connection() && !MainTable->Connection()->Connected()) {
        // Nothing reaches a lost connection: the edits go with the window.
        if (obs->Active() && obs->State() == data::dsEdit)
            obs->Cancel();
        return;
    }
    // The credit analysis comes with its tab.
    if (auto* analise = dynamic_cast<data::TFDQuery*>(FindComponent(QStringLiteral("Q_AnaliseCredito")))) {
        // Closing a dataset cancels an edit in progress, so the edit is posted first.
        PostaSeEditando(analise);
        analise->Close();
    }
    if (obs->Active() && obs->State() == data::dsEdit && !NO_Update)
        obs->Post();
    obs->Close();
}

void TF_ParametrosVendaDetalhe::PageControl1Change(vcl::TObject*)
{
    // Both queries are open just while the billing tab is in front, so returning to it reads them
    // afresh.
    Qr_TipoCarga->Close();
    Qr_ProdutoPredominante->Close();
    if (PageControl1->ActivePage() == Aba(kFaturamento)) {
        Qr_TipoCarga->Open();
        Qr_ProdutoPredominante->Open();
        AbaFaturamento->ExpandeCategorias();
    } else if (PageControl1->ActivePage() == Aba(kExpedicao)) {
        AbaExpedicao->b_Expandir->Click();
    }
}

// The three handlers of the carrier field pass on to the shared member engine with the same
// description and the controls CriaParametrosGerais kept in Transportadora.
void TF_ParametrosVendaDetalhe::SpeedButton1Click(vcl::TObject*)
{
    CliqueMembro(
        {this, MainTable}, Membros.Membro(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")), Transportadora);
}

void TF_ParametrosVendaDetalhe::DBEdit5KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    TeclaMembro(
        {this, MainTable}, Membros.Membro(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")), Transportadora, Key);
}

void TF_ParametrosVendaDetalhe::DBEdit5Exit(vcl::TObject*)
{
    SaidaMembro(
        {this, MainTable}, Membros.Membro(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")), Transportadora);
}

// --- the shared checks

void TF_ParametrosVendaDetalhe::verifica_conta_contabil(double codigo_empenho)
{
    // Closed before the new value is bound, so that the following open reads the account for this
    // codigo_empenho and not the earlier one.
    Q_ContaContabil->Close();
    forms::Vincula(*Q_ContaContabil, {{QStringLiteral("codigo_empenho"), codigo_empenho}});
    Q_ContaContabil->Open();
    // The row is put in edit because AplicaObjetoCusto is given its fields to fill. When the call
    // comes from the checks before a post, the row is already in edit or insert and this does
    // nothing.
    if (!EmEdicaoOuInsercao(MainTable))
        MainTable->Edit();
    // The button and the edit are found by name and are null while their tab is not made;
    // TravaObjetosCustoIcms can apply the lock once they exist.
    AplicaObjetoCusto(*MainTable, *Q_ContaContabil, QStringLiteral("OBJETO_CUSTO_ICMS"),
        QStringLiteral("DESCRICAO_OBJETO_ICMS"),
        dynamic_cast<vcl::TControl*>(FindComponent(QStringLiteral("SpeedButton6"))),
        dynamic_cast<vcl::TWinControl*>(FindComponent(QStringLiteral("DBEdit15"))));
}

void TF_ParametrosVendaDetalhe::verifica_conta_contabil_st_antecipado(double conta)
{
    Q_ContaContabilAnt->Close();
    forms::Vincula(*Q_ContaContabilAnt,
        {{QStringLiteral("conta"), conta},
            {QStringLiteral("codigo_empresa"),
                MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()}});
    Q_ContaContabilAnt->Open();
    if (!EmEdicaoOuInsercao(MainTable))
        MainTable->Edit();
    // With an account given, its code is copied to the row, or 0 when the query finds none. With
    // conta at 0 the stored code is left as it was.
    if (conta > 0)
        MainTable->FieldByName(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT"))
            ->SetAsFloat(Q_ContaContabilAnt->IsEmpty()
                    ? 0
                    : Q_ContaContabilAnt->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->AsFloat());
    AplicaObjetoCusto(*MainTable, *Q_ContaContabilAnt, QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"),
        QStringLiteral("NOME_OBJETO_CST_ANT"),
        dynamic_cast<vcl::TControl*>(FindComponent(QStringLiteral("b_objeto_custo"))),
        dynamic_cast<vcl::TWinControl*>(FindComponent(QStringLiteral("DBEdit86"))));
}

void TF_ParametrosVendaDetalhe::TravaObjetosCustoIcms()
{
    // The account queries keep what the last checks read.
    const struct
    {
        data::TFDQuery* Conta;
        const char* Botao;
        const char* Edit;
    } objetos[]
        = {{Q_ContaContabil, "SpeedButton6", "DBEdit15"}, {Q_ContaContabilAnt, "b_objeto_custo", "DBEdit86"}};
    for (const auto& o : objetos)
        if (o.Conta->Active())
            TravaObjetoCusto(dynamic_cast<vcl::TControl*>(FindComponent(QLatin1String(o.Botao))),
                dynamic_cast<vcl::TWinControl*>(FindComponent(QLatin1String(o.Edit))), *o.Conta);
}

bool TF_ParametrosVendaDetalhe::ExisteInconsistenciaNumeroTabela(bool Descentralizada, double codigo_empresa)
{
    return VerificaNumeroTabela(this, *MainTable, Descentralizada, codigo_empresa);
}

bool TF_ParametrosVendaDetalhe::ContaPossuiCentroCusto(double conta)
{
    auto q = ConsultaXE(this, kSqlContaCentroCusto,
        {{QStringLiteral("EMPRESA"), RetornaEmpresaAtual(this)}, {QStringLiteral("CONTA"), conta}});
    q->Open();
    // An account outside the statement's conditions gives no row and counts as having no cost
    // centre, so the save then asks for no cost object.
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 1;
}

} // namespace kalder

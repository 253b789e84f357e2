/*
 * Builds the base list window on top of the global form and keeps its buttons in step with the
 * rows. The constructor creates the components, lays out the pop-up menu and wires the events
 * last. The create event later reads the session's prohibitions into three flags, and from then on
 * each opening, post or delete of MainTable works out again which buttons and menu items are
 * enabled. The menu items wired here only click their buttons, so an action is attached in one
 * place. No call here opens either of the two queries.
 */
#include "framework/C_EntryGridXE.h"

#include "common/ConsultasXE.h"

#include "forms/BarraJanela.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/ProtocoloRegistro.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "vcl/Button.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder {

namespace {

// The label carries the code padded to two digits: company 7 reads "(07) " and then its name,
// while desc_empresa_faturamento keeps the name alone. The order by refers to the output column
// razao_social, which is that label, so the list sorts by the padded code first.
const QString kSqlEmpresa
    = QStringLiteral("select codigo_empresa,\n"
                     "       uf,\n"
                     "       '(' || TO_CHAR(codigo_empresa, 'FM00') || ') ' || razao_social razao_social,\n"
                     "       razao_social desc_empresa_faturamento,\n"
                     "       nome_fantasia\n"
                     "  from vorta_fis.empresa\n"
                     " where vorta.permissao_empresa(codigo_empresa) = 1\n"
                     " order by razao_social");

} // namespace

// The base constructor has to run first, because it creates the ToolBar1 that the buttons below
// are handed.
TCF_EntryGridXE::TCF_EntryGridXE(rtl::TComponent* owner)
    : TCF_Global_FormXE(owner)
{
    btnNovo = forms::NovoBotao(this, QStringLiteral("btnNovo"), QStringLiteral("&Novo"),
        QStringLiteral("Cria um novo registro"), ToolBar1);
    btnAltera = forms::NovoBotao(this, QStringLiteral("btnAltera"), QStringLiteral("&Altera"),
        QStringLiteral("Altera o registro corrente"), ToolBar1);
    btnExclui = forms::NovoBotao(this, QStringLiteral("btnExclui"), QStringLiteral("&Exclui"),
        QStringLiteral("Exclui o registro corrente"), ToolBar1);
    btnLocaliza = forms::NovoBotao(this, QStringLiteral("btnLocaliza"), QStringLiteral("&Localiza"),
        QStringLiteral("Localiza um registro"), ToolBar1);
    btnPesquisa = forms::NovoBotao(this, QStringLiteral("btnPesquisa"), QStringLiteral("&Pesquisa"),
        QStringLiteral("Pesquisa um registro"), ToolBar1);
    btnFiltro = forms::NovoBotao(this, QStringLiteral("btnFiltro"), QStringLiteral("&Filtro"),
        QStringLiteral("Filtra os dados"), ToolBar1);
    btnImprime = forms::NovoBotao(this, QStringLiteral("btnImprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprime a lista"), ToolBar1);
    btnSair = forms::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("&Sair"),
        QStringLiteral("Fechar a janela"), ToolBar1);
    cxButton1 = rtl::Novo<vcl::TButton>(this, QStringLiteral("cxButton1"));
    MainTable = NovaQueryXE(this, QStringLiteral("MainTable"));
    dsMainTable = forms::NovaFonte(this, QStringLiteral("dsMainTable"), MainTable);
    qryEmpresa = NovaQueryXE(this, QStringLiteral("qryEmpresa"), kSqlEmpresa);
    dsEmpresa = forms::NovaFonte(this, QStringLiteral("dsEmpresa"), qryEmpresa);
    Main_PopupMenu = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("Main_PopupMenu"));
    Novo1
        = forms::NovoItemMenu(this, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"));
    Altera1 = forms::NovoItemMenu(
        this, QStringLiteral("Altera1"), QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"));
    Exclui1 = forms::NovoItemMenu(
        this, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    Localizar = forms::NovoItemMenu(
        this, QStringLiteral("Localizar"), QStringLiteral("Localizar"), QStringLiteral("F9"));
    LimparFiltro = forms::NovoItemMenu(
        this, QStringLiteral("LimparFiltro"), QStringLiteral("Limpar Filtro"), QStringLiteral("F10"));
    Imprime1 = forms::NovoItemMenu(
        this, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"));
    Sair1 = forms::NovoItemMenu(
        this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Ctrl+F4"));

    cxButton1->SetVisible(false);
    cxButton1->SetParent(ToolBar1);
    // The counter gives each divider a name of its own, N1 to N3 over the three calls below. A
    // caption of "-" is how VCL menus mark a divider.
    int separador = 0;
    auto linha = [&] {
        Main_PopupMenu->Items()->Add(forms::NovoItemMenu(
            this, QStringLiteral("N%1").arg(++separador), QStringLiteral("-"), QString()));
    };
    // Items appear in the order they are added, so these calls and the dividers between them fix
    // the menu's layout.
    for (vcl::TMenuItem* m : {Novo1, Altera1, Exclui1})
        Main_PopupMenu->Items()->Add(m);
    linha();
    Main_PopupMenu->Items()->Add(Localizar);
    Main_PopupMenu->Items()->Add(LimparFiltro);
    linha();
    Main_PopupMenu->Items()->Add(Imprime1);
    linha();
    Main_PopupMenu->Items()->Add(Sair1);
    SetPopupMenu(Main_PopupMenu);

    // Assigning only stores the handler; it runs when the window is created. A descendant that
    // assigns OnCreate itself replaces this lambda and must call FormCreate, or the three flags
    // stay false.
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    btnSair->OnClick = [this](vcl::TObject* s) { btnSairClick(s); };
    // Going through Click() gives the menu and the tool bar a single path: whatever handler the
    // descendant puts on the button also serves the shortcut.
    Novo1->OnClick = [this](vcl::TObject*) { btnNovo->Click(); };
    Altera1->OnClick = [this](vcl::TObject*) { btnAltera->Click(); };
    Exclui1->OnClick = [this](vcl::TObject*) { btnExclui->Click(); };
    Imprime1->OnClick = [this](vcl::TObject*) { btnImprime->Click(); };
    Sair1->OnClick = [this](vcl::TObject*) { btnSair->Click(); };
    // These three events are the moments at which the list can go from empty to filled or back.
    MainTable->AfterOpen = [this](data::TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](data::TDataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](data::TDataSet* d) { MainTableAfterDelete(d); };
}

TCF_EntryGridXE::~TCF_EntryGridXE() = default;

// A closed table counts as having no rows, and IsEmpty is asked only once it is open. The update
// prohibition is not passed on, so Altera follows the rows alone; code that needs it reads
// notUpdate().
void TCF_EntryGridXE::Ativa_Desativa_Botoes()
{
    forms::AtivaBotoesLista({btnNovo, btnAltera, btnExclui, btnImprime, Novo1, Altera1, Exclui1, Imprime1},
        MainTable->Active() && !MainTable->IsEmpty(), notInsert_, notDelete_);
}

// Has to run before MainTable is opened: it stores the prohibitions but does not refresh the
// buttons, which pick them up at the next call of Ativa_Desativa_Botoes. Until then the flags hold
// their default, nothing prohibited.
void TCF_EntryGridXE::FormCreate(vcl::TObject*)
{
    auto consulta = ConsultaXE(this, QString());
    const forms::TPermissoes p = forms::LePermissoes(*consulta);
    notInsert_ = p.NO_Insert;
    notUpdate_ = p.NO_Update;
    notDelete_ = p.NO_Delete;
    // No window here has a filter component: its two menu items stay hidden.
    Localizar->SetVisible(false);
    LimparFiltro->SetVisible(false);
}

// Reached from the tool button and, through its Click(), from Sair1 as well.
void TCF_EntryGridXE::btnSairClick(vcl::TObject*)
{
    Close();
}

// First moment at which the rows are known. A descendant with its own AfterOpen handler must call
// this, or the buttons keep their earlier state.
void TCF_EntryGridXE::MainTableAfterOpen(data::TDataSet*)
{
    Ativa_Desativa_Botoes();
}

// Posting the first row of an empty list is what makes the row-dependent buttons available.
void TCF_EntryGridXE::MainTableAfterPost(data::TDataSet*)
{
    Ativa_Desativa_Botoes();
}

// Deleting the last row leaves the list empty, which turns the row-dependent buttons off again.
void TCF_EntryGridXE::MainTableAfterDelete(data::TDataSet*)
{
    Ativa_Desativa_Botoes();
}

} // namespace kalder

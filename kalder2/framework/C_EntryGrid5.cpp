/*
 * Builds the list window and keeps its buttons in step with the rows of MainTable. The constructor
 * creates the components and wires their events; FormShow then opens the criteria query, reads the
 * permission flags and opens MainTable. Opening, posting or deleting in MainTable leads back to
 * Ativa_Desativa_Botoes. Menu items click the matching tool bar button, so both routes end in the
 * same handler. Filter criteria rest in Q_Criterio_Filtro2 between uses: B_FiltroClick copies them
 * into a fresh dialog and takes them back only when the filter was applied.
 */
#include "framework/C_EntryGrid5.h"

#include "common/Consultas.h"
#include "forms/BarraJanela.h"
#include "forms/Componentes.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/FiltroCriterios.h"
#include "framework/Idiomas.h"
#include "forms/OrdenacaoTitulo.h"
#include "forms/ProtocoloRegistro.h"
#include "forms/RegraEnter.h"
#include "framework/U_Listagem5.h"

#include "data/DataSource.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "lang/LangTable.h"
#include "vcl/Application.h"
#include "vcl/CursorScope.h"
#include "vcl/CxGridColumn.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBGrid.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/Screen.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <memory>

namespace kalder2 {

TF_EntryGrid5::TF_EntryGrid5(rtl::TComponent* owner)
    : TF_Global_Form5(owner)
{
    B_Novo = forms::NovoBotao(
        this, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = forms::NovoBotao(this, QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
        QStringLiteral("Altera o registro corrente"));
    B_Exclui = forms::NovoBotao(this, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
        QStringLiteral("Exclui o registro corrente"));
    B_Localiza = forms::NovoBotao(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
        QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = forms::NovoBotao(this, QStringLiteral("B_Pesquisa_Principal"),
        QStringLiteral("&Pesquisa"), QStringLiteral("Localiza um registro"));
    B_Filtro = forms::NovoBotao(
        this, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = forms::NovoBotao(this, QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprime relatório de conferência"));
    B_Sair = forms::NovoBotao(
        this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    PopupMenu1 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Novo1
        = forms::NovoItemMenu(this, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"));
    Altera1 = forms::NovoItemMenu(
        this, QStringLiteral("Altera1"), QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"));
    Exclui1 = forms::NovoItemMenu(
        this, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    Filtro1 = forms::NovoItemMenu(
        this, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"));
    Imprime1 = forms::NovoItemMenu(
        this, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"));
    Sair1 = forms::NovoItemMenu(
        this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Alt+F4"));
    MainTable = NovaQuery(this, QStringLiteral("MainTable"), QString());
    UPD_MainTable = rtl::Novo<data::TUpdateSQL>(this, QStringLiteral("UPD_MainTable"));
    DS_MainTable = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_MainTable"));
    Q_Criterio_Filtro2 = rtl::Novo<data::TQuery>(this, QStringLiteral("Q_Criterio_Filtro2"));
    Upd_Criterio = rtl::Novo<data::TUpdateSQL>(this, QStringLiteral("Upd_Criterio"));
    siLang_F_EntryGrid5 = CriaTabelaIdiomas(this, QStringLiteral("siLang_F_EntryGrid5"),
        {{QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")}});

    for (vcl::TSpeedButton* b :
        {B_Novo, B_Altera, B_Exclui, B_Localiza, B_Pesquisa_Principal, B_Filtro, B_Print, B_Sair})
        b->SetParent(ToolBar1);
    // Starts hidden and gets no click handler here, so a descendant that wants it must show it and
    // bind its own.
    B_Pesquisa_Principal->SetVisible(false);
    for (vcl::TMenuItem* m : {Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1})
        PopupMenu1->Items()->Add(m);
    SetPopupMenu(PopupMenu1);
    SetBorderStyle(vcl::bsSizeable);
    // With cached updates, edits and deletions stay in the query's cache until they are applied;
    // UPD_MainTable supplies the statements that write them.
    MainTable->SetCachedUpdates(true);
    MainTable->SetUpdateObject(UPD_MainTable);
    DS_MainTable->SetDataSet(MainTable);
    PreparaQueryCriterios(*Q_Criterio_Filtro2, *Upd_Criterio);

    // The handlers are not virtual. Assigning one of these events in a descendant replaces the
    // lambda, and the base work is then lost unless the new handler calls it.
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](vcl::TObject* s) { FormDestroy(s); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Altera->OnClick = [this](vcl::TObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](vcl::TObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](vcl::TObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](vcl::TObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](vcl::TObject* s) { Novo1Click(s); };
    Altera1->OnClick = [this](vcl::TObject* s) { Altera1Click(s); };
    Exclui1->OnClick = [this](vcl::TObject* s) { Exclui1Click(s); };
    Filtro1->OnClick = [this](vcl::TObject* s) { Filtro1Click(s); };
    Imprime1->OnClick = [this](vcl::TObject* s) { Imprime1Click(s); };
    Sair1->OnClick = [this](vcl::TObject* s) { Sair1Click(s); };
    // These three keep the buttons right as rows come and go. A descendant that replaces one must
    // still reach Ativa_Desativa_Botoes.
    MainTable->AfterOpen = [this](data::TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](data::TDataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](data::TDataSet* d) { MainTableAfterDelete(d); };
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Called in this body, while the object is still a TF_EntryGrid5: once the base destructor
    // runs, this class's members are gone and virtual calls no longer reach it.
    Destroying();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // The flag after the control list is true only for an open query with at least one row.
    // Active() is tested first, so a closed query is not asked whether it is empty.
    forms::AtivaBotoesLista({B_Novo, B_Altera, B_Exclui, B_Print, Novo1, Altera1, Exclui1, Imprime1},
        MainTable->Active() && !MainTable->IsEmpty(), NO_Insert, NO_Delete);
}

void TF_EntryGrid5::FormCreate(vcl::TObject*)
{ }

void TF_EntryGrid5::FormShow(vcl::TObject*)
{
    Q_Criterio_Filtro2->Open();
    // Lets pending messages, such as painting, run before the main query opens. Handlers reached
    // from here can find MainTable still closed and the permission flags not yet read.
    if (vcl::TApplication* app = Application())
        app->ProcessMessages();
    // The flags must be set before MainTable opens, because its AfterOpen event already uses
    // NO_Insert and NO_Delete to set the buttons.
    const forms::TPermissoes p = forms::LePermissoes(this);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    MainTable->Open();
    // Repeated here for the case where Open() fires no AfterOpen, as with a query that is already
    // open, or where a descendant has replaced that event.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(vcl::TObject*, vcl::TCloseAction&)
{
    // The criteria go with the window's use.
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormDestroy(vcl::TObject*)
{
    // FormClose leaves MainTable open, so the rows outlast a close that only hides the window;
    // they are released here.
    MainTable->Close();
}

void TF_EntryGrid5::FormKeyPress(vcl::TObject*, QChar& Key)
{
    // Key is passed by reference, so the rule can change or swallow the key before the focused
    // control gets it.
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::Avanca);
}

void TF_EntryGrid5::B_LocalizaClick(vcl::TObject*)
{
    // Takes the focus away from the control that holds it. No search is done at this level.
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::B_PrintClick(vcl::TObject*)
{
    // The first grid found wins, in the order Grid, cxGridTV, cxGridBandTV. With none set the
    // method returns and nothing is listed.
    TEntradaListagem entrada;
    if (Grid)
        entrada.Grid = Grid;
    else if (cxGridTV)
        entrada.TableView = cxGridTV;
    else if (cxGridBandTV)
        entrada.BandedView = cxGridBandTV;
    else
        return;
    entrada.Titulo = siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_0")) + Caption();
    if (ImprimeListagem)
        ImprimeListagem(entrada);
    else
        TF_Listagem5::Imprime(Application(), entrada);
}

void TF_EntryGrid5::CopiaCriterios(data::TDataSet& origem, data::TDataSet& destino)
{
    // Close comes first because opening an open dataset changes nothing: a second copy would then
    // append its rows after those of the first.
    destino.Close();
    destino.Open();
    // A closed source leaves the destination open with nothing copied into it.
    if (!origem.Active())
        return;
    origem.First();
    while (!origem.Eof()) {
        // When the destination belongs to the filter dialog, Append fires Q_CriterioAfterInsert,
        // which presets some fields. The values copied next overwrite those presets, so the order
        // matters.
        destino.Append();
        // Only the columns both sides have are copied: with 5 fields in one and 4 in the other,
        // positions 0 to 3. Both datasets must therefore keep the same column order.
        const int n = std::min(origem.FieldCount(), destino.FieldCount());
        for (int i = 0; i < n; ++i)
            destino.Fields(i)->SetValue(origem.Fields(i)->Value());
        destino.Post();
        origem.Next();
    }
}

void TF_EntryGrid5::B_FiltroClick(vcl::TObject*)
{
    // The dialog lives only for this call, also when Filtro throws; the QPointer F_FiltroGlobal2
    // goes back to null when it is deleted.
    std::unique_ptr<TF_FiltroGlobal2> janela(new TF_FiltroGlobal2(this));
    F_FiltroGlobal2 = janela.get();
    CopiaCriterios(*Q_Criterio_Filtro2, *janela->Q_Criterio);
    janela->Filtro(MainTable);
    // OK is set only after MainTable has reopened with the new statement. After a cancel or an
    // error the former criteria stay, matching the rows still listed.
    if (janela->OK)
        CopiaCriterios(*janela->Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_AlteraClick(vcl::TObject*)
{ }

void TF_EntryGrid5::B_ExcluiClick(vcl::TObject*)
{ }

void TF_EntryGrid5::B_SairClick(vcl::TObject*)
{
    Close();
}

void TF_EntryGrid5::Novo1Click(vcl::TObject*)
{
    // Clicks the button instead of calling a handler, so the menu item runs whatever OnClick the
    // descendant gave B_Novo; the constructor binds none.
    B_Novo->Click();
}

void TF_EntryGrid5::Altera1Click(vcl::TObject*)
{
    B_Altera->Click();
}

void TF_EntryGrid5::Exclui1Click(vcl::TObject*)
{
    B_Exclui->Click();
}

void TF_EntryGrid5::Filtro1Click(vcl::TObject*)
{
    B_Filtro->Click();
}

void TF_EntryGrid5::Imprime1Click(vcl::TObject*)
{
    B_Print->Click();
}

void TF_EntryGrid5::Sair1Click(vcl::TObject*)
{
    B_Sair->Click();
}

void TF_EntryGrid5::MainTableAfterOpen(data::TDataSet*)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(data::TDataSet*)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(data::TDataSet*)
{
    // Deleting the only row left makes IsEmpty() true, so the row flag turns false here.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::CliqueTitulo(vcl::TColumn* Column)
{
    forms::OrdenaPelaColuna(Application(), Column, forms::TMarcaWhere::QuandoAusente);
}

void TF_EntryGrid5::CliqueTituloCxGrid(vcl::TcxGridTableView* Sender, vcl::TcxGridColumn* AColumn)
{
    if (!Sender)
        return;
    // The view by its name among the window's components, as the base looks it up.
    auto* view = dynamic_cast<vcl::TcxGridTableView*>(FindComponent(Sender->Name()));
    // Falls back to the sender when the lookup by name finds nothing or finds something that is
    // not a table view.
    if (!view)
        view = Sender;
    // The clicked column counts only when the view has no focused one.
    vcl::TcxGridColumn* coluna = view->FocusedColumn() ? view->FocusedColumn() : AColumn;
    auto* query = dynamic_cast<data::TCustomQuery*>(view->DataController()->DataSet());
    if (!coluna || !query)
        return;
    // An ascending column gives DESC; a descending or unsorted one gives ASC, so the first click
    // on an unsorted column sorts upwards.
    const QString sufixo
        = coluna->SortOrder() == vcl::soAscending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    forms::OrdenaPorTitulo(
        Application(), *query, coluna->FieldName(), sufixo, forms::TMarcaWhere::QuandoAusente);
}

} // namespace kalder2

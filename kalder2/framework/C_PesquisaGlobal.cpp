/*
 * Shows the rows of a query the caller wrote, lets the user narrow and sort them, and hands back
 * the chosen row. Open runs the selection and keeps the row's columns in resultados_, from which
 * GetResults reads. Showing the window and pressing the search button both go through Reabre,
 * which binds the search pattern and reopens the query; a click on a column title rewrites the
 * statement's order instead. The SQL and WordSearch have to be set before Open, because the window
 * reads them as soon as it is shown.
 */
#include "framework/C_PesquisaGlobal.h"

#include "common/Consultas.h"
#include "forms/MarcadoresSql.h"
#include "forms/PesquisaGlobalBase.h"

#include "data/DataSource.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CursorScope.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/Screen.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kalder2 {

TF_PesquisaGlobal::TF_PesquisaGlobal(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    ToolBar1 = rtl::Novo<vcl::TToolBar>(this, QStringLiteral("ToolBar1"));
    B_OK = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_OK"));
    B_Cancela = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Cancela"));
    B_Pesquisa = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Pesquisa"));
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    Word_Search = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Word_Search"));
    RadioConteudo = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RadioConteudo"));
    RadioIniciado = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RadioIniciado"));
    RadioFinalizado = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RadioFinalizado"));
    DBGrid1 = rtl::Novo<vcl::TDBGrid>(this, QStringLiteral("DBGrid1"));
    Query = NovaQuery(this, QStringLiteral("Query"), QString());
    DataSource1 = rtl::Novo<data::TDataSource>(this, QStringLiteral("DataSource1"));

    SetName(QStringLiteral("F_PesquisaGlobal"));
    resize(620, 420);
    SetCaption(QStringLiteral("Pesquisa"));
    Position = vcl::poScreenCenter;
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetParent(this);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    for (vcl::TSpeedButton* b : {B_OK, B_Cancela, B_Pesquisa})
        b->SetParent(ToolBar1);
    auto* barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(4, 4, 4, 4);
    Panel1->SetBevelOuter(vcl::bvNone);
    Panel1->SetCaption(QString());
    Panel1->SetParent(this);
    Word_Search->SetParent(Panel1);
    RadioConteudo->SetCaption(QStringLiteral("Conteúdo"));
    RadioIniciado->SetCaption(QStringLiteral("Iniciado por"));
    RadioFinalizado->SetCaption(QStringLiteral("Finalizado por"));
    for (vcl::TRadioButton* r : {RadioConteudo, RadioIniciado, RadioFinalizado})
        r->SetParent(Panel1);
    RadioConteudo->SetChecked(true);
    DataSource1->SetDataSet(Query);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetParent(this);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    B_OK->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](vcl::TObject* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](vcl::TObject* s) { B_OKClick(s); };
    DBGrid1->OnTitleClick = [this](vcl::TColumn* c) { DBGrid1TitleClick(c); };
    // Comes last because the components and handlers have to exist before the creation step runs.
    Created();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

rtl::Variant TF_PesquisaGlobal::Open()
{
    // Emptied first, so that a selection that throws does not leave the previous row for
    // GetResults to return.
    resultados_.clear();
    resultados_ = forms::EscolheLinha(*this, *Query);
    return GetResults(ResultField);
}

rtl::Variant TF_PesquisaGlobal::GetResults(int index) const
{
    return forms::ColunaEscolhida(resultados_, index);
}

void TF_PesquisaGlobal::Reabre()
{
    vcl::TCursorScope ampulheta(*Application()->Screen(), vcl::crHourGlass);
    Query->Close();
    if (WordSearch) {
        // The word is trimmed and upper-cased: " ana " becomes %ANA% for content, ANA% for a start
        // and %ANA for an end. An empty box gives %% or %, which LIKE matches with any text that
        // is not null. The caller's SQL has to compare against upper-case text for this to find
        // lower-case data.
        const QString texto = rtl::Trim(Word_Search->Text()).toUpper();
        QString valor = QLatin1Char('%') + texto + QLatin1Char('%');
        if (RadioIniciado->Checked())
            valor = texto + QLatin1Char('%');
        else if (RadioFinalizado->Checked())
            valor = QLatin1Char('%') + texto;
        Query->ParamByName(QStringLiteral("WordSearch"))->SetAsString(valor);
    }
    Query->Open();
}

void TF_PesquisaGlobal::FormShow(vcl::TObject*)
{
    // Without a search word there is nothing to type, so the panel and the button are hidden and
    // the query opens as the caller wrote it.
    Panel1->SetVisible(WordSearch);
    B_Pesquisa->SetVisible(WordSearch);
    if (WordSearch)
        Word_Search->Clear();
    // The box is cleared before this call, so the first list is not narrowed by a word left from
    // an earlier showing.
    Reabre();
    if (WordSearch && Word_Search->CanFocus())
        Word_Search->SetFocus();
}

void TF_PesquisaGlobal::B_PesquisaClick(vcl::TObject*)
{
    Reabre();
}

void TF_PesquisaGlobal::B_OKClick(vcl::TObject*)
{
    SetModalResult(vcl::mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick(vcl::TObject*)
{
    SetModalResult(vcl::mrCancel);
}

QString TF_PesquisaGlobal::TextoOrdenado(const QString& sql, const QString& campo)
{
    const QString nome = forms::NomeEntreAspas(campo);
    const QString ascendente = QStringLiteral(" ASC /* ORDER ASC */");
    const bool jaAscendente = sql.contains(nome + ascendente);
    const qsizetype ordem = sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    QString base = ordem >= 0 ? sql.left(ordem) : sql;
    while (!base.isEmpty() && base.back().isSpace())
        base.chop(1);
    return base + QStringLiteral(" order by ") + nome
        + (jaAscendente ? QStringLiteral(" DESC /* ORDER DESC */") : ascendente);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(vcl::TColumn* Column)
{
    // A column with no field has no name to sort by.
    if (!Column || !Column->Field())
        return;
    // Both are copied before the text changes: the values go into the new statement, and text and
    // values together are the way back if it fails.
    const QString anterior = Query->SQL().Text();
    const data::TParams parametros = Query->Params();
    Query->SQL().SetText(TextoOrdenado(anterior, Column->Field()->FieldName()));
    Query->Params().AssignValues(parametros);
    try {
        Query->Open();
    } catch (const std::exception&) {
        Application()->MessageDlg(QStringLiteral("Erro no filtro!"), vcl::mtError, {vcl::mbOK});
        // Puts back the statement from before the click with its values; an error from this second
        // Open is not caught here and goes on to the caller.
        Query->SQL().SetText(anterior);
        Query->Params().AssignValues(parametros);
        Query->Open();
    }
}

} // namespace kalder2

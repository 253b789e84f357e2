/*
 * Runs a modal lookup: Open wraps the caller's SELECT with marker lines, binds its parameters,
 * opens the query, shows the window and returns one column of the chosen row, or null. Meanwhile a
 * search or a title click edits a copy of the SQL at those markers and passes it to ReabreCom,
 * which goes back to the former statement on failure. The search's flag, value and parameter name
 * are kept beside the SQL, because AplicaSql has to bind them again after each change of text.
 * Derived classes supply the query through a factory and the variations through a TConfiguracao.
 */
#include "forms/PesquisaGlobalBase.h"

#include "forms/Componentes.h"
#include "forms/MarcadoresSql.h"

#include "data/CustomQuery.h"
#include "data/DataSource.h"
#include "data/Param.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/CursorScope.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioButton.h"
#include "vcl/Screen.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QHBoxLayout>
#include <QtGlobal>
#include <QVBoxLayout>

namespace forms {

namespace {

// Names are upper-cased before they are compared with this, so it has to stay in capitals.
const QString kRowid = QStringLiteral("ROWID");

} // namespace

TPesquisaGlobalBase::TPesquisaGlobalBase(rtl::TComponent* owner,
    const std::function<data::TCustomQuery*(rtl::TComponent* janela)>& criaConsulta,
    TConfiguracao configuracao)
    : vcl::TForm(owner)
    , config_(std::move(configuracao))
{
    // Made first, as the data source and the AfterOpen hook below need it. The factory runs before
    // the derived constructor's body, so it must rely on nothing but the window passed to it.
    consulta_ = criaConsulta(this);
    ToolBar1 = rtl::Novo<vcl::TToolBar>(this, QStringLiteral("ToolBar1"));
    B_OK = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_OK"));
    B_Cancela = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Cancela"));
    B_Localiza = rtl::Novo<vcl::TSpeedButton>(this, config_.NomeBotaoPesquisa);
    B_Tabela = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Tabela"));
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    Word_Search = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Word_Search"));
    ComboBox1 = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("ComboBox1"));
    ComboBox2 = rtl::Novo<vcl::TComboBox>(this, QStringLiteral("ComboBox2"));
    RadioMaiuscula = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RadioMinuscula"));
    RadioIdentico = rtl::Novo<vcl::TRadioButton>(this, QStringLiteral("RadioIdentico"));
    DBGrid1 = rtl::Novo<vcl::TDBGrid>(this, QStringLiteral("DBGrid1"));
    DataSource1 = rtl::Novo<data::TDataSource>(this, QStringLiteral("DataSource1"));
    PopupMenu1 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = NovoItemMenu(
        this, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QStringLiteral("F3"));
    OK1 = NovoItemMenu(this, QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"));
    Cancela1
        = NovoItemMenu(this, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QStringLiteral("Esc"));
    PopupMenu2 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu2"));
    Localizar1 = NovoItemMenu(
        this, QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QStringLiteral("Enter"));

    resize(620, 420);
    SetCaption(QStringLiteral("Pesquisa "));
    Position = vcl::poScreenCenter;
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(2);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetParent(this);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_Localiza->SetCaption(config_.CaptionBotaoPesquisa);
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    // Stays disabled until Word_SearchChange sees some text.
    B_Localiza->SetEnabled(false);
    B_Tabela->SetVisible(false);
    for (vcl::TSpeedButton* b : {B_OK, B_Cancela, B_Localiza, B_Tabela})
        b->SetParent(ToolBar1);
    auto* barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(4, 4, 4, 4);
    Panel1->SetBevelOuter(vcl::bvNone);
    Panel1->SetCaption(QString());
    Panel1->SetParent(this);
    Word_Search->SetParent(Panel1);
    ComboBox1->SetStyle(vcl::csDropDownList);
    ComboBox1->SetParent(Panel1);
    ComboBox2->SetStyle(vcl::csDropDownList);
    ComboBox2->Items()->Assign(config_.Operadores);
    ComboBox2->SetParent(Panel1);
    RadioMaiuscula->SetCaption(QStringLiteral("&Maiúsculas"));
    RadioMinuscula->SetCaption(QStringLiteral("Mi&núsculas"));
    RadioIdentico->SetCaption(QStringLiteral("&Idêntico"));
    for (vcl::TRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        r->SetParent(Panel1);
    RadioMaiuscula->SetChecked(true);
    DataSource1->SetDataSet(consulta_);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    // Whatever the statement's columns, a name or a description shows whole.
    DBGrid1->SetColumnsShareWidth(true);
    DBGrid1->SetParent(this);
    for (vcl::TMenuItem* m : {Pesquisar1, OK1, Cancela1})
        PopupMenu1->Items()->Add(m);
    PopupMenu2->Items()->Add(Localizar1);
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    Word_Search->SetPopupMenu(PopupMenu2);
    SetActiveControl(Word_Search);

    B_OK->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    Pesquisar1->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    OK1->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    Cancela1->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    Localizar1->OnClick = [this](vcl::TObject* s) { Localizar1Click(s); };
    Word_Search->OnChange = [this](vcl::TObject* s) { Word_SearchChange(s); };
    DBGrid1->OnDblClick = [this](vcl::TObject* s) { B_OKClick(s); };
    DBGrid1->OnTitleClick = [this](vcl::TColumn* c) { DBGrid1TitleClick(c); };
    // Set on the query itself, so the first Open, each search and each sort hide ROWID again.
    consulta_->AfterOpen = [this](data::TDataSet*) { QueryAfterOpen(); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
}

TPesquisaGlobalBase::~TPesquisaGlobalBase()
{
    // A window on the stack.
    BeforeDestruction();
}

// Its components are still there: they go with the base's step.
void TPesquisaGlobalBase::BeforeDestruction()
{
    // The hook captures this window, so it is removed before the teardown goes on; otherwise a
    // late open would call into a window being destroyed. Once destruction is under way the query
    // is left alone.
    if (!IsDestroying()) {
        if (consulta_)
            consulta_->AfterOpen = nullptr;
    }
    vcl::TForm::BeforeDestruction();
}

// Splits a comparison into SQL text and a value to bind, so what the user types stays out of the
// statement. "Contendo" with " ana " and the parameter PESQUISA gives "LIKE :PESQUISA" and the
// value "%ana%".
TPredicado TPesquisaGlobalBase::Predicado(
    const QString& operador, const QString& valor, const QString& parametro)
{
    const QString v = rtl::Trim(valor);
    const QString p = QLatin1Char(':') + parametro;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + p, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + p, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + p, QLatin1Char('%') + v};
    // "=", "<", "<=", ">", ">=", "<>": only these reach the SQL text.
    static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (comparacoes.contains(operador))
        return {operador + QLatin1Char(' ') + p, v};
    // An operator outside the list, an empty one included, is compared as equality.
    return {QStringLiteral("= ") + p, v};
}

// Finds a parameter name the caller has not used, ignoring case, so binding the search cannot
// overwrite a caller's value. If the caller already passes Pesquisa, the result is PESQUISA2. The
// loop ends because the caller's list is finite.
QString TPesquisaGlobalBase::NomeParametroPesquisa() const
{
    for (int n = 1;; ++n) {
        const QString nome = n == 1 ? QStringLiteral("PESQUISA") : QStringLiteral("PESQUISA%1").arg(n);
        bool livre = true;
        for (const TParametroPesquisa& p : parametros_) {
            if (p.Nome.compare(nome, Qt::CaseInsensitive) == 0)
                livre = false;
        }
        if (livre)
            return nome;
    }
}

// Puts a statement on the closed query and binds everything it needs, but leaves the opening to
// the caller. The values go in after the text because they belong to the parameters of the new
// text; a name the statement does not use is skipped.
void TPesquisaGlobalBase::AplicaSql(const rtl::TStringList& linhas)
{
    consulta_->Close();
    consulta_->SQL() = linhas;
    for (const TParametroPesquisa& p : parametros_) {
        if (data::TParam* param = consulta_->Params().FindParam(p.Nome))
            param->SetValue(p.Valor);
    }
    // The search condition stays in the SQL through a sort, so its value has to be bound again as
    // well.
    if (comPesquisa_) {
        if (data::TParam* param = consulta_->Params().FindParam(nomeValor_))
            param->SetValue(valorPesquisa_);
    }
}

// Swaps the statement and reopens, keeping SQL and search state in step. If the open fails, the
// former pair is put back and opened again, and the caller still gets the error.
void TPesquisaGlobalBase::ReabreCom(
    const rtl::TStringList& linhas, bool comPesquisa, const rtl::Variant& valor)
{
    // Copies, taken before AplicaSql replaces the query's text.
    const rtl::TStringList anteriores = consulta_->SQL();
    const bool tinhaPesquisa = comPesquisa_;
    const rtl::Variant valorAnterior = valorPesquisa_;
    comPesquisa_ = comPesquisa;
    valorPesquisa_ = valor;
    AplicaSql(linhas);
    try {
        consulta_->Open();
    } catch (...) {
        // The lookup stays on its former rows; the error goes on to the user.
        comPesquisa_ = tinhaPesquisa;
        valorPesquisa_ = valorAnterior;
        // A second failure is only logged, so that it does not replace the error that started the
        // recovery. The query may then be left closed, which EscolheLinha checks for.
        try {
            AplicaSql(anteriores);
            consulta_->Open();
        } catch (const std::exception& e) {
            qWarning("lookup: the former rows could not be read again: %s", e.what());
        }
        // Rethrows the error of the first Open, as the inner handler has already finished.
        throw;
    }
}

// Shows the window and copies the current row's values, which therefore outlast the closing of the
// dataset. An empty list stands for no choice: cancelled, no rows, or a dataset left closed by a
// failed reopen.
QList<rtl::Variant> EscolheLinha(vcl::TForm& janela, data::TDataSet& dados)
{
    QList<rtl::Variant> linha;
    if (janela.ShowModal() != vcl::mrOk || !dados.Active() || dados.IsEmpty())
        return linha;
    for (int i = 0; i < dados.FieldCount(); ++i)
        linha.append(dados.Fields(i)->Value());
    return linha;
}

// Takes a column number that starts at 1. For a row of three values, 3 reads linha[2], while 0 and
// 4 give null; so does every number when the row is empty.
rtl::Variant ColunaEscolhida(const QList<rtl::Variant>& linha, int indice)
{
    if (indice < 1 || indice > linha.size())
        return rtl::Variant::Null();
    return linha[indice - 1];
}

rtl::Variant TPesquisaGlobalBase::Open(const QString& SQL, int ResultField, int DefaultField,
    int DefaultOperator, pgStyle Style, const QString& OrderField, const TParametrosPesquisa& Parametros)
{
    // Each Open starts over: no search, sort or selection survives it. The
    // search text does for the same lookup only: another one's text would
    // search the wrong thing with a plain Enter.
    const QString lookup = QString::number(DefaultField) + QLatin1Char('|') + SQL.trimmed();
    if (lookup != lookup_) {
        // The text is filed under the former lookup's key before lookup_ changes. The first Open
        // has no former lookup to file.
        if (!lookup_.isEmpty())
            textos_.insert(lookup_, Word_Search->Text());
        // Bounds the memory by dropping everything at the 51st entry, the text just filed
        // included; the lookup then starts with an empty box.
        if (textos_.size() > 50)
            textos_.clear();
        Word_Search->SetText(textos_.value(lookup));
        lookup_ = lookup;
    }
    parametros_ = Parametros;
    comPesquisa_ = false;
    valorPesquisa_ = rtl::Variant();
    // Reads parametros_, so it must follow that assignment.
    nomeValor_ = NomeParametroPesquisa();
    AplicaSql(SqlPesquisa(SQL, OrderField));
    consulta_->Open();

    if (Style == pgWordSearch) {
        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        // The field names come from the open query, which is why the search controls are filled
        // after Open.
        ComboBox1->Items()->Assign(consulta_->FieldNames());
        // Set while ROWID is still listed, so DefaultField counts the statement's own columns from
        // 1. With ROWID, CODIGO, NOME, a DefaultField of 3 gives index 2, NOME.
        ComboBox1->SetItemIndex(DefaultField - 1);
        if (config_.TrataRowid) {
            for (int i = ComboBox1->Items()->Count() - 1; i >= 0; --i) {
                if (ComboBox1->Items()->Get(i).toUpper() == kRowid) {
                    ComboBox1->Items()->Delete(i);
                    break;
                }
            }
        }
        ComboBox2->SetItemIndex(DefaultOperator - 1);
        // FormShow reads Tag to decide whether the focus goes to the search box or the grid.
        Tag = 1;
    } else {
        B_Localiza->SetVisible(false);
        Panel1->SetVisible(false);
        Pesquisar1->SetEnabled(false);
        Tag = 0;
    }

    rtl::Variant resultado = rtl::Variant::Null();
    try {
        // The arguments are resolved first: the window runs and the row is copied, then the column
        // is picked, all before the query closes.
        resultado = ColunaEscolhida(EscolheLinha(*this, *consulta_), ResultField);
    } catch (...) {
        // Closes on this path too, so a failed lookup does not leave its rows open.
        consulta_->Close();
        throw;
    }
    consulta_->Close();
    return resultado;
}

// Turns the search controls into one WHERE line and reopens with it. With NOME, "Contendo", "ana"
// and upper case chosen, the line is WHERE Upper("NOME") LIKE :PESQUISA, bound to "%ANA%". Column
// and text change case together, or they would not match.
void TPesquisaGlobalBase::B_LocalizaClick(vcl::TObject*)
{
    vcl::TCursorScope ampulheta(*Application()->Screen(), vcl::crHourGlass);
    const QString campo = NomeEntreAspas(ComboBox1->Text());
    QString coluna = campo;
    QString texto = Word_Search->Text();
    if (RadioMaiuscula->Checked()) {
        coluna = QStringLiteral("Upper(") + campo + QLatin1Char(')');
        texto = texto.toUpper();
    } else if (RadioMinuscula->Checked()) {
        coluna = QStringLiteral("Lower(") + campo + QLatin1Char(')');
        texto = texto.toLower();
    }
    const TPredicado predicado = Predicado(ComboBox2->Text(), texto, nomeValor_);
    // A copy, so the query keeps its former text until ReabreCom has saved it.
    rtl::TStringList linhas = consulta_->SQL();
    TrocaCondicaoPesquisa(linhas, QStringLiteral("WHERE ") + coluna + QLatin1Char(' ') + predicado.Condicao);
    ReabreCom(linhas, true, rtl::Variant(predicado.Valor));
    // Where the settings ask for it, a search that leaves a single row accepts that row at once,
    // as if OK had been pressed.
    if (config_.EscolheUnico && consulta_->RecordCount() == 1)
        B_OKClick(B_Localiza);
}

void TPesquisaGlobalBase::B_OKClick(vcl::TObject*)
{
    // The modal result ends the ShowModal in EscolheLinha, which then reads the current row.
    SetModalResult(vcl::mrOk);
}

void TPesquisaGlobalBase::B_CancelaClick(vcl::TObject*)
{
    SetModalResult(vcl::mrCancel);
}

void TPesquisaGlobalBase::Localizar1Click(vcl::TObject* Sender)
{
    B_LocalizaClick(Sender);
    // Enter searches in the text box but means OK in the grid's menu, so moving the focus lets a
    // second Enter accept the row.
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

void TPesquisaGlobalBase::Word_SearchChange(vcl::TObject*)
{
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TPesquisaGlobalBase::DBGrid1TitleClick(vcl::TColumn* Column)
{
    // A column without a field has no name to sort by.
    if (!Column || !Column->Field())
        return;
    vcl::TCursorScope ampulheta(*Application()->Screen(), vcl::crHourGlass);
    rtl::TStringList linhas = consulta_->SQL();
    TrocaOrdemPesquisa(linhas, Column->Field()->FieldName());
    // Passes the present search on unchanged: its condition is still in the lines and needs its
    // value for the new open.
    ReabreCom(linhas, comPesquisa_, valorPesquisa_);
}

// Hides ROWID without removing it from the dataset. EscolheLinha still copies it, so it keeps its
// place in the count behind ResultField.
void TPesquisaGlobalBase::QueryAfterOpen()
{
    if (!config_.TrataRowid)
        return;
    for (int i = 0; i < consulta_->FieldCount(); ++i) {
        data::TField* f = consulta_->Fields(i);
        if (f->FieldName().toUpper() == kRowid)
            f->SetVisible(false);
    }
    // The grid's columns have a visibility of their own, so they are matched by name as well.
    for (int i = 0; i < DBGrid1->Columns()->Count(); ++i) {
        vcl::TColumn* coluna = DBGrid1->Columns()->Items(i);
        if (coluna->FieldName().toUpper() == kRowid)
            coluna->SetVisible(false);
    }
}

void TPesquisaGlobalBase::FormShow(vcl::TObject*)
{
    if ((Tag == 1 || config_.FocoSempreNaPesquisa) && Word_Search->CanFocus()) {
        Word_Search->SetFocus();
        // Selects the text kept from the last use of this lookup, so typing replaces it and Enter
        // repeats it.
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

} // namespace forms

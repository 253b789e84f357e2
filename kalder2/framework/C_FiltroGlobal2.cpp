/*
 * Lets the user edit filter criteria and rewrites the caller's query to match them. The controls
 * edit the current row of Q_Criterio through DS_Criterio, and Filtro drives the rest: it shows the
 * window, reads the rows, has MontaFiltro build a statement, tries that on QryTeste and only then
 * changes the caller's query. A rejected criterion or a failed test leaves that query untouched,
 * and a failed final open puts its former statement back. OK is true only when the last open
 * succeeded.
 */
#include "framework/C_FiltroGlobal2.h"

#include "common/Consultas.h"
#include "forms/Componentes.h"
#include "framework/FiltroCriterios.h"

#include "data/CustomQuery.h"
#include "data/DataSource.h"
#include "data/OracleTranslator.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "vcl/Application.h"
#include "vcl/DBComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBNavigator.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

// Shown both for a criterion MontaFiltro rejects and for a statement the test cannot open.
const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

// QSet compares case-sensitively, so names are stored in upper case and vincula looks them up the
// same way: "cliente" and "Cliente" become the single entry "CLIENTE".
QSet<QString> emMaiusculas(const QStringList& nomes)
{
    QSet<QString> s;
    for (const QString& n : nomes)
        s.insert(n.toUpper());
    return s;
}

// The list's own parameters take their values by name; the criteria
// take theirs; anything else stays unbound.
void vincula(data::TCustomQuery& query, const data::TParams& daLista, const QSet<QString>& proprios,
    const QList<TValorFiltro>& valores)
{
    // A reference to the query's own list, which follows its SQL text, so the statement must be
    // assigned before this function is called.
    data::TParams& params = query.Params();
    for (int i = 0; i < params.Count(); ++i) {
        data::TParam* p = params.Items(i);
        const QString nome = p->Name().toUpper();
        if (proprios.contains(nome)) {
            if (const data::TParam* s = daLista.FindParam(nome)) {
                // The type is copied along with the value, so a parameter whose value is null
                // still carries its type.
                p->SetDataType(s->DataType());
                p->SetValue(s->Value());
            }
            // One of the list's own parameters is not matched against the criteria, even when
            // daLista has no value for it.
            continue;
        }
        for (const TValorFiltro& v : valores) {
            if (v.Parametro.compare(nome, Qt::CaseInsensitive) == 0)
                p->SetValue(v.Valor);
        }
    }
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    ToolBar1 = rtl::Novo<vcl::TToolBar>(this, QStringLiteral("ToolBar1"));
    B_OK = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_OK"));
    B_Cancela = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Cancela"));
    Panel2 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel2"));
    Label1 = forms::NovoRotulo(this, QStringLiteral("Label1"), QStringLiteral("Critério de Seleção"));
    Label2 = forms::NovoRotulo(this, QStringLiteral("Label2"), QStringLiteral("Campo"));
    Label3 = forms::NovoRotulo(this, QStringLiteral("Label3"), QStringLiteral("Operador"));
    Label4 = forms::NovoRotulo(this, QStringLiteral("Label4"), QStringLiteral("Valor"));
    DBNavigator1 = rtl::Novo<vcl::TDBNavigator>(this, QStringLiteral("DBNavigator1"));
    DBCtrlGrid1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("DBCtrlGrid1"));
    DBComboBox3 = rtl::Novo<vcl::TDBComboBox>(this, QStringLiteral("DBComboBox3"));
    DBComboBox1 = rtl::Novo<vcl::TDBComboBox>(this, QStringLiteral("DBComboBox1"));
    DBComboBox2 = rtl::Novo<vcl::TDBComboBox>(this, QStringLiteral("DBComboBox2"));
    DBEdit1 = rtl::Novo<vcl::TDBEdit>(this, QStringLiteral("DBEdit1"));
    DBEdit2 = rtl::Novo<vcl::TDBEdit>(this, QStringLiteral("DBEdit2"));
    GridCriterios = rtl::Novo<vcl::TDBGrid>(this, QStringLiteral("GridCriterios"));
    Q_Criterio = rtl::Novo<data::TQuery>(this, QStringLiteral("Q_Criterio"));
    Upd_Criterio = rtl::Novo<data::TUpdateSQL>(this, QStringLiteral("Upd_Criterio"));
    DS_Criterio = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Criterio"));
    // A separate query for the test, so that trying a statement does not disturb the caller's
    // rows.
    QryTeste = NovaQuery(this, QStringLiteral("QryTeste"), QString());

    resize(640, 360);
    SetCaption(QStringLiteral("Filtro"));
    Position = vcl::poScreenCenter;
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetParent(this);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->SetParent(ToolBar1);
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_Cancela->SetParent(ToolBar1);
    auto* cabecalho = new QHBoxLayout(Panel2);
    cabecalho->setContentsMargins(4, 2, 4, 2);
    Panel2->SetCaption(QString());
    Panel2->SetParent(this);
    for (vcl::TLabel* l : {Label1, Label2, Label3, Label4})
        l->SetParent(Panel2);
    DBNavigator1->SetParent(Panel2);
    auto* linha = new QHBoxLayout(DBCtrlGrid1);
    linha->setContentsMargins(4, 2, 4, 2);
    DBCtrlGrid1->SetBevelOuter(vcl::bvNone);
    DBCtrlGrid1->SetCaption(QString());
    DBCtrlGrid1->SetParent(this);
    for (vcl::TDBComboBox* c : {DBComboBox3, DBComboBox1, DBComboBox2}) {
        // With this style the user can only pick from the list, not type a connector, field or
        // operator.
        c->SetStyle(vcl::csDropDownList);
        c->SetDataSource(DS_Criterio);
        c->SetParent(DBCtrlGrid1);
    }
    DBComboBox3->SetDataField(QStringLiteral("CONECTOR"));
    DBComboBox3->Items()->Assign({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1->SetDataField(QStringLiteral("CAMPO"));
    DBComboBox2->SetDataField(QStringLiteral("OPERADOR"));
    DBComboBox2->Items()->Assign(OperadoresFiltro());
    DBEdit1->SetDataSource(DS_Criterio);
    DBEdit1->SetDataField(QStringLiteral("VALOR1"));
    DBEdit1->SetParent(DBCtrlGrid1);
    DBEdit2->SetDataSource(DS_Criterio);
    DBEdit2->SetDataField(QStringLiteral("VALOR2"));
    DBEdit2->SetParent(DBCtrlGrid1);
    GridCriterios->SetDataSource(DS_Criterio);
    // The grid only shows the criteria and moves between them; the values are edited in the
    // controls of DBCtrlGrid1.
    GridCriterios->SetReadOnly(true);
    GridCriterios->SetParent(this);
    PreparaQueryCriterios(*Q_Criterio, *Upd_Criterio);
    DS_Criterio->SetDataSet(Q_Criterio);
    DBNavigator1->SetDataSource(DS_Criterio);
    DBNavigator1->SetVisibleButtons({vcl::nbInsert, vcl::nbDelete});
    DBNavigator1->ConfirmDelete = false;
    SetBorderStyle(vcl::bsSingle);

    Q_Criterio->AfterInsert = [this](data::TDataSet* d) { Q_CriterioAfterInsert(d); };
    DBComboBox2->OnChange = [this](vcl::TObject* s) { DBComboBox2Change(s); };
    DBEdit1->OnClick = [this](vcl::TObject* s) { DBEdit1Click(s); };
    DBEdit2->OnClick = [this](vcl::TObject* s) { DBEdit2Click(s); };
    DBEdit2->OnDblClick = [this](vcl::TObject* s) { DBEdit2Click(s); };
    // Entering with the keyboard needs the same check as a click, since the operator may have
    // changed since the last visit.
    DBEdit2->OnEnter = [this](vcl::TObject* s) { DBEdit2Click(s); };
    B_OK->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    // Comes last, when the components and handlers above are all in place.
    Created();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // A window on the stack.
    BeforeDestruction();
}

// Its components are still there: they go with the base's step.
void TF_FiltroGlobal2::BeforeDestruction()
{
    // The guard keeps a second call, such as the destructor's after an earlier teardown, from
    // touching Q_Criterio once it may be gone. Clearing the event stops it from calling into a
    // window being destroyed.
    if (!IsDestroying()) {
        Q_Criterio->AfterInsert = nullptr;
    }
    vcl::TForm::BeforeDestruction();
}

QString TF_FiltroGlobal2::OperadorAtual() const
{
    // Read from the combo and not from the OPERADOR field, so a choice not yet written to the row
    // already counts.
    return DBComboBox2->Text().trimmed();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(data::TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    DataSet->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    // Without a field picked in the combo, the new row starts on CampoDefault, which stays empty
    // until Filtro sets it.
    if (DBComboBox1->ItemIndex() < 0)
        DataSet->FieldByName(QStringLiteral("CAMPO"))->SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(vcl::TObject*)
{
    const QString operador = OperadorAtual();
    // Without a row there is nothing to clear, and editing an empty dataset would start an insert.
    if (!Q_Criterio->Active() || Q_Criterio->IsEmpty())
        return;
    DS_Criterio->Edit();
    // NULO clears both values, ENTRE keeps both, and another operator such as IGUAL keeps VALOR1
    // and clears VALOR2. Stale values thus do not reach the criteria.
    if (operador == QLatin1String("NULO"))
        Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->Clear();
    if (operador != QLatin1String("ENTRE"))
        Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->Clear();
}

void TF_FiltroGlobal2::DBEdit1Click(vcl::TObject*)
{
    // NULO takes no value, so the edit is locked and its cursor shows it. The state is worked out
    // at each click, not when the operator changes.
    const bool nulo = OperadorAtual() == QLatin1String("NULO");
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->SetCursor(nulo ? vcl::crNo : vcl::crIBeam);
}

void TF_FiltroGlobal2::DBEdit2Click(vcl::TObject*)
{
    // Only ENTRE uses a second value; for other operators the edit is locked.
    const bool entre = OperadorAtual() == QLatin1String("ENTRE");
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->SetCursor(entre ? vcl::crIBeam : vcl::crNo);
}

void TF_FiltroGlobal2::B_OKClick(vcl::TObject*)
{
    // Ends ShowModal. The criteria are checked afterwards in Filtro, so an error message appears
    // with the dialog already closed.
    SetModalResult(vcl::mrOk);
}

void TF_FiltroGlobal2::B_CancelaClick(vcl::TObject*)
{
    SetModalResult(vcl::mrCancel);
}

// MTable must not be null. The outcome is left in OK; an error in the final open is thrown on to
// the caller after the former statement is restored.
void TF_FiltroGlobal2::Filtro(data::TCustomQuery* MTable)
{
    // Whatever happens, the parameter values are not kept past the call.
    struct Limpa
    {
        QList<rtl::Variant>& Valores;
        ~Limpa() { Valores.clear(); }
    } limpa{ParametersValues};

    DBComboBox1->Items()->Assign(MTable->FieldNames());
    CampoDefault = MTable->FieldCount() > 0 ? MTable->Fields(0)->FieldName() : QString();
    // A copy, not a reference: the list's parameter values are needed again after its SQL has been
    // replaced.
    const data::TParams daLista = MTable->Params();
    ParametersValues.clear();
    for (int i = 0; i < daLista.Count(); ++i)
        ParametersValues.append(daLista.Items(i)->Value());
    const rtl::TStringList copia = MTable->SQL();
    // The caller may have opened and filled the criteria already, as B_FiltroClick does.
    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    // Set before the dialog shows, so every early return below reports that no filter was applied.
    OK = false;

    if (ShowModal() != vcl::mrOk)
        return;
    // Posts a row the user was still editing, so the loop below reads what was typed last.
    Q_Criterio->CheckBrowseMode();

    QList<TCriterio> criterios;
    Q_Criterio->First();
    while (!Q_Criterio->Eof()) {
        criterios.append({Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->AsString(),
            Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->AsString(),
            Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString(),
            Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString(),
            Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->AsString()});
        Q_Criterio->Next();
    }

    // The list's own parameters: those of its statement without any filter.
    rtl::TStringList ordem;
    // The current statement may still hold an earlier filter. Parsing it whole would count that
    // filter's parameters as the list's own, so the filter is taken out first and the ordering
    // lines go to ordem.
    const rtl::TStringList base = SqlSemFiltro(copia, &ordem);
    const QStringList nomesProprios = data::ParseParamNames(base.Text() + ordem.Text());
    const QSet<QString> proprios = emMaiusculas(nomesProprios);
    vcl::TApplication* app = Application();

    TFiltroMontado filtro;
    try {
        // The own names are handed over so that the prefix for the criteria parameters can avoid
        // them.
        filtro = MontaFiltro(copia, criterios, *MTable, PrefixoParametrosFiltro(nomesProprios));
    } catch (const EDataInvalida& e) {
        app->MessageDlg(e.Message(), vcl::mtError, {vcl::mbOK});
        return;
    } catch (const ECriterioInvalido&) {
        app->MessageDlg(kErroCriterio, vcl::mtError, {vcl::mbOK});
        return;
    }

    // The test: the statement must run, without fetching a row.
    rtl::TStringList teste = filtro.Linhas;
    // The ordering is held apart in filtro.OrderBy, so this line can go at the end. With two
    // criteria it is AND 1 = 0; with none it is WHERE 1 = 0.
    teste.Add(filtro.Criterios > 0 ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
    bool passou = true;
    try {
        QryTeste->Close();
        QryTeste->SQL() = teste;
        vincula(*QryTeste, daLista, proprios, filtro.Valores);
        QryTeste->Open();
        QryTeste->Close();
    } catch (const std::exception&) {
        // Only noted here; the message is shown once the handler has ended.
        passou = false;
    }
    if (!passou) {
        app->MessageDlg(kErroCriterio, vcl::mtError, {vcl::mbOK});
        return;
    }

    rtl::TStringList novo = filtro.Linhas;
    for (int i = 0; i < filtro.OrderBy.Count(); ++i)
        novo.Add(filtro.OrderBy[i]);
    // The first change to the caller's query. The ordering lines were not part of the test, so the
    // open below can still fail.
    MTable->SQL() = novo;
    vincula(*MTable, daLista, proprios, filtro.Valores);
    try {
        MTable->Open();
    } catch (...) {
        // The list goes back to its former statement and rows.
        MTable->SQL() = copia;
        // The values go back after the SQL, since assigning the statement rebuilds the parameter
        // list.
        MTable->Params().AssignValues(daLista);
        try {
            // A second failure is swallowed so that the throw below passes on the first error; the
            // list then stays closed.
            MTable->Open();
        } catch (...) { }
        throw;
    }
    OK = true;
}

} // namespace kalder2

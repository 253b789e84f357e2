/*
 * Looks postal codes up in a web service, by address in a window or by one code directly, and
 * inserts the city and code rows that the database lacks. Pesquisa shows the window,
 * B_LocalizaClick fills the in-memory list CDS from the service, and the current row's code goes
 * on to Consulta once the window closes with OK. Consulta asks the service again for that single
 * code, fills Dados and calls SincronizaTabelas, which reads Dados and adds the city's key to it.
 * Both lookups build their client from the same host, authentication values and HTTP settings at
 * each call, so a change made by a setter holds from the next lookup on.
 */
#include "services/U_CEP.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Query.h"
#include "net/IPLOVCep.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/BitBtn.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpinEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

// Puts a hyphen after the fifth character: 12345678 becomes 12345-678. Five characters or fewer
// come back unchanged. The input has to be bare digits, since a code that already has its hyphen
// would get a second one.
QString ComHifen(const QString& cep)
{
    return cep.size() > 5 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

} // namespace

// Order matters here: the components come first because the layout, the grid and the handlers all
// use their pointers, and Created() comes last, when everything is wired.
TF_CEP::TF_CEP(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    edtEnd = rtl::Novo<vcl::TEdit>(this, QStringLiteral("edtEnd"));
    edtBairro = rtl::Novo<vcl::TEdit>(this, QStringLiteral("edtBairro"));
    edtMunic = rtl::Novo<vcl::TEdit>(this, QStringLiteral("edtMunic"));
    edtUf = rtl::Novo<vcl::TEdit>(this, QStringLiteral("edtUf"));
    spnLimite = rtl::Novo<vcl::TSpinEdit>(this, QStringLiteral("spnLimite"));
    CDS = rtl::Novo<data::TClientDataSet>(this, QStringLiteral("CDS"));
    DS = forms::NovaFonte(this, QStringLiteral("DS"), CDS);
    cxGrid1 = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = cxGrid1->CreateView<vcl::TcxGridDBTableView>();
    cxGrid1DBTableView1->SetName(QStringLiteral("cxGrid1DBTableView1"));
    B_OK = rtl::Novo<vcl::TBitBtn>(this, QStringLiteral("B_OK"));
    B_Cancela = rtl::Novo<vcl::TBitBtn>(this, QStringLiteral("B_Cancela"));
    B_Localiza = rtl::Novo<vcl::TBitBtn>(this, QStringLiteral("B_Localiza"));
    PopupMenu1 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Localizar1 = rtl::Novo<vcl::TMenuItem>(this, QStringLiteral("Localizar1"));
    OK1 = rtl::Novo<vcl::TMenuItem>(this, QStringLiteral("OK1"));
    Cancela1 = rtl::Novo<vcl::TMenuItem>(this, QStringLiteral("Cancela1"));
    Q_Cidade = NovaQuery(
        this, QStringLiteral("Q_Cidade"), QStringLiteral(R"SQL(select id_cidade from vorta_fin.cidade
where uf = :uf
and descricao = :descricao)SQL"));
    Q_CEP = NovaQuery(this, QStringLiteral("Q_CEP"), QStringLiteral(R"SQL(select cep from vorta_fin.cep
where cep = :cep)SQL"));

    SetName(QStringLiteral("F_CEP"));
    SetCaption(QStringLiteral("Pesquisa CEP"));
    Position = vcl::poScreenCenter;
    resize(720, 460);
    auto* janela = new QVBoxLayout(this);
    auto* busca = new QGridLayout;
    janela->addLayout(busca);
    const struct
    {
        const char* rotulo;
        QWidget* campo;
    } campos[] = {{"Endereço", edtEnd}, {"Bairro", edtBairro}, {"Município", edtMunic}, {"UF", edtUf},
        {"Limitar ao máximo", spnLimite}};
    // One counter places each label in row 0 and its field below it in row 1. After the five pairs
    // it stands at 5, the free column where the search button goes.
    int coluna = 0;
    for (const auto& c : campos) {
        vcl::TLabel* rotulo = forms::NovoRotulo(this, QString(), QString::fromUtf8(c.rotulo));
        busca->addWidget(rotulo, 0, coluna);
        busca->addWidget(c.campo, 1, coluna++);
    }
    busca->addWidget(B_Localiza, 1, coluna);
    vcl::TLabel* resultados = forms::NovoRotulo(this, QString(), QStringLiteral("Resultados"));
    janela->addWidget(resultados);
    janela->addWidget(cxGrid1, 1);
    auto* botoes = new QHBoxLayout;
    janela->addLayout(botoes);
    botoes->addStretch(1);
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);

    for (vcl::TEdit* e : {edtEnd, edtBairro, edtMunic, edtUf})
        e->SetCharCase(vcl::ecUpperCase);
    spnLimite->SetMinValue(1);
    spnLimite->SetMaxValue(9999);
    spnLimite->SetValue(30);
    // B_LocalizaClick writes these fields by index, so their order has to match its list of
    // values. The size 9 for Cep is eight digits plus the hyphen.
    const struct
    {
        const char* nome;
        int tamanho;
    } camposCDS[] = {{"Cep", 9}, {"Endereco", 100}, {"Bairro", 60}, {"Municipio", 60}, {"Uf", 2}};
    for (const auto& c : camposCDS)
        CDS->AddFieldDef(QLatin1String(c.nome), data::ftString, c.tamanho);
    cxGrid1DBTableView1->DataController()->SetDataSource(DS);
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1->Levels()->Add()->SetGridView(cxGrid1DBTableView1);
    const struct
    {
        const char* campo;
        const char* titulo;
    } colunas[] = {{"CEP", "CEP"}, {"ENDERECO", "Endereco"}, {"BAIRRO", "Bairro"}, {"MUNICIPIO", "Municipio"},
        {"UF", "UF"}};
    for (const auto& c : colunas) {
        vcl::TcxGridDBColumn* coluna = cxGrid1DBTableView1->CreateColumn();
        coluna->SetFieldName(QLatin1String(c.campo));
        coluna->SetCaption(QLatin1String(c.titulo));
    }
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_Localiza->SetCaption(QStringLiteral("&Localizar"));
    Localizar1->SetCaption(QStringLiteral("&Localizar"));
    Localizar1->SetShortCut(vcl::ShortCut(vcl::VK_F3));
    OK1->SetCaption(QStringLiteral("OK"));
    OK1->SetShortCut(vcl::ShortCut(vcl::VK_RETURN));
    Cancela1->SetCaption(QStringLiteral("Cancela"));
    Cancela1->SetShortCut(vcl::ShortCut(vcl::VK_ESCAPE));
    PopupMenu1->Items()->Add(Localizar1);
    PopupMenu1->Items()->Add(OK1);
    PopupMenu1->Items()->Add(Cancela1);
    cxGrid1->SetPopupMenu(PopupMenu1);
    // Needs the field definitions added above; the dataset is created from them, and it must exist
    // before the first search empties and fills it.
    CDS->CreateDataSet();
    // Only the search fills the list; the user picks from it.
    CDS->SetReadOnly(true);

    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    B_OK->OnClick = [this](vcl::TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](vcl::TObject* s) { B_CancelaClick(s); };
    cxGrid1DBTableView1->OnDblClick = [this](vcl::TObject* s) { cxGrid1DBTableView1DblClick(s); };
    Localizar1->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    // The menu items press the buttons instead of calling the handlers, so a shortcut takes the
    // same path as a mouse click.
    OK1->OnClick = [this](vcl::TObject*) { B_OK->Click(); };
    Cancela1->OnClick = [this](vcl::TObject*) { B_Cancela->Click(); };
    // A variable that is not set gives an empty string, which stays in force until SetServico
    // replaces it.
    host_ = qEnvironmentVariable("VELMORO_CEP_HOST");
    hashAut_ = qEnvironmentVariable("VELMORO_CEP_HASH");
    info_ = qEnvironmentVariable("VELMORO_CEP_INFO");
    httpSettings_.ConnectTimeoutMs = 10000;
    httpSettings_.TotalTimeoutMs = 30000;
    httpSettings_.FollowRedirects = false;
    Created();
}

// Takes over the caller's settings as a whole, then forces redirects off again, so a true value
// passed in has no effect.
void TF_CEP::SetHttpSettings(const net::HttpSettings& settings)
{
    httpSettings_ = settings;
    httpSettings_.FollowRedirects = false;
}

TF_CEP::~TF_CEP() = default;

// The service is asked before the list is touched: if the call raises, the earlier results stay on
// the screen.
void TF_CEP::B_LocalizaClick(vcl::TObject*)
{
    net::HttpClient http(httpSettings_);
    const net::IPLOVCep proxy(http, net::IPLOVCep::DefaultEndpoint(host_));
    const net::CepStructArray found = proxy.ConsultaEndereco(hashAut_, edtEnd->Text(), edtBairro->Text(),
        edtMunic->Text(), edtUf->Text(), spnLimite->Value(), info_);
    CDS->DisableControls();
    CDS->SetReadOnly(false);
    // Runs on every way out from here, including an exception while rows are written, so the list
    // does not stay writable or cut off from the grid.
    auto fim = qScopeGuard([this] {
        // A row left half-made by an error is dropped, not posted.
        if (CDS->Active())
            CDS->Cancel();
        CDS->SetReadOnly(true);
        CDS->EnableControls();
    });
    // Works only because read-only was lifted above; each search replaces the former rows instead
    // of adding to them.
    CDS->EmptyDataSet();
    for (const net::CepStruct& c : found) {
        // In the order of the fields.
        const QStringList valores{ComHifen(c.cep), c.endereco, c.bairro, c.nome_munic, c.uf};
        CDS->Append();
        for (int i = 0; i < int(valores.size()); ++i)
            CDS->Fields(i)->SetAsString(valores[i]);
        CDS->Post();
    }
    // Appending leaves the cursor on the last row. Moving to the first makes it the one that OK
    // takes if the user selects no other.
    CDS->First();
    FocusControl(cxGrid1);
}

void TF_CEP::B_OKClick(vcl::TObject*)
{
    // Setting the result is what ends ShowModal; a window shown without it has no such loop and
    // has to be closed explicitly.
    SetModalResult(vcl::mrOk);
    if (!Modal())
        Close();
}

void TF_CEP::B_CancelaClick(vcl::TObject*)
{
    SetModalResult(vcl::mrCancel);
    if (!Modal())
        Close();
}

void TF_CEP::cxGrid1DBTableView1DblClick(vcl::TObject*)
{
    B_OK->Click();
}

int TF_CEP::Pesquisa()
{
    if (ShowModal() != vcl::mrOk)
        return Cancelado;
    // With an empty list OK passes an empty string, which fails Consulta's length check and gives
    // NaoEncontrado without a call to the service.
    return Consulta(CDS->IsEmpty() ? QString() : CDS->FieldByName(QStringLiteral("Cep"))->AsString());
}

void TF_CEP::SetServico(const QString& host, const QString& hashAut, const QString& info)
{
    host_ = host;
    hashAut_ = hashAut;
    info_ = info;
}

void TF_CEP::Inicializa()
{
    Dados = TDadosCEP();
}

// Checks only the length and the place of the hyphen, not that the rest are digits. A code refused
// here returns before Inicializa, so Dados still holds the previous lookup; callers should read it
// only after Encontrado.
int TF_CEP::Consulta(const QString& pCEP)
{
    if (pCEP.size() != 9 || pCEP.at(5) != QLatin1Char('-'))
        return NaoEncontrado;
    // Clears the former result first, so a code the service does not know leaves Dados empty.
    Inicializa();
    try {
        QString digits = pCEP;
        // The service gets the code without its hyphen: 12345-678 is sent as 12345678.
        digits.remove(QLatin1Char('-'));
        net::HttpClient http(httpSettings_);
        const net::IPLOVCep proxy(http, net::IPLOVCep::DefaultEndpoint(host_));
        const net::CepStructArray found = proxy.ConsultaCep(hashAut_, digits, info_);
        if (found.isEmpty())
            return NaoEncontrado;
        const net::CepStruct& first = found.first();
        Dados.CodigoMunicipio = first.cod_munic;
        Dados.CEP = ComHifen(first.cep);
        Dados.Endereco = first.endereco;
        Dados.UF = first.uf;
        Dados.Municipio = first.nome_munic;
        Dados.Bairro = first.bairro;
        // Runs inside the try, so a database error also ends as Falha, though Dados is already
        // filled from the service by then.
        SincronizaTabelas();
        return Encontrado;
    } catch (const std::exception&) {
        return Falha;
    }
}

// Expects UF, Municipio, CEP and the other service values in Dados and sets IDCidade. The city
// comes first because the row for the code refers to it.
void TF_CEP::SincronizaTabelas()
{
    // Closed before the new values are bound, so that Open runs the query again for this city.
    Q_Cidade->Close();
    forms::Vincula(*Q_Cidade, {{"uf", Dados.UF}, {"descricao", Dados.Municipio}});
    Q_Cidade->Open();
    if (!Q_Cidade->IsEmpty()) {
        Dados.IDCidade = Q_Cidade->FieldByName(QStringLiteral("id_cidade"))->AsFloat();
    } else {
        // The new key is drawn before the insert because it is needed three times: as id_cidade,
        // as codigo and later as the postal code's codigo_cidade.
        auto seq = kalder2::Consulta(this, QStringLiteral("SELECT VORTA_FIN.SQ_CIDADE.NEXTVAL FROM DUAL"));
        seq->Open();
        Dados.IDCidade = seq->Fields(0)->AsFloat();
        // A code that is not a number fails here, as the insert would.
        const double ibge = rtl::StrToFloat(Dados.CodigoMunicipio);
        auto ins = kalder2::Consulta(this,
            QStringLiteral(
                R"SQL(insert into vorta_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
values
(:id_cidade, :codigo, :descricao, :uf, :codigo_municipio_ibge))SQL"),
            {{"id_cidade", Dados.IDCidade}, {"codigo", Dados.IDCidade}, {"descricao", Dados.Municipio},
                {"uf", Dados.UF}, {"codigo_municipio_ibge", ibge}});
        ins->ExecSQL();
    }
    Q_Cidade->Close();

    Q_CEP->Close();
    Q_CEP->ParamByName(QStringLiteral("cep"))->SetAsString(Dados.CEP);
    Q_CEP->Open();
    const bool conhecido = !Q_CEP->IsEmpty();
    Q_CEP->Close();
    // A code already in the table is left as it is, even if the service now gives another street
    // or district.
    if (conhecido)
        return;
    auto ins = kalder2::Consulta(this,
        QStringLiteral(R"SQL(insert into vorta_fin.cep (cep, logradouro, codigo_cidade, bairro)
values
(:cep, :logradouro, :codigo_cidade, :bairro))SQL"),
        {{"cep", Dados.CEP}, {"logradouro", Dados.Endereco}, {"codigo_cidade", Dados.IDCidade},
            {"bairro", Dados.Bairro}});
    ins->ExecSQL();
}

} // namespace kalder2

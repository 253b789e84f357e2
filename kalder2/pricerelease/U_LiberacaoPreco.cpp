/*
 * Lists the price releases of a selected company and enforces the release rules when one is saved.
 * The company combo drives the list, the parameters and the company of a new release; the editor
 * window works on this form's MainTable, so its posts pass through MainTableBeforePost. That
 * handler checks the parties, refreshes the table price, applies the user's bands and ends with
 * the rules of the price table, any of which can refuse the save. Display-named fields hold the
 * edited values, and calculated mirrors carry them to the update statements under the column
 * names.
 */
#include "pricerelease/U_LiberacaoPreco.h"

#include "pricerelease/RegrasLiberacao.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/ProtocoloRegistro.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/SpeedButton.h"

#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kalder2 {

namespace {

const QString kTabelaNaoPermitida
    = QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! ");

// The joins of the list; the condition is an outer join (a 'UN' table's
// release has none).
const char* const kLiberacoes = R"SQL(SELECT /*PRG#295*/ * FROM(
SELECT L.CODIGO_CLIENTE,
       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,
       EC.CPF_CNPJ CGC_CLIENTE,
       EC.FANTASIA "Cliente",
       EC.NOME RAZAO_SOCIAL_CLIENTE,
       L.SEQUENCIAL_PRODUTO,
       P.CODIGO_PRODUTO,
       P.DESCRICAO "Produto",
       L.CODIGO_REPRESENTANTE ,
       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,
       ER.NOME RAZAO_SOCIAL_REPRESENTANTE,
       ER.FANTASIA "Representante",
       L.DATA_VENCIMENTO "Data",
       L.PRECO_ANTERIOR "Preço Anterior",
       L.PRECO_LIBERADO "Preço Liberado",
       L.ID_LIBERACAO_PRECO,
       L.CODIGO_EMPRESA,
       L.SEQUENCIAL_TABELA_PRECO,
       L.ALTERA_COMISSAO,
       T.NUMERO_TABELA "Número Tabela",
       T.DESCRICAO "Tabela Preço",
       L.SEQUENCIAL_CONDICAO_PAGAMENTO,
       L.COMISSAO,
       CP.CODIGO_CONDICAO_PAGAMENTO,
       CP.DESCRICAO "Condição Pagamento",
       L.USUARIO "Usuário Liberação",
       L.PRECO_CUSTO_ANTERIOR,
       L.PRECO_CUSTO_LIBERADO,
       L.ALTERA_PRECO_CUSTO,
       NVL(L.VENDA_LIBERADA,1) VENDA_LIBERADA ,
       L.LIBERADO_PRECO_FORA_ALCADA ,
       L.PESO_MINIMO_LIBERACAO ,
       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,
       L.REDE,
       L.SEQUENCIAL_ITEM_PEDIDO
  FROM VORTA_VEN.LIBERACAO_PRECO L
  JOIN VORTA_VEN.TABELA_PRECO T ON L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
  JOIN VORTA_FIN.CLIENTE C ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE
  JOIN VORTA_FIN.REPRESENTANTE R ON L.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
  JOIN VORTA_VEN.ENTIDADE EC ON C.ID_ENTIDADE = EC.ID_ENTIDADE
  JOIN VORTA_VEN.ENTIDADE ER ON R.ID_ENTIDADE = ER.ID_ENTIDADE
  JOIN VORTA_VEN.PRODUTO P ON L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
  LEFT JOIN VORTA_VEN.CONDICAO_PAGAMENTO CP ON L.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA
/*FILTRO_TABELA*/
   ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC
))SQL";

// The columns the update statements write under the names of the table
// (the list shows three of them under display names).
struct TColunaEspelho
{
    // Plain ASCII name of the table column, which is also the parameter name in the insert and
    // update statements.
    const char* coluna;
    // Display name of the list column that holds the real value. It may contain accents, so it
    // must be decoded as UTF-8 and not as Latin-1.
    const char* campo;
    data::TFieldType tipo;
};
// The copy runs one way, from campo to coluna. Code that changes a price, the date or the user
// must write the display-named field, since a value put in the mirror is replaced at the next
// calculation.
const TColunaEspelho kEspelhos[] = {
    {.coluna = "PRECO_ANTERIOR", .campo = "Preço Anterior", .tipo = data::ftFloat},
    {.coluna = "PRECO_LIBERADO", .campo = "Preço Liberado", .tipo = data::ftFloat},
    {.coluna = "DATA_VENCIMENTO", .campo = "Data", .tipo = data::ftDateTime},
    {.coluna = "USUARIO", .campo = "Usuário Liberação", .tipo = data::ftString},
};

// The fields a new release copies from the company's latest one.
const char* const kCopiados[]
    = {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
        "CODIGO_ENTIDADE_REPRESENTANTE", "Representante", "CODIGO_ENTIDADE_CLIENTE", "Cliente",
        "Número Tabela", "Tabela Preço", "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO"};

// Text made only of blanks counts as empty, but a numeric zero does not, because its text is "0".
// Callers for which zero also means missing test it separately.
bool Vazio(const data::TField* f)
{
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

} // namespace

// The order matters: Dispoe and Liga use the components made by CriaComponentes, and Created()
// comes last so that the handlers are already assigned.
TF_LiberacaoPreco::TF_LiberacaoPreco(rtl::TComponent* owner)
    : TF_EntryGrid5(owner)
{
    CriaComponentes();
    Dispoe();
    Liga();
    Created();
}

// Called in this body while the members of this class are still alive, which a base class
// destructor could no longer offer.
TF_LiberacaoPreco::~TF_LiberacaoPreco()
{
    Destroying();
}

// The text contains accented aliases and is therefore decoded as UTF-8. FILTRO_TABELA is an
// ordinary SQL comment, so the list runs the statement as it stands, while CopiaUltimaLiberacao
// replaces the mark with a condition.
QString TF_LiberacaoPreco::SqlLiberacoes()
{
    return QString::fromUtf8(kLiberacoes);
}

// Parameter names match field names of MainTable. PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO
// and USUARIO exist there only as the mirrors of kEspelhos, so renaming one means changing both
// places.
QString TF_LiberacaoPreco::SqlInsercao()
{
    // USUARIO records the database user who granted the release.
    return QStringLiteral(R"SQL(insert into /*PRG#295*/ VORTA_VEN.LIBERACAO_PRECO
  (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,
   SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO,
   COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO,
   VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO,
   USUARIO)
values
  (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO,
   :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR, :PRECO_LIBERADO, :DATA_VENCIMENTO,
   :COMISSAO, :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO,
   :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO,
   :USUARIO))SQL");
}

// Writes the granted terms and the user who saved them. The client, product, table and date are
// not in the SET list and keep what the insert stored. The OLD_ prefix finds the row by the key
// value it had when it was read.
QString TF_LiberacaoPreco::SqlAlteracao()
{
    return QStringLiteral(R"SQL(update /*PRG#295*/ VORTA_VEN.LIBERACAO_PRECO
   set PRECO_LIBERADO = :PRECO_LIBERADO,
       PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO,
       ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,
       ALTERA_COMISSAO = :ALTERA_COMISSAO,
       COMISSAO = :COMISSAO,
       VENDA_LIBERADA = :VENDA_LIBERADA,
       LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,
       PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,
       REDE = :REDE,
       USUARIO = :USUARIO
 where ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO)SQL");
}

// Everything that depends on a query is created after it: the combo needs DS_Empresa, which in
// turn needs Q_Empresa. The queries are only defined here; FormCreate opens the first of them.
void TF_LiberacaoPreco::CriaComponentes()
{
    SetName(QStringLiteral("F_LiberacaoPreco"));
    SetCaption(QStringLiteral("Liberação de Preço"));
    MainTable->SQL().SetText(SqlLiberacoes());
    UPD_MainTable->InsertSQL().SetText(SqlInsercao());
    UPD_MainTable->ModifySQL().SetText(SqlAlteracao());
    // The mirrors are calculated because the select does not return these names. They have to
    // exist before MainTable opens, as MainTableCalcFields looks them up by name.
    for (const TColunaEspelho& e : kEspelhos)
        MainTable->CreatePersistentField(QLatin1String(e.coluna), e.tipo, data::fkCalculated);

    // Only companies the user is permitted to see are listed. The current row of this query is the
    // selected company for the whole form.
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"), QStringLiteral(R"SQL(select * from(
select codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from vorta_fis.empresa
where vorta.permissao_empresa(empresa.codigo_empresa) = 1
)order by razao_social)SQL"));
    DS_Empresa = forms::NovaFonte(this, QStringLiteral("DS_Empresa"), Q_Empresa);
    DBLookupComboBox1 = rtl::Novo<vcl::TDBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    // The company parameter is bound in AbreParametros; TabelaDescentralizada reads its flag from
    // the row this returns.
    Q_Parametros = NovaQuery(
        this, QStringLiteral("Q_Parametros"), QStringLiteral(R"SQL(select utiliza_ordem_carregamento,
       consulta_sintegra,
       consulta_sintegra_marchant,
       utiliza_frete_pedido,
       dias_maximo_entrega,
       tabela_preco_descentralizada,
       filtro_digitacao_pedido
  from vorta_ven.parametros
 where codigo_empresa = :codigo_empresa)SQL"));
    // The right is read by position in PermiteForaDaFaixa, so this column must remain the first
    // one selected.
    Q_PermissaoUsuario = NovaQuery(
        this, QStringLiteral("Q_PermissaoUsuario"), QStringLiteral(R"SQL(SELECT PERMITE_PREC_FORA_FX_LIBERACAO
  FROM VORTA_RH.FUNCIONARIO F
 WHERE F.USERNAME = TRIM(USER))SQL"));
    DBGrid1 = rtl::Novo<vcl::TDBGrid>(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_MainTable);
    // The form gives UPD_MainTable no delete statement, and the list accordingly offers no delete
    // button.
    B_Exclui->SetVisible(false);
}

void TF_LiberacaoPreco::Dispoe()
{
    DBLookupComboBox1->SetParent(this);
    LayoutJanela()->addWidget(DBLookupComboBox1);
    DBGrid1->SetParent(this);
    // The stretch factor of 1 gives the grid the spare height, while the combo above it keeps its
    // natural one.
    LayoutJanela()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    resize(900, 500);
}

// B_Novo and B_Altera share one handler, which tells them apart by Sender. The dataset events are
// attached before the first open, so the formats and mirrors are in place from the first load.
void TF_LiberacaoPreco::Liga()
{
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnDestroy = [this](vcl::TObject* s) { FormDestroy(s); };
    B_Localiza->OnClick = [this](vcl::TObject* s) { B_LocalizaClick(s); };
    B_Novo->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    MainTable->AfterOpen = [this](data::TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterInsert = [this](data::TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](data::TDataSet* d) { MainTableBeforePost(d); };
    MainTable->OnCalcFields = [this](data::TDataSet* d) { MainTableCalcFields(d); };
}

// --- company and rights

double TF_LiberacaoPreco::EmpresaSelecionada() const
{
    // Zero stands for no company, either because the query is not open yet or because the user may
    // see none. Callers bind that zero as it is.
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty())
        return 0;
    return Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

// Reloads the parameters of the selected company. Q_Empresa must be open first, otherwise the
// query runs for company 0.
void TF_LiberacaoPreco::AbreParametros()
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(EmpresaSelecionada());
    Q_Parametros->Open();
    // Remembered so that B_LocalizaClick can tell whether the selection has moved since the
    // parameters were read.
    empresaParametros_ = EmpresaSelecionada();
}

bool TF_LiberacaoPreco::TabelaDescentralizada() const
{
    // A company without a parameter row counts as not decentralised, so RegrasTabela then looks
    // the table up without regard to company.
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty()
        && Q_Parametros->FieldByName(QStringLiteral("tabela_preco_descentralizada"))->AsInteger() == 1;
}

// The query is reopened on each call, so a right granted or withdrawn while the form is open takes
// effect at the next save. A user without an employee row does not have the right.
bool TF_LiberacaoPreco::PermiteForaDaFaixa()
{
    Q_PermissaoUsuario->Close();
    Q_PermissaoUsuario->Open();
    return !Q_PermissaoUsuario->IsEmpty() && Q_PermissaoUsuario->Fields(0)->AsFloat() != 0;
}

// --- handlers

void TF_LiberacaoPreco::FormCreate(vcl::TObject* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    F_LiberacaoPrecoDetalhe = new TF_LiberacaoPrecoDetalhe(this);
    // The companies are opened before AbreParametros because that method binds the company of the
    // current row.
    Q_Empresa->Close();
    Q_Empresa->Open();
    AbreParametros();
}

void TF_LiberacaoPreco::FormDestroy(vcl::TObject* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    TF_LiberacaoPrecoDetalhe* editor = F_LiberacaoPrecoDetalhe.data();
    // The member is cleared before the deletion, so code that runs while the editor is being
    // destroyed finds null and not a half-destroyed window.
    F_LiberacaoPrecoDetalhe = nullptr;
    delete editor;
}

// Loads or reloads the list for the company now selected in the combo. Choosing another company
// does not by itself requery MainTable in this code; the new value is bound here.
void TF_LiberacaoPreco::B_LocalizaClick(vcl::TObject* Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // The dataset is closed first because the new company value only takes effect when the query
    // is opened again.
    MainTable->Close();
    if (!MainTable->Prepared())
        MainTable->Prepare();
    // The parameters follow the company the list is reloaded for.
    if (EmpresaSelecionada() != empresaParametros_)
        AbreParametros();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    MainTable->Open();
}

// For a new release the permission is checked before the editor starts an insert. The change path
// makes no such check here and goes straight to the editor.
void TF_LiberacaoPreco::B_NovoClick(vcl::TObject* Sender)
{
    if (Sender == B_Novo) {
        // The flag is a prohibition: true means the user may not insert. No return follows the
        // refusal, so the code relies on Recusa leaving the method.
        if (forms::LePermissoes(this).NO_Insert)
            forms::Recusa(this, QStringLiteral("Usuário sem permissão para incluir Liberação de Preço!"),
                vcl::mtWarning);
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    } else if (Sender == B_Altera)
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
}

// Sets the display formats after each open. Prices show four decimals and the commission two, so
// 12.5 appears as 12.5000 in a price column; the stored values are not affected.
void TF_LiberacaoPreco::MainTableAfterOpen(data::TDataSet* DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    for (const char* campo :
        {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        MainTable->FieldByName(QString::fromUtf8(campo))->SetDisplayFormat(QStringLiteral("##,###,##0.0000"));
    MainTable->FieldByName(QStringLiteral("Comissao"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

// Fills each mirror from its display-named field in the record being calculated. This is what
// gives the update statements a value for parameters such as PRECO_LIBERADO.
void TF_LiberacaoPreco::MainTableCalcFields(data::TDataSet* DataSet)
{
    for (const TColunaEspelho& e : kEspelhos)
        DataSet->FieldByName(QLatin1String(e.coluna))
            ->SetValue(DataSet->FieldByName(QString::fromUtf8(e.campo))->Value());
}

// Gives a new release its key and defaults before the user types anything. The fields copied at
// the end are distinct from those set above, so copying overwrites none of the defaults.
void TF_LiberacaoPreco::MainTableAfterInsert(data::TDataSet*)
{
    MainTable->FieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))
        ->SetAsFloat(ProximoSequencial(this, QStringLiteral("VORTA_VEN.SQ_LIBERACAO_PRECO")));
    MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    // The whole part of a TDateTime counts days and the fraction is the time of day, so 45000.75
    // becomes 45000, midnight of the server's current day.
    MainTable->FieldByName(QStringLiteral("Data"))
        ->SetAsDateTime(rtl::TDateTime(std::floor(DataHoraServidor(this).Value)));
    for (const char* campo : {"Altera_Comissao", "ALTERA_PRECO_CUSTO", "venda_liberada", "REDE"})
        MainTable->FieldByName(QLatin1String(campo))->SetAsInteger(0);
    MainTable->FieldByName(QStringLiteral("Usuário Liberação"))->SetAsString(RetornaUsuario(this));
    // Only this billing method starts a release from the previous one; with other settings the
    // client, table and condition begin without a copied value.
    if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("calculo_faturamento")))
        == QStringLiteral("METODO_C"))
        CopiaUltimaLiberacao();
}

// Runs the list's own statement, restricted to tables that are not cancelled, and takes its first
// row. The order is by date and then by key, both descending, so release 10 with a later date is
// preferred to release 12. A null CANCELADO also fails the comparison and excludes the row.
// Product and prices are not copied; without an earlier release the new record stays as it is.
void TF_LiberacaoPreco::CopiaUltimaLiberacao()
{
    auto ultima = Consulta(this,
        SqlLiberacoes().replace(
            QStringLiteral("/*FILTRO_TABELA*/"), QStringLiteral("   AND T.CANCELADO <> 1")),
        {{"CODIGO_EMPRESA", EmpresaSelecionada()}});
    ultima->Open();
    if (ultima->IsEmpty())
        return;
    for (const char* campo : kCopiados) {
        const QString nome = QString::fromUtf8(campo);
        MainTable->FieldByName(nome)->SetValue(ultima->FieldByName(nome)->Value());
    }
}

// Runs before each post of a release, new or changed. The order is part of the rule: the price
// must be refreshed before the bands are tested, and the table rules come last. The steps have no
// return after a refusal, so they depend on Recusa ending the post.
void TF_LiberacaoPreco::MainTableBeforePost(data::TDataSet*)
{
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QString::fromUtf8(nome)); };
    TF_LiberacaoPrecoDetalhe* editor = F_LiberacaoPrecoDetalhe.data();
    // Both the editor and the control may be absent, and the VCL raises an error when focus goes
    // to a control that cannot take it, so both conditions are checked first.
    auto foca = [](vcl::TWinControl* c) {
        if (c && c->CanFocus())
            c->SetFocus();
    };

    // A release is for an active client and an active representative.
    const struct
    {
        const char* entidade;
        const char* mensagem;
    } entidades[] = {
        {.entidade = "CODIGO_ENTIDADE_CLIENTE",
            .mensagem
            = "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {.entidade = "CODIGO_ENTIDADE_REPRESENTANTE",
            .mensagem
            = "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const auto& e : entidades) {
        data::TField* codigo = campo(e.entidade);
        // A blank or zero code is skipped here, so this loop does not report a missing client or
        // representative; it only refuses one that is present and inactive.
        if (Vazio(codigo) || codigo->AsFloat() == 0)
            continue;
        // The record holds the entity's code, while EntidadeAtiva is given the internal id, so the
        // code is translated first.
        const rtl::Variant id = BuscaValor(this, QStringLiteral("vorta_ven.entidade"),
            QStringLiteral("id_entidade"), QStringLiteral("codigo_entidade"), QString(), codigo->Value());
        // A code that finds no entity, or an id that is not a number, becomes 0.
        const double idEntidade = id.IsNull() ? 0 : rtl::StrToFloatDef(rtl::VarToStr(id), 0);
        if (EntidadeAtiva(this, idEntidade) == 0)
            forms::Recusa(this, QString::fromUtf8(e.mensagem), vcl::mtError);
    }
    // Product and released price are asked for, with the focus on the missing one.
    if (Vazio(campo("SEQUENCIAL_PRODUTO"))) {
        forms::Recusa(this, QStringLiteral("Não foi informado o produto. Por favor, verifique!"),
            vcl::mtError, [&] { foca(editor ? editor->DBEdit2 : nullptr); });
    }
    if (Vazio(campo("Preço Liberado"))) {
        forms::Recusa(this, QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"),
            vcl::mtError, [&] { foca(editor ? editor->DBEdit4 : nullptr); });
    }

    // The table price is refreshed before the band test, so the test never
    // compares with a stale price: on insert, and when a stored release's
    // product or table changed.
    campo("LIBERADO_PRECO_FORA_ALCADA")->SetAsInteger(0);
    const bool inserindo = MainTable->State() == data::dsInsert;
    // Compares the current and stored values as text, so a null equals an empty text and the
    // variant types need not match.
    auto mudou = [&](const char* nome) {
        data::TField* f = campo(nome);
        return rtl::VarToStr(f->Value()) != rtl::VarToStr(f->OldValue());
    };
    // On insert the first condition already decides, and the old values are not consulted. When
    // only the released price of a stored release changes, the table price recorded with it stays
    // as the base of comparison.
    if (inserindo || mudou("sequencial_produto") || mudou("sequencial_tabela_preco")) {
        TPrecoTabela preco;
        // The expected quantity selects the price step only for tables priced by the unit sold.
        // For others zero is passed, and the price statement does not use it to choose a price.
        const double unidade = campo("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1
            ? campo("PESO_MINIMO_LIBERACAO")->AsFloat()
            : 0;
        // When the table does not price the product, both earlier prices keep their present values
        // and the band test works with those.
        if (LePrecoTabela(this, campo("SEQUENCIAL_TABELA_PRECO")->AsFloat(),
                campo("SEQUENCIAL_PRODUTO")->AsFloat(), campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(),
                unidade, preco)) {
            campo("Preço Anterior")->SetAsFloat(preco.Preco);
            campo("PRECO_CUSTO_ANTERIOR")->SetAsFloat(preco.PrecoCusto);
        }
    }

    // The band rule. Whoever saves grants the release and is recorded.
    campo("Usuário Liberação")->SetAsString(RetornaUsuario(this));
    // With a table price of 50.00 and a released price of 47.00 the reduction is 6 percent or
    // 3.00. A user whose only band is 0 to 5 percent gets ForaDasFaixas, and the save then depends
    // on PermiteForaDaFaixa.
    const TAvaliacaoFaixa a = AvaliaFaixas(
        campo("Preço Anterior")->AsFloat(), campo("Preço Liberado")->AsFloat(), LeFaixasUsuario(this));
    switch (a.Resultado) {
    case TResultadoFaixa::SemReducao:
        break;
    case TResultadoFaixa::DentroDaFaixa:
        // A covering band settles who may grant it; the table's own rules still hold.
        break;
    case TResultadoFaixa::SemFaixa:
    case TResultadoFaixa::ForaDasFaixas:
        // The right is queried only when the bands do not settle the matter. The refusal names the
        // reduction when the user has bands, and just the missing permission when there are none.
        if (!PermiteForaDaFaixa())
            forms::Recusa(this,
                a.Resultado == TResultadoFaixa::SemFaixa ? TextoSemFaixa() : TextoForaDasFaixas(a),
                vcl::mtWarning);
        // Marks a release granted beyond the bands. The flag was reset to 0 earlier in this
        // handler, so changing such a release to a price within a band removes the mark.
        campo("LIBERADO_PRECO_FORA_ALCADA")->SetAsInteger(1);
        break;
    }
    // Reached by each release that passed the band step, including one without a reduction or with
    // the special right: neither exempts it from the table's rules.
    RegrasTabela();
}

// Checks in turn that the table number exists, that the payment condition suits the table, and
// that a table priced by the unit sold has an expected quantity above zero. It can also change the
// record, by clearing the condition, so it must run before the post is written.
void TF_LiberacaoPreco::RegrasTabela()
{
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QString::fromUtf8(nome)); };
    // The table exists (for the company, when tables are the companies').
    QString sql = QStringLiteral(R"SQL(SELECT /*PRG#295*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO
  FROM VORTA_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA = :NUMERO_TABELA)SQL");
    const bool descentralizada = TabelaDescentralizada();
    if (descentralizada)
        sql += QStringLiteral("\n AND CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    auto tabela = Consulta(this, sql, {{"NUMERO_TABELA", campo("Número Tabela")->AsString()}});
    // This parameter is bound only when its condition was added to the text; the statement without
    // it has no CODIGO_EMPRESA to bind.
    if (descentralizada)
        forms::Vincula(*tabela, {{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->AsFloat()}});
    tabela->Open();
    if (tabela->IsEmpty())
        forms::Recusa(this, kTabelaNaoPermitida, vcl::mtError);

    // A 'UN' table takes no condition; any other must offer the client's.
    const double sequencialTabela = campo("SEQUENCIAL_TABELA_PRECO")->AsFloat();
    // The condition is cleared rather than refused, so one left over from a previously chosen
    // table is not stored. The list copes with the resulting null through its outer join to the
    // conditions.
    if (TabelaUnica(this, sequencialTabela))
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    else if (!CondicaoCompativel(this, campo("CODIGO_CLIENTE")->AsFloat(),
                 campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), sequencialTabela))
        forms::Recusa(this,
            QStringLiteral(
                "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
            vcl::mtWarning);

    // A table priced by the unit sold needs the expected quantity to price by.
    if (campo("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1
        && !(campo("PESO_MINIMO_LIBERACAO")->AsFloat() > 0))
        forms::Recusa(this,
            QStringLiteral("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por "
                           "favor verifique."),
            vcl::mtError);
}

} // namespace kalder2

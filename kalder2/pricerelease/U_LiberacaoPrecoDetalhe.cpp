/*
 * Edits one price release held in the list's MainTable; the editor keeps no copy of the record.
 * Leaving a code field resolves the typed code, writes the internal key and the name beside it and
 * refreshes what depends on them: representative and client lead to a proposed table and payment
 * condition, and table, condition, product and quantity lead to the price read for a new release.
 * Lookup buttons and the order item handed over write a field and then call the same exit handler,
 * so the rules of a field live in one place. Filling order matters, because later fields are
 * searched with the keys of earlier ones.
 */
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"

#include "pricerelease/RegrasLiberacao.h"
#include "pricerelease/U_LiberacaoPreco.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace kalder2 {

namespace {

// Virtual-key code of F3 (hexadecimal 72), compared with the raw key in DBEditKeyDown.
constexpr int kF3 = 114;

const QString kCondicaoNaoCadastrada
    = QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");

// Finds the one agreement that fits the release best. A null column in an agreement means "any":
// decode replaces it with the bound value, so the comparison holds. Descending order with nulls as
// 0 puts specific rows first, company before client before representative. For company 1 and
// client 50, a row with company 1 and no client wins over a row with client 50 and no company. The
// rownum filter stays outside the ordered select because Oracle numbers rows before it sorts them.
const char* const kAcordoComercial = R"SQL(select * from (
    select * from (
        select desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido,
               d.codigo_cliente, d.codigo_representante, d.sequencial_especie_cobranca, d.sequencial_condicao_pagamento,
               d.codigo_empresa, d.id_secao_comercial
          from vorta_ven.condicao_desconto d
         WHERE decode(d.codigo_empresa,                 NULL,nvl(:p_codigo_empresa,0),        d.codigo_empresa)         = nvl(:p_codigo_empresa,0)
             AND decode(d.codigo_cliente,               NULL,nvl(:p_codigo_cliente,0),        d.codigo_cliente)         = nvl(:p_codigo_cliente,0)
             AND decode(d.codigo_representante,         NULL,nvl(:p_codigo_representante,0),  d.codigo_representante)   = nvl(:p_codigo_representante,0)
             AND decode(d.sequencial_condicao_pagamento,  NULL,nvl(:p_condicao_pagamento,0),  d.sequencial_condicao_pagamento)   = nvl(:p_condicao_pagamento,0)
        union all
        select desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido,
               d.codigo_cliente, d.codigo_representante, d.sequencial_especie_cobranca, d.sequencial_condicao_pagamento,
               d.codigo_empresa, d.id_secao_comercial
          from vorta_ven.condicao_desconto d,
               vorta_fin.cliente c
         WHERE decode(d.codigo_empresa,                 NULL,nvl(:p_codigo_empresa,0),        d.codigo_empresa)         = nvl(:p_codigo_empresa,0)
             AND decode(d.codigo_cliente,               NULL,nvl(:p_codigo_cliente,0),        d.codigo_cliente)         = nvl(:p_codigo_cliente,0)
             AND decode(d.codigo_representante,         NULL,nvl(:p_codigo_representante,0),  d.codigo_representante)   = nvl(:p_codigo_representante,0)
             AND decode(d.sequencial_condicao_pagamento,  NULL,nvl(:p_condicao_pagamento,0),  d.sequencial_condicao_pagamento)   = nvl(:p_condicao_pagamento,0)
         AND d.incluir_rede              = 1
         AND EXISTS (SELECT 1 FROM vorta_fin.cliente ci
                     WHERE ci.cgc_matriz     = c.cgc
                     AND ci.codigo_cliente = :p_codigo_cliente)
      )
      ORDER BY nvl(codigo_empresa,0)DESC ,
               nvl(codigo_cliente,0)DESC ,
               nvl(codigo_representante,0) DESC,
               nvl(sequencial_especie_cobranca,0) DESC,
               nvl(sequencial_condicao_pagamento,0) DESC)
where rownum = 1)SQL";

} // namespace

// The two entity fields differ only in these.
struct TF_LiberacaoPrecoDetalhe::TEntidadeCampo
{
    // Control that gets the focus back when the typed code is not found.
    vcl::TDBEdit* Edit;
    // Field the user types into. It holds the general entity code, not the representative's or
    // client's own code.
    const char* CampoEntidade;
    // Field that receives the representative's or client's own code, the key the later queries
    // bind.
    const char* CampoCodigo;
    // Display field filled with the entity's FANTASIA, so it must be rewritten or cleared together
    // with the code.
    const char* CampoNome;
    // Table and column from which the own code is read, searched by ID_ENTIDADE.
    const char* Tabela;
    const char* Coluna;
    const char* NaoCadastrado;
    const char* Inativo;
};

// A lookup button: its field, the statement with its bound values, the
// result column, default column and operator.
struct TF_LiberacaoPrecoDetalhe::TPesquisaCampo
{
    vcl::TDBEdit* Edit;
    const char* Campo;
    QString Sql;
    forms::TParametrosPesquisa Valores;
    // Position, counted from 1, of the column whose value goes into Campo. The payment condition
    // lookup selects description and then code, so it passes 2; the other lookups select their
    // code first and pass 1.
    int Resultado;
    int ColunaPadrao;
    int OperadorPadrao;
    // Exit handler of the field, run after the chosen value is written. Writing the field alone
    // would leave its key, its name and the dependent prices as they were.
    std::function<void(vcl::TObject*)> Saida;
};

// The order is fixed: Dispoe and Liga dereference the controls that CriaComponentes creates, and
// Created runs once the window is complete and its handlers are set. The owner must already have
// its DS_MainTable, since the bound controls are attached to it here.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner)
    : TF_DetailGrid5(owner)
    , lista_(owner)
{
    CriaComponentes();
    Dispoe();
    Liga();
    Created();
}

// Destroying is called from this body because the members of this class still exist here; by the
// time the base destructor runs they are gone.
TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe()
{
    Destroying();
}

// Creates the controls and queries without placing them. Most are bound to the list's data source,
// so they show and change the list's current record directly; the agreement controls are the
// exception, with a source of their own or none at all.
void TF_LiberacaoPrecoDetalhe::CriaComponentes()
{
    SetName(QStringLiteral("F_LiberacaoPrecoDetalhe"));
    SetCaption(QStringLiteral("Detalhes da Liberação de Preço"));
    data::TDataSource* ds = lista_->DS_MainTable;
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    DBEdit3 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit3"), ds, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    DBText3 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText3"), ds, QStringLiteral("Representante"));
    SpeedButton2 = forms::NovoBotao(this, QStringLiteral("SpeedButton2"), QStringLiteral("..."),
        QStringLiteral("Pesquisa Representantes"));
    DBEdit1 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit1"), ds, QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    DBText1 = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("DBText1"), ds, QStringLiteral("Cliente"));
    SpeedButton8 = forms::NovoBotao(
        this, QStringLiteral("SpeedButton8"), QStringLiteral("..."), QStringLiteral("Pesquisa Clientes"));
    ckhLiberarRede = forms::NovoLigado<vcl::TDBCheckBox>(
        this, QStringLiteral("ckhLiberarRede"), ds, QStringLiteral("REDE"));
    ckhLiberarRede->SetCaption(QStringLiteral("Liberar Rede"));
    DBEdit5 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit5"), ds, QStringLiteral("Número Tabela"));
    DBText5 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText5"), ds, QStringLiteral("Tabela Preço"));
    SpeedButton3 = forms::NovoBotao(this, QStringLiteral("SpeedButton3"), QStringLiteral("..."),
        QStringLiteral("Pesquisa Tabela de Preços"));
    DBEdit6 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit6"), ds, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    DBText6 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText6"), ds, QStringLiteral("Condição Pagamento"));
    SpeedButton4 = forms::NovoBotao(this, QStringLiteral("SpeedButton4"), QStringLiteral("..."),
        QStringLiteral("Pesquisa Condições de Pagamento"));
    DBEdit2 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit2"), ds, QStringLiteral("CODIGO_PRODUTO"));
    DBText2 = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("DBText2"), ds, QStringLiteral("Produto"));
    SpeedButton1 = forms::NovoBotao(
        this, QStringLiteral("SpeedButton1"), QStringLiteral("..."), QStringLiteral("Pesquisa Produtos"));
    AdrockDBDateTimeEdit1 = forms::NovoLigado<vcl::TDBDateEdit>(
        this, QStringLiteral("AdrockDBDateTimeEdit1"), ds, QStringLiteral("Data"));
    // The agreement has its own query and source because it is looked up from the release's keys
    // and is not part of the release. Nothing is opened here; CarregaAcordoComercial binds and
    // opens it.
    qryAcordoComercial
        = NovaQuery(this, QStringLiteral("qryAcordoComercial"), QString::fromUtf8(kAcordoComercial));
    dsAcordoComercial = forms::NovaFonte(this, QStringLiteral("dsAcordoComercial"), qryAcordoComercial);
    gbAcordoComercial = rtl::Novo<vcl::TGroupBox>(this, QStringLiteral("gbAcordoComercial"));
    gbAcordoComercial->SetCaption(QStringLiteral("Acordo Comercial"));
    dblblDescontoFixo = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("dblblDescontoFixo"), dsAcordoComercial, QStringLiteral("DESCONTO_FIXO"));
    // Not bound to a field: the value is calculated, and MostraValorTabela replaces this initial
    // text.
    lblVlrValorTabela
        = forms::NovoRotulo(this, QStringLiteral("lblVlrValorTabela"), QStringLiteral("000,00"));
    // Display only, hence disabled and not bound. CarregaAcordoComercial ticks it when
    // DESCONTO_ACRESCIDO is 1.
    chkDescontoAcrescido = rtl::Novo<vcl::TCheckBox>(this, QStringLiteral("chkDescontoAcrescido"));
    chkDescontoAcrescido->SetCaption(QStringLiteral("Desconto Acrescido"));
    chkDescontoAcrescido->SetEnabled(false);
    Panel2 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel2"));
    DBEdit9 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit9"), ds, QStringLiteral("PESO_MINIMO_LIBERACAO"));
    Panel3 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel3"));
    DBText4 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText4"), ds, QStringLiteral("Preço Anterior"));
    Label6 = forms::NovoRotulo(this, QStringLiteral("Label6"), QStringLiteral("Preço Liberado"));
    DBEdit4 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit4"), ds, QStringLiteral("Preço Liberado"));
    DBChk_VendaLiberada = forms::NovoLigado<vcl::TDBCheckBox>(
        this, QStringLiteral("DBChk_VendaLiberada"), ds, QStringLiteral("VENDA_LIBERADA"));
    DBChk_VendaLiberada->SetCaption(QStringLiteral("Forçar Venda Liberada"));
    DBChk_VendaLiberada->SetHint(QStringLiteral(
        "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    DBText8 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText8"), ds, QStringLiteral("PRECO_CUSTO_ANTERIOR"));
    DBEdit8 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit8"), ds, QStringLiteral("PRECO_CUSTO_LIBERADO"));
    cxDBCheckBox1 = forms::NovoLigado<vcl::TDBCheckBox>(
        this, QStringLiteral("cxDBCheckBox1"), ds, QStringLiteral("ALTERA_PRECO_CUSTO"));
    cxDBCheckBox1->SetCaption(QStringLiteral("Altera Preço Custo"));
    DBEdit7
        = forms::NovoLigado<vcl::TDBEdit>(this, QStringLiteral("DBEdit7"), ds, QStringLiteral("COMISSAO"));
    AdrockDBCheckBox1 = forms::NovoLigado<vcl::TDBCheckBox>(
        this, QStringLiteral("AdrockDBCheckBox1"), ds, QStringLiteral("ALTERA_COMISSAO"));
    AdrockDBCheckBox1->SetCaption(QStringLiteral("Altera Comissão"));
    DBText7 = forms::NovoLigado<vcl::TDBText>(
        this, QStringLiteral("DBText7"), ds, QStringLiteral("Usuário Liberação"));
    // First half of the entity lookup: turns the typed entity code into ID_ENTIDADE, which
    // SaidaEntidade then uses to find the representative or client.
    Q_Entidade = NovaQuery(this, QStringLiteral("Q_Entidade"), QStringLiteral(R"SQL(SELECT ID_ENTIDADE
  FROM VORTA_VEN.ENTIDADE
 WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE)SQL"));
    // The marks store 1 and 0.
    for (vcl::TDBCheckBox* c : {ckhLiberarRede, DBChk_VendaLiberada, cxDBCheckBox1, AdrockDBCheckBox1}) {
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
    }
}

// Places the controls in three stacked panels. Parents are set before the widgets enter a grid,
// and a panel is added to the window after its rows are filled.
void TF_LiberacaoPrecoDetalhe::Dispoe()
{
    // Lays out one row: the caption in column 0, then the controls from column 1 in the order
    // given. The representative row thus puts DBEdit3 in column 1, SpeedButton2 in column 2 and
    // DBText3 in column 3.
    auto linha = [](vcl::TWinControl* container, QGridLayout* grade, int r, const QString& rotulo,
                     std::initializer_list<vcl::TControl*> controles) {
        // The captions belong to their panel's widget, not to the window.
        vcl::TLabel* l = forms::NovoRotulo(nullptr, QString(), rotulo);
        l->setParent(container->Widget());
        grade->addWidget(l, r, 0);
        int c = 1;
        for (vcl::TControl* controle : controles) {
            controle->SetParent(container);
            grade->addWidget(controle->Widget(), r, c++);
        }
    };
    Panel1->SetParent(this);
    auto* p1 = new QGridLayout(Panel1->Widget());
    linha(Panel1, p1, 0, QStringLiteral("Representante"), {DBEdit3, SpeedButton2, DBText3});
    linha(Panel1, p1, 1, QStringLiteral("Cliente"), {DBEdit1, SpeedButton8, DBText1, ckhLiberarRede});
    linha(Panel1, p1, 2, QStringLiteral("Tabela de Preço"), {DBEdit5, SpeedButton3, DBText5});
    linha(Panel1, p1, 3, QStringLiteral("Condição"), {DBEdit6, SpeedButton4, DBText6});
    linha(Panel1, p1, 4, QStringLiteral("Produto"), {DBEdit2, SpeedButton1, DBText2});
    linha(Panel1, p1, 5, QStringLiteral("Data"), {AdrockDBDateTimeEdit1});
    gbAcordoComercial->SetParent(Panel1);
    auto* ac = new QGridLayout(gbAcordoComercial->Widget());
    // Created without an owner like the captions; linha gives it the group box as parent along
    // with the discount text.
    vcl::TLabel* porcento = forms::NovoRotulo(nullptr, QString(), QStringLiteral("%"));
    linha(gbAcordoComercial, ac, 0, QStringLiteral("Desconto Fixo"), {dblblDescontoFixo, porcento});
    linha(gbAcordoComercial, ac, 1, QStringLiteral("Valor Tabela"), {lblVlrValorTabela});
    chkDescontoAcrescido->SetParent(gbAcordoComercial);
    ac->addWidget(chkDescontoAcrescido->Widget(), 2, 0, 1, 2);
    // Column 5 is the first free one, because the client row, the longest, uses columns 0 to 4.
    // The box spans the six rows 0 to 5, so a longer row or a seventh one means changing these
    // numbers.
    p1->addWidget(gbAcordoComercial->Widget(), 0, 5, 6, 1);
    // Hidden until CarregaAcordoComercial finds an agreement, so an empty box is never the
    // starting state.
    gbAcordoComercial->SetVisible(false);
    LayoutJanela()->addWidget(Panel1);

    Panel2->SetParent(this);
    auto* p2 = new QGridLayout(Panel2->Widget());
    linha(Panel2, p2, 0, QStringLiteral("Quantidade Prevista"), {DBEdit9});
    LayoutJanela()->addWidget(Panel2);

    Panel3->SetParent(this);
    auto* p3 = new QGridLayout(Panel3->Widget());
    linha(Panel3, p3, 0, QStringLiteral("Preço Anterior"), {DBText4});
    // This row is placed by hand because its caption is the member Label6, while linha would
    // create a second, anonymous one. The columns follow the same pattern: caption 0, edit 1,
    // check box 2.
    Label6->SetParent(Panel3);
    p3->addWidget(Label6->Widget(), 1, 0);
    DBEdit4->SetParent(Panel3);
    p3->addWidget(DBEdit4->Widget(), 1, 1);
    DBChk_VendaLiberada->SetParent(Panel3);
    p3->addWidget(DBChk_VendaLiberada->Widget(), 1, 2);
    linha(Panel3, p3, 2, QStringLiteral("Preço Custo Anterior"), {DBText8});
    linha(Panel3, p3, 3, QStringLiteral("Preço Custo Liberado"), {DBEdit8, cxDBCheckBox1});
    linha(Panel3, p3, 4, QStringLiteral("Comissão"), {DBEdit7, AdrockDBCheckBox1});
    linha(Panel3, p3, 5, QStringLiteral("Usuário Liberação"), {DBText7});
    LayoutJanela()->addWidget(Panel3);
    // The stretch takes the spare height, which keeps the three panels together at the top when
    // the window grows.
    LayoutJanela()->addStretch();
    SetActiveControl(DBEdit3);
    resize(760, 460);
}

// Connects the events to the handlers. The same handlers are also called directly, by the lookups
// and by the order hand-over, so they must work without a real focus change and cannot rely on the
// sender.
void TF_LiberacaoPrecoDetalhe::Liga()
{
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    DBEdit3->OnExit = [this](vcl::TObject* s) { DBEdit3Exit(s); };
    DBEdit1->OnExit = [this](vcl::TObject* s) { DBEdit1Exit(s); };
    DBEdit5->OnExit = [this](vcl::TObject* s) { DBEdit5Exit(s); };
    DBEdit6->OnExit = [this](vcl::TObject* s) { DBEdit6Exit(s); };
    DBEdit2->OnExit = [this](vcl::TObject* s) { DBEdit2Exit(s); };
    AdrockDBDateTimeEdit1->OnExit = [this](vcl::TObject* s) { AdrockDBDateTimeEdit1Exit(s); };
    DBEdit9->OnExit = [this](vcl::TObject* s) { DBEdit9Exit(s); };
    DBEdit4->OnExit = [this](vcl::TObject* s) { DBEdit4Exit(s); };
    AdrockDBCheckBox1->OnClick = [this](vcl::TObject* s) { AdrockDBCheckBox1Click(s); };
    cxDBCheckBox1->OnClick = [this](vcl::TObject* s) { cxDBCheckBox1Click(s); };
    // These five fields are the ones with a lookup button. A new field of that kind needs an entry
    // here and one in the table of DBEditKeyDown, or F3 does nothing on it.
    for (vcl::TDBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2})
        e->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEditKeyDown(s, k, sh); };
    SpeedButton2->OnClick = [this](vcl::TObject* s) { SpeedButton2Click(s); };
    SpeedButton8->OnClick = [this](vcl::TObject* s) { SpeedButton8Click(s); };
    SpeedButton3->OnClick = [this](vcl::TObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](vcl::TObject* s) { SpeedButton4Click(s); };
    SpeedButton1->OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };
}

// --- the record

data::TField* TF_LiberacaoPrecoDetalhe::Campo(const char* nome) const
{
    // The names are converted from UTF-8 because several fields carry accents, such as "Número
    // Tabela" and "Preço Liberado"; a Latin-1 conversion would not match them.
    return lista_->MainTable->FieldByName(QString::fromUtf8(nome));
}

// Blank means null or nothing but spaces. A stored 0 is not blank, and the exit handlers depend on
// that difference: blank clears the dependent fields, while 0 leaves them alone.
bool TF_LiberacaoPrecoDetalhe::Vazio(const char* nome) const
{
    const data::TField* f = Campo(nome);
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// A blank field counts as 0, so keys not filled in yet can be bound without a null check. A caller
// that must tell an empty field from a real 0 has to ask Vazio.
double TF_LiberacaoPrecoDetalhe::Numero(const char* nome) const
{
    return Vazio(nome) ? 0.0 : Campo(nome)->AsFloat();
}

// Writes one field and first puts a record that is only being browsed into edit. Code that writes
// through Campo instead must make sure of the state itself, as the callers that test
// EditandoOuInserindo do.
void TF_LiberacaoPrecoDetalhe::Define(const char* nome, const rtl::Variant& valor)
{
    data::TQuery* m = lista_->MainTable;
    if (m->State() != data::dsEdit && m->State() != data::dsInsert)
        m->Edit();
    Campo(nome)->SetValue(valor);
}

bool TF_LiberacaoPrecoDetalhe::Inserindo() const
{
    return lista_->MainTable->State() == data::dsInsert;
}

bool TF_LiberacaoPrecoDetalhe::EditandoOuInserindo() const
{
    const data::TDataSetState s = lista_->MainTable->State();
    return s == data::dsInsert || s == data::dsEdit;
}

// Skips a control that cannot take the focus. FormShow needs this: after a hand-over DBEdit3 is
// disabled, and the request to focus it must pass without effect.
void TF_LiberacaoPrecoDetalhe::Foca(vcl::TWinControl* controle)
{
    if (controle->CanFocus())
        controle->SetFocus();
}

void TF_LiberacaoPrecoDetalhe::Mensagem(const QString& texto, vcl::TMsgDlgType tipo)
{
    Application()->MessageDlg(texto, tipo, {vcl::mbOK});
}

// --- opening and closing

void TF_LiberacaoPrecoDetalhe::FormShow(vcl::TObject* Sender)
{
    // The base handler goes first, so the state read below already includes whatever it did to
    // MainTable. The rest of this method chooses between a stored release and a new one by that
    // state.
    TF_DetailGrid5::FormShow(Sender);
    // What identifies a stored release never changes.
    const bool alterando = lista_->MainTable->State() == data::dsEdit;
    for (vcl::TDBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) {
        e->SetReadOnly(alterando);
        // The editor is reused from one opening to the next, and a hand-over leaves these fields
        // disabled and grey. A new release must get them back; without this it would open with the
        // previous lock.
        if (!alterando) {
            e->SetEnabled(true);
            e->SetColor(vcl::clWindow);
        }
    }
    AdrockDBDateTimeEdit1->SetReadOnly(alterando);
    if (!alterando) {
        AdrockDBDateTimeEdit1->SetEnabled(true);
        AdrockDBDateTimeEdit1->SetColor(vcl::clWindow);
    }
    // The lookup buttons follow the same lock, and F3 with them, since DBEditKeyDown checks
    // whether the button is enabled.
    for (vcl::TSpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->SetEnabled(!alterando);
    // Commission and cost price are typed only where the release allows it;
    // otherwise an edited release holds 0 for them.
    Ativo = true;
    const struct
    {
        vcl::TDBEdit* Edit;
        const char* Marca;
        const char* Campo;
    } marcados[] = {{.Edit = DBEdit7, .Marca = "ALTERA_COMISSAO", .Campo = "Comissao"},
        {.Edit = DBEdit8, .Marca = "ALTERA_PRECO_CUSTO", .Campo = "PRECO_CUSTO_LIBERADO"}};
    for (const auto& m : marcados) {
        // Same rule as AtivaCampoMarcado, but read from the stored field, because opening the
        // window involves no click. With ALTERA_COMISSAO at 0, DBEdit7 turns grey and Comissao
        // becomes 0; with 1 it is enabled and its value stays.
        const bool marcado = Campo(m.Marca)->AsInteger() == 1;
        m.Edit->SetEnabled(marcado);
        m.Edit->SetColor(marcado ? vcl::clWindow : vcl::clBtnFace);
        if (marcado)
            Foca(m.Edit);
        else if (EditandoOuInserindo())
            Campo(m.Campo)->SetAsFloat(0);
    }
    // The expected quantity follows the table's sale by unit.
    AtivaVariacaoUnidade(Campo("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1);
    // A refusal inside the hand-over arrives here as EAbort, after its message was shown. It ends
    // the preparation quietly and the window stays open with the fields filled so far; the focus
    // request and the agreement lookup below are then skipped.
    try {
        // A release handed over by the order window fills the fields first;
        // a field that refuses the hand-over stops the opening here.
        if (!vLiberacaoTelaPedido.empty())
            CarregaLiberacaoTelaPedido();
        // After a hand-over DBEdit3 is disabled, so the focus stays on the released price. The
        // agreement is loaded here in any case, because opening a stored release runs no field
        // exit that would load it.
        Foca(DBEdit3);
        CarregaAcordoComercial();
    } catch (const rtl::EAbort&) { }
}

// With Ativo false the two check box handlers return at once, so a change of the marks while the
// editor is closed neither moves the focus nor writes 0 into the list's record.
void TF_LiberacaoPrecoDetalhe::FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action)
{
    TF_DetailGrid5::FormClose(Sender, Action);
    Ativo = false;
}

// --- representative and client

void TF_LiberacaoPrecoDetalhe::SaidaEntidade(const TEntidadeCampo& e)
{
    // Three cases. A blank code clears the key and the name. A code of 0, or a record that
    // RegistroAlterado reports as unchanged, keeps what is there. Anything else is looked up
    // again.
    if (Vazio(e.CampoEntidade)) {
        Define(e.CampoCodigo, rtl::Variant::Null());
        Define(e.CampoNome, rtl::Variant::Null());
    } else if (Numero(e.CampoEntidade) != 0 && RegistroAlterado(lista_->MainTable)) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetAsFloat(Numero(e.CampoEntidade));
        Q_Entidade->Open();
        // The lookup has two steps. If entity code 500 has ID_ENTIDADE 9001, the second step reads
        // the representative's or client's own code from the row with ID 9001. An unknown entity
        // code gives a null id, and so does not get past the check below.
        const rtl::Variant id = Q_Entidade->IsEmpty() ? rtl::Variant::Null() : Q_Entidade->Fields(0)->Value();
        const rtl::Variant codigo = BuscaValor(this, QString::fromUtf8(e.Tabela), QString::fromUtf8(e.Coluna),
            QStringLiteral("ID_ENTIDADE"), QString(), id);
        // An entity can exist without being a representative or a client, so the test is on the
        // own code and not on the id. The refusal must leave the method, otherwise the empty code
        // would be written below.
        if (codigo.IsNull() || rtl::VarToStr(codigo).isEmpty()) {
            forms::Recusa(this, QString::fromUtf8(e.NaoCadastrado), vcl::mtWarning, [&] { Foca(e.Edit); });
        }
        Define(e.CampoCodigo, codigo);
        Define(e.CampoNome,
            BuscaValor(this, QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                QStringLiteral("ID_ENTIDADE"), QString(), id));
        if (EntidadeAtiva(this, rtl::StrToFloatDef(rtl::VarToStr(id), 0)) == 0)
            forms::Recusa(this, QString::fromUtf8(e.Inativo), vcl::mtError);
    }
    // Reached on every exit that was not refused, even when the code did not change. The proposals
    // can therefore replace a table or condition chosen earlier, which is why the hand-over
    // detaches the exit handlers before it moves the focus.
    SugereTabelaCondicao();
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(vcl::TObject*)
{
    // CODIGO_REPRESENTANTE, filled here, is what the client and table lookups, the proposal of a
    // table and the agreement search bind.
    SaidaEntidade({.Edit = DBEdit3,
        .CampoEntidade = "CODIGO_ENTIDADE_REPRESENTANTE",
        .CampoCodigo = "CODIGO_REPRESENTANTE",
        .CampoNome = "Representante",
        .Tabela = "VORTA_FIN.REPRESENTANTE",
        .Coluna = "CODIGO_REPRESENTANTE",
        .NaoCadastrado = "Representante não cadastrado!",
        .Inativo
        = "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "});
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(vcl::TObject*)
{
    SaidaEntidade({.Edit = DBEdit1,
        .CampoEntidade = "CODIGO_ENTIDADE_CLIENTE",
        .CampoCodigo = "CODIGO_CLIENTE",
        .CampoNome = "Cliente",
        .Tabela = "VORTA_FIN.CLIENTE",
        .Coluna = "CODIGO_CLIENTE",
        .NaoCadastrado = "Cliente não cadastrado!",
        .Inativo
        = "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "});
}

// --- proposed table and condition

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao()
{
    // Both codes are required: the client decides first, and the representative is the fallback
    // for the table. The table goes before the condition because the condition query binds the
    // table just proposed.
    if (Vazio("CODIGO_ENTIDADE_REPRESENTANTE") || Vazio("CODIGO_ENTIDADE_CLIENTE"))
        return;
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

// Proposes the client's table first and the representative's only if the release still has no
// table number. A table number already present also stops the second step, even when the client
// has no table of its own.
void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco()
{
    const bool descentralizada = lista_->TabelaDescentralizada();
    const QString empresa
        = descentralizada ? QStringLiteral("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA \n") : QString();
    // The company condition and its value depend on the same flag, so the parameter is bound only
    // when the statement contains it. Keep the two together when changing either.
    auto abre = [&](const QString& sql, const forms::TValor& chave) {
        auto q = Consulta(this, sql, {chave});
        if (descentralizada)
            forms::Vincula(*q, {{"CODIGO_EMPRESA", Numero("CODIGO_EMPRESA")}});
        q->Open();
        return q;
    };
    auto aplica = [this](data::TQuery& q) {
        Define("SEQUENCIAL_TABELA_PRECO", q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        Define("Número Tabela", q.FieldByName(QStringLiteral("Numero_Tabela"))->Value());
        Define("Tabela Preço", q.FieldByName(QStringLiteral("Descricao"))->Value());
    };
    // Tables marked PADRAO sort first and only the first row is used. In the filter, a null
    // CANCELADO drops the row too, because in SQL null <> 1 is not true.
    auto doCliente
        = abre(QStringLiteral(R"SQL(SELECT T.SEQUENCIAL_TABELA_PRECO,
       T.Numero_Tabela,
       T.Descricao,
       T.TIPO_QTDE_NEGOCIADA,
       T.VARIACAO_UNIDADE_VENDIDA
  FROM VORTA_FIN.CLIENTE_TABELA_PRECO C
     , VORTA_VEN.TABELA_PRECO T
 WHERE C.CODIGO_CLIENTE = :CLIENTE
   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.CANCELADO <> 1
)SQL") + empresa + QStringLiteral(" ORDER BY NVL(C.PADRAO,0) DESC"),
            {"CLIENTE", Numero("CODIGO_CLIENTE")});
    if (!doCliente->IsEmpty())
        aplica(*doCliente);
    if (!Vazio("Número Tabela") || Vazio("CODIGO_REPRESENTANTE"))
        return;
    // A representative's tables have no default among them, so one is proposed only if it is the
    // sole candidate. COUNT(1) over() repeats the total on each row: with two tables the first row
    // already says 2, and nothing is filled.
    auto doRepresentante = abre(QStringLiteral(R"SQL(SELECT T.SEQUENCIAL_TABELA_PRECO,
       T.Numero_Tabela,
       T.Descricao,
       COUNT(1) over() qtde_tabela,
        T.TIPO_QTDE_NEGOCIADA,
        T.VARIACAO_UNIDADE_VENDIDA
  FROM VORTA_VEN.TABELA_PRECO T
     , VORTA_VEN.TABELA_PRECO_REPRESENTANTE TP
 WHERE TP.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO
   AND T.CANCELADO <> 1
)SQL") + empresa,
        {"REPRESENTANTE", Numero("CODIGO_REPRESENTANTE")});
    if (!doRepresentante->IsEmpty()
        && doRepresentante->FieldByName(QStringLiteral("qtde_tabela"))->AsInteger() == 1)
        aplica(*doRepresentante);
}

// Looks for the conditions allowed by the client's situation and offered for the current table. A
// single match is taken as it is; otherwise the one marked PRINCIPAL is taken. With three matches
// and one principal, that one is filled in; with three and no principal, the condition fields keep
// their values.
void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento()
{
    auto abre = [this](const QString& principal) {
        auto q = Consulta(this,
            QStringLiteral(R"SQL(SELECT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO
  FROM VORTA_FIN.CLIENTE C
     , VORTA_FIN.CONDICAO_SITUACAO S
     , VORTA_VEN.CONDICAO_PAGAMENTO P
 WHERE C.CODIGO_CLIENTE = :CLIENTE
   AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE
)SQL") + principal
                + QStringLiteral(
                    R"SQL(   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
)SQL") + SqlOfertaTabela(),
            {{"CLIENTE", Numero("CODIGO_CLIENTE")},
                {"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO")->AsString()}});
        q->Open();
        return q;
    };
    auto aplica = [this](data::TQuery& q) {
        const rtl::Variant codigo = q.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value();
        Define("CODIGO_CONDICAO_PAGAMENTO", codigo);
        Define("Condição Pagamento", q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // The queries return the code and description, so the internal sequence is fetched by
        // code. The price and agreement lookups bind this sequence, not the code the user sees.
        Define("SEQUENCIAL_CONDICAO_PAGAMENTO",
            BuscaValor(this, QStringLiteral("VORTA_VEN.CONDICAO_PAGAMENTO"),
                QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                QString(), codigo));
    };
    auto todas = abre(QString());
    if (todas->RecordCount() == 1) {
        aplica(*todas);
        return;
    }
    auto principal = abre(QStringLiteral("   AND S.PRINCIPAL = 1\n"));
    if (!principal->IsEmpty())
        aplica(*principal);
}

// --- table and condition

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(vcl::TObject*)
{
    // The number is compared as text, so an empty field and "0" stay distinct: empty clears the
    // key and description, while "0" leaves them as they are.
    const QString numero = Campo("Número Tabela")->AsString().trimmed();
    if (numero.isEmpty()) {
        Define("SEQUENCIAL_TABELA_PRECO", rtl::Variant::Null());
        Define("Tabela Preço", rtl::Variant::Null());
    } else if (numero != QStringLiteral("0") && RegistroAlterado(lista_->MainTable)) {
        const bool descentralizada = lista_->TabelaDescentralizada();
        auto q = Consulta(this,
            QStringLiteral(
                R"SQL(SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM VORTA_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA  = :NUMERO_TABELA)SQL")
                + (descentralizada ? QStringLiteral("\n AND CODIGO_EMPRESA = :CODIGO_EMPRESA ") : QString()),
            {{"NUMERO_TABELA", numero}});
        // With decentralised tables the number is looked up within the release's company, so the
        // same number in another company is not found.
        if (descentralizada)
            forms::Vincula(*q, {{"CODIGO_EMPRESA", Numero("CODIGO_EMPRESA")}});
        q->Open();
        if (q->IsEmpty()) {
            forms::Recusa(this, QStringLiteral("Tabela de preço não cadastrada!"), vcl::mtWarning,
                [this] { Foca(DBEdit5); });
        }
        Define("SEQUENCIAL_TABELA_PRECO", q->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        Define("Tabela Preço", q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // The table decides which other fields apply. A TIPO_PRECO of "UN" takes no payment
        // condition, so its fields are cleared and locked; the sale by unit mark decides whether
        // the expected quantity is kept.
        AtivaCondicaoPagamento(
            q->FieldByName(QStringLiteral("TIPO_PRECO"))->AsString() != QStringLiteral("UN"));
        AtivaVariacaoUnidade(q->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger() == 1);
    }
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::AtivaCondicaoPagamento(bool Ativa)
{
    if (!Ativa) {
        // Clear writes straight to the fields and needs the record in edit or insert. Enabling
        // later does not bring the cleared values back; the condition must be entered or proposed
        // again.
        if (!EditandoOuInserindo())
            lista_->MainTable->Edit();
        for (const char* c :
            {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            Campo(c)->Clear();
    }
    // Read-only is also the signal the hand-over checks before it copies the order item's
    // condition, so it must be set along with the button and the colour.
    DBEdit6->SetReadOnly(!Ativa);
    DBEdit6->SetColor(Ativa ? vcl::clWindow : vcl::clMenu);
    SpeedButton4->SetEnabled(Ativa);
    condicaoAtiva_ = Ativa;
}

void TF_LiberacaoPrecoDetalhe::AtivaVariacaoUnidade(bool Ativa)
{
    // The flag is kept even when the record is not open for writing, because it mirrors the table
    // and the price lookup reads it. Only the field changes below need edit or insert.
    variacaoUnidade_ = Ativa;
    if (!EditandoOuInserindo())
        return;
    // A quantity left over from a table sold by unit would make no sense here, so turning the mark
    // off clears it. Turning it on leaves the quantity as it is.
    if (!Ativa)
        Campo("PESO_MINIMO_LIBERACAO")->Clear();
    Campo("VARIACAO_UNIDADE_VENDIDA")->SetAsInteger(Ativa ? 1 : 0);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(vcl::TObject*)
{
    const QString codigo = Campo("CODIGO_CONDICAO_PAGAMENTO")->AsString().trimmed();
    if (codigo.isEmpty()) {
        for (const char* c :
            {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            Define(c, rtl::Variant::Null());
    } else {
        if (codigo != QStringLiteral("0") && RegistroAlterado(lista_->MainTable)) {
            const rtl::Variant sequencial = BuscaValor(this, QStringLiteral("VORTA_VEN.CONDICAO_PAGAMENTO"),
                QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                QString(), rtl::Variant(codigo));
            Define("SEQUENCIAL_CONDICAO_PAGAMENTO", sequencial);
            Define("Condição Pagamento",
                BuscaValor(this, QStringLiteral("VORTA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QString(), sequencial));
        }
        // The check runs for any code that is not blank, even if the condition itself did not
        // change, since the client or the table may have changed after it was entered. It compares
        // the sequences on the record, so the lookup above has to write them first.
        if (!CondicaoCompativel(this, Numero("CODIGO_CLIENTE"), Numero("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                Numero("SEQUENCIAL_TABELA_PRECO"))) {
            // Unlike the other refusals, this one empties the three fields instead of returning
            // the focus, so the release does not keep a condition that its table does not offer.
            forms::Recusa(this, kCondicaoNaoCadastrada, vcl::mtWarning, [this] {
                for (const char* c :
                    {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
                    Define(c, rtl::Variant::Null());
            });
        }
    }
    CarregaAcordoComercial();
}

// --- product, prices and the agreement

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(vcl::TObject*)
{
    const QString codigo = Campo("CODIGO_PRODUTO")->AsString().trimmed();
    if (!codigo.isEmpty()) {
        const rtl::Variant sequencial
            = BuscaValor(this, QStringLiteral("VORTA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                QStringLiteral("CODIGO_PRODUTO"), QString(), rtl::Variant(codigo));
        if (sequencial.IsNull() || rtl::VarToStr(sequencial).isEmpty()) {
            forms::Recusa(
                this, QStringLiteral("Produto não cadastrado!"), vcl::mtWarning, [this] { Foca(DBEdit2); });
        }
        Define("SEQUENCIAL_PRODUTO", sequencial);
        Define("Produto",
            BuscaValor(this, QStringLiteral("VORTA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), sequencial));
    } else {
        Define("SEQUENCIAL_PRODUTO", rtl::Variant::Null());
        Define("Produto", rtl::Variant::Null());
    }
    // The price depends on the product just resolved, so it is read after SEQUENCIAL_PRODUTO is
    // written and before the table value below is calculated from "Preço Anterior".
    AdrockDBDateTimeEdit1Exit(DBEdit2);
    // The agreement is not searched again because the product is not one of its parameters. With
    // none loaded, the value is calculated with no addition mark and a discount of 0.
    const bool acordo = qryAcordoComercial->Active() && !qryAcordoComercial->IsEmpty();
    MostraValorTabela(
        acordo ? qryAcordoComercial->FieldByName(QStringLiteral("DESCONTO_ACRESCIDO"))->AsInteger() : 0,
        Numero("Preço Anterior"),
        acordo ? qryAcordoComercial->FieldByName(QStringLiteral("desconto_fixo"))->AsFloat() : 0);
}

void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit(vcl::TObject*)
{
    // A stored release keeps the prices it was recorded with; only a new one takes them from the
    // table. The method ignores its sender, so the product, the quantity and the hand-over call it
    // as well.
    if (!Inserindo())
        return;
    TPrecoTabela preco;
    // The quantity counts only for tables sold by unit; for the others 0 is passed, whatever the
    // field holds. When no price is found the method returns, and the earlier prices stay on the
    // record.
    if (!LePrecoTabela(this, Numero("SEQUENCIAL_TABELA_PRECO"), Numero("SEQUENCIAL_PRODUTO"),
            Numero("SEQUENCIAL_CONDICAO_PAGAMENTO"), variacaoUnidade_ ? Numero("PESO_MINIMO_LIBERACAO") : 0,
            preco))
        return;
    Campo("Preço Anterior")->SetAsFloat(preco.Preco);
    Campo("PRECO_CUSTO_ANTERIOR")->SetAsFloat(preco.PrecoCusto);
    // A missing or non-numeric mark becomes 0, so the check box bound to this field gets one of
    // its stored values.
    Campo("venda_liberada")
        ->SetAsInteger(
            preco.VendaLiberada.IsNull() ? 0 : rtl::StrToIntDef(rtl::VarToStr(preco.VendaLiberada), 0));
}

void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(vcl::TObject* Sender)
{
    AdrockDBDateTimeEdit1Exit(Sender);
}

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(vcl::TObject*)
{
    // Warns and does nothing more: the released price stays and the focus may move on. The
    // permission is read from the database on each call, so it stands second in the condition and
    // is asked for only when the price has no band or lies outside the bands.
    const TAvaliacaoFaixa a
        = AvaliaFaixas(Numero("Preço Anterior"), Numero("Preço Liberado"), LeFaixasUsuario(this));
    if (a.Resultado == TResultadoFaixa::SemFaixa && !lista_->PermiteForaDaFaixa())
        Mensagem(TextoSemFaixa(), vcl::mtWarning);
    else if (a.Resultado == TResultadoFaixa::ForaDasFaixas && !lista_->PermiteForaDaFaixa())
        Mensagem(TextoForaDasFaixas(a), vcl::mtWarning);
}

void TF_LiberacaoPrecoDetalhe::CarregaAcordoComercial()
{
    // Closed and hidden first, so that when the new keys match no agreement the early return
    // leaves nothing of the previous one on screen.
    qryAcordoComercial->Close();
    gbAcordoComercial->SetVisible(false);
    auto inteiro = [](double v) { return int(qint64(v)); };
    // Fields read as floating point are bound as whole numbers, with any fraction cut off: 1234.0
    // becomes 1234. A key not filled in yet is bound as 0, and then only agreements that leave
    // that column null can match it.
    forms::Vincula(*qryAcordoComercial,
        {{"p_codigo_cliente", inteiro(Numero("CODIGO_CLIENTE"))},
            {"p_codigo_representante", inteiro(Numero("CODIGO_REPRESENTANTE"))},
            {"p_condicao_pagamento", inteiro(Numero("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
            {"p_codigo_empresa", inteiro(lista_->EmpresaSelecionada())}});
    qryAcordoComercial->Open();
    if (qryAcordoComercial->IsEmpty())
        return;
    qryAcordoComercial->FieldByName(QStringLiteral("DESCONTO_FIXO"))
        ->SetDisplayFormat(QStringLiteral("##0.00"));
    // Bound again, so the label shows the value in its format.
    dblblDescontoFixo->SetDataField(QStringLiteral("DESCONTO_FIXO"));
    gbAcordoComercial->SetVisible(true);
    const int acrescido = qryAcordoComercial->FieldByName(QStringLiteral("DESCONTO_ACRESCIDO"))->AsInteger();
    chkDescontoAcrescido->SetChecked(acrescido == 1);
    MostraValorTabela(acrescido, Numero("Preço Anterior"),
        qryAcordoComercial->FieldByName(QStringLiteral("DESCONTO_FIXO"))->AsFloat());
}

void TF_LiberacaoPrecoDetalhe::MostraValorTabela(int Acrescido, double PrecoTabela, double Desconto)
{
    // Shown with grouped thousands and four decimals, while the discount beside it has two.
    // ValorTabelaAcordo does the calculation; this method only displays it, and the record is not
    // changed.
    lblVlrValorTabela->SetCaption(rtl::FormatFloat(
        QStringLiteral("##,###,##0.0000"), ValorTabelaAcordo(Acrescido, PrecoTabela, Desconto)));
}

// --- check boxes

void TF_LiberacaoPrecoDetalhe::AtivaCampoMarcado(
    vcl::TDBCheckBox* marca, vcl::TDBEdit* campo, const char* nomeCampo)
{
    // Ignores changes of the marks while the editor is not open, from before FormShow until after
    // FormClose.
    if (!Ativo)
        return;
    if (marca->Checked()) {
        campo->SetEnabled(true);
        campo->SetColor(vcl::clWindow);
        Foca(campo);
    } else {
        // Without the mark the field must not keep a typed value, so it is set to 0. Ticking the
        // mark again enables the field but does not restore the old number. The write needs edit
        // or insert, because it bypasses Define.
        campo->SetEnabled(false);
        campo->SetColor(vcl::clBtnFace);
        if (EditandoOuInserindo())
            Campo(nomeCampo)->SetAsFloat(0);
    }
}

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click(vcl::TObject*)
{
    AtivaCampoMarcado(AdrockDBCheckBox1, DBEdit7, "Comissao");
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(vcl::TObject*)
{
    AtivaCampoMarcado(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO");
}

// --- lookups

void TF_LiberacaoPrecoDetalhe::DBEditKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState)
{
    if (Key != kF3)
        return;
    const std::pair<vcl::TObject*, vcl::TSpeedButton*> botoes[] = {{DBEdit3, SpeedButton2},
        {DBEdit1, SpeedButton8}, {DBEdit5, SpeedButton3}, {DBEdit6, SpeedButton4}, {DBEdit2, SpeedButton1}};
    // F3 goes through the button, so a disabled button blocks the key as well. This covers stored
    // releases, fields locked by a hand-over and the condition of a table that takes none.
    for (const auto& [edit, botao] : botoes)
        if (Sender == edit && botao->Enabled())
            botao->Click();
}

// Common path of the five lookups: focus the field, let the user choose, write the choice and run
// the field's exit. An empty choice leaves the record untouched and runs no exit, so giving up a
// search costs nothing.
void TF_LiberacaoPrecoDetalhe::Pesquisa(const TPesquisaCampo& p)
{
    Foca(p.Edit);
    forms::TF_PesquisaGlobal5& pesquisa = forms::TF_PesquisaGlobal5::DaAplicacao(Application());
    const rtl::Variant escolha = pesquisa.Open(
        p.Sql, p.Resultado, p.ColunaPadrao, p.OperadorPadrao, forms::pgWordSearch, QString(), p.Valores);
    if (escolha.IsNull() || escolha.IsEmpty() || rtl::VarToStr(escolha).isEmpty())
        return;
    Define(p.Campo, escolha);
    // Must follow the write, because the exit reads the code from the record and not from its
    // argument.
    p.Saida(p.Edit);
}

// The lookups bind the record's values; none is pasted into the statement.
void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(vcl::TObject*)
{
    Pesquisa({.Edit = DBEdit3,
        .Campo = "CODIGO_ENTIDADE_REPRESENTANTE",
        .Sql = QStringLiteral(
            R"SQL( SELECT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Nome Fantasia"    FROM VORTA_VEN.V_ENTIDADE E, VORTA_FIN.REPRESENTANTE R   WHERE E.ID_ENTIDADE = R.ID_ENTIDADE)SQL"),
        .Valores = {},
        .Resultado = 1,
        .ColunaPadrao = 2,
        .OperadorPadrao = 3,
        .Saida = [this](vcl::TObject* s) { DBEdit3Exit(s); }});
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(vcl::TObject*)
{
    // The list is limited to the clients of the release's representative. With no representative
    // yet, 0 is bound, so the representative is meant to be filled first.
    Pesquisa({.Edit = DBEdit1,
        .Campo = "CODIGO_ENTIDADE_CLIENTE",
        .Sql = QStringLiteral(
            R"SQL(SELECT distinct E.CODIGO_ENTIDADE "Código", E.FANTASIA "Fantasia", E.NOME "Razão Social", E.CPF_CNPJ "CNPJ" FROM VORTA_FIN.CLIENTE C , VORTA_FIN.CLIENTE_REPRESENTANTE CR, VORTA_VEN.V_ENTIDADE E  WHERE CR.Codigo_Cliente =  C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND C.ID_ENTIDADE = E.ID_ENTIDADE ORDER BY E.FANTASIA)SQL"),
        .Valores = {{QStringLiteral("REPRESENTANTE"), rtl::Variant(Numero("CODIGO_REPRESENTANTE"))}},
        .Resultado = 1,
        .ColunaPadrao = 2,
        .OperadorPadrao = 3,
        .Saida = [this](vcl::TObject* s) { DBEdit1Exit(s); }});
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(vcl::TObject*)
{
    QString sql = QStringLiteral(
        R"SQL(SELECT T.NUMERO_TABELA "Número Tabela", T.DESCRICAO "Descrição"   FROM VORTA_VEN.TABELA_PRECO T, VORTA_VEN.TABELA_PRECO_REPRESENTANTE TP  WHERE T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO    AND TP.CODIGO_REPRESENTANTE = :REPRESENTANTE   AND T.CANCELADO <> 1)SQL");
    forms::TParametrosPesquisa valores{
        {QStringLiteral("REPRESENTANTE"), rtl::Variant(Numero("CODIGO_REPRESENTANTE"))}};
    // The condition and its value are added together, so each parameter in the statement has a
    // value and no value is left without a parameter.
    if (lista_->TabelaDescentralizada()) {
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        valores << forms::TParametroPesquisa{
            QStringLiteral("CODIGO_EMPRESA"), rtl::Variant(lista_->EmpresaSelecionada())};
    }
    Pesquisa({.Edit = DBEdit5,
        .Campo = "Número Tabela",
        .Sql = sql,
        .Valores = valores,
        .Resultado = 1,
        .ColunaPadrao = 1,
        .OperadorPadrao = 3,
        .Saida = [this](vcl::TObject* s) { DBEdit5Exit(s); }});
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(vcl::TObject*)
{
    // simplified() joins the shared condition into one line and trims its ends, so the space that
    // closes the first literal is what separates the two parts. SEQUENCIAL_TABELA_PRECO, bound
    // below, belongs to that shared condition.
    const QString sql
        = QStringLiteral(
              R"SQL(SELECT distinct P.descricao "Descrição", P.Codigo_Condicao_Pagamento "Código" FROM VORTA_VEN.Condicao_Pagamento P , VORTA_FIN.Condicao_Situacao S, VORTA_FIN.Cliente C Where C.Codigo_Cliente = :CODIGO_CLIENTE and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento )SQL")
        + SqlOfertaTabela().simplified();
    Pesquisa({.Edit = DBEdit6,
        .Campo = "CODIGO_CONDICAO_PAGAMENTO",
        .Sql = sql,
        .Valores = {{QStringLiteral("CODIGO_CLIENTE"), rtl::Variant(Numero("CODIGO_CLIENTE"))},
            {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), rtl::Variant(Numero("SEQUENCIAL_TABELA_PRECO"))}},
        .Resultado = 2,
        .ColunaPadrao = 1,
        .OperadorPadrao = 3,
        .Saida = [this](vcl::TObject* s) { DBEdit6Exit(s); }});
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(vcl::TObject*)
{
    // Offers only products that have an item in the release's table, so the table has to be filled
    // before this search.
    Pesquisa({.Edit = DBEdit2,
        .Campo = "CODIGO_PRODUTO",
        .Sql = QStringLiteral(
            R"SQL(SELECT P.CODIGO_PRODUTO "Código", P.DESCRICAO "Descrição"   FROM VORTA_VEN.PRODUTO P  WHERE EXISTS ( SELECT 1 FROM VORTA_VEN.ITEM_PRECO IP                  WHERE P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO                    AND IP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO))SQL"),
        .Valores
        = {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), rtl::Variant(Numero("SEQUENCIAL_TABELA_PRECO"))}},
        .Resultado = 1,
        .ColunaPadrao = 2,
        .OperadorPadrao = 1,
        .Saida = [this](vcl::TObject* s) { DBEdit2Exit(s); }});
}

// --- the order item handed over

void TF_LiberacaoPrecoDetalhe::CarregaLiberacaoTelaPedido()
{
    // Needs a non-empty list, which FormShow checks before the call. The entry is only read here
    // and stays in the list.
    const TLiberacaoTelaPedido& e = vLiberacaoTelaPedido.front();
    // For a stored release only the new price is taken over, since its keys may not change. The
    // field locking at the end applies to both cases.
    if (lista_->MainTable->State() == data::dsEdit)
        Define("Preço Liberado", rtl::Variant(e.PRECO_LIBERADO));
    else {
        // The fields are filled in dependency order, each followed by its exit. The company comes
        // first because a decentralised table is searched by it; the table number comes after the
        // client because the client's exit may propose another table, which the order's own number
        // must replace.
        Define("CODIGO_EMPRESA", rtl::Variant(e.CODIGO_EMPRESA));
        Define("CODIGO_ENTIDADE_REPRESENTANTE", rtl::Variant(e.CODIGO_REPRESENTANTE));
        DBEdit3Exit(DBEdit3);
        Define("CODIGO_ENTIDADE_CLIENTE", rtl::Variant(e.CODIGO_CLIENTE));
        DBEdit1Exit(DBEdit1);
        Define("Número Tabela", rtl::Variant(e.NUMERO_TABELA));
        DBEdit5Exit(DBEdit5);
        Define("CODIGO_PRODUTO", rtl::Variant(e.CODIGO_PRODUTO));
        DBEdit2Exit(DBEdit2);
        // Written after the product's exit, which reads a price from the table and would otherwise
        // replace it. The price lookups further down write this field again when they find a
        // price.
        Define("Preço Anterior", rtl::Variant(e.PRECO_ANTERIOR));
        Define("Preço Liberado", rtl::Variant(e.PRECO_LIBERADO));
        Define("Data", rtl::Variant(e.DATA));
        const std::pair<const char*, double> copiados[] = {{"COMISSAO", e.COMISSAO},
            {"ALTERA_COMISSAO", e.ALTERA_COMISSAO}, {"PRECO_CUSTO_ANTERIOR", e.PRECO_CUSTO_ANTERIOR},
            {"PRECO_CUSTO_LIBERADO", e.PRECO_CUSTO_LIBERADO}, {"ALTERA_PRECO_CUSTO", e.ALTERA_PRECO_CUSTO},
            {"VENDA_LIBERADA", e.VENDA_LIBERADA},
            {"LIBERADO_PRECO_FORA_ALCADA", e.LIBERADO_PRECO_FORA_ALCADA},
            {"SEQUENCIAL_ITEM_PEDIDO", e.SEQUENCIAL_ITEM_PEDIDO}};
        for (const auto& [campo, valor] : copiados)
            Define(campo, rtl::Variant(valor));
        // Read-only means that the table's exit has ruled out a payment condition, so the order
        // item's condition is not copied. Otherwise both sequence and code are written before the
        // exit checks them against the client and table.
        if (!DBEdit6->ReadOnly()) {
            Define("SEQUENCIAL_CONDICAO_PAGAMENTO", rtl::Variant(e.SEQUENCIAL_CONDICAO_PAGAMENTO));
            Define("CODIGO_CONDICAO_PAGAMENTO", rtl::Variant(e.CODIGO_CONDICAO_PAGAMENTO));
            DBEdit6Exit(DBEdit6);
        }
        // Read again because the condition, part of the price search, was set after the product.
        // For a table sold by unit the quantity matters too, so its exit below repeats the search
        // once the quantity is known.
        AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
        Define("PESO_MINIMO_LIBERACAO", rtl::Variant(e.PESO_MINIMO_LIBERACAO));
        DBEdit9Exit(DBEdit9);
        // Last of the exits, so the bands are evaluated with the final previous and released
        // prices.
        DBEdit4Exit(DBEdit4);
        B_Novo->SetEnabled(false);
    }
    // The locked fields' exits ran above: leaving one of them now (the focus
    // goes to the released price) must not propose the client's table again.
    const std::initializer_list<vcl::TWinControl*> travados
        = {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9, AdrockDBDateTimeEdit1};
    // Handlers are saved in the order of travados and restored by walking both lists together, so
    // the two loops must cover the same controls in the same order.
    std::vector<vcl::TNotifyEvent> saidas;
    for (vcl::TWinControl* c : travados) {
        saidas.push_back(c->OnExit);
        c->OnExit = nullptr;
    }
    // The focus moves while the handlers are detached and before the fields are disabled; either
    // step in a different order could run an exit again.
    Foca(DBEdit4);
    auto saida = saidas.begin();
    for (vcl::TWinControl* c : travados) {
        c->OnExit = *saida++;
        c->SetEnabled(false);
        c->SetColor(vcl::clBtnFace);
    }
    // Disabled as well, because an enabled button would still let a click or F3 write into the
    // locked fields.
    for (vcl::TSpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->SetEnabled(false);
}

} // namespace kalder2

// The order detail's category, delivery date and place, section, port,
// remittance client, return note, reserved numbering and freight fields.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/U_DigitacaoPedido.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/CheckBox.h"
#include "vcl/CxDBCheckBox.h"
#include "vcl/CxDBDateEdit.h"
#include "vcl/CxDBTextEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

namespace kalder2 {

namespace {

// The virtual key code of F3, which the KeyDown handlers below turn into a click on the field's
// lookup button.
constexpr int kF3 = 114;

// The categories an order may take, by the category filter: 0 the
// representative's, 1 the client's, 2 both with the representative's first,
// 3 both with the client's first. `extra` narrows each branch.
QString SqlCategorias(int filtro, const QString& colunas, const QString& extra)
{
    // Both branches return the same columns in the same order, as the UNION ALL needs, and TIPO
    // tells them apart. The added text is spliced in as it is, so `colunas` must start with a
    // comma and `extra` with AND.
    const QString representante
        = QStringLiteral(
              R"(SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", CPR."DEFAULT" "Padrão",
       CP.CATEGORIA_DEFAULT "Principal", 'R' TIPO)")
        + colunas + QStringLiteral(R"(
  FROM VORTA_VEN.CATEGORIA_PEDIDO CP, VORTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
 WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND cp.ativa = 1
)") + extra;
    const QString cliente
        = QStringLiteral(
              R"(SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", CPC."DEFAULT" "Padrão",
       CP.CATEGORIA_DEFAULT "Principal", 'C' TIPO)")
        + colunas + QStringLiteral(R"(
  FROM VORTA_VEN.CATEGORIA_PEDIDO CP, VORTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
 WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPC.CODIGO_CLIENTE = :CLIENTE
   AND cp.ativa = 1
)") + extra;
    // A branch that is left out takes its bind parameter with it, so callers must set
    // REPRESENTANTE and CLIENTE by the same filter value.
    switch (filtro) {
    case 0:
        return representante + QStringLiteral(" ORDER BY \"Padrão\" DESC, \"Principal\" DESC");
    case 1:
        return cliente + QStringLiteral(" ORDER BY \"Padrão\" DESC, \"Principal\" DESC");
    // The representative's rows carry R and the client's C, so a descending sort puts the
    // representative first. A category linked to both comes back twice, because UNION ALL keeps
    // duplicates.
    case 2:
        return representante + QStringLiteral(" UNION ALL\n") + cliente
            + QStringLiteral(" ORDER BY TIPO DESC, \"Padrão\" DESC, \"Principal\" DESC");
    // Takes 3 and every other value not listed above.
    default:
        return representante + QStringLiteral(" UNION ALL\n") + cliente
            + QStringLiteral(" ORDER BY TIPO, \"Padrão\" DESC, \"Principal\" DESC");
    }
}

// Turns a code held as text into a whole number, dropping a fraction. Blank or non-numeric text
// gives 0, so a missing client or representative becomes a search for code 0 instead of an error.
qint64 Inteiro(const QString& texto)
{
    return qint64(rtl::StrToFloatDef(texto.trimmed(), 0));
}

} // namespace

// --- category

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(vcl::TObject*)
{
    Foca(DBEdit3);
    // A category marked 1 needs a link to the order's company, and one marked 0 is open to every
    // company. Other values, null included, are left out of the list.
    const QString empresa = QStringLiteral(
        R"(   AND ((CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM VORTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE
          WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
            AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA)) OR CP.PERMISSAO_EMPRESA = 0)
)");
    // The parameters follow the branches in the statement: filter 0 has no CLIENTE, filter 1 has
    // no REPRESENTANTE, and 2 and 3 have both.
    QList<QPair<QString, rtl::Variant>> valores;
    if (vFiltroCategoriaVenda != 1)
        valores << qMakePair(QStringLiteral("REPRESENTANTE"),
            rtl::Variant(Inteiro(Texto(QStringLiteral("CODIGO_REPRESENTANTE")))));
    if (vFiltroCategoriaVenda != 0)
        valores << qMakePair(
            QStringLiteral("CLIENTE"), rtl::Variant(Inteiro(Texto(QStringLiteral("CODIGO_CLIENTE")))));
    valores << qMakePair(QStringLiteral("CODIGO_EMPRESA"), Valor(QStringLiteral("CODIGO_EMPRESA")));
    const rtl::Variant escolha
        = Pesquisa(SqlCategorias(vFiltroCategoriaVenda, QString(), empresa), 1, 2, 3, valores);
    // Closing the search without a choice leaves the order's category as it was.
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), escolha);
    // The exit handler is called directly so that a picked category goes through the same checks
    // as a typed one.
    DBEdit3Exit(DBEdit3);
}

// The key follows the button's state, so a locked lookup cannot be opened from the keyboard.
void TF_DigitacaoPedidoDetalhe::DBEdit3KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3 && B_Categoria->Enabled())
        B_Categoria->Click();
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(vcl::TObject*)
{
    // An emptied field takes its description with it and skips the rest of the checks.
    if (DBEdit3->Text().trimmed().isEmpty()) {
        if (EditandoOuInserindo())
            Define(QStringLiteral("DESCRICAO_CATEGORIA"), rtl::Variant::Null());
        return;
    }
    // Read once before any field is written, because the charge type at the end depends on the
    // same answer.
    const bool alterou = Alterou();
    const double categoria = Numero(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (categoria != 0 && alterou) {
        AtualizaAbasCategoria();
        Define(QStringLiteral("DESCRICAO_CATEGORIA"),
            BuscaValor(this, QStringLiteral("VORTA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("ativa = 1"), categoria));
        // Runs the list of permitted categories narrowed to the typed code. An empty result means
        // that the code is inactive or not linked to this client or representative under the
        // current filter.
        auto q = kalder2::Consulta(this,
            SqlCategorias(vFiltroCategoriaVenda, QStringLiteral(", CP.FATURAMENTO_PRODUTO_FALTA"),
                QStringLiteral("   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO\n")));
        if (vFiltroCategoriaVenda != 1)
            q->ParamByName(QStringLiteral("REPRESENTANTE"))
                ->SetAsFloat(double(Inteiro(Texto(QStringLiteral("CODIGO_REPRESENTANTE")))));
        if (vFiltroCategoriaVenda != 0)
            q->ParamByName(QStringLiteral("CLIENTE"))
                ->SetAsFloat(double(Inteiro(Texto(QStringLiteral("CODIGO_CLIENTE")))));
        q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(categoria);
        q->Open();
        Categoria_OK = !q->IsEmpty();
        AtualizaCreditoCliente();
        // A category with this mark at 1 asks for a return note. The header flag is lowered until
        // DBNotaDevolucaoExit accepts one. In the other cases the note is cleared and its panel
        // hidden, and the flag is raised so that an unused field does not hold up the header.
        if (q->IsEmpty() || q->FieldByName(QStringLiteral("FATURAMENTO_PRODUTO_FALTA"))->AsFloat() != 1) {
            Define(QStringLiteral("NOTA_DEVOLUCAO"), rtl::Variant::Null());
            pnlNotaDevolucao->SetVisible(false);
            NotaDevolucao_Ok = true;
        } else {
            pnlNotaDevolucao->SetVisible(true);
            NotaDevolucao_Ok = false;
        }
        // The refusal comes after the flags, the credit and the note panel have been updated, so
        // the form already reflects the rejected category when the message appears. The callback
        // takes the user back to the field.
        if (q->IsEmpty()) {
            forms::Recusa(this,
                QStringLiteral(
                    "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                    "Representante, ou se está ativa!"),
                vcl::mtWarning, [this] { Foca(DBEdit3); });
        }
        Q_Categoria->Close();
        Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(categoria);
        Q_Categoria->Open();
    }
    // From here on the steps also run when the code did not change, so the panels are brought up
    // to date at each exit with a filled category.
    if (!Nulo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        gbConsultaSefaz->SetVisible(ativaConsultaSEFAZ(categoria));
        TestaCabecalhoCompleto();
    }
    ExibeNumeracaoReservada();
    AjustaPaineisCabecalho();
    // With the parameter at 1, a changed category brings its own charge type, found from company,
    // client, category and payment terms. The field and its button are then locked so that the
    // derived value is not overwritten by hand.
    if (rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))) == QStringLiteral("1")
        && alterou) {
        const double id
            = buscaEspecieCobrancaPadrao(Numero(QStringLiteral("CODIGO_EMPRESA")), NumeroOuZero(DBEdit4),
                NumeroOuZero(DBEdit3), Numero(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")));
        Define(QStringLiteral("ID_ESPECIE_COBRANCA"), id);
        Define(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"),
            BuscaValor(this, QStringLiteral("VORTA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), id));
        DBEdit11->SetReadOnly(true);
        B_EspeciePagamento->SetEnabled(false);
    }
}

// --- delivery date

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega()
{
    // The check box decides whether the order has a delivery date at all. Turning it off both
    // shuts the edit and removes the date already stored.
    AdrockDBDateTimeEdit1->SetEnabled(CheckBox1->Checked());
    if (CheckBox1->Checked())
        AdrockDBDateTimeEdit1->SetColor(vcl::clWindow);
    else {
        // Writing only over a filled date avoids touching the order when there is nothing to
        // clear.
        if (!Nulo(QStringLiteral("DATA_ENTREGA")))
            Define(QStringLiteral("DATA_ENTREGA"), rtl::Variant::Null());
        AdrockDBDateTimeEdit1->SetColor(vcl::clMenu);
    }
}

// The date is settled first, since unticking may clear it, and the client's credit is updated
// afterwards.
void TF_DigitacaoPedidoDetalhe::CheckBox1Click(vcl::TObject*)
{
    HabilitaDataEntrega();
    AtualizaCreditoCliente();
}

// Remembers the date as it was on entry. If the edit gets the focus while the box is off, it is
// shut again and its date is cleared.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter(vcl::TObject*)
{
    dataEntregaAoEntrar_ = Valor(QStringLiteral("DATA_ENTREGA"));
    if (!CheckBox1->Checked()) {
        AdrockDBDateTimeEdit1->SetEnabled(false);
        if (!Nulo(QStringLiteral("DATA_ENTREGA")))
            Define(QStringLiteral("DATA_ENTREGA"), rtl::Variant::Null());
        // A shut edit never keeps the focus: what is typed next would be lost.
        SelectNext(AdrockDBDateTimeEdit1, true, true);
    }
}

// The date is saved for a derived order before the credit is updated. The flag is set before the
// header is tested, so the test comes after the current state of the date is known.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit(vcl::TObject*)
{
    SalvaDataEntregaDerivado();
    AtualizaCreditoCliente();
    DataEntrega_OK = !Nulo(QStringLiteral("DATA_ENTREGA"));
    TestaCabecalhoCompleto();
}

// A keystroke gives an incomplete date; the derived order is saved only
// from the exit and the calendar's close-up, once the date is whole.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange(vcl::TObject*)
{ }

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesCloseUp(vcl::TObject*)
{
    // Moves the calendar's choice into the field first, because the save below reads DATA_ENTREGA
    // from the order and not from the control.
    AdrockDBDateTimeEdit1->CommitPendingEdit();
    SalvaDataEntregaDerivado();
}

// Saves a new delivery date at once for an order that has an order of origin, provided the close
// button is disabled and the order is being edited. An empty or unchanged date is not saved, so
// passing through the field costs nothing.
void TF_DigitacaoPedidoDetalhe::SalvaDataEntregaDerivado()
{
    if (Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")) || B_FecharPedido->Enabled()
        || !EditandoOuInserindo())
        return;
    const rtl::Variant data = Valor(QStringLiteral("DATA_ENTREGA"));
    if (data.IsNull() || data.IsEmpty() || !Alterou())
        return;
    Grava();
    // The order returns to edit mode, so the rest of the form can still be changed after this
    // save.
    MainTable->Edit();
}

// --- delivery place

void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega(double sequencialLocal, int localEntrega)
{
    // The query must be closed to take new parameters. The check boxes call with place 0 and the
    // flag at 0 for the main address or 1 for another place; the search passes the chosen place
    // with 1.
    Q_LocalEntrega->Close();
    forms::Vincula(*Q_LocalEntrega,
        {{"CODIGO_CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))},
            {"SEQUENCIAL_LOCAL_ENTREGA", sequencialLocal}, {"LOCAL_ENTREGA", double(localEntrega)}});
    Q_LocalEntrega->Open();
}

// Shows the address of the current record of Q_LocalEntrega. With the query closed or empty the
// labels are blanked, so an earlier address does not remain on screen.
void TF_DigitacaoPedidoDetalhe::AtualizaRotulosLocalEntrega()
{
    const std::pair<vcl::TLabel*, const char*> rotulos[] = {{lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA"},
        {lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA"}, {lb_cep_local_entrega, "CEP_LOCAL_ENTREGA"},
        {lb_uf_local_entrega, "UF_LOCAL_ENTREGA"}};
    const bool temLinha = Q_LocalEntrega->Active() && !Q_LocalEntrega->IsEmpty();
    for (const auto& [rotulo, campo] : rotulos)
        rotulo->SetCaption(
            temLinha ? Q_LocalEntrega->FieldByName(QLatin1String(campo))->AsString() : QString());
}

// The two boxes exclude each other. Ticking the main address unticks and locks the other box,
// shuts the search and removes the chosen place. Unticking it hands the choice to the other box.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(vcl::TObject*)
{
    const bool principal = check_enderecoprincipal->Checked();
    AbreLocalEntrega(0, principal ? 0 : 1);
    if (principal) {
        check_outro->SetChecked(false);
        check_outro->SetEnabled(false);
        B_Local_Entrega->SetEnabled(false);
        for (vcl::TLabel* l :
            {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->SetCaption(QString());
        // The place is removed from the order itself as well, not just from the combo, or the
        // order would keep pointing to it. Outside an edit the order is left alone.
        if (EditandoOuInserindo() && !Nulo(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")))
            Define(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), rtl::Variant::Null());
        DBLookupComboBox2->SetKeyValue(rtl::Variant::Null());
    } else {
        check_outro->SetEnabled(true);
        check_outro->SetChecked(true);
        B_Local_Entrega->SetEnabled(true);
    }
    // With no row the labels are blanked, and with a place chosen they are filled. When there are
    // rows but no choice yet, they stay as they are.
    if (Q_LocalEntrega->IsEmpty())
        AtualizaRotulosLocalEntrega();
    else if (!DBLookupComboBox2->KeyValue().IsNull())
        AtualizaRotulosLocalEntrega();
}

// The counterpart of the main address box. It also controls the combo, which accepts a choice only
// while another place is selected. Unticking it goes back to the main address.
void TF_DigitacaoPedidoDetalhe::check_outroClick(vcl::TObject*)
{
    const bool outro = check_outro->Checked();
    if (outro) {
        DBLookupComboBox2->SetEnabled(true);
        check_enderecoprincipal->SetChecked(false);
        check_enderecoprincipal->SetEnabled(false);
    } else {
        DBLookupComboBox2->SetEnabled(false);
        check_enderecoprincipal->SetEnabled(true);
        check_enderecoprincipal->SetChecked(true);
        for (vcl::TLabel* l :
            {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->SetCaption(QString());
        DBLookupComboBox2->SetKeyValue(rtl::Variant::Null());
    }
    // The query is reopened to match the new choice, 1 for other places and 0 for the main
    // address, before the labels are considered.
    AbreLocalEntrega(0, outro ? 1 : 0);
    if (Q_LocalEntrega->IsEmpty() || !DBLookupComboBox2->KeyValue().IsNull())
        AtualizaRotulosLocalEntrega();
}

// Without a chosen place the labels are blanked instead of showing whichever record the query
// happens to be on.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(vcl::TObject*)
{
    if (DBLookupComboBox2->KeyValue().IsNull() || DBLookupComboBox2->KeyValue().IsEmpty())
        for (vcl::TLabel* l :
            {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->SetCaption(QString());
    else
        AtualizaRotulosLocalEntrega();
}

// Leaving the combo does the same as closing its list, so a place chosen with the keyboard updates
// the labels too.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(vcl::TObject* Sender)
{
    DBLookupComboBox2CloseUp(Sender);
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(vcl::TObject*)
{
    // The places are searched by client, so the client has to come first. The callback goes to the
    // client field, or to its panel when the field cannot take the focus.
    if (Nulo(QStringLiteral("CODIGO_CLIENTE"))) {
        forms::Recusa(this, QStringLiteral("É necessário informar o Cliente!"), vcl::mtWarning, [this] {
            if (DBEdit4->CanFocus())
                DBEdit4->SetFocus();
            else
                Foca(Panel_AgenteCliente);
        });
    }
    Foca(DBLookupComboBox2);
    const rtl::Variant escolha = Pesquisa(
        QStringLiteral(R"(SELECT l.sequencial_local_entrega "Local", l.endereco "Endereço", l.numero "Número",
       l.bairro "Bairro", l.cidade "Cidade"
  FROM vorta_fin.cliente cl, vorta_fin.local_entrega l
 WHERE l.codigo_cliente = cl.codigo_cliente
   AND cl.codigo_cliente = :CLIENTE)"),
        1, 1, 3,
        {qMakePair(
            QStringLiteral("CLIENTE"), rtl::Variant(Inteiro(Texto(QStringLiteral("CODIGO_CLIENTE")))))});
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), escolha);
    // The query is reopened for the chosen place before the combo gets its key, so that the labels
    // filled by the exit handler come from that place's record.
    AbreLocalEntrega(escolha.AsDouble(), 1);
    DBLookupComboBox2->SetKeyValue(escolha);
    DBLookupComboBox2Exit(DBLookupComboBox2);
}

// --- commercial section

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(data::TDataSet* DataSet)
{
    const bool temLinha = !DataSet->IsEmpty();
    // An empty result counts as a client without sections, and the fields of the missing row are
    // not read.
    const bool secoes = temLinha && DataSet->FieldByName(QStringLiteral("TEM_SECAO"))->AsFloat() > 0;
    if (EditandoOuInserindo())
        Panel_Secao->SetVisible(secoes);
    // A table the client exit has already fixed (its only table) stays fixed.
    if (Inserindo() && (secoes || !TabelaPreco_OK)) {
        // For a client with sections the price table comes from the section, through DBEdit9Exit,
        // so its button is locked. Without sections the table is open for choice.
        Cor(DBEdit5, !secoes);
        B_TabelaPreco->SetEnabled(!secoes);
    }
    // Falls back to 0 when there is no client, so the requirement of the previous one does not
    // linger.
    vExigeInfPedidoCompraXML
        = temLinha ? DataSet->FieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->AsInteger() : 0;
}

void TF_DigitacaoPedidoDetalhe::b_secaoClick(vcl::TObject*)
{
    Foca(DBEdit9);
    // Only sections linked to the order's client are offered. The code is the second column here,
    // so the first index passed is 2, where searches that list the key first pass 1.
    const rtl::Variant escolha
        = Pesquisa(QStringLiteral(R"(SELECT S.descricao "Descrição", S.id_secao_comercial "Código"
  FROM vorta_ven.secao_comercial S
 WHERE EXISTS (SELECT 1 FROM vorta_ven.secao_comercial_cliente SC
                WHERE SC.id_secao_comercial = S.id_secao_comercial
                  AND SC.codigo_cliente = :CLIENTE))"),
            2, 1, 3, {qMakePair(QStringLiteral("CLIENTE"), Valor(QStringLiteral("CODIGO_CLIENTE")))});
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("ID_SECAO_COMERCIAL"), escolha);
    DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalhe::DBEdit9KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3 && b_secao->Enabled())
        b_secao->Click();
}

// A section brings the client's price table with it. The link between section and client holds the
// table number, and one query gives both descriptions. An unchanged or empty section ends the
// method before the query.
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(vcl::TObject*)
{
    if (Nulo(QStringLiteral("ID_SECAO_COMERCIAL")) || !Alterou())
        return;
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT /*PRG#270*/ SC.descricao descricao_secao, T.numero_tabela, T.descricao descricao_tabela
  FROM vorta_ven.secao_comercial SC, vorta_ven.secao_comercial_cliente SCC, vorta_ven.tabela_preco T
 WHERE SCC.id_secao_comercial = SC.id_secao_comercial
   AND T.numero_tabela = SCC.numero_tabela
   AND SCC.codigo_cliente = :codigo_cliente
   AND SC.id_secao_comercial = :id_secao_comercial)"));
    forms::Vincula(*q,
        {{"codigo_cliente", Valor(QStringLiteral("CODIGO_CLIENTE"))},
            {"id_secao_comercial", Valor(QStringLiteral("ID_SECAO_COMERCIAL"))}});
    q->Open();
    // A section with no link to this client, or whose table does not exist, fills nothing in and
    // leaves both flags as they were.
    if (q->IsEmpty())
        return;
    Define(QStringLiteral("DESCRICAO_SECAO_COMERCIAL"),
        q->FieldByName(QStringLiteral("descricao_secao"))->Value());
    Define(QStringLiteral("NUMERO_TABELA"), q->FieldByName(QStringLiteral("numero_tabela"))->Value());
    Define(QStringLiteral("DESCRICAO_TABELA_PRECO"),
        q->FieldByName(QStringLiteral("descricao_tabela"))->Value());
    // The two parts of the header are settled together, because the section also fixed the table.
    Secao_OK = true;
    TabelaPreco_OK = true;
}

// --- export port

void TF_DigitacaoPedidoDetalhe::b_portoClick(vcl::TObject*)
{
    Foca(DBEdit14);
    // The search takes no parameters: ports do not depend on the client or the company.
    const rtl::Variant escolha
        = Pesquisa(QStringLiteral(R"(SELECT p.sequencial_porto "Código", p.descricao "Descrição",
       p.uf "UF"
  FROM vorta_ven.porto p
 ORDER BY p.descricao)"),
            1, 2, 1);
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("SEQUENCIAL_PORTO"), escolha);
    // A picked port gets its description the same way as a typed one.
    DBEdit14Exit(DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3 && b_porto->Enabled())
        b_porto->Click();
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(vcl::TObject*)
{
    if (DBEdit14->Text().trimmed().isEmpty())
        return;
    // The description is looked up again at each exit with a filled code, whether or not the code
    // changed.
    Define(QStringLiteral("DESCRICAO_PORTO"),
        BuscaValor(this, QStringLiteral("VORTA_VEN.PORTO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("SEQUENCIAL_PORTO"), QString(), Valor(QStringLiteral("SEQUENCIAL_PORTO"))));
}

// --- remittance client

void TF_DigitacaoPedidoDetalhe::DBEdit15KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3)
        SpeedButton4->Click();
}

// Accepts a remittance client only when it is linked to the order's representative by a link that
// has not been deleted. The tax status panel follows the result and is hidden when there is no
// valid client.
void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(vcl::TObject*)
{
    if (Nulo(QStringLiteral("CODIGO_CLIENTE_REMESSA"))) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
        return;
    }
    auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT E.NOME
  FROM VORTA_FIN.CLIENTE C, VORTA_FIN.CLIENTE_REPRESENTANTE CR, VORTA_VEN.ENTIDADE E
 WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND C.ID_ENTIDADE = E.ID_ENTIDADE
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL
 AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
 AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE )"));
    forms::Vincula(*q,
        {{"CODIGO_REPRESENTANTE", Valor(QStringLiteral("CODIGO_REPRESENTANTE"))},
            {"CODIGO_CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE_REMESSA"))}});
    q->Open();
    if (!q->IsEmpty()) {
        Define(QStringLiteral("RAZAO_CLIENTE_REMESSA"), q->Fields(0)->Value());
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(true);
        // The name is filled in and the panel made visible before the status is requested, so the
        // panel is already on screen for the answer.
        F_DigitacaoPedido->ConsultaClienteNotaRemessaSituacaoSEFAZ();
        return;
    }
    Erro(QStringLiteral("Cliente não Encontrado"));
    // A code that was not accepted is cleared along with its name, so the order does not keep it
    // and the next exit takes the empty path above.
    Define(QStringLiteral("RAZAO_CLIENTE_REMESSA"), rtl::Variant::Null());
    Define(QStringLiteral("CODIGO_CLIENTE_REMESSA"), rtl::Variant::Null());
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
}

// --- return note

void TF_DigitacaoPedidoDetalhe::b_nota_devClick(vcl::TObject*)
{
    Foca(DBNotaDevolucao);
    // Lists the company's notes with the newest entry first, leaving out situations F and C. The
    // client is shown but does not filter the list; DBNotaDevolucaoExit is what ties the note to
    // the order's client.
    const rtl::Variant escolha = Pesquisa(
        QStringLiteral(R"(SELECT t.sequencial_nota_entrada "Chave", t.especie "Espécie", t.serie "Série",
       t.nota_entrada "Documento", t.data_emissao "Data Emissão",
       t.data_entrada "Data Entrada", t.codigo_cliente "Código Cliente",
       cl.razao_social "Razão Social", cl.cgc "CNPJ"
  FROM vorta_mat.nota_entrada t, vorta_mat.categoria_nota_entrada c, vorta_fin.cliente cl
 WHERE t.sequencial_categoria_nota_entrada = c.sequencial_categoria_nota_entrada
   AND t.codigo_cliente = cl.codigo_cliente
   AND t.situacao NOT IN ( 'F', 'C')
   AND C.SOLICITAR_BOLETIM_OCORRENCIA = 1
   AND t.codigo_empresa = :CODIGO_EMPRESA
 ORDER BY t.data_entrada DESC)"),
        1, 4, 3, {qMakePair(QStringLiteral("CODIGO_EMPRESA"), Valor(QStringLiteral("CODIGO_EMPRESA")))});
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("NOTA_DEVOLUCAO"), escolha);
    DBNotaDevolucaoExit(DBNotaDevolucao);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3 && b_nota_dev->Enabled())
        b_nota_dev->Click();
}

// Confirms that the note exists, is still in an accepted situation and belongs to the order's
// client. It is the counterpart of DBEdit3Exit, which lowers NotaDevolucao_Ok when the category
// asks for a note.
void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(vcl::TObject*)
{
    // A missing note reads as 0 and is not refused here. The flag keeps the value that the
    // category gave it.
    if (Numero(QStringLiteral("NOTA_DEVOLUCAO")) == 0 || !EditandoOuInserindo())
        return;
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"(SELECT 'Nota: ' || to_char(t.nota_entrada) || ' Série: ' || t.serie desc_entrada_dev, t.nota_entrada
  FROM vorta_mat.nota_entrada t, vorta_mat.categoria_nota_entrada c
 WHERE t.sequencial_categoria_nota_entrada = c.sequencial_categoria_nota_entrada
   AND t.situacao NOT IN ( 'F', 'C')
   AND C.SOLICITAR_BOLETIM_OCORRENCIA = 1
   AND t.codigo_cliente = :CODIGO_CLIENTE
   AND T.sequencial_nota_entrada = :sequencial_nota_entrada)"));
    forms::Vincula(*q,
        {{"CODIGO_CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))},
            {"sequencial_nota_entrada", Valor(QStringLiteral("NOTA_DEVOLUCAO"))}});
    q->Open();
    if (q->IsEmpty()) {
        // The flag is lowered before the message, so a note accepted earlier no longer counts once
        // the new one is refused.
        NotaDevolucao_Ok = false;
        forms::Recusa(this,
            QStringLiteral(
                "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste "
                "pedido! Por favor Verifique!"),
            vcl::mtError);
    }
    // The fields are read by position, so the order of the SELECT matters: first the text, such as
    // Nota: 1520 Série: 1, then the note number.
    Define(QStringLiteral("DESC_ENTRADA_DEV"), q->Fields(0)->Value());
    Define(QStringLiteral("NRO_NOTA_DEV"), q->Fields(1)->Value());
    NotaDevolucao_Ok = true;
    // Tested again now that the note no longer holds the header back.
    TestaCabecalhoCompleto();
}

// --- reserved invoice numbering

void TF_DigitacaoPedidoDetalhe::ExibeNumeracaoReservada()
{
    // With any other configured value the method returns before the panel is touched, so its
    // visibility stays as it was.
    if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("codigo_pais_empresa")))
        != QStringLiteral("5860"))
        return;
    auto q = kalder2::Consulta(
        this, QStringLiteral(R"(select nvl(UTILIZA_NUMERACAO_NF_RESERVADA,0) UTILIZA_NUMERACAO_NF_RESERVADA
  from vorta_ven.categoria_pedido p
 where sequencial_categoria_pedido = :sequencial_categoria_pedido)"));
    q->ParamByName(QStringLiteral("sequencial_categoria_pedido"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    q->Open();
    // The panel needs a category whose mark is exactly 1. A missing category or a null mark hides
    // it.
    pnlNumeroReservado->SetVisible(!q->IsEmpty() && q->Fields(0)->AsFloat() == 1);
}

// --- freight

void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFrete()
{
    // Loads the default freight terms for this client and company. The query is reopened for
    // existing orders too, but only an order being inserted takes its values from it.
    Q_ModalidadePadrao->Close();
    forms::Vincula(*Q_ModalidadePadrao,
        {{"CODIGO_CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))},
            {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
    Q_ModalidadePadrao->Open();
    if (!Inserindo() || Q_ModalidadePadrao->IsEmpty())
        return;
    Q_ModalidadePadrao->First();
    const rtl::Variant modo
        = Q_ModalidadePadrao->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value();
    const bool cobrar = Q_ModalidadePadrao->FieldByName(QStringLiteral("COBRAR_FRETE_VENDA"))->AsFloat() == 1;
    // The combo and the order receive the same mode before the close-up handler runs. That handler
    // then finds no difference to store and goes on to set up the charge box.
    dblkModalidadeFrete->SetKeyValue(modo);
    Define(QStringLiteral("CODIGO_MODALIDADE_FRETE"), modo);
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    // Comes after the close-up because that handler decides whether the box is enabled. The
    // default is skipped only when the box is both disabled and read-only.
    if (chkCobrarFrete->Enabled() || !chkCobrarFrete->Properties()->ReadOnly)
        chkCobrarFrete->SetChecked(cobrar);
}

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(vcl::TObject*)
{
    const rtl::Variant chave = dblkModalidadeFrete->KeyValue();
    // The order is written only when the chosen mode differs from the stored one, so opening and
    // closing the list does not mark it as changed.
    if (!chave.IsNull() && !chave.IsEmpty()
        && Valor(QStringLiteral("CODIGO_MODALIDADE_FRETE")).AsString() != chave.AsString()
        && EditandoOuInserindo())
        Define(QStringLiteral("CODIGO_MODALIDADE_FRETE"), chave);
    // No choice, or a key that is not a number, becomes -1 and is treated below as a mode that
    // does not allow charging.
    const double modo = chave.IsNull() || chave.IsEmpty() ? -1 : rtl::StrToFloatDef(rtl::VarToStr(chave), -1);
    // Only modes 0 and 3 let freight be charged. Changing from 0 to 1, for example, unticks the
    // box, stores 0 in COBRAR_FRETE_VENDA and disables the box. For 0 or 3 the box is enabled as
    // long as the order is not closed.
    if (modo != 0 && modo != 3) {
        if (chkCobrarFrete->Checked())
            chkCobrarFrete->SetChecked(false);
        if (EditandoOuInserindo() && Numero(QStringLiteral("COBRAR_FRETE_VENDA")) != 0)
            Define(QStringLiteral("COBRAR_FRETE_VENDA"), 0);
        chkCobrarFrete->SetEnabled(false);
    } else if (Numero(QStringLiteral("FECHADO")) == 0)
        chkCobrarFrete->SetEnabled(true);
    // Called directly so that the freight amount is brought into line even when the box itself did
    // not change.
    cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

// Ties the freight amount to the charge mark stored in the order, not to the control that sent the
// event. Without the mark the edit is locked and a positive amount is reset to 0, so no freight
// remains on an order that does not charge it. A closed order with the mark set keeps the edit as
// it is.
void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(vcl::TObject*)
{
    if (Numero(QStringLiteral("COBRAR_FRETE_VENDA")) != 1) {
        edtValorFrete->Properties()->ReadOnly = true;
        edtValorFrete->SetColor(vcl::clBtnFace);
        if (EditandoOuInserindo() && Numero(QStringLiteral("VALOR_FRETE")) > 0)
            Define(QStringLiteral("VALOR_FRETE"), 0);
    } else if (Numero(QStringLiteral("FECHADO")) == 0) {
        edtValorFrete->Properties()->ReadOnly = false;
        edtValorFrete->SetColor(vcl::clWhite);
    }
}

} // namespace kalder2

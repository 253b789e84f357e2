/*
 * Ties an order item to an entry note and an exported quantity, editing the item window's
 * Q_ItemPedidoExportacao row. The note key can be typed or picked from a search that lists notes
 * with balance left for the product. Both routes end in DBEditnotaExit, which reads the note by
 * its key and copies its number, date, series and supplier into the row. The bound texts show
 * those values, so they depend on that lookup having run.
 */
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "forms/Componentes.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <memory>

namespace kalder2 {

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(
    TF_DigitacaoPedidoDetalheProduto* owner)
    : TF_DetailGrid5(owner)
    , F_DigitacaoPedidoDetalheProduto(owner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoExportacao"));
    SetCaption(QStringLiteral("Detalhe Itens Exportação"));
    data::TDataSource* fonte = owner->DS_ItemPedidoExportacao;
    // Generic, so one lambda binds both edits and read-only texts. It returns the control it was
    // given, which lets creation, binding and assignment share one statement.
    auto liga = [&](auto* c, const char* campo) {
        c->SetDataSource(fonte);
        c->SetDataField(QLatin1String(campo));
        return c;
    };
    DBEditnota = liga(rtl::Novo<vcl::TDBEdit>(this, QStringLiteral("DBEditnota")), "SEQUENCIAL_NOTA_ENTRADA");
    btnNE = forms::NovoBotao(
        this, QStringLiteral("btnNE"), QStringLiteral("..."), QStringLiteral("Notas de Entrada"));
    DBTextnfe = liga(rtl::Novo<vcl::TDBText>(this, QStringLiteral("DBTextnfe")), "NOTA_ENTRADA");
    DBTextSerie = liga(rtl::Novo<vcl::TDBText>(this, QStringLiteral("DBTextSerie")), "SERIE");
    DBTextDataEntrada
        = liga(rtl::Novo<vcl::TDBText>(this, QStringLiteral("DBTextDataEntrada")), "DATA_ENTRADA");
    DBTextForn = liga(rtl::Novo<vcl::TDBText>(this, QStringLiteral("DBTextForn")), "FORNECEDOR");
    DBEditRE = liga(rtl::Novo<vcl::TDBEdit>(this, QStringLiteral("DBEditRE")), "NUMERO_RE");
    DBEditqtd = liga(rtl::Novo<vcl::TDBEdit>(this, QStringLiteral("DBEditqtd")), "QUANTIDADE_EXPORTADA");

    SetClientWidth(520);
    SetClientHeight(220);
    // New rows cannot be started from here, so the button and its menu item are hidden together.
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    // Created without a parent; LayoutJanela takes ownership when the grid is added to it below.
    auto* grade = new QGridLayout;
    int linha = 0;
    // Puts a label in column 0 and its controls in column 1. The row counter moves on only with
    // the second cell, so both share a row: the seven calls below fill rows 0 to 6 in call order.
    auto poe = [&](const char* rotulo, std::initializer_list<vcl::TControl*> controles) {
        grade->addWidget(forms::NovoRotulo(this, QString(), QString::fromUtf8(rotulo))->Widget(), linha, 0);
        auto* l = new QHBoxLayout;
        for (vcl::TControl* c : controles) {
            c->SetParent(this);
            l->addWidget(c->Widget());
        }
        l->addStretch();
        grade->addLayout(l, linha++, 1);
    };
    poe("Chave Nota de Entrada", {DBEditnota, btnNE});
    poe("Nota de Entrada", {DBTextnfe});
    poe("Série", {DBTextSerie});
    poe("Data de Entrada", {DBTextDataEntrada});
    poe("Fornecedor", {DBTextForn});
    poe("Número R.E.", {DBEditRE});
    poe("Quantidade Exportada", {DBEditqtd});
    LayoutJanela()->addLayout(grade);
    LayoutJanela()->addStretch();

    btnNE->OnClick = [this](vcl::TObject* s) { btnNEClick(s); };
    // Leaving the edit triggers the lookup for a typed key, so the note's details are filled
    // without a separate button.
    DBEditnota->OnExit = [this](vcl::TObject* s) { DBEditnotaExit(s); };
    DBEditnota->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEditnotaKeyDown(s, k, sh); };
    FirstTabField = DBEditnota;
    Created();
}

TF_DigitacaoPedidoDetalheProdutoExportacao::~TF_DigitacaoPedidoDetalheProdutoExportacao() = default;

// Runs the search for the product on the item window, stores the chosen key in the row and then
// fills in the note's details.
void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick(vcl::TObject*)
{
    TF_DigitacaoPedidoDetalheProduto& j = *F_DigitacaoPedidoDetalheProduto;
    const QString produto = j.Codigo_Produto->Text().trimmed();
    if (DBEditnota->CanFocus())
        DBEditnota->SetFocus();
    // The balance is the purchased quantity less two sums. With 100 bought, 30 on exit notes in
    // situation 'I' and 20 on orders not in situation 'C', 50 remain and the note is listed; with
    // 70 on orders it reaches 0 and drops out. NVL turns a missing sum into 0, as a null balance
    // would fail the > 0 test and hide an unused note. An order with a null situation still
    // counts. NOT EXISTS leaves out notes this item already uses for the same material. The outer
    // SELECT is needed because WHERE cannot use an alias of its own level.
    data::TQuery* linhas = j.Q_ItemPedidoExportacao;
    // Both deductions of the balance are by the note and the product's material.
    const rtl::Variant nota = j.PesquisaItem(QStringLiteral(R"(SELECT /*PRG# 271*/ SALDO.* FROM (
SELECT t.sequencial_nota_entrada "Código", t.data_entrada "Data Entrada", t.especie "Espécie",
       t.serie "Série", t.nota_entrada "Documento", f.razao_social "Fornecedor",
       i.quantidade "Quantidade Compra", i.codigo_unidade_medida "Unidade Medida",
       i.quantidade
       - NVL((SELECT SUM(ine.quantidade)
                FROM vorta_mat.item_nota_exportacao ine, vorta_mat.item_nota_servico ins,
                     vorta_mat.nota_saida ns
               WHERE ine.id_item_nota_servico = ins.id_item_nota_servico
                 AND ins.sequencial_nota_saida = ns.sequencial_nota_saida
                 AND ns.situacao = 'I'
                 AND ine.sequencial_nota_entrada = t.sequencial_nota_entrada
                 AND ine.codigo_material = i.codigo_material), 0)
       - NVL((SELECT SUM(ipl.quantidade_exportada)
                FROM vorta_ven.item_pedido_exportacao ipl, vorta_ven.item_pedido ip,
                     vorta_ven.pedido pe
               WHERE ipl.sequencial_item_pedido = ip.sequencial_item_pedido
                 AND ip.sequencial_pedido = pe.sequencial_pedido
                 AND NVL(pe.situacao, ' ') <> 'C'
                 AND ipl.sequencial_nota_entrada = t.sequencial_nota_entrada
                 AND ipl.codigo_material = p.codigo_material), 0) "Saldo"
  FROM vorta_mat.nota_entrada t
  JOIN vorta_nfe.nota_fiscal n ON t.id_nota_fiscal = n.id_nota_fiscal
  JOIN vorta_mat.item_entrada i ON i.sequencial_nota_entrada = t.sequencial_nota_entrada
  JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
  JOIN vorta_ven.produto p ON p.codigo_material = i.codigo_material
 WHERE 1 = 1
   AND trunc(i.codigo_natureza_operacao) IN('1501','2501')
   AND p.codigo_produto = :codigo_produto
   AND NOT EXISTS (SELECT 1 FROM vorta_ven.item_pedido_exportacao x
                    WHERE x.sequencial_item_pedido = :sequencial_item_pedido
                      AND x.sequencial_nota_entrada = t.sequencial_nota_entrada
                      AND x.codigo_material = i.codigo_material)) SALDO
 WHERE SALDO."Saldo" > 0)"),
        1, 1, 1, false,
        {{QStringLiteral("codigo_produto"), rtl::Variant(produto)},
            {QStringLiteral("sequencial_item_pedido"),
                linhas->FieldByName(QStringLiteral("sequencial_item_pedido"))->Value()}});
    // Without a chosen note the row keeps its current key and details.
    if (nota.IsNull())
        return;
    linhas->FieldByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(nota);
    // Called directly because writing the field from code does not make the edit lose focus, so
    // OnExit would not run at this point.
    DBEditnotaExit(DBEditnota);
}

// Also called by btnNEClick, so it reads the key from the dataset field and ignores the sender. A
// typed key must therefore have reached the field before this runs.
void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit(vcl::TObject*)
{
    data::TQuery* linhas = F_DigitacaoPedidoDetalheProduto->Q_ItemPedidoExportacao;
    data::TField* nota = linhas->FieldByName(QStringLiteral("sequencial_nota_entrada"));
    // With no key there is nothing to look up, and the four detail fields stay as they are.
    if (nota->IsNull())
        return;
    // The join to the items can return several rows for one note, but the selected columns come
    // from the note and its supplier, so the first row is enough. TRUNC drops the decimals of the
    // operation code, so 1501.2 matches '1501'. Supplier code 12 is joined to its name as 12-NAME.
    auto q = kalder2::Consulta(this, QStringLiteral(R"(select n.nota_entrada, n.data_entrada, n.serie,
       f.codigo_fornecedor||'-'||f.razao_social fornecedor
  from vorta_mat.nota_entrada n, vorta_mat.fornecedor f, vorta_mat.item_entrada i
 where f.codigo_fornecedor = n.codigo_fornecedor
   and i.sequencial_nota_entrada = n.sequencial_nota_entrada
   and trunc(i.codigo_natureza_operacao) IN('1501','2501')
   and n.sequencial_nota_entrada = :sequencial_nota_entrada  )"));
    q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota->AsFloat());
    q->Open();
    if (q->IsEmpty()) {
        forms::Recusa(this,
            QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o "
                           "saldo deste item! Por favor verifique!"),
            vcl::mtWarning);
    }
    // One list of names serves both sides, so the query's column names and its fornecedor alias
    // must match the fields of the row.
    for (const char* campo : {"nota_entrada", "data_entrada", "serie", "fornecedor"})
        linhas->FieldByName(QLatin1String(campo))->SetValue(q->FieldByName(QLatin1String(campo))->Value());
}

// F3 goes through the button's Click, so keyboard and mouse share the same search.
void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == vcl::VK_F3)
        btnNE->Click();
}

} // namespace kalder2

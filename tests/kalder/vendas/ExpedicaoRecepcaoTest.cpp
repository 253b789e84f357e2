// The tabs "Expedição" and "Recepção de Produtos" of the parameters detail
// window: the expedition grid with its rules, its two dialogs written at
// once, and the reception's members, options and aged-product users,
// through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"
#include "support/Wire.h"

#include "vendas/abas/AbaExpedicao.h"
#include "vendas/abas/AbaRecepcao.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheExcecoes.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxStyle.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBMemo.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTreeView>

#include <functional>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;

// Form names handed to ExpectModal ahead of the click that opens the dialog. The bone-in and the
// boxed-goods button open the same form under kEstacoes, so a test tells the two uses apart by the
// caption.
const QString kExcecoes = QStringLiteral("TF_ParametrosVendaDetalheExcecoes");
const QString kEstacoes = QStringLiteral("TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao");

// Seeds the registers the expedition tab reads and offers the helpers that act on its grid. The
// reception fixture derives from it, so these rows exist in the reception tests too: its layout
// cases use layout 1 as active and layout 3 as inactive.
class Expedicao : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the script below inserts no row in
        // vorta_ven.parametros; its closing UPDATE counts on rows that are already there.
        VendasTest::SetUp();
        // Most registers get rows that must be listed and one that must not: layout 3 and cold
        // room 6 are inactive, movement 51 is an exit, product 9003 is not 'CCO' and scale 3
        // belongs to company 2. Company 1 starts with product 901 as an exception and scale 1
        // allowed for boxed goods only. The UPDATE has no WHERE, so every company starts from the
        // same three values.
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo) VALUES
                (1, 'Etiqueta Caixa', 0, 1), (2, 'Etiqueta Carrinho', 1, 1), (3, 'Etiqueta Antiga', 0, 0);
            INSERT INTO vorta_mat.camara (id_camara, codigo_camara, descricao, ativo) VALUES
                (5, 1, 'Câmara Separação', 1), (6, 2, 'Câmara Fechada', 0);
            INSERT INTO vorta_mat.especie (codigo_especie, descricao, incide_valor_custo, sobrepor_valor_custo)
            VALUES (1, 'Sem custo', 0, 0);
            INSERT INTO vorta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao, codigo_especie)
            VALUES (50, 'Entrada Armazém', 'E', 1), (51, 'Saída Venda', 'S', 1);
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao) VALUES
                (901, 9001, 'Dianteiro com Osso', 'CCO'), (902, 9002, 'Traseiro com Osso', 'CCO'),
                (903, 9003, 'Picanha', 'CSO');
            INSERT INTO vorta_ven.parametro_expedicao_tendal VALUES
                (nextval('vorta_ven.sq_parametro_expedicao_tendal'), 1, 901),
                (nextval('vorta_ven.sq_parametro_expedicao_tendal'), 2, 902);
            INSERT INTO vorta_pcp.parametro_balanca (id_parametro_balanca, estacao, nome_alias, codigo_empresa) VALUES
                (1, 'PC-EXP1', 'Balança Caixaria', 1), (2, 'PC-EXP2', 'Balança Osso', 1),
                (3, 'PC-FIL', 'Balança Filial', 2);
            INSERT INTO vorta_ven.parametros_estacao_expedicao VALUES
                (nextval('vorta_ven.sq_parametro_estacao_expedicao'), 1, 1, 1, 0);
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N', tipo_expedicao = 'B',
                utiliza_remessa_armazenagem = 0;
        )SQL");
        CriaPesquisa();
    }

    static kalder::TAbaExpedicao& Aba(TF_ParametrosVendaDetalhe& d) { return *d.AbaExpedicao; }
    // Takes a column name, or a control name such as VG_EXCECOES: the tab is asked first, then the
    // window's controls. Google Test's ASSERT macros cannot be used in a function that returns a
    // value, so a failed search is recorded with the name and null is returned.
    static vcl::TcxDBEditorRow* Linha(TF_ParametrosVendaDetalhe& d, const QString& coluna)
    {
        vcl::TcxDBEditorRow* l = Aba(d).Linha(coluna);
        if (!l)
            l = dynamic_cast<vcl::TcxDBEditorRow*>(d.Controle(coluna));
        EXPECT_NE(l, nullptr) << coluna.toStdString();
        return l;
    }
    // Reads the first button only. The cast is unchecked, so the row must have a button editor
    // with at least one button; call it for no other kind of row.
    static bool BotaoHabilitado(vcl::TcxDBEditorRow* l)
    {
        return static_cast<vcl::TcxButtonEditProperties*>(l->EditProperties())->Buttons.first().Enabled;
    }

    // A change of the user in the grid: an error goes to the application.
    static void Muda(TF_ParametrosVendaDetalhe& d, const char* coluna, const rtl::Variant& valor)
    {
        vcl::TcxDBVerticalGrid* g = Aba(d).cxDBVerticalGrid1;
        vcl::TcxDBEditorRow* l = Linha(d, QLatin1String(coluna));
        // The grid, the row and the value are captured by copy, so the closure does not depend on
        // the locals of this helper.
        vcl::Dispatch(g, [g, l, valor] { g->SetRowEditValue(l, valor); });
    }
    // Goes through the grid as a user would, so whether the button is enabled counts. Calling the
    // tab's click handler directly skips that step, and one test below does so on purpose.
    static void ClicaLinha(TF_ParametrosVendaDetalhe& d, vcl::TcxDBEditorRow* l)
    {
        vcl::TcxDBVerticalGrid* g = Aba(d).cxDBVerticalGrid1;
        vcl::Dispatch(g, [g, l] { g->ClickRowButton(l); });
    }

    // Asks the database and not the dialog's dataset, which shows that a write has really arrived.
    // The count comes back as text, hence the comparisons with "1" or "2". Both arguments are
    // pasted into the statement as they are, so pass literals only.
    std::string Contagem(const std::string& tabela, const std::string& onde)
    {
        return Visto("SELECT count(*) FROM " + tabela + " WHERE " + onde);
    }
};

// --- the rules of the grid

struct CasoRegra
{
    // Names the case in the test report. Google Test accepts only letters, digits and underscores
    // here, and the name must be unique within its suite.
    const char* name;
    const char* set; // the stored row of company 1 before the window opens
    const char* coluna; // the row the user changes
    const char* texto; // its new value as text ("" a number from `numero`)
    // Read only when `texto` is empty, so a case cannot set a row to an empty text. Cases with a
    // text carry 0 here as a filler.
    int numero;
    const char* campos; // "COLUMN=value;..." afterwards ("COLUMN=" for null)
    const char* linhas; // "COLUMN" editable and shown, "-COLUMN" greyed, "~COLUMN" hidden
    const char* botoes; // "ROW" enabled, "-ROW" disabled
};

// Each case is a test of its own with a fresh set-up, so `set` has to store only the columns that
// must differ from the seed.
class Regra : public Expedicao, public ::testing::WithParamInterface<CasoRegra>
{
};

// Changes one row through the grid and, with the window still open, compares the columns, the rows
// and the buttons that depend on it. An empty list checks nothing, so a case names only what its
// rule touches.
TEST_P(Regra, AChangeAppliesItsRuleToTheRow)
{
    const CasoRegra& c = GetParam();
    Altera(1, c.set, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Switches are passed as integers and letter codes as strings. Both branches are wrapped
        // in a Variant because the conditional operator needs one common type.
        Muda(d, c.coluna, *c.texto ? rtl::Variant(QString::fromUtf8(c.texto)) : rtl::Variant(c.numero));
        SemErros();
        // "DIRETORIO_ARQUIVO_ARMAZENAGEM=;TIPO_MOV_DEV_ARMAZEM=50" gives two pairs. The first
        // splits into the name and an empty text, which asks for null; the second must read "50".
        // Every entry needs its "=", because p[1] is read without a check.
        for (const QString& par : QString::fromUtf8(c.campos).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = par.split(QLatin1Char('='));
            data::TField* f = Campo(p[0].toLatin1().constData());
            // Asks for a real null: a column holding an empty text or 0 fails here.
            if (p[1].isEmpty())
                EXPECT_TRUE(f->IsNull()) << p[0].toStdString() << " = " << f->AsString().toStdString();
            else
                EXPECT_EQ(f->AsString(), p[1]) << p[0].toStdString();
        }
        // The loop variable is a copy, since the mark is cut off it before the lookup.
        // SkipEmptyParts guarantees at least one character, which at(0) relies on.
        for (QString l : QString::fromUtf8(c.linhas).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QChar marca = l.at(0);
            if (marca == QLatin1Char('-') || marca == QLatin1Char('~'))
                l.remove(0, 1);
            vcl::TcxDBEditorRow* row = Linha(d, l);
            // A hidden row is checked for nothing else, so its editing flag and style may have any
            // value.
            if (marca == QLatin1Char('~')) {
                EXPECT_FALSE(row->Visible()) << l.toStdString();
                continue;
            }
            const bool liga = marca != QLatin1Char('-');
            EXPECT_TRUE(row->Visible()) << l.toStdString();
            EXPECT_EQ(row->Options.Editing, liga) << l.toStdString();
            // Compares in both directions: a greyed row must carry the grey style and an editable
            // one must not. For "-LIMITE_DIAS_ENTREGA", liga is false, so editing must be off and
            // the style must be the grey one. A rule that switches only one of the two fails.
            EXPECT_EQ(row->Styles.Content == Aba(d).cxStyleExpedicaoCinza, !liga) << l.toStdString();
        }
        for (QString b : QString::fromUtf8(c.botoes).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const bool liga = !b.startsWith(QLatin1Char('-'));
            if (!liga)
                b.remove(0, 1);
            EXPECT_EQ(BotaoHabilitado(Linha(d, b)), liga) << b.toStdString();
        }
    });
    SemErros();
}

// A rule is visible only if the stored state differs from the result, so the dependent column is
// usually filled first. With utiliza_area_separacao = 1 and cold room 5 stored, setting 0 must
// null the room and grey its row. The rules differ in what they keep: shelf life off leaves the 5
// days in place, and storage off clears the folder but leaves movement 50. For automatic printing,
// a closing with a null or 'T' scale type turns it on, and choosing 'L' turns it off.
const CasoRegra kRegras[] = {
    {"ReaderHidesTheTraceabilityLabelAndSetsIt0", "tipo_expedicao = 'B', utiliza_etiqueta_rast = 1",
        "TIPO_EXPEDICAO", "L", 0, "UTILIZA_ETIQUETA_RAST=0", "~UTILIZA_ETIQUETA_RAST", ""},
    {"ScaleShowsTheTraceabilityLabelAgainWith0", "tipo_expedicao = 'L', utiliza_etiqueta_rast = 0",
        "TIPO_EXPEDICAO", "B", 0, "UTILIZA_ETIQUETA_RAST=0", "UTILIZA_ETIQUETA_RAST", ""},
    {"TraceabilityOffHidesTheSexCheckAndSetsIt0",
        "utiliza_etiqueta_rast = 1, validar_sexo_produto_expedicao = 1", "UTILIZA_ETIQUETA_RAST", "", 0,
        "VALIDAR_SEXO_PRODUTO_EXPEDICAO=0", "~VALIDAR_SEXO_PRODUTO_EXPEDICAO", ""},
    {"TraceabilityOnShowsTheSexCheck", "utiliza_etiqueta_rast = 0, validar_sexo_produto_expedicao = 0",
        "UTILIZA_ETIQUETA_RAST", "", 1, "VALIDAR_SEXO_PRODUTO_EXPEDICAO=0", "VALIDAR_SEXO_PRODUTO_EXPEDICAO",
        ""},
    {"ClosingWithoutScaleTypePrintsAutomatically",
        "tipo_balanca_expedicao = NULL, impressao_etiqueta_automatico = 0", "FECHAMENTO_EXPEDICAO", "F", 0,
        "IMPRESSAO_ETIQUETA_AUTOMATICO=1", "", ""},
    {"ClosingWithToledoPrintsAutomatically",
        "tipo_balanca_expedicao = 'T', impressao_etiqueta_automatico = 0", "FECHAMENTO_EXPEDICAO", "E", 0,
        "IMPRESSAO_ETIQUETA_AUTOMATICO=1", "", ""},
    {"LiderScaleDoesNotPrintAutomatically", "tipo_balanca_expedicao = 'T', impressao_etiqueta_automatico = 1",
        "TIPO_BALANCA_EXPEDICAO", "L", 0, "IMPRESSAO_ETIQUETA_AUTOMATICO=0", "", ""},
    {"ShelfLifeOffGreysTheDaysAndKeepsThem", "trava_data_validade_expedicao = 1, limite_dias_entrega = 5",
        "TRAVA_DATA_VALIDADE_EXPEDICAO", "", 0, "LIMITE_DIAS_ENTREGA=5", "-LIMITE_DIAS_ENTREGA", ""},
    {"ShelfLifeOnEnablesTheDays", "trava_data_validade_expedicao = 0, limite_dias_entrega = 5",
        "TRAVA_DATA_VALIDADE_EXPEDICAO", "", 1, "LIMITE_DIAS_ENTREGA=5", "LIMITE_DIAS_ENTREGA", ""},
    {"StorageOffClearsTheFolderButKeepsTheReturnMovement",
        "utiliza_remessa_armazenagem = 1, tipo_mov_armazenagem = 50, diretorio_arquivo_armazenagem = "
        "'/troca', "
        "tipo_mov_dev_armazem = 50",
        "UTILIZA_REMESSA_ARMAZENAGEM", "", 0, "DIRETORIO_ARQUIVO_ARMAZENAGEM=;TIPO_MOV_DEV_ARMAZEM=50",
        "-DIRETORIO_ARQUIVO_ARMAZENAGEM;-TIPO_MOV_DEV_ARMAZEM", ""},
    {"PickingAreaOffClearsTheColdRoom", "utiliza_area_separacao = 1, id_camara_separacao = 5",
        "UTILIZA_AREA_SEPARACAO", "", 0, "ID_CAMARA_SEPARACAO=", "-ID_CAMARA_SEPARACAO", ""},
    {"VehicleLabelOffClearsItsLayout", "utiliza_etiqueta_veiculo = 1, id_layout_etq_caminhao = 2",
        "UTILIZA_ETIQUETA_VEICULO", "", 0, "ID_LAYOUT_ETQ_CAMINHAO=", "-ID_LAYOUT_ETQ_CAMINHAO", ""},
    {"SingleVariableCartClearsItsQuantity", "tipo_tamanho_carrinho = 1, quantidade_itens_carrinho = 8",
        "TIPO_TAMANHO_CARRINHO", "", 0, "QUANTIDADE_ITENS_CARRINHO=", "-QUANTIDADE_ITENS_CARRINHO", ""},
    {"SingleFixedCartClearsItsQuantity", "tipo_tamanho_etiqueta_lote = 1, quantidade_itens_etq_lote = 6",
        "TIPO_TAMANHO_ETIQUETA_LOTE", "", 0, "QUANTIDADE_ITENS_ETQ_LOTE=", "-QUANTIDADE_ITENS_ETQ_LOTE", ""},
    {"EachCartEnablesItsQuantity", "tipo_tamanho_carrinho = 0, quantidade_itens_carrinho = NULL",
        "TIPO_TAMANHO_CARRINHO", "", 1, "QUANTIDADE_ITENS_CARRINHO=", "QUANTIDADE_ITENS_CARRINHO", ""},
    {"PalletWeighingOffClearsItsLayout", "ativar_peso_pallet_expedicao = 1, id_etiqueta_pesagem_pallet = 2",
        "ATIVAR_PESO_PALLET_EXPEDICAO", "", 0, "ID_ETIQUETA_PESAGEM_PALLET=", "-ID_ETIQUETA_PESAGEM_PALLET",
        ""},
    {"RailConfirmationOnEnablesTheExceptions", "confirma_peso_expedicao_tendal = 0",
        "CONFIRMA_PESO_EXPEDICAO_TENDAL", "", 1, "CONFIRMA_PESO_EXPEDICAO_TENDAL=1", "", "VG_EXCECOES"},
    {"RailConfirmationOffDisablesTheExceptions", "confirma_peso_expedicao_tendal = 1",
        "CONFIRMA_PESO_EXPEDICAO_TENDAL", "", 0, "", "", "-VG_EXCECOES"},
    {"WorkstationPermissionOnEnablesBothRows", "permissao_estacao_expedicao = 0",
        "PERMISSAO_ESTACAO_EXPEDICAO", "", 1, "", "",
        "VG_ESTACOES_TRABALHO_CAIXARIA;VG_ESTACOES_TRABALHO_CARNE_OSSO"},
};

// ValuesIn copies the array when the tests are registered, so the table must be defined above this
// line. A new rule needs only a new entry in it.
INSTANTIATE_TEST_SUITE_P(Expedicao, Regra, ::testing::ValuesIn(kRegras), testsupport::CaseName());

// Covers the state right after opening, before the user touches a row. The rule cases cannot show
// this, because they look only after a change.
TEST_F(Expedicao, TheShowAppliesTheSubLevelsAndButtonsFromTheRowButNotThePalletWeighing)
{
    Altera(1,
        "tipo_expedicao = 'L', trava_data_validade_expedicao = 1, utiliza_area_separacao = 0, "
        "confirma_peso_expedicao_tendal = 1, permissao_estacao_expedicao = 0, ativar_peso_pallet_expedicao = "
        "0, "
        "tipo_tamanho_carrinho = 1, utiliza_remessa_armazenagem = 0",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            // The reader type hides the label row alone; the sex check beside it stays visible.
            EXPECT_FALSE(Linha(d, QStringLiteral("UTILIZA_ETIQUETA_RAST"))->Visible());
            EXPECT_TRUE(Linha(d, QStringLiteral("VALIDAR_SEXO_PRODUTO_EXPEDICAO"))->Visible());
            EXPECT_TRUE(Linha(d, QStringLiteral("LIMITE_DIAS_ENTREGA"))->Options.Editing);
            EXPECT_FALSE(Linha(d, QStringLiteral("ID_CAMARA_SEPARACAO"))->Options.Editing);
            EXPECT_TRUE(Linha(d, QStringLiteral("QUANTIDADE_ITENS_CARRINHO"))->Options.Editing);
            // tipo_tamanho_etiqueta_lote is not among the columns set above, so this row shows the
            // state that comes from the value already stored.
            EXPECT_FALSE(Linha(d, QStringLiteral("QUANTIDADE_ITENS_ETQ_LOTE"))->Options.Editing);
            // The directory switches only its editing; the return movement all of it.
            EXPECT_FALSE(
                Linha(d, QStringLiteral("DIRETORIO_ARQUIVO_ARMAZENAGEM"))->EditProperties()->ReadOnly);
            // ReadOnly belongs to the editor and is a separate flag from Options.Editing, which
            // the storage case in the table checks for both rows. Here the two rows differ in
            // ReadOnly, so treating them alike would break one of these two checks.
            EXPECT_TRUE(Linha(d, QStringLiteral("TIPO_MOV_DEV_ARMAZEM"))->EditProperties()->ReadOnly);
            // Pallet weighing off, and still its layout starts enabled.
            EXPECT_TRUE(Linha(d, QStringLiteral("ID_ETIQUETA_PESAGEM_PALLET"))->Options.Editing);
            // The button follows the option: rail confirmation is 1, so this one is on, while
            // permission is 0 and both workstation buttons are off. It does not depend on typing,
            // as CanEdit is false below for this same row.
            EXPECT_TRUE(BotaoHabilitado(Aba(d).VG_EXCECOES));
            EXPECT_FALSE(BotaoHabilitado(Aba(d).VG_ESTACOES_TRABALHO_CAIXARIA));
            EXPECT_FALSE(BotaoHabilitado(Aba(d).VG_ESTACOES_TRABALHO_CARNE_OSSO));
            // Read-only texts, greyed.
            EXPECT_FALSE(Aba(d).VG_EXCECOES->CanEdit());
            EXPECT_FALSE(Aba(d).VG_ESTACOES_TRABALHO_CARNE_OSSO->CanEdit());
            EXPECT_EQ(Aba(d).VG_EXCECOES->Styles.Content, Aba(d).cxStyleExpedicaoCinza);
        });
    // Another row of the same list, stored with the scale.
    Altera(2, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // Only company 1 was changed to 'L'; company 2 keeps the 'B' of the seed. The row hidden
        // in the first window must therefore be visible here, so no state may carry over from one
        // opening to the next.
        EXPECT_TRUE(Linha(d, QStringLiteral("UTILIZA_ETIQUETA_RAST"))->Visible());
    });
    SemErros();
}

// The counts prove the filters of the lookup queries, and the display texts prove that a stored
// key is turned into its description.
TEST_F(Expedicao, TheCombosListTheirRegistersAndShowTheDescription)
{
    Altera(1,
        "layout_etq_cliente_expedicao = 1, id_layout_etq_carrinho = 2, id_camara_separacao = 5, "
        "tipo_mov_armazenagem = 50",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaExpedicao& a = Aba(d);
            // Layouts 1 and 2 pass and 3 is inactive. The next query also asks for novo_layout =
            // 1, which leaves layout 2 alone.
            EXPECT_EQ(a.Q_LayoutEtiqueta->RecordCount(), 2) << "active layouts";
            EXPECT_EQ(a.Q_Layout->RecordCount(), 1) << "active new-model layouts";
            EXPECT_EQ(a.Q_LayoutEtiquetaPesagemPallet->RecordCount(), 1);
            EXPECT_EQ(a.Q_Camaras->RecordCount(), 1);
            EXPECT_EQ(a.Q_TipoMovimentacao->RecordCount(), 1) << "entry movements";
            EXPECT_EQ(Linha(d, QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"))->DisplayText(),
                QStringLiteral("Etiqueta Caixa"));
            EXPECT_EQ(Linha(d, QStringLiteral("ID_LAYOUT_ETQ_CARRINHO"))->DisplayText(),
                QStringLiteral("Etiqueta Carrinho"));
            EXPECT_EQ(Linha(d, QStringLiteral("ID_CAMARA_SEPARACAO"))->DisplayText(),
                QStringLiteral("Câmara Separação"));
            EXPECT_EQ(Linha(d, QStringLiteral("TIPO_MOV_ARMAZENAGEM"))->DisplayText(),
                QStringLiteral("Entrada Armazém"));
            // Both controls edit the one column.
            Muda(d, "UTILIZA_DATA_PRODUCAO_RECEPCAO", 1);
            // The column was changed in the grid and is read back in a check box outside it, which
            // shows that both are bound to the same field. The cast gives null if the name is
            // unknown or belongs to another kind of control.
            auto* caixa = dynamic_cast<vcl::TDBCheckBox*>(
                d.Controle(QStringLiteral("chkUTILIZA_DATA_PRODUCAO_RECEPCAO")));
            // ASSERT leaves only this lambda, not the test, so the SemErros call after the window
            // still runs.
            ASSERT_NE(caixa, nullptr);
            EXPECT_TRUE(caixa->Checked());
        });
    SemErros();
}

// --- categories, expanding and painting

TEST_F(Expedicao, TheCategoriesComeInOrderAndTheClosedOnesStartCollapsed)
{
    // Passing nullptr stores nothing beforehand, so the window opens on the seeded row.
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaExpedicao& a = Aba(d);
        QStringList topo;
        for (vcl::TcxCustomRow* r : a.cxDBVerticalGrid1->TopRows())
            topo << r->Caption();
        // The captions are joined and compared as one text, which checks their number and order
        // together and prints the whole list on a mismatch.
        EXPECT_EQ(topo.join(QLatin1Char('|')),
            QStringLiteral(
                "Tipo Expedição|Tipo Balança|Execução Fechamento|Outros|Peso|Imprimir Etiqueta de "
                "Identificação do Cliente a cada caixa Expedida|Controle Logística|Armazenagem "
                "Terceiros|Controle Balanção|Expedição Pallet de Caixaria|Expedição Tendal|Separação|"
                "Permissão por Estação de Trabalho"));
        // Counts editor rows only, since the cast gives null for a category. The total is fixed:
        // adding or removing a row in the grid means changing it here.
        int editores = 0;
        for (vcl::TcxCustomRow* r : a.cxDBVerticalGrid1->AllRows())
            editores += dynamic_cast<vcl::TcxDBEditorRow*>(r) ? 1 : 0;
        EXPECT_EQ(editores, 71);
        // A nested category is addressed by the captions from the top down, joined with "|". The
        // captions must match exactly, including the blank at the end of "Ordem Separação ". That
        // one is expanded although its parent is collapsed, so each category keeps its own state.
        EXPECT_FALSE(a.Categoria(QStringLiteral("Outros"))->Expanded());
        EXPECT_FALSE(
            a.Categoria(QStringLiteral("Controle Logística|E-mail|Divergência de Tara"))->Expanded());
        EXPECT_TRUE(a.Categoria(QStringLiteral("Controle Logística"))->Expanded());
        EXPECT_TRUE(a.Categoria(QStringLiteral("Separação|Ordem Separação "))->Expanded());
        EXPECT_FALSE(a.Categoria(QStringLiteral("Separação"))->Expanded());

        Clica(a.b_Expandir);
        for (vcl::TcxCategoryRow* c : a.Categorias())
            EXPECT_TRUE(c->Expanded()) << c->Caption().toStdString();
        Clica(a.b_Retrair);
        for (vcl::TcxCategoryRow* c : a.Categorias())
            EXPECT_FALSE(c->Expanded()) << c->Caption().toStdString();
        // Showing the tab expands everything again.
        d.PageControl1->SetActivePage(a.tsExpedicao);
        // In the VCL, setting the page from code does not raise the change event, so the handler
        // is called explicitly. The categories were all collapsed just before, so finding them
        // open proves that this call expanded them.
        d.PageControl1Change(d.PageControl1);
        for (vcl::TcxCategoryRow* c : a.Categorias())
            EXPECT_TRUE(c->Expanded()) << c->Caption().toStdString();
    });
    SemErros();
}

// The texts in the grid must be ready once the window is open. A query sent from painting or
// scrolling would go to the server again on each repaint, and this test is there to catch it.
TEST_F(Expedicao, ShowingAndScrollingTheTabSendsNoStatement)
{
    // Turns on both options and stores a layout, so that the grid has an exception text,
    // workstation texts and a combo description to paint. With them off or empty, painting would
    // have little reason to look anything up.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET confirma_peso_expedicao_tendal = 1, "
        "permissao_estacao_expedicao = 1, layout_etq_cliente_expedicao = 1 WHERE codigo_empresa = 1");
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        kalder::TAbaExpedicao& a = Aba(d);
        // The window gets a real size and is shown before the measuring starts, so that the grid
        // is laid out and has something to scroll.
        f.resize(825, 729);
        f.show();
        auto* arvore = qobject_cast<QTreeView*>(a.cxDBVerticalGrid1->FocusWidget());
        ASSERT_NE(arvore, nullptr);
        // Counts what passes over the window's own connection while the lambda runs. Whatever
        // opening the window had to load is already done and is not counted.
        const testsupport::Wire wire = testsupport::WireOf(DBXConnection().Session().Handle(), [&] {
            d.PageControl1->SetActivePage(a.tsExpedicao);
            d.PageControl1Change(d.PageControl1);
            for (int i = 0; i < 3; ++i) {
                (void)f.grab();
                QScrollBar* barra = arvore->verticalScrollBar();
                // Goes to the middle, to the end and back to the top. With a maximum of 40, i = 0
                // gives 20, i = 1 gives 40 and i = 2 takes the minimum. The rows further down are
                // thus painted too.
                barra->setValue(i == 2 ? barra->minimum() : barra->maximum() * (i + 1) / 2);
                // Lets Qt handle the pending events of the scroll before the viewport is painted.
                QApplication::processEvents();
                (void)arvore->viewport()->grab();
            }
        });
        EXPECT_EQ(wire.Statements, 0);
        EXPECT_EQ(wire.RoundTrips, 0);
        // The exception text is made of product code and description joined by a hyphen. The
        // bone-in text further down is empty because the seeded workstation is allowed for boxed
        // goods only.
        EXPECT_EQ(a.VG_EXCECOES->DisplayText(), QStringLiteral("9001-Dianteiro com Osso"));
        EXPECT_EQ(a.VG_ESTACOES_TRABALHO_CAIXARIA->DisplayText(), QStringLiteral("Balança Caixaria"));
        EXPECT_EQ(a.VG_ESTACOES_TRABALHO_CARNE_OSSO->DisplayText(), QString());
        f.hide();
    });
    SemErros();
}

// --- the exceptions dialog

TEST_F(Expedicao, TheExceptionsDialogAddsAndRemovesAtOnceAndTheRowShowsTheNewList)
{
    Altera(1, "confirma_peso_expedicao_tendal = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The expectation must be in place before the row button is clicked, because the click
        // does not return until the dialog closes. The lambda runs in between and has to set a
        // modal result at its end.
        driver().ExpectModal(kExcecoes, [&](TForm& f) {
            // Casting to a reference throws if another form was opened, so the checks below cannot
            // run against the wrong dialog.
            auto& dialogo = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoes&>(f);
            EXPECT_EQ(f.Caption(), QStringLiteral("Confirmação de Peso na Expedição de Tendal - Exceções"));
            // Neither New nor Save is shown, as every add or delete in this dialog is written
            // immediately.
            EXPECT_FALSE(dialogo.B_Novo->Visible());
            EXPECT_FALSE(dialogo.B_Grava->Visible());
            // The global pointer is set while the dialog lives. After it closes the test expects
            // null again, so no pointer to a destroyed form remains.
            EXPECT_EQ(kalder::F_ParametrosVendaDetalheExcecoes, &dialogo);
            EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao->RecordCount(), 1);
            QStringList oferecidos;
            // Prepares the answer to the next lookup and must come before the click that opens it:
            // the offered keys are collected in the list, and 9002 is picked.
            Escolhe(&oferecidos, QStringLiteral("9002"));
            Clica(dialogo.btnAdicionarProduto);
            // Excepted already: 9001; not bone-in: 9003; another company's exception does not count.
            EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("9002"));
            EXPECT_EQ(Contagem("vorta_ven.parametro_expedicao_tendal", "codigo_empresa = 1"), "2");
            // No transaction may be left open: the row is already permanent, and cancelling the
            // parameters window later could not take it back.
            EXPECT_FALSE(DBXConnection().InTransaction());
            // Cancelling the lookup adds nothing.
            Escolhe(nullptr, QString());
            Clica(dialogo.btnAdicionarProduto);
            EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao->RecordCount(), 2);
            // The first row goes without a question.
            dialogo.Q_ParametrosProdutoExpedicao->First();
            // Deletes the current row, hence the move to the first one before it. No message is
            // scripted, so a question here would be unexpected.
            Clica(dialogo.btnExcluirProduto);
            EXPECT_EQ(Contagem("vorta_ven.parametro_expedicao_tendal",
                          "codigo_empresa = 1 AND sequencial_produto = 901"),
                "0");
            // The dialog is left with Cancel, and still both changes stay. The row's text must
            // then be read again: 9001 is gone and 9002 remains.
            f.SetModalResult(vcl::mrCancel);
        });
        ClicaLinha(d, Aba(d).VG_EXCECOES);
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheExcecoes, nullptr);
        EXPECT_EQ(Aba(d).VG_EXCECOES->DisplayText(), QStringLiteral("9002-Traseiro com Osso"));
    });
    SemErros();
}

TEST_F(Expedicao, WithoutTheRailConfirmationTheExceptionsButtonDoesNothing)
{
    Altera(1, "confirma_peso_expedicao_tendal = 0", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        ClicaLinha(d, Aba(d).VG_EXCECOES);
        // The first click goes through the grid and its disabled button. This one calls the
        // handler directly, so the handler has to check the option itself. No dialog is scripted
        // for either.
        Aba(d).VG_EXCECOESButtonClick(nullptr, 0);
    });
    SemErros();
}

TEST_F(Expedicao, TheExceptionsDialogWritesNothingUnderTheProhibition)
{
    // Permissions are set before the window opens. The dialog must then refuse both adding and
    // removing, each with its own message.
    Permissoes(1, 0, 1);
    Altera(1, "confirma_peso_expedicao_tendal = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        driver().ExpectModal(kExcecoes, [&](TForm& f) {
            auto& dialogo = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoes&>(f);
            driver().ExpectMessage(kalder::TCF_DetailGridXE::TextoSemPermissaoIncluir());
            // No lookup answer is prepared, so the refusal has to come before the product lookup
            // opens.
            Clica(dialogo.btnAdicionarProduto);
            driver().ExpectMessage(kalder::TCF_DetailGridXE::TextoSemPermissaoExcluir());
            Clica(dialogo.btnExcluirProduto);
            f.SetModalResult(vcl::mrCancel);
        });
        ClicaLinha(d, Aba(d).VG_EXCECOES);
    });
    // Product 901 from the seed is still the only exception of company 1: nothing was added and
    // nothing was removed.
    EXPECT_EQ(Contagem("vorta_ven.parametro_expedicao_tendal", "codigo_empresa = 1"), "1");
}

// --- the workstations dialog

TEST_F(Expedicao, AWorkstationAllowedForBoxedGoodsIsStillOfferedForBoneInAndGetsARowOfItsOwn)
{
    // The same dialog serves two lists, told apart by the flags permite_caixaria and
    // permite_carne_com_osso. Each list filters, adds and deletes by its own flag, so one
    // workstation can appear in both through two separate rows.
    Altera(1, "permissao_estacao_expedicao = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // An unsaved change is saved before the dialog opens.
        Campo("PESO_MINIMO_EXPEDICAO")->SetAsFloat(2.5);
        driver().ExpectModal(kEstacoes, [&](TForm& f) {
            auto& dialogo = dynamic_cast<kalder::TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao&>(f);
            EXPECT_EQ(f.Caption(), QStringLiteral("Estações de Trabalho Permitidas - Carne com Osso"));
            // Read from the database while the dialog is open, which places the save before the
            // opening and not after the dialog closes.
            EXPECT_EQ(
                Visto("SELECT peso_minimo_expedicao FROM vorta_ven.parametros WHERE codigo_empresa = 1"),
                "2.5");
            EXPECT_EQ(dialogo.Q_ParametrosEstacao->RecordCount(), 0);
            QStringList oferecidos;
            Escolhe(&oferecidos, QStringLiteral("PC-EXP1"));
            Clica(dialogo.btnAdicionarProduto);
            // PC-EXP1 is offered although it is already allowed for boxed goods, since only the
            // bone-in list counts here. PC-FIL is left out because it belongs to company 2.
            EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("PC-EXP1,PC-EXP2"));
            // The new row carries only the bone-in flag. Setting that flag on the seeded row
            // instead would give permite_caixaria = 1 and fail this count.
            EXPECT_EQ(Contagem("vorta_ven.parametros_estacao_expedicao",
                          "codigo_empresa = 1 AND id_parametro_balanca = 1 AND permite_carne_com_osso = 1 "
                          "AND permite_caixaria = 0"),
                "1");
            EXPECT_EQ(dialogo.Q_ParametrosEstacao->RecordCount(), 1);
            f.SetModalResult(vcl::mrCancel);
        });
        ClicaLinha(d, Aba(d).VG_ESTACOES_TRABALHO_CARNE_OSSO);
        // Saving takes the table out of edit mode, so it must be put back for the user to go on
        // editing in the same window.
        EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit);
        EXPECT_EQ(Aba(d).VG_ESTACOES_TRABALHO_CARNE_OSSO->DisplayText(), QStringLiteral("Balança Caixaria"));
        EXPECT_EQ(Aba(d).VG_ESTACOES_TRABALHO_CAIXARIA->DisplayText(), QStringLiteral("Balança Caixaria"));

        driver().ExpectModal(kEstacoes, [&](TForm& f) {
            auto& dialogo = dynamic_cast<kalder::TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao&>(f);
            EXPECT_EQ(f.Caption(), QStringLiteral("Estações de Trabalho Permitidas - Caixaria"));
            ASSERT_EQ(dialogo.Q_ParametrosEstacao->RecordCount(), 1);
            EXPECT_EQ(dialogo.Q_ParametrosEstacao->FieldByName(QStringLiteral("NOME_ALIAS"))->AsString(),
                QStringLiteral("Balança Caixaria"));
            QStringList oferecidos;
            Escolhe(&oferecidos, QString());
            Clica(dialogo.btnAdicionarProduto);
            // Now PC-EXP1 is left out because the boxed list already has it; its bone-in row plays
            // no part. The lookup is cancelled and adds nothing.
            EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("PC-EXP2"));
            // Deleted without a question.
            Clica(dialogo.btnExcluirProduto);
            // Counts the boxed flag across all companies. Deleting from this list removes the
            // seeded row.
            EXPECT_EQ(Contagem("vorta_ven.parametros_estacao_expedicao", "permite_caixaria = 1"), "0");
            f.SetModalResult(vcl::mrCancel);
        });
        ClicaLinha(d, Aba(d).VG_ESTACOES_TRABALHO_CAIXARIA);
        EXPECT_EQ(Aba(d).VG_ESTACOES_TRABALHO_CAIXARIA->DisplayText(), QString());
    });
    SemErros();
}

// The workstations button saves first, so a validation error in the parameters must stop it before
// the dialog is created.
TEST_F(Expedicao, ARefusedSaveStopsTheWorkstationsButton)
{
    Altera(1, "permissao_estacao_expedicao = 1", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The fields are set directly and not through the grid. Storage on with an empty movement
        // type is the combination that the save refuses.
        Campo("UTILIZA_REMESSA_ARMAZENAGEM")->SetAsInteger(1);
        Campo("TIPO_MOV_ARMAZENAGEM")->Clear();
        driver().ExpectMessage(Message(QStringLiteral("A opção Utiliza Remessa Armazenagem está preenchida! "
                                                      "Informe o campo Tipo Mov. Estoque corretamente ! ")));
        ClicaLinha(d, Aba(d).VG_ESTACOES_TRABALHO_CAIXARIA);
        // No dialog was scripted, and the global pointer confirms that none was created.
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao, nullptr);
    });
    EXPECT_EQ(
        Visto("SELECT utiliza_remessa_armazenagem FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "0");
    // The refusal is intended here, so the collected errors are emptied instead of being checked
    // with SemErros.
    erros_.clear();
}

// The workstation texts depend on the company of the current row. In a new row that company can
// still change, so the texts must follow each change of the field without a save.
TEST_F(Expedicao, TheWorkstationTextsFollowTheCompanyOfANewRow)
{
    exec(conn(), "DELETE FROM vorta_ven.parametros WHERE codigo_empresa = 4");
    kalder::TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectModal(kDetalhe, [&](TForm& f) {
        TF_ParametrosVendaDetalhe& d = *D();
        // Company 1 has the seeded boxed workstation and company 3 has none, so the text must
        // appear and then go away again. A text left over from the previous company fails the
        // second check.
        Campo("CODIGO_EMPRESA")->SetAsFloat(1);
        EXPECT_EQ(Aba(d).VG_ESTACOES_TRABALHO_CAIXARIA->DisplayText(), QStringLiteral("Balança Caixaria"));
        Campo("CODIGO_EMPRESA")->SetAsFloat(3);
        EXPECT_EQ(Aba(d).VG_ESTACOES_TRABALHO_CAIXARIA->DisplayText(), QString());
        // Drops the new row before the window closes, so no half-filled insert is pending.
        Lista()->MainTable->Cancel();
        f.SetModalResult(vcl::mrCancel);
    });
    Clica(lista->btnNovo);
    erros_.clear();
}

// --- reception

class Recepcao : public Expedicao
{
protected:
    void SetUp() override
    {
        // Runs first because the reception cases also use the layouts that the expedition fixture
        // inserts.
        Expedicao::SetUp();
        // Keys and codes differ on purpose, such as sector key 1 with code 30, so a test can tell
        // which of them was stored. Each rule has a row that breaks it: warehouse 20 belongs to
        // company 2, sector 31 and reason 41 are inactive, reason 42 has type 'L' and employee 3
        // has no user name. The UPDATE switches the options to the state from which the tests
        // below toggle them.
        exec(conn(), R"SQL(
            INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome) VALUES
                (1, 10, 1, 'Almoxarifado Matriz'), (2, 20, 2, 'Almoxarifado Filial');
            INSERT INTO vorta_pcp.setor_industria VALUES (1, 30, 'Qualidade', 1), (2, 31, 'Setor Antigo', 0);
            INSERT INTO vorta_pcp.motivo_bloqueio VALUES
                (1, 40, 'Análise', 'B', 1), (2, 41, 'Parado', 'B', 0), (3, 42, 'Liberação', 'L', 1);
            INSERT INTO vorta_pcp.pallet (id_pallet, situacao, tipo) VALUES (70, 'C', 'N');
            INSERT INTO vorta_rh.funcionario (codigo_funcionario, username) VALUES
                (1, 'ANA'), (2, 'BRUNO'), (3, NULL);
            INSERT INTO vorta_ven.permissao_controle_vida_recep VALUES
                (nextval('vorta_ven.sq_permis_controle_vida_recep'), 1, 'ANA');
            UPDATE vorta_ven.parametros SET palletiza_automatico_recepcao = 0, utiliza_almox_padrao_recepcao = 1,
                almoxarifado_padrao_recepcao = 10, ativa_bloqueio_devolucao = 0, forma_devolucao_pallet = 0;
        )SQL");
    }
};

struct CasoSaidaRecepcao
{
    const char* name;
    // Path of the page that holds the edit: the main tab, a slash, then the inner page.
    const char* aba;
    const char* coluna;
    const char* edit;
    const char* codigo; // what the user leaves in the column; empty clears it
    const char* mensagem; // empty: none
    // Used only together with a message. In the silent cases it is a filler and says nothing about
    // the result.
    vcl::TMsgDlgType tipo;
    // True if leaving the edit must throw EAbort and keep the focus there. A message alone does
    // not imply it: the unknown pallet is reported and the user may still move on.
    bool aborta;
    const char* colunaDescricao; // nullptr: none
    const char* descricao;
    // Text of the code column after leaving. It is stated for each case because a refusal does not
    // always clear the code: unknown layout 99 stays, while the default warehouse of another
    // company is removed.
    const char* colunaFica;
    const char* chave; // "COLUMN=value" afterwards; empty for none
};

class SaidaRecepcao : public Recepcao, public ::testing::WithParamInterface<CasoSaidaRecepcao>
{
};

// Puts a code in the column, leaves the edit and checks the message, the focus, the description,
// the code that remains and the key found through it.
TEST_P(SaidaRecepcao, LeavingTheCodeEditDoesWhatTheMemberSays)
{
    const CasoSaidaRecepcao& c = GetParam();
    // The options are on so that the edits under test can be used. Sector and reason start with
    // key 1, so a refused or cleared code has a key to remove; with an empty start the
    // "ID_SETOR_INDUSTRIA=" cases would pass without any work done.
    Altera(1,
        "id_setor_industria = 1, id_motivo_bloqueio = 1, ativa_bloqueio_devolucao = 1, "
        "palletiza_automatico_recepcao = 1",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            // The page is activated first, because a control on a hidden page cannot take the
            // focus. The focus check after a refusal relies on this.
            Ativa(d, QString::fromUtf8(c.aba));
            auto* edit = Controle<vcl::TDBEdit>(d, c.edit);
            ASSERT_NE(edit, nullptr);
            edit->SetFocus();
            if (*c.codigo)
                Campo(c.coluna)->SetAsString(QString::fromUtf8(c.codigo));
            else
                Campo(c.coluna)->Clear();
            if (*c.mensagem)
                driver().ExpectMessage(
                    Message(QString::fromUtf8(c.mensagem)).Icon(c.tipo).Buttons({vcl::mbOK}));
            if (c.aborta) {
                // The exit handler is called directly, so the exception reaches the test. EAbort
                // is Delphi's silent exception: it stops the action without a second error box
                // after the message already shown.
                EXPECT_THROW(edit->OnExit(edit), rtl::EAbort);
            } else {
                edit->OnExit(edit);
            }
            if (c.aborta) {
                EXPECT_EQ(d.ActiveControl(), edit) << "the user is back in the edit";
            }
            if (c.colunaDescricao) {
                EXPECT_EQ(Campo(c.colunaDescricao)->AsString(), QString::fromUtf8(c.descricao));
            }
            EXPECT_EQ(Campo(c.coluna)->AsString(), QString::fromUtf8(c.colunaFica));
            if (*c.chave) {
                const QStringList p = QString::fromUtf8(c.chave).split(QLatin1Char('='));
                // A null column reads as an empty text, so an entry that ends in "=" matches a
                // cleared key.
                EXPECT_EQ(Campo(p[0].toLatin1().constData())->AsString(), p[1]);
            }
        });
    SemErros();
}

const char* const kGeral = "Recepção de Produtos/Geral";
const char* const kDevolucao = "Recepção de Produtos/Devolução Entrada Física";
const char* const kAlmox = "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ";

// Similar fields follow different rules, and the cases fix each of them. A layout that is unknown
// or inactive is refused with its code kept. A default warehouse must belong to the company, while
// the one for returns may belong to another. Sector and reason translate the code into a key: 30
// gives ID_SETOR_INDUSTRIA 1, and refused code 31 leaves it empty. A reason must also be of the
// blocking type, which rules out 42.
const CasoSaidaRecepcao kSaidas[] = {
    {"AnUnknownLayoutKeepsTheCodeAndTheFocus", kGeral, "ID_LAYOUT_TESTEIRA_RECEPCAO", "dbLayoutTesteira",
        "99", "Layout (99) inexistente! Por favor, verifique!", vcl::mtError, true,
        "DESCRICAO_LAYOUT_TST_RECEPCAO", "", "99", ""},
    {"AnInactiveLayoutKeepsTheCodeAndTheFocus", kGeral, "ID_LAYOUT_TENDAL_RECEPCAO", "dbLayoutTendal", "3",
        "O Layout (3) encontra-se inativo! Por favor, verifique! ", vcl::mtError, true,
        "DESCRICAO_LAYOUT_TND_RECEPCAO", "", "3", ""},
    {"AnActiveLayoutIsDescribed", kGeral, "ID_LAYOUT_ETIQUETA_LOTE_RECEP", "dbLayoutEtiquetaLote", "1", "",
        vcl::mtError, false, "DESC_LAYOUT_ETQ_LOTE_RECEP", "Etiqueta Caixa", "1", ""},
    {"AClearedLayoutIsAccepted", kGeral, "ID_LAYOUT_TESTEIRA_RECEPCAO", "dbLayoutTesteira", "", "",
        vcl::mtError, false, "DESCRICAO_LAYOUT_TST_RECEPCAO", "", "", ""},
    {"AnUnknownPalletIsOnlyReported", kGeral, "ID_PALLET_RECEPCAO_PRODUTO", "edtPalletRecepcao", "71",
        "Pallet informado \"71\" não encontrado!", vcl::mtWarning, false, nullptr, "", "71", ""},
    {"AKnownPalletSaysNothing", kGeral, "ID_PALLET_RECEPCAO_PRODUTO", "edtPalletRecepcao", "70", "",
        vcl::mtWarning, false, nullptr, "", "70", ""},
    {"TheDefaultWarehouseOfTheCompanyIsDescribed", kGeral, "ALMOXARIFADO_PADRAO_RECEPCAO",
        "edtAlmoxarifadoPadraoRecepcao", "10", "", vcl::mtError, false, "DESCRICAO_ALMOX_DEFAULT",
        "Almoxarifado Matriz", "10", ""},
    {"ADefaultWarehouseOfAnotherCompanyIsRefusedAndCleared", kGeral, "ALMOXARIFADO_PADRAO_RECEPCAO",
        "edtAlmoxarifadoPadraoRecepcao", "20", kAlmox, vcl::mtError, true, "DESCRICAO_ALMOX_DEFAULT", "", "",
        ""},
    {"AReturnWarehouseOfAnyCompanyIsAccepted", kDevolucao, "ALMOXARIFADO_DEVOLUCAO",
        "edtAlmoxarifadoDevolucao", "20", "", vcl::mtError, false, "NOME_ALMOXARIFADO_DEVOLUCAO",
        "Almoxarifado Filial", "20", ""},
    {"AnActiveSectorKeepsItsKey", kDevolucao, "CODIGO_SETOR", "Edit_CodigoSetor", "30", "", vcl::mtWarning,
        false, "DESCRICAO_SETOR", "Qualidade", "30", "ID_SETOR_INDUSTRIA=1"},
    {"AnUnknownSectorIsRefused", kDevolucao, "CODIGO_SETOR", "Edit_CodigoSetor", "39",
        "Setor Responsável inválido ou não cadastrado.", vcl::mtWarning, true, "DESCRICAO_SETOR", "", "39",
        "ID_SETOR_INDUSTRIA="},
    {"AnInactiveSectorIsRefused", kDevolucao, "CODIGO_SETOR", "Edit_CodigoSetor", "31",
        "Setor Responsável Setor Antigo inativo no sistema.", vcl::mtWarning, true, "DESCRICAO_SETOR", "",
        "31", "ID_SETOR_INDUSTRIA="},
    {"AClearedSectorClearsItsKey", kDevolucao, "CODIGO_SETOR", "Edit_CodigoSetor", "", "", vcl::mtWarning,
        false, "DESCRICAO_SETOR", "", "", "ID_SETOR_INDUSTRIA="},
    {"ABlockingReasonKeepsItsKey", kDevolucao, "CODIGO_MOTIVO_BLOQUEIO", "Edt_CodigoMotivoBloqueio", "40", "",
        vcl::mtWarning, false, "DESCRICAO_MOTIVO", "Análise", "40", "ID_MOTIVO_BLOQUEIO=1"},
    {"AnInactiveReasonIsRefused", kDevolucao, "CODIGO_MOTIVO_BLOQUEIO", "Edt_CodigoMotivoBloqueio", "41",
        "Motivo Bloqueio Parado inativo no sistema.", vcl::mtWarning, true, "DESCRICAO_MOTIVO", "", "41",
        "ID_MOTIVO_BLOQUEIO="},
    {"AReasonThatIsNoBlockIsRefused", kDevolucao, "CODIGO_MOTIVO_BLOQUEIO", "Edt_CodigoMotivoBloqueio", "42",
        "Motivo Bloqueio Liberação não é do tipo de Bloqueio.", vcl::mtWarning, true, "DESCRICAO_MOTIVO", "",
        "42", "ID_MOTIVO_BLOQUEIO="},
};

INSTANTIATE_TEST_SUITE_P(Recepcao, SaidaRecepcao, ::testing::ValuesIn(kSaidas), testsupport::CaseName());

TEST_F(Recepcao, WithPalletisingOffThePalletIsDisabledAndF3DoesNothing)
{
    // The seed has palletising off, so the edit, its button and its label must all start disabled.
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaRecepcao& a = *d.AbaRecepcao;
        EXPECT_FALSE(a.Pallet.Edit->Enabled());
        EXPECT_FALSE(a.Pallet.Botao->Enabled());
        EXPECT_FALSE(a.Pallet.Rotulo->Enabled());
        // 114 is the virtual-key code of F3. It sits in a variable because the handler can change
        // the key it is given, and it is set again before the second call for the same reason.
        int f3 = 114;
        // No lookup window is expected: the script would fail on one.
        a.Pallet.Edit->OnKeyDown(a.Pallet.Edit, f3, {});
        // Ticking the box writes the field and enables the pallet at once, with no save in
        // between. F3 then opens the lookup, which is answered with a cancel.
        a.chkPalletizaAutomatico->SetChecked(true);
        EXPECT_EQ(Campo("PALLETIZA_AUTOMATICO_RECEPCAO")->AsInteger(), 1);
        EXPECT_TRUE(a.Pallet.Edit->Enabled());
        EXPECT_TRUE(a.Pallet.Botao->Enabled());
        Escolhe(nullptr, QString());
        f3 = 114;
        a.Pallet.Edit->OnKeyDown(a.Pallet.Edit, f3, {});
    });
    SemErros();
}

TEST_F(Recepcao, TheDefaultWarehouseIsClearedWhenItsOptionGoesOffAndStaysEmpty)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaRecepcao& a = *d.AbaRecepcao;
        EXPECT_TRUE(a.AlmoxarifadoPadrao.Edit->Enabled());
        // The description was looked up when the window opened, from the stored code 10.
        EXPECT_EQ(Campo("DESCRICAO_ALMOX_DEFAULT")->AsString(), QStringLiteral("Almoxarifado Matriz"));
        // Switching off clears the code and its description together. Switching on again only
        // enables the edit: the former 10 is not brought back.
        a.chkUtilizaAlmoxPadrao->SetChecked(false);
        EXPECT_TRUE(Campo("ALMOXARIFADO_PADRAO_RECEPCAO")->IsNull());
        EXPECT_TRUE(Campo("DESCRICAO_ALMOX_DEFAULT")->IsNull());
        EXPECT_FALSE(a.AlmoxarifadoPadrao.Edit->Enabled());
        a.chkUtilizaAlmoxPadrao->SetChecked(true);
        EXPECT_TRUE(a.AlmoxarifadoPadrao.Edit->Enabled());
        EXPECT_TRUE(Campo("ALMOXARIFADO_PADRAO_RECEPCAO")->IsNull());
    });
    SemErros();
}

TEST_F(Recepcao, TheReturnedLabelBlockFillsAnEmptyObservationAndKeepsATypedOne)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET observacao = NULL WHERE codigo_empresa = 1");
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaRecepcao& a = *d.AbaRecepcao;
        // With the block off, the sector edit and the radio group are disabled, while the memo is
        // only made read-only.
        EXPECT_FALSE(a.Setor.Edit->Enabled());
        EXPECT_TRUE(a.Memo_ObservacaoBloqueioEtiquetas->ReadOnly());
        EXPECT_FALSE(a.rgMontarPalletDevolucao->Enabled());
        a.chkAtivaBloqueioDevolucao->SetChecked(true);
        EXPECT_TRUE(a.Setor.Edit->Enabled());
        EXPECT_TRUE(a.MotivoBloqueio.Botao->Enabled());
        EXPECT_FALSE(a.Memo_ObservacaoBloqueioEtiquetas->ReadOnly());
        // The observation is edited through a query of its own in the list form. Ticking the block
        // must therefore put that query in edit mode as well, or the default text could not be
        // written.
        data::TFDQuery* obs = Lista()->Q_ObservacaoBloqueioDevolucao;
        EXPECT_EQ(obs->State(), data::dsEdit);
        EXPECT_EQ(obs->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(),
            QStringLiteral("Bloqueado automaticamente na Devolução para análise da Qualidade"));
        obs->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("Conferir lacre"));
        // Switching off and on again passes through the filling rule a second time. The typed text
        // must survive, since only an empty observation gets the default.
        a.chkAtivaBloqueioDevolucao->SetChecked(false);
        a.chkAtivaBloqueioDevolucao->SetChecked(true);
        EXPECT_EQ(
            obs->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("Conferir lacre"));
        // The radio group depends on this option in addition to the block: it is checked as
        // enabled only once the pallet form of return is ticked too.
        a.chkFormaDevolucaoPallet->SetChecked(true);
        EXPECT_TRUE(a.rgMontarPalletDevolucao->Enabled());
    });
    // The rule is also called directly for two cases not reached through the window: a text of
    // blanks counts as empty and gets the default, and with the block off an empty text stays
    // empty.
    EXPECT_EQ(
        kalder::ObservacaoAposBloqueio(true, QStringLiteral("   ")), kalder::ObservacaoBloqueioPadrao());
    EXPECT_EQ(kalder::ObservacaoAposBloqueio(false, QString()), QString());
    SemErros();
}

// The users are written as soon as they are picked or deleted, without saving the parameters.
// Unlike in the expedition dialogs, deleting asks first.
TEST_F(Recepcao, TheAgedProductUsersAreAddedAndRemovedAtOnce)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaRecepcao& a = *d.AbaRecepcao;
        EXPECT_EQ(a.Q_PermissoesControleVida->RecordCount(), 1);
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("BRUNO"));
        Clica(a.btnUsuarioPermissaoPedido);
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("BRUNO"))
            << "ANA has it, a null is no user";
        EXPECT_EQ(Contagem("vorta_ven.permissao_controle_vida_recep", "codigo_empresa = 1"), "2");
        EXPECT_EQ(a.Q_PermissoesControleVida->RecordCount(), 2);
        a.Q_PermissoesControleVida->First();
        // The second argument is the answer given to the question. With No both users must stay;
        // the same click answered with Yes then removes ANA, the current row.
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir registro?"), vcl::mrNo).Icon(vcl::mtWarning));
        Clica(a.btnExcluiUsuarioRecep);
        EXPECT_EQ(Contagem("vorta_ven.permissao_controle_vida_recep", "codigo_empresa = 1"), "2");
        driver().ExpectMessage(Message(QStringLiteral("Deseja excluir registro?"), vcl::mrYes));
        Clica(a.btnExcluiUsuarioRecep);
        EXPECT_EQ(
            Contagem("vorta_ven.permissao_controle_vida_recep", "codigo_empresa = 1 AND usuario = 'ANA'"),
            "0");
    });
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaRecepcao& a = *d.AbaRecepcao;
        // The window is opened afresh, so the list comes from the database and not from the
        // earlier dataset. ASSERT is used because the next check reads a field and needs a row.
        ASSERT_EQ(a.Q_PermissoesControleVida->RecordCount(), 1);
        EXPECT_EQ(a.Q_PermissoesControleVida->FieldByName(QStringLiteral("USUARIO"))->AsString(),
            QStringLiteral("BRUNO"));
    });
    SemErros();
}

TEST_F(Recepcao, TheWorkstationScaleSettingsAreReadForTheCompany)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaRecepcao& a = *d.AbaRecepcao;
        // The settings query is opened by this explicit call, so the checks after it do not depend
        // on which page is active.
        a.AbreParametroBalancaLeitor();
        EXPECT_TRUE(a.Q_ParametroBalancaLeitor->Active());
        // FindField returns null for an unknown name where FieldByName would raise, so an absent
        // column shows up as an ordinary failed check.
        EXPECT_NE(a.Q_ParametroBalancaLeitor->FindField(QStringLiteral("PORTA_IMPRESSORA_1")), nullptr);
    });
    SemErros();
}

} // namespace

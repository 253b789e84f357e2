/*
 * Tests the base windows that the Kalder screens derive from, together with their helpers for
 * field flags. Small windows declared here add a query or a few controls, call Created() and are
 * then driven as a user would, by opening the dataset, pressing a key or clicking a grid title.
 * Prohibitions are set before a window is built, because it reads them while being created. Button
 * and menu states are looked at after the main table opens.
 */
#include "support/CaseName.h"
#include "support/KalderFixture.h"

#include "framework/C_DetailGridXE.h"
#include "framework/C_EntryGridXE.h"
#include "framework/C_Global_FormXE.h"
#include "framework/C_Single_FormXE.h"

#include "common/U_Global_Library.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Button.h"
#include "vcl/DBGrid.h"
#include "vcl/DBGridColumns.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedUi;

class Bases : public testsupport::KalderTest
{
protected:
    // The query is returned open and has app() as its owner, so the tests do not delete it.
    data::TFDQuery* Consulta(const QString& sql)
    {
        auto* q = new data::TFDQuery(&app());
        q->SetConnection(DBXConnection());
        q->SQL().SetText(sql);
        q->Open();
        return q;
    }
    // Hides the base method of the same name, which gives a reference, because SetConnection takes
    // a pointer.
    data::TFDConnection* DBXConnection() { return &KalderTest::DBXConnection(); }
};

TEST_F(Bases, SetFlagKeyFlagsTheExactKeysAndTakesOnlyTheWhereFlagFromTheOthers)
{
    data::TFDQuery* q = Consulta(QStringLiteral("select 1 codigo_empresa, 2 serie, 3 outro from dual"));
    // OUTRO starts with the where flag alone. It ends with no flags, which shows that a field
    // outside the key loses that flag and is not reset to some default; SERIE likewise keeps its
    // update flag.
    q->FieldByName(QStringLiteral("OUTRO"))->SetProviderFlags(data::pfInWhere);
    kalder::TCF_Global_FormXE::SetFlagKey(*q, {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("serie")});
    EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->ProviderFlags(),
        data::TProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfInKey));
    // Names compare with their case: "serie" is not the key SERIE.
    EXPECT_EQ(
        q->FieldByName(QStringLiteral("SERIE"))->ProviderFlags(), data::TProviderFlags(data::pfInUpdate));
    EXPECT_EQ(q->FieldByName(QStringLiteral("OUTRO"))->ProviderFlags(), data::TProviderFlags());
}

TEST_F(Bases, SetFlagFieldGivesTheFlagsAndDropsRequiredAndRefusesAMissingName)
{
    data::TFDQuery* q = Consulta(QStringLiteral("select 1 codigo_empresa, 'x' descricao from dual"));
    q->FieldByName(QStringLiteral("DESCRICAO"))->SetRequired(true);
    // An empty flag set clears the field's provider flags, and Required, switched on just before,
    // is dropped in the same call.
    kalder::TCF_Global_FormXE::SetFlagField(*q, {QStringLiteral("DESCRICAO")}, {});
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO"))->ProviderFlags(), data::TProviderFlags());
    EXPECT_FALSE(q->FieldByName(QStringLiteral("DESCRICAO"))->Required());
    // A missing name is an error here, whereas SetFlagKey above passed over "serie", which matched
    // no field.
    EXPECT_THROW(
        kalder::TCF_Global_FormXE::SetFlagField(*q, {QStringLiteral("NENHUMA")}, {}), rtl::Exception);
}

// A list window over a query of its own: rows or none.
class TF_Lista : public kalder::TCF_EntryGridXE
{
public:
    // Created() is the constructor's last step, after the query has its text. The table is left
    // closed, so a test can still change the window before opening it.
    TF_Lista(rtl::TComponent* owner, bool comLinhas)
        : TCF_EntryGridXE(owner)
    {
        // The condition 1 = 0 keeps the column but gives no rows, which makes an empty list
        // without any table.
        MainTable->SQL().SetText(comLinhas ? QStringLiteral("select 1 codigo from dual")
                                           : QStringLiteral("select 1 codigo from dual where 1 = 0"));
        Created();
    }
};

// The two integers are prohibitions, with 1 forbidding the action; the last four flags are the
// enabled states expected of both the buttons and their menu items.
struct CasoBotoes
{
    const char* name;
    bool comLinhas;
    int noInsert;
    int noDelete;
    bool novo;
    bool altera;
    bool exclui;
    bool imprime;
};

class BotoesDaLista : public Bases, public ::testing::WithParamInterface<CasoBotoes>
{
};

TEST_P(BotoesDaLista, FollowTheRowsAndTheProhibitions)
{
    const CasoBotoes& c = GetParam();
    // The update prohibition stays 0 in all the cases, so Altera depends on the rows alone.
    Permissoes(c.noInsert, 0, c.noDelete);
    TF_Lista lista(&app(), c.comLinhas);
    lista.MainTable->Open();
    EXPECT_EQ(lista.btnNovo->Enabled(), c.novo);
    EXPECT_EQ(lista.btnAltera->Enabled(), c.altera);
    EXPECT_EQ(lista.btnExclui->Enabled(), c.exclui);
    EXPECT_EQ(lista.btnImprime->Enabled(), c.imprime);
    EXPECT_EQ(lista.Novo1->Enabled(), c.novo);
    EXPECT_EQ(lista.Altera1->Enabled(), c.altera);
    EXPECT_EQ(lista.Exclui1->Enabled(), c.exclui);
    EXPECT_EQ(lista.Imprime1->Enabled(), c.imprime);
}

// An empty list offers at most Novo, since the other three actions need a row. With rows and
// deletion forbidden, only Exclui is switched off.
const CasoBotoes kBotoes[] = {
    {"EmptyList", false, 0, 0, true, false, false, false},
    {"EmptyListNoInsert", false, 1, 0, false, false, false, false},
    {"WithRows", true, 0, 0, true, true, true, true},
    {"WithRowsNoDelete", true, 0, 1, true, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Bases, BotoesDaLista, ::testing::ValuesIn(kBotoes), testsupport::CaseName());

TEST_F(Bases, AHiddenButtonKeepsItsStateAndTheMenuFollowsIt)
{
    TF_Lista lista(&app(), false);
    // The list is empty, and a visible print button would be disabled by opening it, as the
    // EmptyList case shows. Hidden, it is passed over and stays enabled, and the menu item copies
    // the button and not the row count.
    lista.btnImprime->SetVisible(false);
    lista.MainTable->Open();
    EXPECT_TRUE(lista.btnImprime->Enabled());
    EXPECT_TRUE(lista.Imprime1->Enabled());
}

TEST_F(Bases, TheListHidesTheFilterItemsAndReadsTheProhibitionsWhenCreated)
{
    Permissoes(1, 1, 1);
    TF_Lista lista(&app(), true);
    EXPECT_TRUE(lista.notInsert());
    EXPECT_TRUE(lista.notUpdate());
    EXPECT_TRUE(lista.notDelete());
    EXPECT_FALSE(lista.Localizar->Visible());
    EXPECT_FALSE(lista.LimparFiltro->Visible());
    EXPECT_FALSE(lista.cxButton1->Visible());
    EXPECT_EQ(lista.Sair1->ShortCut(), vcl::TextToShortCut(QStringLiteral("Ctrl+F4")));
}

// A plain window with an edit and a memo: Enter moves on from both.
class TF_Simples : public kalder::TCF_Single_FormXE
{
public:
    // Fim comes after the memo so that Enter has a control to move to. The controls get their
    // parent before Created() runs.
    explicit TF_Simples(rtl::TComponent* owner)
        : TCF_Single_FormXE(owner)
    {
        Edit = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Edit"));
        Memo = rtl::Novo<vcl::TMemo>(this, QStringLiteral("Memo"));
        Fim = rtl::Novo<vcl::TEdit>(this, QStringLiteral("Fim"));
        // The casts give the braced list a single element type, which the loop needs.
        for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(Edit),
                 static_cast<vcl::TWinControl*>(Memo), static_cast<vcl::TWinControl*>(Fim)})
            c->SetParent(this);
        Created();
    }
    vcl::TEdit* Edit;
    vcl::TMemo* Memo;
    vcl::TEdit* Fim;
};

TEST_F(Bases, APlainWindowMovesOnWithEnterFromAMemoAndKeepsItsFilterItemsHidden)
{
    TF_Simples janela(&app());
    EXPECT_EQ(janela.Caption(), QStringLiteral("<coloque um título aqui>"));
    EXPECT_FALSE(janela.Localizar->Visible());
    EXPECT_FALSE(janela.LimparFiltro->Visible());
    // The window is shown first because a control can take the focus only in a visible window.
    janela.Show();
    janela.Memo->SetFocus();
    ScriptedUi::Key(janela.Memo, Qt::Key_Return);
    EXPECT_EQ(janela.ActiveControl(), janela.Fim);
    // The empty text proves that Enter was used for moving on and did not also add a line to the
    // memo.
    EXPECT_EQ(janela.Memo->Lines()->Text(), QString());
    janela.Close();
}

// A title click sorts by a field of the grid's own dataset, and only by one.
struct CasoTitulo
{
    const char* name;
    const char* campo;
    const char* ultimaLinha; // of the SQL after the click
};

class TituloDaGrade : public Bases, public ::testing::WithParamInterface<CasoTitulo>
{
};

TEST_P(TituloDaGrade, SortsOnlyByAFieldOfTheGridsDataset)
{
    const CasoTitulo& c = GetParam();
    kalder::TCF_DetailGridXE janela(&app());
    // The statement has two lines, so an unsorted query ends with the "union all" line, while a
    // sort adds the ORDER BY as a line of its own.
    data::TFDQuery* q = Consulta(QStringLiteral("select 2 codigo, 'b' nome from dual\n"
                                                "union all select 1, 'a' from dual"));
    auto* fonte = new data::TDataSource(&janela);
    fonte->SetDataSet(q);
    auto* grade = new vcl::TDBGrid(&janela);
    grade->SetDataSource(fonte);
    vcl::TColumn* coluna = grade->Columns()->Add();
    coluna->SetFieldName(QLatin1String(c.campo));
    janela.CliqueTitulo(coluna);
    EXPECT_EQ(q->SQL().Strings(q->SQL().Count() - 1), QLatin1String(c.ultimaLinha));
    // The query must be open again after the click, whether or not its text was changed.
    EXPECT_TRUE(q->Active());
}

// The second name contains a double quote, which would end the quoted identifier early. It is not
// a field of the dataset, so the click leaves the statement as it was.
const CasoTitulo kTitulos[] = {
    {"AFieldOfTheDataset", "NOME", "ORDER BY \"NOME\""},
    {"ANameTheDatasetLacks", "nome\" desc, (select 1) \"", "union all select 1, 'a' from dual"},
};
INSTANTIATE_TEST_SUITE_P(Bases, TituloDaGrade, ::testing::ValuesIn(kTitulos), testsupport::CaseName());

// The edit window's border: the system menu and minimise, never maximise.
TEST_F(Bases, TheEditWindowsBorderHasTheSystemMenuAndMinimiseButNoMaximise)
{
    kalder::TCF_DetailGridXE janela(&app());
    // With CustomizeWindowHint Qt takes the title bar's parts from the single hints, so the ones
    // that are wanted have to be set explicitly.
    const Qt::WindowFlags f = janela.windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::Window));
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
}

} // namespace

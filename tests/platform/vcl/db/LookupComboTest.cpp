/*
 * Tests the lookup combo, which turns a key into a row of a second dataset and shows a text from
 * that row. The key is the lasting state: setting it, choosing a row or moving the bound record
 * changes it, and the box text, the index and the list dataset's position follow. The fixture
 * opens the list but leaves the window hidden, so tests about size and font decide themselves when
 * it first shows.
 */
#include "DbFixture.h"

#include "vcl/DBLookupComboBox.h"
#include "vcl/Edit.h"

#include "data/Field.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>

using namespace vcl;
using vcldbtest::DbControlsTest;

namespace {

// A lookup over the groups (key CODIGO, shown DESCRICAO).
class LookupComboTest : public DbControlsTest
{
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        // The order by fixes the row numbers that the tests use: BEBIDAS is 0, DOCES is 1 and
        // GRAOS is 2.
        grupos = Query(QStringLiteral("select codigo, descricao from public.grupo order by codigo"));
        combo = new TDBLookupComboBox(form_);
        combo->SetName(QStringLiteral("ComboGrupo"));
        combo->SetParent(form_);
        combo->SetListSource(Source(grupos));
        combo->SetKeyField(QStringLiteral("CODIGO"));
        // Both fields go into the list, and the box shows the first unless ListFieldIndex says
        // otherwise.
        combo->SetListField(QStringLiteral("DESCRICAO;CODIGO"));
        grupos->Open();
    }

    // Tells where the list dataset itself stands, which can differ from the key when no row has
    // that key.
    QString CurrentGroup() { return grupos->FieldByName(QStringLiteral("CODIGO"))->AsString(); }

    data::TQuery* grupos = nullptr;
    TDBLookupComboBox* combo = nullptr;
};

TEST_F(LookupComboTest, ItsSizeIsQtsForItsRowsUntilItFirstShows)
{
    // A plain box with the same rows, as Qt sizes one to its widest row.
    auto medida = [&] {
        // Built anew on each call from the combo's present font and rows, so one lambda serves as
        // the measure after every change.
        QComboBox qt;
        qt.setFont(combo->font());
        for (int i = 0; i < combo->count(); ++i)
            qt.addItem(combo->itemText(i));
        return qt.sizeHint();
    };
    EXPECT_EQ(combo->sizeHint(), medida());
    EXPECT_EQ(combo->minimumSizeHint(), combo->sizeHint());
    // A longer row read before the box shows widens it.
    exec(conn(),
        "insert into public.grupo (codigo, descricao) values ('LONGO', 'Grupo de nome bem mais longo')");
    grupos->Close();
    grupos->Open();
    const QSize comLongo = medida();
    EXPECT_EQ(combo->sizeHint(), comLongo);
    // Makes sure the long row really widens the box; otherwise the equal sizes above would prove
    // little.
    EXPECT_GT(comLongo.width(), QComboBox().sizeHint().width());
    QFont maior = combo->font();
    maior.setPointSize(maior.pointSize() * 2);
    combo->setFont(maior);
    EXPECT_EQ(combo->sizeHint(), medida());
    // Shown, it keeps its size as Qt's own box does.
    combo->setFont(QFont());
    ShowForm();
    const QSize mostrado = combo->sizeHint();
    exec(conn(), "delete from public.grupo where codigo = 'LONGO'");
    grupos->Close();
    grupos->Open();
    // The longest row is gone by now, yet the size hint stays at what it was when the box was
    // shown.
    EXPECT_EQ(combo->sizeHint(), mostrado);
}

TEST_F(LookupComboTest, ItsListDropsDownInTheBoxsFont)
{
    // The box takes its window's font before its list was ever made.
    QFont janela = combo->font();
    janela.setPointSize(janela.pointSize() + 4);
    janela.setBold(true);
    form_->setFont(janela);
    ShowForm();
    combo->showPopup();
    // The list opens in a window of its own, and Qt does not by default pass a parent's font down
    // into another window. The combo therefore has to hand it over.
    EXPECT_EQ(combo->view()->font(), janela);
    combo->hidePopup();
    // And a font that comes after it was made.
    QFont outra = janela;
    outra.setItalic(true);
    form_->setFont(outra);
    combo->showPopup();
    EXPECT_EQ(combo->view()->font(), outra);
    combo->hidePopup();
}

TEST_F(LookupComboTest, SettingTheKeyValueSelectsTheListRow)
{
    EXPECT_EQ(combo->ClassName(), "TDBLookupComboBox");
    EXPECT_TRUE(combo->KeyValue().IsNull());
    EXPECT_EQ(combo->Text(), "");
    combo->SetKeyValue(QStringLiteral("DOCES"));
    EXPECT_EQ(combo->Text(), "Doces");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(CurrentGroup(), "DOCES"); // the list dataset moved to the row
    combo->SetKeyValue(QStringLiteral("GRAOS"));
    EXPECT_EQ(combo->Text(), "Grãos");
    EXPECT_EQ(CurrentGroup(), "GRAOS");

    // A key no row has shows nothing and leaves the list where it is.
    combo->SetKeyValue(QStringLiteral("NADA"));
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(CurrentGroup(), "GRAOS");
    // The unmatched key is kept, so only the display is empty.
    EXPECT_EQ(combo->KeyValue().AsString(), "NADA");
}

TEST_F(LookupComboTest, TheListShowsItsFieldsAndTheBoxTheOneOfListFieldIndex)
{
    EXPECT_EQ(combo->ListRowCount(), 3);
    EXPECT_EQ(combo->ListRowText(2), "Grãos");
    EXPECT_EQ(combo->model()->columnCount(), 2);
    // The index counts from zero within ListField, so 1 picks CODIGO for the rows' text and for
    // the box.
    combo->SetListFieldIndex(1);
    EXPECT_EQ(combo->ListRowText(2), "GRAOS");
    combo->SetKeyValue(QStringLiteral("BEBIDAS"));
    EXPECT_EQ(combo->Text(), "BEBIDAS");
}

// The log fixes the order. OnClick reads the key and OnCloseUp reads the list dataset, so both
// must already be at the chosen row when the handlers run.
TEST_F(LookupComboTest, AChoiceSetsTheKeyThenRunsOnClickAndOnCloseUp)
{
    QStringList log;
    combo->OnDropDown = [&](TObject*) { log << QStringLiteral("dropdown"); };
    combo->OnClick = [&](TObject* s) {
        log << QStringLiteral("click ") + static_cast<TDBLookupComboBox*>(s)->KeyValue().AsString();
    };
    combo->OnCloseUp = [&](TObject*) { log << QStringLiteral("closeup ") + CurrentGroup(); };
    combo->ChooseRow(0);
    EXPECT_EQ(combo->KeyValue().AsString(), "BEBIDAS");
    EXPECT_EQ(log, (QStringList{"dropdown", "click BEBIDAS", "closeup BEBIDAS"}));
}

TEST_F(LookupComboTest, BoundToAFieldTheKeyFollowsItAndAChoiceWritesItAtOnce)
{
    data::TQuery* produtos = Produtos();
    combo->SetDataSource(Source(produtos));
    combo->SetDataField(QStringLiteral("GRUPO"));
    produtos->Open();
    EXPECT_EQ(combo->Text(), "Grãos");
    produtos->Last();
    EXPECT_EQ(combo->Text(), "Bebidas");
    EXPECT_EQ(CurrentGroup(), "BEBIDAS");

    // The field changes with no focus move, since this combo does not wait to be left. Cancel then
    // restores the record, and the key goes back with it.
    combo->ChooseRow(1);
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("GRUPO"))->AsString(), "DOCES");
    EXPECT_EQ(combo->Text(), "Doces");
    produtos->Cancel();
    EXPECT_EQ(combo->Text(), "Bebidas");

    // A read-only link chooses nothing.
    combo->SetReadOnly(true);
    combo->ChooseRow(2);
    EXPECT_EQ(produtos->State(), data::dsBrowse);
    EXPECT_EQ(combo->Text(), "Bebidas");
}

// Closing the list empties the rows and the text but not the key, so the next Open can find
// "Doces" again without another SetKeyValue.
TEST_F(LookupComboTest, ReopeningTheListShowsTheKeyAgain)
{
    combo->SetKeyValue(QStringLiteral("DOCES"));
    grupos->Close();
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->ListRowCount(), 0);
    grupos->Open();
    EXPECT_EQ(combo->Text(), "Doces");
}

} // namespace

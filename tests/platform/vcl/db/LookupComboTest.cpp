#include "DbFixture.h"

#include "vcl/DBLookupComboBox.h"
#include "vcl/Edit.h"

#include "data/Field.h"

#include <gtest/gtest.h>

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
        grupos = Query(QStringLiteral("select codigo, descricao from public.grupo order by codigo"));
        combo = new TDBLookupComboBox(form_);
        combo->SetName(QStringLiteral("ComboGrupo"));
        combo->SetParent(form_);
        combo->SetListSource(Source(grupos));
        combo->SetKeyField(QStringLiteral("CODIGO"));
        combo->SetListField(QStringLiteral("DESCRICAO;CODIGO"));
        grupos->Open();
    }

    QString CurrentGroup() { return grupos->FieldByName(QStringLiteral("CODIGO"))->AsString(); }

    data::TQuery* grupos = nullptr;
    TDBLookupComboBox* combo = nullptr;
};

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
    EXPECT_EQ(combo->KeyValue().AsString(), "NADA");
}

TEST_F(LookupComboTest, TheListShowsItsFieldsAndTheBoxTheOneOfListFieldIndex)
{
    EXPECT_EQ(combo->ListRowCount(), 3);
    EXPECT_EQ(combo->ListRowText(2), "Grãos");
    EXPECT_EQ(combo->model()->columnCount(), 2);
    combo->SetListFieldIndex(1);
    EXPECT_EQ(combo->ListRowText(2), "GRAOS");
    combo->SetKeyValue(QStringLiteral("BEBIDAS"));
    EXPECT_EQ(combo->Text(), "BEBIDAS");
}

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

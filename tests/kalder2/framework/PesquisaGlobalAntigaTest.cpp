/*
 * Drives the old lookup window through its modal run: searching by word, choosing a row, sorting
 * by a column title and cancelling. Each test sets the window's query first and registers a
 * handler that plays the user, and the handler runs when Open is called. What Open and GetResults
 * return afterwards shows whether the chosen row was kept. The rewriting of the ORDER BY clause is
 * also checked on plain text, without a window.
 */
#include "FrameworkFixture.h"
#include "support/QtPrinters.h"
#include "support/Clica.h"

#include "framework/C_PesquisaGlobal.h"

#include "data/Param.h"
#include "data/Query.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

using vcl::TForm;

namespace {

using testsupport::Clica;

// The old lookup window, which shares nothing with the search base.
class PesquisaGlobal : public frameworktest::FrameworkTest
{
};

TEST_F(PesquisaGlobal, TheOldLookupBindsItsWordSearchAndKeepsTheChosenRow)
{
    auto* janela = new kalder2::TF_PesquisaGlobal(&app());
    janela->Query->SQL().SetText(QStringLiteral(
        "SELECT CODIGO, NOME, CIDADE FROM CLIENTE WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO"));
    // Counted from 1: column 2 is NOME, so Open returns "Carla" and not her code.
    janela->ResultField = 2;
    janela->WordSearch = true;
    // Text left over from before, to show that opening the window clears it.
    janela->Word_Search->SetText(QStringLiteral("antigo"));
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal"), [&](TForm&) {
        EXPECT_EQ(janela->Word_Search->Text(), "");
        EXPECT_EQ(janela->Query->RecordCount(), 3);
        // The word is trimmed and put in upper case before the wildcards are added, so " r "
        // searched as content becomes "%R%".
        janela->Word_Search->SetText(QStringLiteral(" r "));
        janela->RadioConteudo->SetChecked(true);
        Clica(janela->B_Pesquisa);
        EXPECT_EQ(janela->Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), "%R%");
        EXPECT_EQ(janela->Query->RecordCount(), 2);
        // The edit still holds " r ", so only the position of the wildcard changes: "%R" asks for
        // names ending in R, and none do.
        janela->RadioFinalizado->SetChecked(true);
        Clica(janela->B_Pesquisa);
        EXPECT_EQ(janela->Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), "%R");
        EXPECT_EQ(janela->Query->RecordCount(), 0);
        janela->RadioIniciado->SetChecked(true);
        janela->Word_Search->SetText(QStringLiteral("car"));
        Clica(janela->B_Pesquisa);
        EXPECT_EQ(janela->Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), "CAR%");
        // Accepts the current row, which after the "CAR%" search is Carla's.
        Clica(janela->B_OK);
    });
    EXPECT_EQ(janela->Open(), rtl::Variant(QStringLiteral("Carla")));
    // The row stays readable after the window has closed. Columns count from 1, and 4 lies beyond
    // the three selected, which gives Null and no error.
    EXPECT_EQ(janela->GetResults(1), rtl::Variant(qint64(3)));
    EXPECT_EQ(janela->GetResults(3), rtl::Variant(QStringLiteral("Goiânia")));
    EXPECT_TRUE(janela->GetResults(4).IsNull());
}

TEST_F(PesquisaGlobal, TheOldLookupsTitleClickTogglesTheOrderAndRecoversFromABadOne)
{
    // Without an order the clause is appended ascending, with a trailing comment that records the
    // direction.
    EXPECT_EQ(
        kalder2::TF_PesquisaGlobal::TextoOrdenado(QStringLiteral("select * from t where a = 1"), "NOME"),
        "select * from t where a = 1 order by \"NOME\" ASC /* ORDER ASC */");
    // The same field again turns ASC into DESC. The old clause is replaced, not followed by a
    // second one.
    EXPECT_EQ(
        kalder2::TF_PesquisaGlobal::TextoOrdenado(
            QStringLiteral("select * from t where a = 1 order by \"NOME\" ASC /* ORDER ASC */"), "NOME"),
        "select * from t where a = 1 order by \"NOME\" DESC /* ORDER DESC */");
    // Descending goes back to ascending, and an ORDER BY in upper case is recognised too.
    EXPECT_EQ(kalder2::TF_PesquisaGlobal::TextoOrdenado(
                  QStringLiteral("select * from t ORDER BY \"NOME\" DESC /* ORDER DESC */"), "NOME"),
        "select * from t order by \"NOME\" ASC /* ORDER ASC */");

    auto* janela = new kalder2::TF_PesquisaGlobal(&app());
    janela->Query->SQL().SetText(
        QStringLiteral("SELECT CODIGO, NOME, CIDADE FROM CLIENTE WHERE CIDADE = :CIDADE"));
    // The value must survive the rewriting of the statement by the title clicks; the count of 2
    // below shows that the filter still holds.
    janela->Query->ParamByName(QStringLiteral("CIDADE"))->SetAsString(QStringLiteral("Goiânia"));
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal"), [&](TForm&) {
        // The first click sorts NOME ascending and the second descending, which puts Carla first
        // of the two rows.
        janela->DBGrid1->TitleClick(janela->DBGrid1->Columns()->Items(1));
        janela->DBGrid1->TitleClick(janela->DBGrid1->Columns()->Items(1));
        EXPECT_EQ(janela->Query->FieldByName(QStringLiteral("NOME"))->AsString(), "Carla");
        EXPECT_EQ(janela->Query->RecordCount(), 2);
        Clica(janela->B_Cancela);
    });
    EXPECT_TRUE(janela->Open().IsNull());

    // A field the server does not know in the statement: the message, and the former order back.
    // (the second CODIGO is named CODIGO_1 by the layer).
    janela->Query->SQL().SetText(QStringLiteral("SELECT CODIGO, CODIGO, NOME FROM CLIENTE"));
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal"), [&](TForm&) {
        // Taken before the click, to compare with the statement after the failed sort.
        const QString antes = janela->Query->SQL().Text();
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Erro no filtro!")).Icon(vcl::mtError).Buttons({vcl::mbOK}));
        // Column 1 is the second CODIGO. Sorting by its layer name CODIGO_1 fails on the server,
        // so the window has to restore the statement and open the query again.
        janela->DBGrid1->TitleClick(janela->DBGrid1->Columns()->Items(1));
        EXPECT_EQ(janela->Query->SQL().Text(), antes);
        EXPECT_TRUE(janela->Query->Active());
        Clica(janela->B_Cancela);
    });
    EXPECT_TRUE(janela->Open().IsNull());
}

} // namespace

/*
 * Tests the lookup base in three layers. Predicado turns an operator and a typed value into an SQL
 * condition and the value to bind, and ColunaEscolhida picks one value from a row; both are called
 * with no window. EscolheLinha runs a plain form modally over an in-memory dataset and returns the
 * current row's values, or none. The last tests open a whole lookup window over a table to see how
 * its search parameter is named when the caller already uses that name. Modal answers are
 * registered with the driver before the call that shows the window, as that call returns only
 * after the answer.
 */
#include "support/CaseName.h"
#include "support/Clica.h"
#include "support/LibraryFixture.h"
#include "support/QtPrinters.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/PesquisaGlobalBase.h"

#include "data/ClientDataSet.h"
#include "data/Param.h"
#include "data/Query.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <ostream>

// PesquisaGlobalTest works the lookup windows as the user does; here the
// base's rules on their own: the search operators' conditions, the chosen
// row's column, the search value's name beside the caller's and the row
// the modal run gives.

using forms::TPesquisaGlobalBase;
using testsupport::Clica;

namespace {

// One search operator as typed, with the two halves Predicado must return: the condition's text,
// holding only the parameter's name, and the value to bind to it.
struct CasoPredicado
{
    const char* name;
    QString operador;
    QString valor;
    QString condicao;
    QString vinculado;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const CasoPredicado& c, std::ostream* os)
{
    *os << c.name;
}

class Predicado : public testing::TestWithParam<CasoPredicado>
{
};

TEST_P(Predicado, BuildsTheConditionOnTheBoundParameter)
{
    const CasoPredicado& c = GetParam();
    const forms::TPredicado p
        = TPesquisaGlobalBase::Predicado(c.operador, c.valor, QStringLiteral("PESQUISA"));
    EXPECT_EQ(p.Condicao, c.condicao);
    EXPECT_EQ(p.Valor, c.vinculado);
}

// The first three operators put the % signs in the bound value, not in the SQL: "ana" becomes
// %ana%, ana% or %ana. The rest bind the value as it is, after trimming its ends. A text that is
// not exactly one of the known operators, even "contendo" in small letters, falls back to
// equality, so the operator's text is not copied into the condition. A % typed by the user is
// kept, so 50% becomes %50%%.
const CasoPredicado kPredicados[] = {
    {"Contendo", "Contendo", "ana", "LIKE :PESQUISA", "%ana%"},
    {"Iniciado", "Iniciado", "ana", "LIKE :PESQUISA", "ana%"},
    {"Finalizado", "Finalizado", "ana", "LIKE :PESQUISA", "%ana"},
    {"Igual", "=", "7", "= :PESQUISA", "7"},
    {"Menor", "<", "7", "< :PESQUISA", "7"},
    {"MenorIgual", "<=", "7", "<= :PESQUISA", "7"},
    {"Maior", ">", "7", "> :PESQUISA", "7"},
    {"MaiorIgual", ">=", "7", ">= :PESQUISA", "7"},
    {"Diferente", "<>", "7", "<> :PESQUISA", "7"},
    {"TheValueIsTrimmed", "Contendo", "  ana  ", "LIKE :PESQUISA", "%ana%"},
    {"InnerSpacesStay", "=", " Ana Maria ", "= :PESQUISA", "Ana Maria"},
    {"AnUnknownOperatorNeverReachesTheSql", "; DROP TABLE x --", "7", "= :PESQUISA", "7"},
    {"AnEmptyOperatorIsEquality", "", "7", "= :PESQUISA", "7"},
    {"OperatorsAreMatchedAsSpelled", "contendo", "ana", "= :PESQUISA", "ana"},
    {"LikeWildcardsInTheValueStayTheUsers", "Contendo", "50%", "LIKE :PESQUISA", "%50%%"},
    {"QuotesStayInTheBoundValue", "=", "d'Ávila", "= :PESQUISA", "d'Ávila"},
};

INSTANTIATE_TEST_SUITE_P(
    PesquisaGlobalBase, Predicado, testing::ValuesIn(kPredicados), testsupport::CaseName());

TEST(PesquisaGlobalBase, TheParametersNameIsTheOneGiven)
{
    EXPECT_EQ(
        TPesquisaGlobalBase::Predicado(QStringLiteral("="), QStringLiteral("1"), QStringLiteral("PESQUISA2"))
            .Condicao,
        QStringLiteral("= :PESQUISA2"));
}

TEST(PesquisaGlobalBase, TheChosenColumnCountsFromOneAndIsNullOutOfRange)
{
    // The third value is itself Null, so column 3 gives Null from within the row, while 0, -1, 4
    // and 100 give it for lying outside the range 1 to 3.
    const QList<rtl::Variant> linha
        = {rtl::Variant(7), rtl::Variant(QStringLiteral("Ana")), rtl::Variant::Null()};
    EXPECT_EQ(forms::ColunaEscolhida(linha, 1), rtl::Variant(7));
    EXPECT_EQ(forms::ColunaEscolhida(linha, 2), rtl::Variant(QStringLiteral("Ana")));
    EXPECT_TRUE(forms::ColunaEscolhida(linha, 3).IsNull());
    for (const int foraDoAlcance : {0, -1, 4, 100})
        EXPECT_TRUE(forms::ColunaEscolhida(linha, foraDoAlcance).IsNull()) << foraDoAlcance;
    EXPECT_TRUE(forms::ColunaEscolhida({}, 1).IsNull());
}

// The modal run over a list of its own.
class EscolheLinha : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        janela = new vcl::TForm(&app());
        janela->Created();
        dados = new data::TClientDataSet(janela);
        dados->AddFieldDef(QStringLiteral("CODIGO"), data::ftInteger);
        dados->AddFieldDef(QStringLiteral("NOME"), data::ftString, 40);
        dados->CreateDataSet();
        // Each Append and Post leaves the new row current, so after the loop the dataset stands on
        // Bruno, the last one.
        for (const auto& [codigo, nome] : {std::pair{1, "Ana"}, std::pair{2, "Bruno"}}) {
            dados->Append();
            dados->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
            dados->FieldByName(QStringLiteral("NOME"))->SetAsString(QString::fromUtf8(nome));
            dados->Post();
        }
    }
    // Registers the answer to the next modal run: first the optional step on the data, then the
    // result that ends the run. The lambda copies its captures because it runs after Responde has
    // returned, when a reference to a temporary function passed as antes would be dangling.
    void Responde(vcl::TModalResult resposta, const std::function<void()>& antes = {})
    {
        driver().ExpectModal(QStringLiteral("TForm"), [=](vcl::TForm& f) {
            if (antes)
                antes();
            f.SetModalResult(resposta);
        });
    }

    vcl::TForm* janela = nullptr;
    data::TClientDataSet* dados = nullptr;
};

TEST_F(EscolheLinha, OKGivesEveryValueOfTheCurrentRow)
{
    // Without First the current row would still be Bruno, left there by SetUp, and the run would
    // give 2 and Bruno.
    Responde(vcl::mrOk, [&] { dados->First(); });
    EXPECT_EQ(forms::EscolheLinha(*janela, *dados),
        QList<rtl::Variant>({rtl::Variant(1), rtl::Variant(QStringLiteral("Ana"))}));
}

TEST_F(EscolheLinha, CancelAnEmptyListOrAClosedOneGiveNoRow)
{
    // The order of the three runs matters, as they share one dataset: Cancel is tried while both
    // rows are there, then the rows are deleted, and last the dataset is closed. In the last two
    // the answer is OK, so the empty result comes from the data and not from the button.
    Responde(vcl::mrCancel);
    EXPECT_TRUE(forms::EscolheLinha(*janela, *dados).isEmpty());
    Responde(vcl::mrOk, [&] { dados->EmptyDataSet(); });
    EXPECT_TRUE(forms::EscolheLinha(*janela, *dados).isEmpty());
    Responde(vcl::mrOk, [&] { dados->Close(); });
    EXPECT_TRUE(forms::EscolheLinha(*janela, *dados).isEmpty());
}

// The search value's parameter beside a caller's of the same name, over
// public.cliente: 1 Ana Goiânia, 2 Bruno Anápolis, 3 Carla Goiânia.
class NomeDaPesquisa : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(),
            "create table public.cliente (codigo numeric primary key, nome varchar(40), cidade varchar(40))");
        exec(conn(),
            "insert into public.cliente values (1, 'Ana', 'Goiânia'), (2, 'Bruno', 'Anápolis'), "
            "(3, 'Carla', 'Goiânia')");
        janela = new forms::TF_PesquisaGlobal5(&app());
    }

    // Walks the whole result and leaves the query on its end, so a test that needs a current row
    // must move there afterwards.
    QStringList Codigos()
    {
        QStringList c;
        for (janela->Query->First(); !janela->Query->Eof(); janela->Query->Next())
            c << janela->Query->FieldByName(QStringLiteral("CODIGO"))->AsString();
        return c;
    }

    forms::TF_PesquisaGlobal5* janela = nullptr;
};

TEST_F(NomeDaPesquisa, TakesTheFirstNameTheCallerLeftFree)
{
    // The caller's statement already uses PESQUISA and Pesquisa2. Parameter names are compared
    // without regard to case, so the second counts as taken and the search value gets PESQUISA3.
    // Had it reused either name, the caller's value would be overwritten and the inner filter
    // would change.
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm&) {
        janela->ComboBox1->SetItemIndex(janela->ComboBox1->Items()->IndexOf(QStringLiteral("NOME")));
        janela->ComboBox2->SetItemIndex(janela->ComboBox2->Items()->IndexOf(QStringLiteral("Contendo")));
        janela->RadioMaiuscula->SetChecked(true);
        janela->Word_Search->SetText(QStringLiteral("a"));
        Clica(janela->B_Localiza);
        EXPECT_EQ(janela->Query->SQL()[4], QStringLiteral("WHERE Upper(\"NOME\") LIKE :PESQUISA3"));
        EXPECT_EQ(janela->Query->ParamByName(QStringLiteral("PESQUISA3"))->AsString(), QStringLiteral("%A%"));
        EXPECT_EQ(
            janela->Query->ParamByName(QStringLiteral("PESQUISA"))->AsString(), QStringLiteral("Goiânia"));
        EXPECT_EQ(janela->Query->ParamByName(QStringLiteral("Pesquisa2"))->AsInteger(), 0);
        // The caller's filter leaves Ana and Carla, and both names contain an A. Two rows do not
        // close the window by themselves, so the test ends the run with Cancel.
        EXPECT_EQ(Codigos(), QStringList({"1", "3"}));
        janela->SetModalResult(vcl::mrCancel);
    });
    janela->Open(
        QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE WHERE CIDADE = :PESQUISA AND CODIGO > :Pesquisa2"),
        1, 2, 1, forms::pgWordSearch, QString(),
        {{QStringLiteral("PESQUISA"), rtl::Variant(QStringLiteral("Goiânia"))},
            {QStringLiteral("Pesquisa2"), rtl::Variant(0)}});
}

TEST_F(NomeDaPesquisa, ASearchThatFindsNothingGivesNullOnOK)
{
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm&) {
        janela->ComboBox1->SetItemIndex(janela->ComboBox1->Items()->IndexOf(QStringLiteral("NOME")));
        janela->ComboBox2->SetItemIndex(janela->ComboBox2->Items()->IndexOf(QStringLiteral("=")));
        janela->RadioIdentico->SetChecked(true);
        janela->Word_Search->SetText(QStringLiteral("Ninguém"));
        Clica(janela->B_Localiza);
        // OK is pressed with no current row, so Open has no value to give and returns Null, just
        // as it would on Cancel.
        EXPECT_TRUE(Codigos().isEmpty());
        Clica(janela->B_OK);
    });
    EXPECT_TRUE(janela->Open(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE"), 1, 2, 1, forms::pgWordSearch)
                    .IsNull());
}

} // namespace

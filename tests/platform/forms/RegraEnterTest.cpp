#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

#include "forms/RegraEnter.h"

#include "vcl/DBGrid.h"
#include "vcl/DBGridColumns.h"
#include "vcl/DBMemo.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Memo.h"
#include "vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QVBoxLayout>

using forms::TEnterNoMemo;

namespace {

// A framework window in small, shown, with a control of each kind the rule
// tells apart, in this tab order: E1, Memo, Rico, DBMemo, Grade (three
// columns), E2.
class RegraEnter : public testing::Test
{
protected:
    void SetUp() override
    {
        janela = new vcl::TForm(&ui.App());
        janela->Created();
        new QVBoxLayout(janela);
        E1 = Poe(rtl::Novo<vcl::TEdit>(janela, QStringLiteral("E1")));
        Memo = Poe(rtl::Novo<vcl::TMemo>(janela, QStringLiteral("Memo")));
        Rico = Poe(rtl::Novo<vcl::TRichEdit>(janela, QStringLiteral("Rico")));
        DBMemo = Poe(rtl::Novo<vcl::TDBMemo>(janela, QStringLiteral("DBMemo")));
        Grade = Poe(rtl::Novo<vcl::TDBGrid>(janela, QStringLiteral("Grade")));
        for (const char* campo : {"A", "B", "C"})
            Grade->Columns()->Add()->SetFieldName(QString::fromLatin1(campo));
        E2 = Poe(rtl::Novo<vcl::TEdit>(janela, QStringLiteral("E2")));
        janela->Show();
    }
    void TearDown() override { delete janela; }

    template <class T> T* Poe(T* controle)
    {
        controle->SetParent(janela);
        return controle;
    }

    testsupport::ScriptedUi ui;
    vcl::TForm* janela = nullptr;
    vcl::TEdit* E1 = nullptr;
    vcl::TMemo* Memo = nullptr;
    vcl::TRichEdit* Rico = nullptr;
    vcl::TDBMemo* DBMemo = nullptr;
    vcl::TDBGrid* Grade = nullptr;
    vcl::TEdit* E2 = nullptr;
};

// Enter on a control other than the grid: who keeps it, and where the focus goes.
struct CasoEnter
{
    const char* name;
    const char* controle;
    TEnterNoMemo memo;
    bool ficaComATecla;
    const char* focoDepois;
};

void PrintTo(const CasoEnter& c, std::ostream* os)
{
    *os << c.name;
}

class EnterNosControles : public RegraEnter, public testing::WithParamInterface<CasoEnter>
{
protected:
    vcl::TWinControl* Controle(const char* nome)
    {
        return dynamic_cast<vcl::TWinControl*>(janela->FindComponent(QString::fromLatin1(nome)));
    }
};

TEST_P(EnterNosControles, KeepsTheKeyOrMovesOn)
{
    const CasoEnter& c = GetParam();
    vcl::TWinControl* controle = Controle(c.controle);
    ASSERT_NE(controle, nullptr);
    controle->SetFocus();
    ASSERT_EQ(janela->ActiveControl(), controle);
    QChar tecla(13);
    forms::RegraEnter(*janela, tecla, c.memo);
    EXPECT_EQ(tecla, c.ficaComATecla ? QChar(13) : QChar());
    ASSERT_NE(janela->ActiveControl(), nullptr);
    EXPECT_EQ(janela->ActiveControl()->Name(), QString::fromLatin1(c.focoDepois));
    // Moved by key, the focus is drawn with its mark.
    EXPECT_EQ(janela->testAttribute(Qt::WA_KeyboardFocusChange), !c.ficaComATecla);
}

constexpr TEnterNoMemo kEdicao = TEnterNoMemo::FicaNoMemo;
constexpr TEnterNoMemo kLista = TEnterNoMemo::Avanca;

const CasoEnter kEnter[] = {
    {"AnEditMovesOnInAnEditWindow", "E1", kEdicao, false, "Memo"},
    {"AnEditMovesOnInAListWindow", "E1", kLista, false, "Memo"},
    {"AMemoKeepsTheNewLineInAnEditWindow", "Memo", kEdicao, true, "Memo"},
    {"AMemoMovesOnInAListWindow", "Memo", kLista, false, "Rico"},
    {"ARichEditKeepsTheNewLineAsAMemoDoes", "Rico", kEdicao, true, "Rico"},
    {"ARichEditMovesOnInAListWindow", "Rico", kLista, false, "DBMemo"},
    {"ADataMemoKeepsTheNewLine", "DBMemo", kEdicao, true, "DBMemo"},
    {"ADataMemoMovesOnInAListWindow", "DBMemo", kLista, false, "Grade"},
    {"TheLastControlWrapsToTheFirst", "E2", kEdicao, false, "E1"},
};

INSTANTIATE_TEST_SUITE_P(RegraEnter, EnterNosControles, testing::ValuesIn(kEnter), testsupport::CaseName());

TEST_F(RegraEnter, InTheGridEnterSelectsTheNextColumnWrapsAndGoesOnToTheGrid)
{
    for (const TEnterNoMemo memo : {TEnterNoMemo::FicaNoMemo, TEnterNoMemo::Avanca}) {
        Grade->SetFocus();
        Grade->SetSelectedIndex(0);
        QStringList colunas;
        for (int i = 0; i < 4; ++i) {
            QChar tecla(13);
            forms::RegraEnter(*janela, tecla, memo);
            EXPECT_EQ(tecla, QChar(13)) << "the grid sees the key too";
            colunas << QString::number(Grade->SelectedIndex());
        }
        EXPECT_EQ(colunas, QStringList({"1", "2", "0", "1"}));
        EXPECT_EQ(janela->ActiveControl(), Grade);
    }
}

TEST_F(RegraEnter, AGridWithoutColumnsKeepsTheKeyAndTheFocus)
{
    Grade->Columns()->Clear();
    Grade->SetFocus();
    QChar tecla(13);
    forms::RegraEnter(*janela, tecla, TEnterNoMemo::Avanca);
    EXPECT_EQ(tecla, QChar(13));
    EXPECT_EQ(janela->ActiveControl(), Grade);
}

TEST_F(RegraEnter, OtherKeysAreLeftAlone)
{
    for (vcl::TWinControl* controle :
        {static_cast<vcl::TWinControl*>(E1), static_cast<vcl::TWinControl*>(Grade)}) {
        controle->SetFocus();
        const int coluna = Grade->SelectedIndex();
        for (const QChar k : {QChar(u'a'), QChar(9), QChar(10), QChar(27), QChar(u' ')}) {
            QChar tecla = k;
            forms::RegraEnter(*janela, tecla, TEnterNoMemo::Avanca);
            EXPECT_EQ(tecla, k);
            EXPECT_EQ(janela->ActiveControl(), controle);
            EXPECT_EQ(Grade->SelectedIndex(), coluna);
        }
    }
}

} // namespace

/*
 * Binds editors to fields of the product query and drives them as a user would: focus, type, click
 * or choose, then move the focus to a plain edit. A value lives in two places, the editor and the
 * dataset's field; typing or clicking opens the record for editing, and leaving the editor carries
 * the value into the field. A text that cannot be converted makes the focus change itself throw,
 * with the focus kept and the field unchanged. The order of focus changes and checks therefore
 * matters in these tests.
 */
#include "DbFixture.h"

#include "support/CaseName.h"

#include "vcl/CxDBCheckBox.h"
#include "vcl/CxDBCurrencyEdit.h"
#include "vcl/CxDBDateEdit.h"
#include "vcl/CxDBLookupComboBox.h"
#include "vcl/CxDBRadioGroup.h"
#include "vcl/CxDBTextEdit.h"
#include "vcl/CxTexts.h"
#include "vcl/Edit.h"

#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QRadioButton>

using namespace vcl;
using testsupport::ScriptedUi;
using vcldbtest::DbControlsTest;

namespace {

class CxEditorsTest : public DbControlsTest
{
protected:
    void SetUp() override
    {
        // The base call comes first because form_, the owner and parent of the controls here, is
        // inherited. The query opens before any editor is bound, so Bound() attaches to a dataset
        // that already stands on its first record.
        DbControlsTest::SetUp();
        produtos = Produtos();
        source = Source(produtos);
        other = new TEdit(form_);
        other->SetParent(form_);
        produtos->Open();
    }

    // An editor of the window bound to a field.
    template <class Editor> Editor* Bound(const char* field)
    {
        // The form owns the editor, so the tests do not delete it. Properties are set after the
        // binding; where they change how the field is shown, a test moves the record away and back
        // before it reads the editor.
        auto* editor = new Editor(form_);
        editor->SetParent(form_);
        editor->DataBinding()->SetDataSource(source);
        editor->DataBinding()->SetDataField(QLatin1String(field));
        return editor;
    }

    data::TField* Field(const char* name) { return produtos->FieldByName(QLatin1String(name)); }

    data::TQuery* produtos = nullptr;
    data::TDataSource* source = nullptr;
    // A plain edit with no field, there to take the focus: moving to it is what makes a bound
    // editor write its value.
    TEdit* other = nullptr;
};

TEST_F(CxEditorsTest, TheEditorsHaveTheirDelphiNames)
{
    EXPECT_EQ(Bound<TcxDBTextEdit>("NOME")->ClassName(), "TcxDBTextEdit");
    EXPECT_EQ(Bound<TcxDBCurrencyEdit>("PRECO")->ClassName(), "TcxDBCurrencyEdit");
    EXPECT_EQ(Bound<TcxDBDateEdit>("VALIDADE")->ClassName(), "TcxDBDateEdit");
    EXPECT_EQ(Bound<TcxDBCheckBox>("ATIVO")->ClassName(), "TcxDBCheckBox");
    EXPECT_EQ(Bound<TcxDBLookupComboBox>("GRUPO")->ClassName(), "TcxDBLookupComboBox");
    EXPECT_EQ(Bound<TcxDBRadioGroup>("ATIVO")->ClassName(), "TcxDBRadioGroup");
}

TEST_F(CxEditorsTest, ATextEditEditsTheDatasetAndWritesOnLeavingThenReportsTheNewValue)
{
    auto* nome = Bound<TcxDBTextEdit>("NOME");
    QStringList log;
    nome->Properties()->OnChange = [&](TObject*) { log << QStringLiteral("change ") + nome->text(); };
    // The field is read inside the handler, so the log proves the order: the field is already
    // written when OnEditValueChanged runs.
    nome->Properties()->OnEditValueChanged
        = [&](TObject*) { log << QStringLiteral("changed ") + Field("NOME")->AsString(); };
    ShowForm();
    EXPECT_EQ(nome->text(), "Arroz");
    nome->SetFocus();
    // The caret stands after the text, so one key gives Arroz! and one OnChange entry. The record
    // enters edit at once, while the field holds Arroz until the focus leaves.
    ScriptedUi::Type(nome, QStringLiteral("!"));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(Field("NOME")->AsString(), "Arroz");
    other->SetFocus();
    EXPECT_EQ(Field("NOME")->AsString(), "Arroz!");
    EXPECT_EQ(log, (QStringList{"change Arroz!", "changed Arroz!"}));
    produtos->Post();
    produtos->Next();
    EXPECT_EQ(nome->text(), "Feijão");
}

// Two separate refusals: ReadOnly stops the editor itself, while with AutoEdit off the editor
// cannot put the dataset into edit. In both cases the key is dropped, so the text does not drift
// from the field.
TEST_F(CxEditorsTest, AReadOnlyEditorOrADatasetThatCannotEditKeepsTheFieldsValue)
{
    auto* nome = Bound<TcxDBTextEdit>("NOME");
    nome->Properties()->ReadOnly = true;
    ShowForm();
    nome->SetFocus();
    ScriptedUi::Type(nome, QStringLiteral("x"));
    EXPECT_EQ(nome->text(), "Arroz");
    nome->Properties()->ReadOnly = false;
    source->SetAutoEdit(false);
    ScriptedUi::Type(nome, QStringLiteral("x"));
    EXPECT_EQ(nome->text(), "Arroz");
    EXPECT_EQ(produtos->State(), data::dsBrowse);
}

TEST_F(CxEditorsTest, UpperCaseMakesTheWholeTypedTextUpperCase)
{
    auto* nome = Bound<TcxDBTextEdit>("NOME");
    nome->Properties()->CharCase = ecUpperCase;
    ShowForm();
    nome->SetFocus();
    ScriptedUi::Type(nome, QStringLiteral("z"));
    other->SetFocus();
    EXPECT_EQ(Field("NOME")->AsString(), "ARROZZ");
}

TEST_F(CxEditorsTest, ACurrencyEditShowsItsMaskAndEditsThePlainNumber)
{
    auto* preco = Bound<TcxDBCurrencyEdit>("PRECO");
    preco->Properties()->DisplayFormat = QStringLiteral("R$ ,0.00");
    produtos->Last();
    produtos->First();
    EXPECT_EQ(preco->text(), "R$ 12,50");
    EXPECT_DOUBLE_EQ(preco->Value(), 12.5);
    ShowForm();
    preco->SetFocus();
    // With the focus the mask gives way to the bare number with its decimal comma, so 12.5 reads
    // 12,5. Leaving puts the mask back, and 1234,5 becomes R$ 1.234,50.
    EXPECT_EQ(preco->text(), "12,5");
    preco->selectAll();
    ScriptedUi::Type(preco, QStringLiteral("1234,5"));
    other->SetFocus();
    EXPECT_DOUBLE_EQ(Field("PRECO")->AsFloat(), 1234.5);
    EXPECT_EQ(preco->text(), "R$ 1.234,50");

    preco->SetFocus();
    preco->selectAll();
    ScriptedUi::Type(preco, QStringLiteral("abc"));
    // The conversion happens inside the focus change, so the exception comes out of SetFocus().
    // The last good value, 1234.5, stays in the field.
    EXPECT_THROW(other->SetFocus(), rtl::Exception);
    EXPECT_TRUE(preco->Focused());
    EXPECT_DOUBLE_EQ(Field("PRECO")->AsFloat(), 1234.5);
}

TEST_F(CxEditorsTest, ACheckBoxStoresItsValuesOnLeavingOrAtOnceWithImmediatePost)
{
    auto* ativo = Bound<TcxDBCheckBox>("ATIVO");
    ativo->Properties()->ValueChecked = QStringLiteral("S");
    ativo->Properties()->ValueUnchecked = QStringLiteral("N");
    produtos->Next();
    produtos->First();
    EXPECT_TRUE(ativo->Checked());
    produtos->Next();
    EXPECT_FALSE(ativo->Checked());
    produtos->Last();
    EXPECT_EQ(ativo->State(), cbsUnchecked); // Null, no grayed allowed
    produtos->First();

    QStringList log;
    // Logs the editor's value beside the field's. The first click gives N/S, as the field is not
    // yet written; with ImmediatePost the second gives S/S, the field being written before the
    // handler runs. Leaving the editor adds no entry of its own.
    ativo->Properties()->OnEditValueChanged = [&](TObject*) {
        log << ativo->EditValue().AsString() + QStringLiteral("/") + Field("ATIVO")->AsString();
    };
    ShowForm();
    ativo->SetFocus();
    ativo->click();
    EXPECT_FALSE(ativo->Checked());
    EXPECT_EQ(produtos->State(), data::dsEdit);
    other->SetFocus();
    EXPECT_EQ(Field("ATIVO")->AsString(), "N");

    ativo->Properties()->ImmediatePost = true;
    ativo->click();
    EXPECT_EQ(Field("ATIVO")->AsString(), "S");
    EXPECT_EQ(log, (QStringList{"N/S", "S/S"}));
}

TEST_F(CxEditorsTest, ALookupComboShowsTheListTextOfTheKeyAndAChoiceStoresTheKey)
{
    data::TQuery* grupos
        = Query(QStringLiteral("select codigo, descricao from public.grupo order by codigo"));
    auto* grupo = Bound<TcxDBLookupComboBox>("GRUPO");
    // The key field links the list to GRUPO and the list field supplies the text. The list opens
    // after it is attached, and the product record is then shown again, so that its key finds a
    // row and reads Grãos.
    grupo->Properties()->SetListSource(Source(grupos));
    grupo->Properties()->KeyFieldNames = QStringLiteral("CODIGO");
    grupo->Properties()->ListFieldNames = QStringLiteral("DESCRICAO");
    grupos->Open();
    produtos->Next();
    produtos->First();
    EXPECT_EQ(grupo->DisplayText(), "Grãos");
    EXPECT_EQ(grupo->currentText(), "Grãos");
    ShowForm();
    grupo->SetFocus();
    // Rows count from 0 in codigo order, BEBIDAS, DOCES, GRAOS, so row 1 is DOCES. The choice
    // changes the editor's value at once, before the focus leaves.
    grupo->ChooseRow(1);
    EXPECT_EQ(grupo->EditValue().AsString(), "DOCES");
    EXPECT_EQ(grupo->DisplayText(), "Doces");
    EXPECT_EQ(grupos->RecNo(), 1); // the list stays where it was
    other->SetFocus();
    EXPECT_EQ(Field("GRUPO")->AsString(), "DOCES");
}

TEST_F(CxEditorsTest, ARadioGroupChecksTheItemOfTheValueAndAChoiceStoresItsValue)
{
    auto* ativo = Bound<TcxDBRadioGroup>("ATIVO");
    ativo->Properties()
        ->Add(QStringLiteral("Ativo"), QStringLiteral("S"))
        .Add(QStringLiteral("Inativo"), QStringLiteral("N"));
    ativo->ItemsChanged();
    produtos->Next();
    EXPECT_EQ(ativo->ItemIndex(), 1);
    EXPECT_TRUE(ativo->Buttons(1)->isChecked());
    produtos->Last();
    // The last product's ATIVO is Null, which matches neither S nor N, so no item is chosen.
    // Clicking button 0 from there stores S.
    EXPECT_EQ(ativo->ItemIndex(), -1);
    ShowForm();
    ativo->SetFocus();
    ativo->Buttons(0)->click();
    EXPECT_EQ(ativo->ItemIndex(), 0);
    EXPECT_EQ(produtos->State(), data::dsEdit);
    other->SetFocus();
    EXPECT_EQ(Field("ATIVO")->AsString(), "S");
}

TEST_F(CxEditorsTest, ADateEditWritesTheChosenDayAndAnEmptyTextAsNull)
{
    auto* validade = Bound<TcxDBDateEdit>("VALIDADE");
    produtos->Next();
    produtos->First();
    EXPECT_EQ(validade->text(), "05/03/2024");
    ShowForm();
    validade->SetFocus();
    validade->ChooseDate(rtl::EncodeDate(2026, 1, 2));
    other->SetFocus();
    EXPECT_EQ(rtl::DateToStr(Field("VALIDADE")->AsDateTime()), "02/01/2026");
    EXPECT_EQ(validade->text(), "02/01/2026");

    validade->SetFocus();
    validade->selectAll();
    // Backspace over the selected text leaves it empty. That is a valid entry and stores Null,
    // while Date() then gives 0.0, so ask the field, not the date, whether there is a value.
    ScriptedUi::Key(validade, Qt::Key_Backspace);
    other->SetFocus();
    EXPECT_TRUE(Field("VALIDADE")->IsNull());
    EXPECT_DOUBLE_EQ(double(validade->Date()), 0.0);
}

// Typing changes the text at each key; the close-up comes only when a day
// is chosen in the calendar, with the value already the chosen date.
TEST_F(CxEditorsTest, ADateEditClosesUpOnlyWhenADayIsChosen)
{
    auto* validade = Bound<TcxDBDateEdit>("VALIDADE");
    QStringList vistos;
    validade->Properties()->OnCloseUp = [&](vcl::TObject*) {
        // The chosen date may still be pending in the editor when the handler runs; committing it
        // first lets the field be read here with the new value.
        validade->CommitPendingEdit();
        vistos << rtl::DateToStr(Field("VALIDADE")->AsDateTime());
    };
    ShowForm();
    validade->SetFocus();
    validade->selectAll();
    ScriptedUi::Type(validade, QStringLiteral("0701"));
    EXPECT_TRUE(vistos.isEmpty());
    validade->ChooseDate(rtl::EncodeDate(2026, 2, 3));
    EXPECT_EQ(vistos, QStringList({QStringLiteral("03/02/2026")}));
}

// The masked date edit of the order's delivery date: digits alone make the
// date, typed over the date shown from its day on, and a date that
// does not exist is refused with the editor's date text, the focus kept.
struct MaskedDate
{
    const char* name;
    const char* typed;
    const char* stored; // nullptr: refused; "": Null
};

const MaskedDate kMaskedDates[] = {
    {"DigitsAlone", "19122026", "19/12/2026"},
    {"WithItsSlashes", "19/12/2026", "19/12/2026"},
    {"ADayThatDoesNotExist", "31022026", nullptr},
    {"AMonthThatDoesNotExist", "19132026", nullptr},
    // Over a date shown, what is not typed keeps its digits.
    {"HalfADateKeepsTheYearShown", "1912", "19/12/2024"},
};

void PrintTo(const MaskedDate& c, std::ostream* os)
{
    *os << c.name;
}

class MaskedDateEdit : public CxEditorsTest, public testing::WithParamInterface<MaskedDate>
{
};

TEST_P(MaskedDateEdit, TakesTheDateAsTheClerkTypesIt)
{
    const MaskedDate& c = GetParam();
    auto* validade = Bound<TcxDBDateEdit>("VALIDADE");
    validade->Properties()->InputKind = ikMask;
    ShowForm();
    EXPECT_EQ(validade->text(), "05/03/2024");
    validade->SetFocus();
    // Typed slashes shift nothing: 19/12/2026 and 19122026 give the same date. No text is selected
    // first, since that would lose the year that 1912 keeps from 05/03/2024.
    ScriptedUi::Type(validade, QString::fromUtf8(c.typed));
    if (c.stored) {
        other->SetFocus();
        EXPECT_EQ(rtl::DateToStr(Field("VALIDADE")->AsDateTime()), QString::fromUtf8(c.stored));
        EXPECT_EQ(validade->text(), QString::fromUtf8(c.stored));
        return;
    }
    try {
        other->SetFocus();
        // Reached only when the focus change did not throw. ADD_FAILURE() records the failure and
        // goes on, so the focus and the field are still checked below.
        ADD_FAILURE() << "the date was taken";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), CxResourceString(CxText::InvalidDate, validade));
    }
    EXPECT_EQ(form_->ActiveControl(), validade);
    EXPECT_EQ(rtl::DateToStr(Field("VALIDADE")->AsDateTime()), "05/03/2024");
}

INSTANTIATE_TEST_SUITE_P(Dates, MaskedDateEdit, testing::ValuesIn(kMaskedDates), testsupport::CaseName());

TEST_F(CxEditorsTest, AMaskedDateEditEmptiedWritesNull)
{
    auto* validade = Bound<TcxDBDateEdit>("VALIDADE");
    validade->Properties()->InputKind = ikMask;
    ShowForm();
    validade->SetFocus();
    validade->selectAll();
    ScriptedUi::Key(validade, Qt::Key_Backspace);
    other->SetFocus();
    EXPECT_TRUE(Field("VALIDADE")->IsNull());
    EXPECT_EQ(validade->displayText(), "__/__/____");
    // Half a date in an empty mask is no date.
    validade->SetFocus();
    ScriptedUi::Type(validade, QStringLiteral("1912"));
    EXPECT_THROW(other->SetFocus(), rtl::Exception);
    EXPECT_EQ(form_->ActiveControl(), validade);
    // The refused half date holds the focus, so it has to be cleared before the editor can be left
    // again.
    validade->selectAll();
    ScriptedUi::Key(validade, Qt::Key_Backspace);
    other->SetFocus();
    EXPECT_TRUE(Field("VALIDADE")->IsNull());
    // An empty mask takes digits from its first place too.
    validade->SetFocus();
    ScriptedUi::Type(validade, QStringLiteral("02012026"));
    other->SetFocus();
    EXPECT_EQ(rtl::DateToStr(Field("VALIDADE")->AsDateTime()), "02/01/2026");
}

} // namespace

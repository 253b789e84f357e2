/*
 * Drives the data-bound controls with scripted keys, clicks and focus moves, and checks each step
 * in the control and in the dataset behind it. Input first puts the dataset into edit state while
 * the control alone holds the new value; leaving the control, or a post, moves that value into the
 * field, and ApplyUpdates takes it to the database. Many tests therefore read the field both
 * before and after the focus goes to the plain edit. The check box state cases run apart from
 * this, on one-row queries of their own.
 */
#include "DbFixture.h"

#include "vcl/CheckBox.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBComboBox.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBMemo.h"
#include "vcl/DBNavigator.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/Edit.h"

#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>

using namespace vcl;
using testsupport::ScriptedUi;
using vcldbtest::DbControlsTest;

namespace {

// The products with a data edit on NOME and a plain edit to move the focus to.
class DataControlsTest : public DbControlsTest
{
protected:
    // The base class goes first because it makes the form and database that everything here hangs
    // on. The edit is bound while the query is still closed, so its first text arrives through
    // Open. Controls that a test adds later meet an open query and show the current row as soon as
    // their data field is set.
    void SetUp() override
    {
        DbControlsTest::SetUp();
        produtos = Produtos();
        source = Source(produtos);
        nome = new TDBEdit(form_);
        nome->SetName(QStringLiteral("E_Nome"));
        nome->SetParent(form_);
        nome->SetDataSource(source);
        // The name is in lower case here and in capitals in Nome(), and both reach the same
        // column: field names match without regard to case.
        nome->SetDataField(QStringLiteral("nome"));
        other = new TEdit(form_);
        other->SetName(QStringLiteral("E_Outro"));
        other->SetParent(form_);
        produtos->Open();
        ShowForm();
    }

    // Reads the dataset's field and not the edit's text, so a test can tell a value that is only
    // typed from one that is written.
    QString Nome() { return produtos->FieldByName(QStringLiteral("NOME"))->AsString(); }

    // These are made anew for each test with the form as owner; the fixture does not delete them
    // itself.
    data::TQuery* produtos = nullptr;
    data::TDataSource* source = nullptr;
    TDBEdit* nome = nullptr;
    TEdit* other = nullptr;
};

TEST_F(DataControlsTest, TheClassesFollowTheVclHierarchy)
{
    EXPECT_EQ(nome->ClassName(), "TDBEdit");
    EXPECT_NE(dynamic_cast<TCustomEdit*>(nome), nullptr);
    EXPECT_NE(dynamic_cast<TCustomMaskEdit*>(nome), nullptr);
    auto* memo = new TDBMemo(form_);
    EXPECT_NE(dynamic_cast<TCustomEdit*>(memo), nullptr);
    auto* date = new TDBDateEdit(form_);
    EXPECT_NE(dynamic_cast<TCustomEdit*>(date), nullptr);
    auto* check = new TDBCheckBox(form_);
    // The cast up to the shared base lets dynamic_cast ask for a sibling type. Null means that a
    // data check box is a TCustomCheckBox but not a TCheckBox, so code that looks for plain check
    // boxes passes it by.
    EXPECT_EQ(dynamic_cast<TCheckBox*>(static_cast<TCustomCheckBox*>(check)), nullptr);
    EXPECT_NE(dynamic_cast<TCustomCheckBox*>(check), nullptr);
    EXPECT_EQ(check->ClassName(), "TDBCheckBox");
    EXPECT_EQ((new TDBText(form_))->ClassName(), "TDBText");
    EXPECT_EQ((new TDBRadioGroup(form_))->ClassName(), "TDBRadioGroup");
    EXPECT_EQ((new TDBComboBox(form_))->ClassName(), "TDBComboBox");
    EXPECT_EQ((new TDBNavigator(form_))->ClassName(), "TDBNavigator");
}

// The edit has to follow four changes: the open query, a move to the next row, another field name
// on an open dataset, and the close. After Close there is no record, so the text is empty and the
// last value does not stay on screen.
TEST_F(DataControlsTest, TheEditShowsTheCurrentRecordsField)
{
    EXPECT_EQ(nome->Text(), "Arroz");
    produtos->Next();
    EXPECT_EQ(nome->Text(), "Feijão");
    nome->SetDataField(QStringLiteral("GRUPO"));
    EXPECT_EQ(nome->Text(), "GRAOS");
    EXPECT_EQ(nome->Field(), produtos->FieldByName(QStringLiteral("GRUPO")));
    produtos->Close();
    EXPECT_EQ(nome->Text(), "");
}

// Follows one value through its stations: "Arroz" plus the typed " agulha" stands in the edit,
// then in the field, then in the update cache, then in the table.
TEST_F(DataControlsTest, TypingEditsTheDatasetAndLeavingWritesTheFieldThenPostAndApplySave)
{
    nome->SetFocus();
    EXPECT_EQ(produtos->State(), data::dsBrowse);
    ScriptedUi::Type(nome, QStringLiteral(" agulha"));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(nome->Text(), "Arroz agulha");
    EXPECT_EQ(Nome(), "Arroz"); // not yet written
    // The focus change is what writes the field; up to here the dataset is in edit state with its
    // old value.
    other->SetFocus();
    EXPECT_EQ(Nome(), "Arroz agulha");
    produtos->Post();
    // Post only puts the row into the update cache, because the query uses cached updates. Without
    // ApplyUpdates, the query through Stored would still find "Arroz".
    produtos->ApplyUpdates();
    EXPECT_EQ(Stored("select nome from public.produto where codigo = 1"), "Arroz agulha");
}

// No other control takes the focus here, so the write must hang on leaving the edit and not on
// entering a next one.
TEST_F(DataControlsTest, ClearingTheActiveControlWritesTheField)
{
    nome->SetFocus();
    ScriptedUi::Type(nome, QStringLiteral("!"));
    form_->SetActiveControl(nullptr);
    EXPECT_EQ(Nome(), "Arroz!");
}

// The focus never leaves the edit, so Post itself has to fetch the pending text before it stores
// the row. Otherwise "Arroz" would be posted and the typed "2" lost.
TEST_F(DataControlsTest, APostWritesWhatTheFocusedEditHolds)
{
    nome->SetFocus();
    ScriptedUi::Type(nome, QStringLiteral("2"));
    produtos->Post();
    EXPECT_EQ(Nome(), "Arroz2");
    // The posted row waits in the cache, since nothing has applied it.
    EXPECT_TRUE(produtos->UpdatesPending());
}

// Esc must also drop the mark that the edit was changed. The later focus move goes through the
// usual write on leaving, and the field still has to read "Arroz" after it.
TEST_F(DataControlsTest, EscPutsTheFieldsValueBackAndNothingIsWritten)
{
    nome->SetFocus();
    ScriptedUi::Type(nome, QStringLiteral("xyz"));
    ScriptedUi::Key(nome, Qt::Key_Escape);
    EXPECT_EQ(nome->Text(), "Arroz");
    other->SetFocus();
    EXPECT_EQ(Nome(), "Arroz");
}

// Editing is refused in two ways, first by the data source and then by the control. AutoEdit is
// turned on again before ReadOnly is set, so the second half depends on ReadOnly alone.
TEST_F(DataControlsTest, ADatasetThatCannotEditDropsTheKeys)
{
    source->SetAutoEdit(false);
    nome->SetFocus();
    ScriptedUi::Type(nome, QStringLiteral("x"));
    EXPECT_EQ(nome->Text(), "Arroz");
    EXPECT_EQ(produtos->State(), data::dsBrowse);

    source->SetAutoEdit(true);
    nome->SetReadOnly(true);
    ScriptedUi::Type(nome, QStringLiteral("x"));
    EXPECT_EQ(nome->Text(), "Arroz");
    EXPECT_EQ(produtos->State(), data::dsBrowse);
}

// The typed "x" is accepted as text, and the numeric field refuses it only when the edit is left.
// The exception comes out of the SetFocus call on the other edit, the focus stays where the text
// can be corrected, and the field keeps its 10.
TEST_F(DataControlsTest, ATextTheFieldRefusesKeepsTheFocusInTheEdit)
{
    auto* qtde = new TDBEdit(form_);
    qtde->SetParent(form_);
    qtde->SetDataSource(source);
    qtde->SetDataField(QStringLiteral("QTDE"));
    EXPECT_EQ(qtde->Text(), "10");
    qtde->SetFocus();
    ScriptedUi::Type(qtde, QStringLiteral("x"));
    EXPECT_THROW(other->SetFocus(), rtl::Exception);
    EXPECT_TRUE(qtde->Focused());
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("QTDE"))->AsInteger(), 10);
}

TEST_F(DataControlsTest, TheEditShowsTheDisplayFormatAndEditsTheEditText)
{
    auto* preco = new TDBEdit(form_);
    preco->SetParent(form_);
    preco->SetDataSource(source);
    // In the format, the comma asks for thousands separators and the point marks the decimals,
    // whatever signs the output uses: 12.50 shows as "R$ 12,50". It is set before the edit is
    // bound, so the first text already has it.
    produtos->FieldByName(QStringLiteral("PRECO"))->SetDisplayFormat(QStringLiteral("R$ ,0.00"));
    preco->SetDataField(QStringLiteral("PRECO"));
    EXPECT_EQ(preco->Text(), "R$ 12,50");
    preco->SetFocus();
    // With the focus, the edit shows the bare number, without currency sign or padded zero,
    // because this text has to convert back to a number. Leaving it untouched brings the formatted
    // text back.
    EXPECT_EQ(preco->Text(), "12,5");
    other->SetFocus();
    EXPECT_EQ(preco->Text(), "R$ 12,50");
}

TEST_F(DataControlsTest, TheLabelAndTheMemoFollowTheRecord)
{
    auto* label = new TDBText(form_);
    label->SetParent(form_);
    label->SetDataSource(source);
    label->SetDataField(QStringLiteral("GRUPO"));
    auto* memo = new TDBMemo(form_);
    memo->SetParent(form_);
    memo->SetDataSource(source);
    memo->SetDataField(QStringLiteral("OBS"));
    EXPECT_EQ(label->Caption(), "GRAOS");
    EXPECT_EQ(memo->Text(), "tipo 1");
    // The last product has a null OBS, which the memo shows as empty text. Typing into it then has
    // to start an edit just as it does in a single-line edit.
    produtos->Last();
    EXPECT_EQ(label->Caption(), "BEBIDAS");
    EXPECT_EQ(memo->Text(), "");

    memo->SetFocus();
    ScriptedUi::Type(memo, QStringLiteral("novo"));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    other->SetFocus();
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("OBS"))->AsString(), "novo");
}

// A memo on a text column takes at most what the column holds, typed or
// pasted; a smaller MaxLength of its own holds too.
TEST_F(DataControlsTest, AMemoTakesAtMostWhatItsColumnHolds)
{
    auto* memo = new TDBMemo(form_);
    memo->SetParent(form_);
    memo->SetDataSource(source);
    memo->SetDataField(QStringLiteral("GRUPO"));
    EXPECT_EQ(memo->Text(), "GRAOS");
    memo->SetFocus();
    memo->moveCursor(QTextCursor::End);
    // GRUPO is a varchar(10). "GRAOS" takes five places, so only the first five of these ten
    // characters fit: " E CE".
    ScriptedUi::Type(memo, QStringLiteral(" E CEREAIS"));
    EXPECT_EQ(memo->Text(), "GRAOS E CE") << "ten characters, as the column";
    // Pasted into the middle: what does not fit is taken from the pasted text.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(2);
    memo->setTextCursor(cursor);
    // The memo is already full at ten characters, so nothing of "XYZ" goes in. The text behind the
    // cursor is not pushed out to make room.
    memo->insertPlainText(QStringLiteral("XYZ"));
    EXPECT_EQ(memo->Text(), "GRAOS E CE");
    memo->SetMaxLength(6);
    // The ten characters from before are over the new limit of six, so the test starts again from
    // five. Of "123" only the "1" then fits.
    memo->SetText(QStringLiteral("GRAOS"));
    memo->moveCursor(QTextCursor::End);
    ScriptedUi::Type(memo, QStringLiteral("123"));
    EXPECT_EQ(memo->Text(), "GRAOS1");
    other->SetFocus();
    produtos->Post();
    // The text that passed the memo's limit must also fit the column when the update reaches the
    // database.
    EXPECT_NO_THROW(produtos->ApplyUpdates());
    EXPECT_EQ(Stored("select grupo from public.produto where codigo = 1"), "GRAOS1");
}

// Asked to, a null shows unticked: leaving it stores nothing, a click ticks it.
TEST_F(DataControlsTest, ACheckBoxCanShowANullUnticked)
{
    auto* box = new TDBCheckBox(form_);
    box->SetParent(form_);
    box->SetValueChecked(QStringLiteral("1"));
    box->SetValueUnchecked(QStringLiteral("0"));
    box->SetNullUnchecked(true);
    box->SetDataSource(source);
    box->SetDataField(QStringLiteral("SELECIONA"));
    // The products all have 0 in SELECIONA, so the null is made by hand. Edit comes first, as a
    // field takes a new value only while its dataset is in edit or insert state.
    produtos->Edit();
    produtos->FieldByName(QStringLiteral("SELECIONA"))->Clear();
    EXPECT_EQ(box->State(), cbUnchecked);
    // Passing through without a click must not turn the null into the unchecked value "0", though
    // the box looks the same for both.
    box->SetFocus();
    other->SetFocus();
    EXPECT_TRUE(produtos->FieldByName(QStringLiteral("SELECIONA"))->IsNull()) << "nothing written";
    box->SetFocus();
    // The click goes from unticked to ticked, and leaving then writes "1", which the integer field
    // reads as 1.
    box->click();
    other->SetFocus();
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("SELECIONA"))->AsInteger(), 1);
}

// One row of the state table: a field text, the two value lists of the box and the state they must
// give.
struct CheckCase
{
    const char* Name;
    const char* Value; // nullptr: Null
    // This and Unchecked may hold several texts parted by semicolons; a match with any one of them
    // counts.
    const char* Checked;
    const char* Unchecked;
    TCheckBoxState State;
};

// Built on the base fixture and not on DataControlsTest, so no products query is opened and the
// form stays hidden.
class DBCheckBoxStates : public DbControlsTest, public ::testing::WithParamInterface<CheckCase>
{
};

// The value is put into the SQL text and cast to varchar(5), so a new case needs a text without
// quotes and of at most five characters. A null pointer selects a real null, which is different
// from an empty text.
TEST_P(DBCheckBoxStates, TheFieldsTextGivesTheState)
{
    const CheckCase& c = GetParam();
    data::TQuery* q
        = Query(c.Value ? QStringLiteral("select cast('%1' as varchar(5)) as v").arg(QLatin1String(c.Value))
                        : QStringLiteral("select cast(null as varchar(5)) as v"));
    auto* box = new TDBCheckBox(form_);
    box->SetValueChecked(QLatin1String(c.Checked));
    box->SetValueUnchecked(QLatin1String(c.Unchecked));
    box->SetDataSource(Source(q));
    box->SetDataField(QStringLiteral("V"));
    q->Open();
    EXPECT_EQ(box->State(), c.State);
}

// The state comes from comparing the text with both lists: "sim" matches "Sim" in "S;Sim", so case
// does not matter, while "X" is in neither list and gives the grayed state, as null does. The
// lambda makes the first member the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DBCheckBoxStates,
    ::testing::Values(CheckCase{"Checked", "S", "S", "N", cbChecked},
        CheckCase{"Unchecked", "N", "S", "N", cbUnchecked},
        CheckCase{"AnyOfTheCheckedList", "sim", "S;Sim", "N;Não", cbChecked},
        CheckCase{"AnyOfTheUncheckedList", "Não", "S;Sim", "N;Não", cbUnchecked},
        CheckCase{"Digits", "1", "1", "0", cbChecked}, CheckCase{"UnknownIsGrayed", "X", "S", "N", cbGrayed},
        CheckCase{"NullIsGrayed", nullptr, "S", "N", cbGrayed},
        CheckCase{"DefaultTexts", "True", "True", "False", cbChecked}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.Name); });

TEST_F(DataControlsTest, ACheckBoxClickEditsAndLeavingWritesTheFirstValueOfItsList)
{
    auto* ativo = new TDBCheckBox(form_);
    ativo->SetParent(form_);
    ativo->SetValueChecked(QStringLiteral("S;Sim"));
    ativo->SetValueUnchecked(QStringLiteral("N;Não"));
    int clicks = 0;
    // Attached before the box is bound, so the first show counts too: 'S' on row 1 ticks the box
    // for click one, 'N' on row 2 unticks it for click two, and the user's click makes three.
    ativo->OnClick = [&](TObject*) { ++clicks; };
    ativo->SetDataSource(source);
    ativo->SetDataField(QStringLiteral("ATIVO"));
    EXPECT_TRUE(ativo->Checked());
    produtos->Next(); // 'N': another state, and OnClick runs as in the VCL
    EXPECT_FALSE(ativo->Checked());
    EXPECT_EQ(clicks, 2);

    ativo->SetFocus();
    ativo->click();
    EXPECT_TRUE(ativo->Checked());
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("ATIVO"))->AsString(), "N");
    other->SetFocus();
    // The box writes "S", the first entry of "S;Sim"; the further entries serve only for reading.
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("ATIVO"))->AsString(), "S");

    // A dataset that cannot edit keeps the box as it is.
    produtos->Cancel();
    source->SetAutoEdit(false);
    ativo->click();
    EXPECT_FALSE(ativo->Checked());
    EXPECT_EQ(produtos->State(), data::dsBrowse);
}

// The list is in the order BEBIDAS, DOCES, GRAOS, so the first product gives index 2 and the last
// gives index 0.
TEST_F(DataControlsTest, AComboChoiceEditsAndIsWrittenOnLeaving)
{
    auto* grupo = new TDBComboBox(form_);
    grupo->SetParent(form_);
    grupo->SetStyle(csDropDownList);
    grupo->Items()->Assign({QStringLiteral("BEBIDAS"), QStringLiteral("DOCES"), QStringLiteral("GRAOS")});
    grupo->SetDataSource(source);
    grupo->SetDataField(QStringLiteral("GRUPO"));
    EXPECT_EQ(grupo->ItemIndex(), 2);
    produtos->Last();
    EXPECT_EQ(grupo->ItemIndex(), 0);
    produtos->First();

    int changes = 0;
    // Attached after the record moves, so the count covers the user's choice alone.
    grupo->OnChange = [&](TObject*) { ++changes; };
    grupo->SetFocus();
    // Setting the index is a change by code. Qt sends activated only when a user picks an item, so
    // the test emits it by hand to stand for that pick.
    grupo->setCurrentIndex(1);
    Q_EMIT grupo->activated(1); // the user's choice
    EXPECT_EQ(grupo->ItemIndex(), 1);
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(changes, 1);
    other->SetFocus();
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("GRUPO"))->AsString(), "DOCES");
}

// Items and Values pair up by position: 'S' is value 0 and selects "Ativo", 'N' is value 1 and
// selects "Inativo". Both lists must keep the same order.
TEST_F(DataControlsTest, ARadioGroupStoresTheValueOfTheChosenItem)
{
    auto* ativo = new TDBRadioGroup(form_);
    ativo->SetParent(form_);
    ativo->Items()->Assign({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    ativo->SetValues({QStringLiteral("S"), QStringLiteral("N")});
    int clicks = 0;
    ativo->OnClick = [&](TObject*) { ++clicks; };
    ativo->SetDataSource(source);
    ativo->SetDataField(QStringLiteral("ATIVO"));
    EXPECT_EQ(ativo->ItemIndex(), 0);
    produtos->Next();
    EXPECT_EQ(ativo->ItemIndex(), 1);
    produtos->Last(); // Null: no item
    EXPECT_EQ(ativo->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0); // showing a record is no click

    ativo->SetFocus();
    ativo->Buttons(0)->click();
    EXPECT_EQ(ativo->ItemIndex(), 0);
    EXPECT_EQ(ativo->Value(), "S");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(produtos->State(), data::dsEdit);
    other->SetFocus();
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("ATIVO"))->AsString(), "S");

    // Without an edit the old choice comes back.
    produtos->Cancel();
    source->SetAutoEdit(false);
    // A Qt radio button checks itself when clicked, so the group has to undo that once the edit is
    // refused. Cancel has put the null back, which makes "no item" the old choice.
    ativo->Buttons(1)->click();
    EXPECT_EQ(ativo->ItemIndex(), -1);
    EXPECT_FALSE(ativo->Buttons(1)->isChecked());
}

TEST_F(DataControlsTest, ADateEditShowsTheDateAndWritesTheChosenDayOrNull)
{
    auto* validade = new TDBDateEdit(form_);
    validade->SetParent(form_);
    validade->SetDataSource(source);
    validade->SetDataField(QStringLiteral("VALIDADE"));
    EXPECT_EQ(validade->Text(), "05/03/2024");
    // The second product has no date, and the edit reports this as an empty date.
    produtos->Next();
    EXPECT_TRUE(validade->IsEmptyDate());
    produtos->First();

    validade->SetFocus();
    validade->ChooseDate(rtl::EncodeDate(2025, 12, 31));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    other->SetFocus();
    EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                  produtos->FieldByName(QStringLiteral("VALIDADE"))->AsDateTime()),
        "31/12/2025");

    validade->SetFocus();
    // Zero is the empty date for this control, so leaving it writes null and not the day that a
    // TDateTime of 0 stands for.
    validade->SetDate(0.0);
    other->SetFocus();
    EXPECT_TRUE(produtos->FieldByName(QStringLiteral("VALIDADE"))->IsNull());
}

// The buttons follow the record position and the dataset state: on the first row in browse state
// there is nothing before it and nothing to post.
TEST_F(DataControlsTest, TheNavigatorEnablesItsButtonsByStateAndAsksBeforeDeleting)
{
    auto* navigator = new TDBNavigator(form_);
    navigator->SetParent(form_);
    navigator->SetDataSource(source);
    EXPECT_FALSE(navigator->ButtonEnabled(nbFirst));
    EXPECT_FALSE(navigator->ButtonEnabled(nbPrior));
    EXPECT_TRUE(navigator->ButtonEnabled(nbNext));
    EXPECT_TRUE(navigator->ButtonEnabled(nbEdit));
    EXPECT_FALSE(navigator->ButtonEnabled(nbPost));
    EXPECT_FALSE(navigator->Button(nbPrior)->isEnabled());

    QStringList log;
    // The button is logged as its enum number, so nbLast appears as 3. Both handlers write to one
    // list, which also proves their order around the action.
    navigator->BeforeAction
        = [&](TObject*, TNavigateBtn button) { log << QStringLiteral("before %1").arg(button); };
    navigator->OnClick
        = [&](TObject*, TNavigateBtn button) { log << QStringLiteral("click %1").arg(button); };
    navigator->BtnClick(nbLast);
    EXPECT_EQ(produtos->RecNo(), 5);
    EXPECT_FALSE(navigator->ButtonEnabled(nbNext));
    EXPECT_EQ(log, (QStringList{"before 3", "click 3"}));

    navigator->BtnClick(nbEdit);
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_TRUE(navigator->ButtonEnabled(nbPost));
    EXPECT_FALSE(navigator->ButtonEnabled(nbEdit));
    // Goes back to browse state, so the deletes below start without an open edit.
    navigator->BtnClick(nbCancel);

    // The answer has to be queued before the click, because the question is asked and answered
    // inside BtnClick. Cancel keeps the five records, and OK leaves four.
    ui_->Driver().ExpectMessage(QStringLiteral("Delete record?"), mrCancel);
    navigator->BtnClick(nbDelete);
    EXPECT_EQ(produtos->RecordCount(), 5);
    ui_->Driver().ExpectMessage(QStringLiteral("Delete record?"), mrOk);
    navigator->BtnClick(nbDelete);
    EXPECT_EQ(produtos->RecordCount(), 4);

    // An abort in BeforeAction stops the action.
    navigator->BeforeAction = [](TObject*, TNavigateBtn) { rtl::Abort(); };
    EXPECT_THROW(navigator->BtnClick(nbFirst), rtl::EAbort);
    // The delete of the last record left the cursor on record 4. Had nbFirst still run, this would
    // be 1.
    EXPECT_EQ(produtos->RecNo(), 4);
}

} // namespace

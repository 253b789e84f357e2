/*
 * Drives a client dataset held in memory, from field definitions through CreateDataSet to rows
 * written, moved and removed by code. Define gives a dataset six fields, AddRow posts one row and
 * Ceps reads the rows back in order. The order of calls matters: definitions come first,
 * CreateDataSet turns them into fields and opens the dataset, and only then can rows be added.
 * Later tests cover emptying, reopening, read-only mode and creating again from other definitions.
 */
#include "data/ClientDataSet.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace data;

// A dataset of the CEP search's kind plus one field of each other type.
void Define(TClientDataSet& cds)
{
    // Only the text field is given a size; a value such as 13000-000 fills its 9 characters. The
    // names are in mixed case here, but the fields carry them in upper case.
    cds.AddFieldDef(QStringLiteral("Cep"), ftString, 9);
    cds.AddFieldDef(QStringLiteral("Numero"), ftInteger);
    cds.AddFieldDef(QStringLiteral("Valor"), ftFloat);
    cds.AddFieldDef(QStringLiteral("Dia"), ftDate);
    cds.AddFieldDef(QStringLiteral("Momento"), ftDateTime);
    cds.AddFieldDef(QStringLiteral("Ativo"), ftBoolean);
}

// Posts before it returns, so the next call starts from browse state. Only two fields are written;
// the other four stay null in the new row.
void AddRow(TClientDataSet& cds, const QString& cep, int numero, bool append = true)
{
    if (append)
        cds.Append();
    else
        cds.Insert();
    cds.FieldByName(QStringLiteral("cep"))->SetAsString(cep);
    cds.FieldByName(QStringLiteral("numero"))->SetAsInteger(numero);
    cds.Post();
}

// Reads by moving the cursor, so the dataset is left at its end. A test that needs a certain row
// afterwards must move there itself.
QStringList Ceps(TClientDataSet& cds)
{
    QStringList out;
    for (cds.First(); !cds.Eof(); cds.Next())
        out << cds.FieldByName(QStringLiteral("Cep"))->AsString();
    return out;
}

TEST(ClientDataSet, FieldsComeFromTheDefinitions)
{
    struct Case
    {
        const char* Name;
        const char* ClassName;
        TFieldType Type;
        int Size;
    };
    // Must keep the order of Define, because the loop below uses one index for both the case and
    // the field.
    const Case cases[] = {
        {"CEP", "TStringField", ftString, 9},
        {"NUMERO", "TIntegerField", ftInteger, 0},
        {"VALOR", "TFloatField", ftFloat, 0},
        // As everywhere in the layer, a date is a date-and-time field.
        {"DIA", "TDateTimeField", ftDateTime, 0},
        {"MOMENTO", "TDateTimeField", ftDateTime, 0},
        {"ATIVO", "TBooleanField", ftBoolean, 0},
    };
    TClientDataSet cds;
    Define(cds);
    cds.CreateDataSet();
    EXPECT_TRUE(cds.Active());
    EXPECT_TRUE(cds.IsEmpty());
    // An ASSERT, because the loop asks for a field per case and must not run past a shorter list.
    ASSERT_EQ(cds.FieldCount(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TField* f = cds.Fields(i);
        EXPECT_EQ(f->FieldName(), QString::fromLatin1(cases[i].Name));
        EXPECT_EQ(f->ClassName(), QString::fromLatin1(cases[i].ClassName)) << cases[i].Name;
        EXPECT_EQ(f->DataType(), cases[i].Type) << cases[i].Name;
        EXPECT_EQ(f->Size(), cases[i].Size) << cases[i].Name;
    }
}

TEST(ClientDataSet, BadDefinitionsAreRefused)
{
    struct Case
    {
        const char* Name;
        // Gets a fresh dataset for each case, so a failed step cannot colour the next one.
        std::function<void(TClientDataSet&)> Act;
        const char* Message;
    };
    const Case cases[] = {
        {"no fields", [](TClientDataSet& c) { c.CreateDataSet(); }, "CDS: No fields defined"},
        {"repeated name",
            [](TClientDataSet& c) {
                // The two names differ only by case, so this also shows that duplicates are
                // matched without regard to case.
                c.AddFieldDef(QStringLiteral("Uf"), ftString, 2);
                c.AddFieldDef(QStringLiteral("UF"), ftString, 2);
                c.CreateDataSet();
            },
            "Duplicate field name 'UF'"},
        {"no name",
            [](TClientDataSet& c) {
                // A name made of a blank counts as no name.
                c.AddFieldDef(QStringLiteral(" "), ftString);
                c.CreateDataSet();
            },
            "CDS: A field has no name"},
        {"unsupported type",
            [](TClientDataSet& c) {
                c.AddFieldDef(QStringLiteral("Foto"), ftBlob);
                c.CreateDataSet();
            },
            "CDS: Field 'Foto' is of a type this dataset does not hold"},
        {"open without creating", [](TClientDataSet& c) { c.Open(); },
            "CDS: Missing data provider or data packet"},
        {"create while open",
            [](TClientDataSet& c) {
                c.AddFieldDef(QStringLiteral("Uf"), ftString, 2);
                c.CreateDataSet();
                // The first call has already opened the dataset; creating again needs a Close
                // first.
                c.CreateDataSet();
            },
            "CDS: Cannot perform this operation on an open dataset"},
        {"empty while closed", [](TClientDataSet& c) { c.EmptyDataSet(); },
            "CDS: Cannot perform this operation on a closed dataset"},
    };
    for (const Case& c : cases) {
        TClientDataSet cds;
        // The name is what most of the expected messages begin with.
        cds.SetName(QStringLiteral("CDS"));
        try {
            c.Act(cds);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message)) << c.Name;
        }
    }
}

TEST(ClientDataSet, RowsAddedByCodeKeepTheirTypesAndOrder)
{
    TClientDataSet cds;
    Define(cds);
    cds.CreateDataSet();
    AddRow(cds, QStringLiteral("13000-000"), 1);
    AddRow(cds, QStringLiteral("13001-000"), 2);
    // Makes 13000-000 current, so the insert gives 01001-000, 13000-000, 13001-000.
    cds.First();
    // Insert goes before the current row, Append at the end.
    AddRow(cds, QStringLiteral("01001-000"), 3, false);
    // Numero is left unset in this row, for the null check further down.
    cds.Append();
    cds.FieldByName(QStringLiteral("Cep"))->SetAsString(QStringLiteral("99999-999"));
    cds.FieldByName(QStringLiteral("Valor"))->SetAsFloat(12.5);
    cds.FieldByName(QStringLiteral("Dia"))->SetAsDateTime(rtl::TDateTime(46000));
    cds.FieldByName(QStringLiteral("Ativo"))->SetAsBoolean(true);
    cds.Post();
    EXPECT_EQ(Ceps(cds), QStringList({"01001-000", "13000-000", "13001-000", "99999-999"}));
    EXPECT_EQ(cds.RecordCount(), 4);

    // Ceps has run to the end of the rows, so the cursor is put back on the last one, 99999-999.
    cds.Last();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Valor"))->AsFloat(), 12.5);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Dia"))->AsDateTime().Value, 46000.0);
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("Ativo"))->AsBoolean());
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("Numero"))->IsNull());

    // Edit, cancel and delete work on the rows held here.
    ASSERT_TRUE(cds.Locate(QStringLiteral("Numero"), rtl::Variant(2)));
    cds.Edit();
    cds.FieldByName(QStringLiteral("Cep"))->SetAsString(QStringLiteral("13002-000"));
    cds.Post();
    // A cancelled append must leave no row behind; the list below would show it.
    cds.Append();
    cds.Cancel();
    // Removes 01001-000, so the four rows become three.
    cds.First();
    cds.Delete();
    EXPECT_EQ(Ceps(cds), QStringList({"13000-000", "13002-000", "99999-999"}));
    // Rows posted, edited and deleted here do not count as updates waiting to be applied.
    EXPECT_FALSE(cds.UpdatesPending());

    // Closing drops the rows; opening again gives the same fields, empty.
    const TField* cep = cds.FieldByName(QStringLiteral("Cep"));
    cds.Close();
    cds.Open();
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Cep")), cep);
}

TEST(ClientDataSet, EmptyDataSetKeepsFieldsAndRunsNoOpenOrClose)
{
    TClientDataSet cds;
    Define(cds);
    cds.CreateDataSet();
    TField* cep = cds.FieldByName(QStringLiteral("Cep"));
    // A mark on the field object: were the fields rebuilt, the label would be lost.
    cep->SetDisplayLabel(QStringLiteral("CEP"));
    QStringList log;
    // The handler copies the name pointer, which refers to a literal, and refers to the log, which
    // must outlive the calls.
    auto on = [&](const char* name) { return [&log, name](TDataSet*) { log << name; }; };
    cds.BeforeOpen = on("BeforeOpen");
    cds.AfterOpen = on("AfterOpen");
    cds.BeforeClose = on("BeforeClose");
    cds.AfterClose = on("AfterClose");
    cds.AfterPost = on("AfterPost");
    AddRow(cds, QStringLiteral("13000-000"), 1);
    // A pending edit is posted before the rows go.
    cds.Append();
    cep->SetAsString(QStringLiteral("13001-000"));
    // Drops the AfterPost of AddRow, so the one found below can only come from EmptyDataSet
    // posting the appended row.
    log.clear();
    cds.EmptyDataSet();
    EXPECT_EQ(log, QStringList({"AfterPost"}));
    EXPECT_TRUE(cds.Active());
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Cep")), cep);
    EXPECT_EQ(cep->DisplayLabel(), "CEP");
    AddRow(cds, QStringLiteral("01001-000"), 2);
    EXPECT_EQ(Ceps(cds), QStringList({"01001-000"}));
    // The handlers are back for a real close and open.
    log.clear();
    cds.Close();
    cds.Open();
    EXPECT_EQ(log, QStringList({"BeforeClose", "AfterClose", "BeforeOpen", "AfterOpen"}));
}

TEST(ClientDataSet, ReadOnlyRefusesEveryChange)
{
    TClientDataSet cds;
    cds.SetName(QStringLiteral("CDS"));
    Define(cds);
    cds.CreateDataSet();
    AddRow(cds, QStringLiteral("13000-000"), 1);
    cds.Edit();
    cds.FieldByName(QStringLiteral("Numero"))->SetAsInteger(7);
    // Turning read-only posts the edit in progress.
    cds.SetReadOnly(true);
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Numero"))->AsInteger(), 7);
    EXPECT_FALSE(cds.CanModify());

    // Each way of changing the rows is tried in turn, with the row count checked after each, so a
    // call that throws but still changes the number of rows is caught too.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"Append", [&] { cds.Append(); }},
        {"Insert", [&] { cds.Insert(); }},
        {"Edit", [&] { cds.Edit(); }},
        {"Delete", [&] { cds.Delete(); }},
        {"EmptyDataSet", [&] { cds.EmptyDataSet(); }},
    };
    for (const auto& [name, change] : changes) {
        try {
            change();
            ADD_FAILURE() << name << ": no error";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "CDS: Cannot modify a read-only dataset") << name;
        }
        EXPECT_EQ(cds.RecordCount(), 1) << name;
    }
    cds.SetReadOnly(false);
    AddRow(cds, QStringLiteral("13001-000"), 2);
    EXPECT_EQ(cds.RecordCount(), 2);
}

TEST(ClientDataSet, CreatingAgainReplacesTheFields)
{
    TClientDataSet cds;
    Define(cds);
    cds.CreateDataSet();
    // Needed before the second CreateDataSet, which refuses an open dataset.
    cds.Close();
    // Without this the new definition would join the six old ones.
    cds.ClearFieldDefs();
    cds.AddFieldDef(QStringLiteral("Uf"), ftString, 2);
    cds.CreateDataSet();
    EXPECT_EQ(cds.FieldNames(), QStringList({"UF"}));
    // FindField answers null for a name that is gone, so no exception is expected here.
    EXPECT_EQ(cds.FindField(QStringLiteral("Cep")), nullptr);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("uf"))->Size(), 2);
}

} // namespace

/*
 * Checks the order in which a dataset's own events and the notices to its data links run, and the
 * states and values that result. The function logged builds a query whose events and a
 * RecordingLink write into one log, so both kinds can be compared in a single list; tests clear it
 * just before the step they check. Later tests watch fields, calculated values, TFieldDataLink and
 * TDataSource directly. The queries that are edited use cached updates, as a plain one refuses
 * Edit.
 */
#include "DataFixture.h"

#include "data/DataLink.h"
#include "data/DataSource.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace data;
using datatest::DataTest;

// Records what a data-aware control would be told.
class RecordingLink : public TDataLink
{
public:
    // Keeps only a reference, so the list must outlive the link.
    explicit RecordingLink(QStringList& log)
        : log_(log)
    { }

protected:
    void ActiveChanged() override { log_ << (Active() ? "link:active" : "link:inactive"); }
    void RecordChanged(TField* field) override
    {
        // A null field means that the record as a whole has changed.
        log_ << (field ? QString("link:field " + field->FieldName()) : QStringLiteral("link:record"));
    }
    void DataSetChanged() override { log_ << "link:changed"; }
    void DataSetScrolled(int) override { log_ << "link:scrolled"; }
    void EditingChanged() override { log_ << (Editing() ? "link:editing" : "link:browsing"); }
    void UpdateData() override { log_ << "link:update"; }

private:
    QStringList& log_;
};

class DataSetStateTest : public DataTest
{
protected:
    // A cached query over the items, with every event logged.
    TQuery* logged(const char* sql = "select id, nome, qtde from public.item order by id")
    {
        TQuery* q = query(sql);
        q->SetCachedUpdates(true);
        // Makes a handler that adds its own name to the log. It captures the fixture, so it is
        // good for as long as the test runs.
        auto on = [this](const char* name) { return [this, name](TDataSet*) { log << name; }; };
        q->BeforeOpen = on("BeforeOpen");
        q->AfterOpen = on("AfterOpen");
        q->BeforeClose = on("BeforeClose");
        q->AfterClose = on("AfterClose");
        q->BeforeInsert = on("BeforeInsert");
        q->OnNewRecord = on("OnNewRecord");
        q->AfterInsert = on("AfterInsert");
        q->BeforeEdit = on("BeforeEdit");
        q->AfterEdit = on("AfterEdit");
        q->BeforePost = on("BeforePost");
        q->AfterPost = on("AfterPost");
        q->BeforeCancel = on("BeforeCancel");
        q->AfterCancel = on("AfterCancel");
        q->BeforeDelete = on("BeforeDelete");
        q->AfterDelete = on("AfterDelete");
        q->BeforeScroll = on("BeforeScroll");
        q->AfterScroll = on("AfterScroll");
        source = new TDataSource(owner_.get());
        source->SetDataSet(q);
        // Bound while the query is still closed, so the link is there to hear the opening too.
        link = std::make_unique<RecordingLink>(log);
        link->SetDataSource(source);
        return q;
    }

    // Declared before link, so it is destroyed after it; the link refers to this list.
    QStringList log;
    TDataSource* source = nullptr;
    std::unique_ptr<RecordingLink> link;
};

TEST_F(DataSetStateTest, OpenAndCloseRunTheirEventsAroundTheControls)
{
    TQuery* q = logged();
    q->Open();
    // The controls hear of the opening before AfterOpen runs, and the first AfterScroll comes
    // last.
    EXPECT_EQ(log, QStringList({"BeforeOpen", "link:active", "AfterOpen", "AfterScroll"}));
    log.clear();
    q->Close();
    EXPECT_EQ(log, QStringList({"BeforeClose", "link:inactive", "AfterClose"}));
}

TEST_F(DataSetStateTest, ControlsAreToldOfAnInsertBeforeAfterInsert)
{
    TQuery* q = logged();
    q->Open();
    // Replaces the logging handler, so it must log its own name. Its write to QTDE is what gives
    // the link:field QTDE entry.
    q->OnNewRecord = [this](TDataSet* d) {
        log << "OnNewRecord";
        d->FieldByName("QTDE")->SetAsInteger(1);
    };
    log.clear();
    q->Insert();
    EXPECT_EQ(log,
        QStringList({"BeforeInsert", "BeforeScroll", "link:editing", "OnNewRecord", "link:field QTDE",
            "link:changed", "AfterInsert", "AfterScroll"}));
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_FALSE(q->Modified()) << "defaults of OnNewRecord are no change";
    // The row being inserted is not counted until it is posted: 3 now, 4 after Post.
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_FALSE(q->IsEmpty());
    log.clear();
    q->FieldByName("ID")->SetAsInteger(9);
    // The link is asked for its data before BeforePost, so that handler already sees what the
    // controls had still to write.
    q->Post();
    EXPECT_EQ(log,
        QStringList(
            {"link:field ID", "link:update", "BeforePost", "link:browsing", "link:changed", "AfterPost"}));
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->FieldByName("QTDE")->AsInteger(), 1);
}

TEST_F(DataSetStateTest, EditCancelAndDeleteRunTheirEvents)
{
    TQuery* q = logged();
    q->Open();
    log.clear();
    q->Edit();
    EXPECT_EQ(log, QStringList({"BeforeEdit", "link:editing", "link:record", "AfterEdit"}));
    EXPECT_EQ(q->State(), dsEdit);
    log.clear();
    q->FieldByName("NOME")->SetAsString("Trigo");
    q->Cancel();
    EXPECT_EQ(log,
        QStringList({"link:field NOME", "BeforeCancel", "link:browsing", "link:changed", "AfterCancel"}));
    // The current row is the first one, whose name is back to what it was before the edit.
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Arroz");
    log.clear();
    q->Delete();
    EXPECT_EQ(
        log, QStringList({"BeforeDelete", "BeforeScroll", "link:changed", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(q->RecordCount(), 2);
    // With row 1 gone, the row that followed it becomes current.
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
}

TEST_F(DataSetStateTest, ScrollingPostsAChangedEditAndCancelsAnUnchangedInsert)
{
    TQuery* q = logged();
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    log.clear();
    // Post alone gives one link:update, as in the insert test. Moving away from an edit gives one
    // more ahead of it, then the whole post, and only then the scroll.
    q->Next();
    EXPECT_EQ(log,
        QStringList({"link:update", "link:update", "BeforePost", "link:browsing", "link:changed", "AfterPost",
            "BeforeScroll", "link:scrolled", "AfterScroll"}));
    q->Prior();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Trigo");
    // Nothing is written to this row, so leaving it cancels the insert and the count stays at 3.
    q->Append();
    log.clear();
    q->First();
    EXPECT_TRUE(log.contains("BeforeCancel"));
    EXPECT_FALSE(log.contains("BeforePost"));
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(DataSetStateTest, AbortInBeforePostKeepsTheEditSilently)
{
    TQuery* q = logged();
    q->Open();
    // Takes the place of the logging handler and refuses any negative quantity.
    q->BeforePost = [](TDataSet* d) {
        if (d->FieldByName("QTDE")->AsInteger() < 0)
            rtl::Abort();
    };
    q->Edit();
    q->FieldByName("QTDE")->SetAsInteger(-1);
    // The EAbort passes out of Post to the caller, which must expect it. The row stays in edit
    // with -1, and nothing has reached the cached updates.
    EXPECT_THROW(q->Post(), rtl::EAbort);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("QTDE")->AsInteger(), -1);
    EXPECT_FALSE(q->UpdatesPending());
    // The same edit goes on: once the value is acceptable, a second Post succeeds without another
    // Edit.
    q->FieldByName("QTDE")->SetAsInteger(4);
    q->Post();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_TRUE(q->UpdatesPending());
}

// AfterPost posts the row again with the events cleared, then gives them
// back: the running handler (whose closure holds state) is not destroyed.
TEST_F(DataSetStateTest, AHandlerMayReplaceItsEventWhileItRuns)
{
    TQuery* q = logged();
    q->Open();
    const QString marca = QStringLiteral("held by the closure");
    q->AfterPost = [this, marca](TDataSet* d) {
        // Both handlers are copied before they are cleared, as the copies are all that is left to
        // restore them from.
        const TDataSetNotifyEvent antes = d->BeforePost;
        const TDataSetNotifyEvent depois = d->AfterPost;
        d->BeforePost = {};
        // Without this the inner Post would call this handler again, and that one again, without
        // end.
        d->AfterPost = {};
        d->Edit();
        d->FieldByName("QTDE")->SetAsInteger(9);
        d->Post();
        d->BeforePost = antes;
        d->AfterPost = depois;
        // Reads the captured text after the event has been cleared and set again, which works only
        // if the running closure is still alive.
        log << marca;
    };
    q->Edit();
    q->FieldByName("QTDE")->SetAsInteger(4);
    log.clear();
    q->Post();
    EXPECT_EQ(log.last(), marca);
    // From the outer Post; the inner one ran with BeforePost cleared.
    EXPECT_EQ(log.count(QStringLiteral("BeforePost")), 1);
    EXPECT_EQ(q->FieldByName("QTDE")->AsInteger(), 9);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_TRUE(bool(q->AfterPost));
}

TEST_F(DataSetStateTest, EditOnAnEmptyDatasetInserts)
{
    // The condition is false for each row, so the query has its fields but no records.
    TQuery* q = logged("select id, nome from public.item where 1 = 0");
    q->Open();
    q->Edit();
    EXPECT_EQ(q->State(), dsInsert);
    q->Cancel();
    EXPECT_TRUE(q->IsEmpty());
}

TEST_F(DataSetStateTest, WritingNeedsEditModeAndAWritableField)
{
    TQuery* q = logged();
    q->Open();
    // The dataset is still browsing here; the second refusal below is due to the field, since by
    // then the record is in edit.
    EXPECT_THROW(q->FieldByName("NOME")->SetAsString("x"), rtl::EDatabaseError);
    q->Edit();
    q->FieldByName("NOME")->SetReadOnly(true);
    EXPECT_THROW(q->FieldByName("NOME")->SetAsString("x"), rtl::EDatabaseError);
    // Has no cached updates, so this query cannot be modified at all.
    TQuery* plain = query("select id from public.item");
    plain->Open();
    EXPECT_FALSE(plain->CanModify());
    EXPECT_THROW(plain->Edit(), rtl::EDatabaseError);
}

TEST_F(DataSetStateTest, OnValidateSeesTheNewValueAndCanRefuseIt)
{
    TQuery* q = logged();
    q->Open();
    QStringList changes;
    TField* qtde = q->FieldByName("QTDE");
    // Reading the field inside the handler gives the value being set, not the earlier one.
    qtde->OnValidate = [](TField* f) {
        if (f->AsInteger() > 100)
            throw rtl::Exception("too many");
    };
    qtde->OnChange = [&changes](TField* f) { changes << f->AsString(); };
    q->Edit();
    qtde->SetAsInteger(50);
    // 500 is over the limit of 100, so the exception reaches the caller, the field goes back to 50
    // and OnChange is not run, which leaves one entry in the list.
    EXPECT_THROW(qtde->SetAsInteger(500), rtl::Exception);
    EXPECT_EQ(qtde->AsInteger(), 50);
    EXPECT_EQ(changes, QStringList({"50"}));
}

TEST_F(DataSetStateTest, RequiredFieldsMustHaveAValue)
{
    TQuery* q = logged();
    q->Open();
    q->FieldByName("NOME")->SetRequired(true);
    q->Edit();
    q->FieldByName("NOME")->SetAsString("");
    EXPECT_TRUE(q->FieldByName("NOME")->IsNull()) << "an empty text is NULL";
    try {
        q->Post();
        FAIL() << "posted without a required value";
    } catch (const rtl::EDatabaseError& e) {
        // The message must name the field, so the user knows which value is lacking.
        EXPECT_TRUE(e.Message().contains("NOME")) << e.Message().toStdString();
    }
    EXPECT_EQ(q->State(), dsEdit);
}

TEST_F(DataSetStateTest, DisableControlsHoldsTheNotificationsUntilEnabled)
{
    TQuery* q = logged();
    q->Open();
    log.clear();
    q->DisableControls();
    q->Next();
    q->Next();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("x");
    // Two moves, an edit, a write and a post have each held back their notices; enabling the
    // controls replaces them all with one link:changed.
    q->Post();
    EXPECT_EQ(log.filter("link:").size(), 0) << log.join(", ").toStdString();
    EXPECT_EQ(log.filter("AfterScroll").size(), 2) << "the dataset's own events still run";
    q->EnableControls();
    EXPECT_EQ(log.filter("link:"), QStringList({"link:changed"}));
}

TEST_F(DataSetStateTest, CalculatedFieldsComeFromOnCalcFieldsPerRow)
{
    TQuery* q = query("select id, qtde from public.item order by id");
    q->SetCachedUpdates(true);
    // Made while the query is closed; on opening it comes after the fields of the select.
    q->CreatePersistentField("DOBRO", ftInteger, fkCalculated);
    int calls = 0;
    q->OnCalcFields = [&calls](TDataSet* d) {
        ++calls;
        // A calculated field may be written here, while the same write from outside, further down,
        // is refused even though the handler sets it freely.
        d->FieldByName("DOBRO")->SetAsInteger(d->FieldByName("QTDE")->AsInteger() * 2);
    };
    q->Open();
    EXPECT_EQ(q->FieldNames(), QStringList({"ID", "QTDE", "DOBRO"}));
    EXPECT_EQ(q->FieldByName("DOBRO")->AsInteger(), 20);
    // The index starts at 0, so 2 is the third row: its QTDE is 3, doubled to 6. The cursor stays
    // on the first row.
    EXPECT_EQ(q->ValueAt(2, q->FieldByName("DOBRO")).AsInteger(), 6);
    q->Edit();
    // Writing QTDE makes the calculated value stale, so the next read gives 7 * 2 = 14 before the
    // row is posted.
    q->FieldByName("QTDE")->SetAsInteger(7);
    EXPECT_EQ(q->FieldByName("DOBRO")->AsInteger(), 14);
    q->Post();
    EXPECT_EQ(q->FieldByName("DOBRO")->AsInteger(), 14);
    EXPECT_THROW(q->FieldByName("DOBRO")->SetAsInteger(1), rtl::EDatabaseError);
    const int before = calls;
    q->FieldByName("DOBRO")->AsInteger();
    EXPECT_EQ(calls, before) << "a row's values are calculated once";
    q->Close();
    q->Open();
    EXPECT_NE(q->FindField("DOBRO"), nullptr) << "a persistent field outlives the close";
}

TEST_F(DataSetStateTest, BlobModifiedTellsAWrittenBlob)
{
    TQuery* q = query("select id, foto from public.item order by id");
    q->SetCachedUpdates(true);
    q->Open();
    auto* foto = dynamic_cast<TBlobField*>(q->FieldByName("FOTO"));
    ASSERT_NE(foto, nullptr);
    q->Edit();
    EXPECT_FALSE(foto->Modified());
    foto->SetAsBytes("new");
    EXPECT_TRUE(foto->Modified());
    q->Post();
    // The flag belongs to the edit in progress: Post clears it, while the new bytes stay.
    EXPECT_FALSE(foto->Modified());
    EXPECT_EQ(foto->AsBytes(), "new");
}

TEST_F(DataSetStateTest, OldAndNewValueInCachedEdits)
{
    TQuery* q = logged();
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trigo");
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().AsString(), "Arroz");
    EXPECT_EQ(q->FieldByName("NOME")->NewValue().AsString(), "Trigo");
    // Posts into the cached updates only. As nothing is applied, the old value in the next edit is
    // still Arroz and not Trigo.
    q->Post();
    q->Edit();
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().AsString(), "Arroz") << "the server's value until applied";
    q->Cancel();
    q->Append();
    // An appended row has no earlier value to show.
    EXPECT_TRUE(q->FieldByName("NOME")->OldValue().IsNull());
}

// Fields are found by name in any case, the first of a repeated name first,
// and a re-open or a rename finds the fields as they are now.
TEST_F(DataSetStateTest, FindFieldFollowsTheFieldsAsTheyAreNow)
{
    TQuery* q = query("select id, nome, nome from public.item order by id");
    q->Open();
    ASSERT_NE(q->FindField("Nome"), nullptr);
    EXPECT_EQ(q->FindField("nome"), q->Fields(1));
    // The second nome column is given a suffix, so both columns can be reached by name.
    EXPECT_EQ(q->FindField("NOME_1"), q->Fields(2));
    EXPECT_EQ(q->FindField("qtde"), nullptr);
    // A rename must take effect in the lookup at once: the new name is found and the old one is
    // not.
    q->Fields(1)->SetFieldName("DESCRICAO");
    EXPECT_EQ(q->FindField("descricao"), q->Fields(1));
    EXPECT_EQ(q->FindField("NOME"), nullptr);
    q->Close();
    q->SQL().SetText("select id, qtde from public.item order by id");
    q->Open();
    EXPECT_EQ(q->FindField("QTDE"), q->Fields(1));
    EXPECT_EQ(q->FindField("nome"), nullptr);
    q->Close();
    TField* calculado = q->CreatePersistentField("TOTAL", ftFloat, fkCalculated);
    q->Open();
    // The very object made before the opening is found, not a copy of it.
    EXPECT_EQ(q->FindField("total"), calculado);
}

// The link a data edit uses: it writes its text when the record is posted.
TEST_F(DataSetStateTest, FieldDataLinkWritesTheControlsValueOnUpdate)
{
    TQuery* q = query("select id, nome from public.item order by id");
    q->SetCachedUpdates(true);
    auto* ds = new TDataSource(owner_.get());
    ds->SetDataSet(q);
    QString shown;
    QString typed;
    TFieldDataLink edit;
    // Field() is null while the dataset is closed, and the handler may run then too.
    edit.OnDataChange = [&] { shown = edit.Field() ? edit.Field()->DisplayText() : QString(); };
    edit.OnUpdateData = [&] { edit.Field()->SetAsString(typed); };
    edit.SetDataSource(ds);
    edit.SetFieldName("nome");
    q->Open();
    EXPECT_EQ(edit.Field(), q->FieldByName("NOME"));
    EXPECT_EQ(shown, "Arroz");
    q->Next();
    EXPECT_EQ(shown, QString::fromUtf8("Feijão"));
    // The user types: the control asks for edit mode and keeps its text.
    EXPECT_TRUE(edit.Edit());
    EXPECT_EQ(q->State(), dsEdit);
    typed = "Lentilha";
    // Tells the link that the control holds text not yet written to the field.
    edit.Modified();
    // Leaving the control writes the field.
    edit.UpdateRecord();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Lentilha");
    typed = "Ervilha";
    edit.Modified();
    // No UpdateRecord this time: Post itself asks the link for its text, so what was typed last is
    // not lost.
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Ervilha");
    ds->SetAutoEdit(false);
    EXPECT_FALSE(edit.Edit());
    q->Close();
    EXPECT_EQ(edit.Field(), nullptr);
}

// A control made while its record is already being edited (its data source
// first, then its field) edits at once, as one made before the edit does.
TEST_F(DataSetStateTest, AFieldLinkBoundDuringAnEditEditsAtOnce)
{
    TQuery* q = query("select id, nome from public.item order by id");
    q->SetCachedUpdates(true);
    auto* ds = new TDataSource(owner_.get());
    ds->SetDataSet(q);
    ds->SetAutoEdit(false);
    q->Open();
    q->Edit();
    int mudancas = 0;
    TFieldDataLink edit;
    edit.OnEditingChange = [&] { ++mudancas; };
    edit.SetDataSource(ds);
    // The data source alone is not enough: the link reports editing only once it has a field.
    EXPECT_EQ(mudancas, 0) << "no field yet";
    edit.SetFieldName("nome");
    EXPECT_EQ(mudancas, 1);
    EXPECT_TRUE(edit.Edit()) << "the record is in edit: the control writes";
    q->Cancel();
    EXPECT_EQ(mudancas, 2);
    EXPECT_FALSE(edit.Edit()) << "without auto-edit a browsed record stays as it is";
}

TEST_F(DataSetStateTest, DataSourceTellsStateAndDataChanges)
{
    TQuery* q = query("select id from public.item order by id");
    q->SetCachedUpdates(true);
    auto* ds = new TDataSource(owner_.get());
    QStringList events;
    // Logs the number of the state: 1 is browsing and 2 is editing in the list below.
    ds->OnStateChange = [&](rtl::TObject*) { events << QStringLiteral("state %1").arg(int(ds->State())); };
    ds->OnDataChange = [&](rtl::TObject*, TField* f) {
        events << (f ? QString("data " + f->FieldName()) : QStringLiteral("data"));
    };
    ds->SetDataSet(q);
    EXPECT_EQ(ds->State(), dsInactive);
    q->Open();
    q->Next();
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(20);
    // Opening gives state 1 and data, Next gives data, Edit gives state 2 and data, and the write
    // gives data ID. Attaching the closed query gave nothing.
    EXPECT_EQ(events, QStringList({"state 1", "data", "data", "state 2", "data", "data ID"}));
    EXPECT_EQ(ds->DataSet(), q);
    // The source outlives its dataset here, so it must let go of the pointer and report itself
    // inactive.
    delete q;
    EXPECT_EQ(ds->DataSet(), nullptr);
    EXPECT_EQ(ds->State(), dsInactive);
}

} // namespace

/*
 * Checks the conversion of dialog filters to Qt name filters and the round trip of the file,
 * folder and print dialogs through a scripted driver. A test queues its answers first and then
 * runs the dialogs, which take them in the order queued. The driver keeps a history of the
 * requests, so the tests can compare both what was asked and what the dialog kept. A cancelled
 * answer must leave the dialog's earlier values in place.
 */
#include "support/ScriptedUi.h"

#include "vcl/FileFilter.h"
#include "vcl/Form.h"
#include "vcl/OpenDialog.h"
#include "vcl/PrintDialog.h"
#include "vcl/PrinterSetupDialog.h"
#include "vcl/SaveDialog.h"
#include "vcl/ScriptedUiDriver.h"

#include <gtest/gtest.h>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

TEST(FileFilter, DelphiFiltersBecomeQtNameFilters)
{
    // Captions and patterns alternate between the bars, so these four parts make two filters. The
    // patterns keep their upper case.
    const QString excel = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    EXPECT_EQ(ParseFileFilter(excel),
        QList<TFileFilter>({{QStringLiteral("Excel XLSX (*.xlsx)"), {QStringLiteral("*.XLSX")}},
            {QStringLiteral("Excel XLS (*.xls)"), {QStringLiteral("*.XLS")}}}));
    // The pattern is appended even to a caption that already shows one, so the caption's own text
    // stays unchanged.
    EXPECT_EQ(QtNameFilters(excel),
        QStringList(
            {QStringLiteral("Excel XLSX (*.xlsx) (*.XLSX)"), QStringLiteral("Excel XLS (*.xls) (*.XLS)")}));
    // A semicolon separates patterns in the source form and becomes a space in Qt's form.
    EXPECT_EQ(QtNameFilters(QStringLiteral("Textos|*.txt;*.csv")),
        QStringList{QStringLiteral("Textos (*.txt *.csv)")});
    EXPECT_TRUE(ParseFileFilter(QString()).isEmpty());
}

TEST(FileFilter, DefaultExtensionGoesOnANameWithoutOne)
{
    struct Case
    {
        const char* Name;
        const char* Ext;
        const char* Expected;
    };
    // An extension already on the name wins over the default: grid.xls stays as it is though the
    // default is xlsx. A default given with its dot does not get a second one, and "Null" is taken
    // as literally as any other extension.
    const Case cases[] = {
        {"/tmp/grid", "Null", "/tmp/grid.Null"},
        {"/tmp/grid.xls", "xlsx", "/tmp/grid.xls"},
        {"/tmp/grid", ".xlsx", "/tmp/grid.xlsx"},
        {"/tmp/grid", "", "/tmp/grid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyDefaultExt(QString::fromLatin1(c.Name), QString::fromLatin1(c.Ext)),
            QString::fromLatin1(c.Expected));
}

TEST(Dialogs, SaveDialogAsksTheDriverAndKeepsTheChoice)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* dialog = new TSaveDialog(form);
    dialog->Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    dialog->DefaultExt = QStringLiteral("Null");
    dialog->Title = QStringLiteral("Exportar dados do grid");
    // The first answer names a file without an extension and picks filter 2; the second has no
    // file name, which means cancelled.
    ui.Driver()
        .ExpectFileDialog({QStringLiteral("/tmp/grid"), 2, FileDialogRequest::Kind::Save})
        .ExpectFileDialog({std::nullopt, 0, FileDialogRequest::Kind::Save});
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName, QStringLiteral("/tmp/grid.Null"));
    EXPECT_EQ(dialog->FilterIndex, 2);
    EXPECT_FALSE(dialog->Execute()); // cancelled: nothing changes
    EXPECT_EQ(dialog->FileName, QStringLiteral("/tmp/grid.Null"));
    const auto& history = ui.Driver().History();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].File.Title, QStringLiteral("Exportar dados do grid"));
    EXPECT_EQ(history[0].File.Filter, dialog->Filter);
    // The second request starts from the filter chosen in the first, so the choice carries over
    // between runs.
    EXPECT_EQ(history[1].File.FilterIndex, 2);
}

TEST(Dialogs, OpenDialog)
{
    ScriptedUi ui;
    auto* dialog = new TOpenDialog(&ui.App());
    EXPECT_EQ(dialog->ClassName(), QStringLiteral("TOpenDialog"));
    ui.Driver().ExpectFileDialog({QStringLiteral("/tmp/traducao.ini"), 0, FileDialogRequest::Kind::Open});
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->Files(), QStringList{QStringLiteral("/tmp/traducao.ini")});
    // The scripted answer carries index 0, yet the dialog still reads 1.
    EXPECT_EQ(dialog->FilterIndex, 1);
}

TEST(Dialogs, AFolderRequestIsAnsweredFromTheScriptAndRecorded)
{
    ScriptedUiDriver driver;
    driver.ExpectFolderDialog({QStringLiteral("/srv/nfe")}).ExpectFolderDialog({std::nullopt});
    FolderDialogRequest request;
    request.Title = QStringLiteral("Destino");
    request.InitialDir = QStringLiteral("/srv");
    request.AllowCreate = true;
    const FolderDialogResult chosen = driver.ExecuteFolderDialog(request);
    EXPECT_TRUE(chosen.Accepted);
    EXPECT_EQ(chosen.Folder, QStringLiteral("/srv/nfe"));
    const FolderDialogResult cancelled = driver.ExecuteFolderDialog(request);
    EXPECT_FALSE(cancelled.Accepted);
    EXPECT_TRUE(cancelled.Folder.isEmpty());
    ASSERT_EQ(driver.History().size(), 2);
    EXPECT_EQ(driver.History()[0].What, ScriptedUiDriver::Record::Kind::FolderDialog);
    EXPECT_EQ(driver.History()[0].Folder.InitialDir, QStringLiteral("/srv"));
    EXPECT_TRUE(driver.History()[0].Folder.AllowCreate);
    EXPECT_EQ(driver.History()[1].Result, mrCancel);
    // Unscripted, or while the script waits for something else: a failure, and no folder.
    EXPECT_FALSE(driver.ExecuteFolderDialog(request).Accepted);
    // A file step does not satisfy a folder request and is not used up by it. That leaves one
    // pending step and two failures: the unscripted request and this mismatched one.
    driver.ExpectFileDialog({QStringLiteral("/tmp/x"), 0, FileDialogRequest::Kind::Open});
    EXPECT_FALSE(driver.ExecuteFolderDialog(request).Accepted);
    EXPECT_EQ(driver.Failures().size(), 2);
    EXPECT_EQ(driver.PendingSteps(), 1);
}

TEST(Dialogs, PrintAndPrinterSetupDialogs)
{
    ScriptedUi ui;
    auto* print = new TPrintDialog(&ui.App());
    auto* setup = new TPrinterSetupDialog(&ui.App());
    print->MaxPage = 9;
    // The callback edits the request as a user would, and the dialog copies the edits back once
    // accepted. The setup dialog draws on the same queue, so it takes the third answer; the
    // recorded mode tells the two dialogs apart.
    ui.Driver()
        .ExpectPrintDialog({true,
            [](PrintRequest& r) {
                EXPECT_EQ(r.Mode, PrintRequest::Kind::Print);
                EXPECT_EQ(r.MaxPage, 9);
                r.Copies = 2;
                r.FromPage = 3;
                r.ToPage = 4;
                r.PrinterName = QStringLiteral("Matricial");
            }})
        .ExpectPrintDialog({false, {}})
        .ExpectPrintDialog();
    ASSERT_TRUE(print->Execute());
    EXPECT_EQ(print->Copies, 2);
    EXPECT_EQ(print->FromPage, 3);
    EXPECT_EQ(print->ToPage, 4);
    EXPECT_EQ(print->PrinterName, QStringLiteral("Matricial"));
    EXPECT_FALSE(print->Execute());
    // The cancelled second run keeps the two copies from the first.
    EXPECT_EQ(print->Copies, 2);
    EXPECT_TRUE(setup->Execute());
    EXPECT_EQ(ui.Driver().History().last().Print.Mode, PrintRequest::Kind::PrinterSetup);
}

} // namespace

/*
 * Runs the preview window over a small report held in memory and checks paging, zoom, printing and
 * saving. A helper registers a handler for the modal window, lets the test's work run inside it
 * and closes it, so the tests contain just the checks. Tests that need a second dialog, for
 * printing or for the file name, register both steps themselves before the preview opens. The
 * report has three pages, which gives a first, a middle and a last page to move between.
 */
#include "framework/U_Preview.h"

#include "support/ScriptedUi.h"

#include "common/NumEdit.h"

#include "report/Band.h"
#include "report/DBText.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/Viewer.h"

#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalder2;

namespace {

// Sixty rows of 10 mm: three A4 pages.
struct Relatorio
{
    // Sixty bands of 10 mm make 600 mm, more than the 594 mm of two A4 sheets, so a third page is
    // needed even before margins are counted.
    Relatorio()
        : pipeline({QStringLiteral("NOME")})
    {
        for (int i = 1; i <= 60; ++i)
            pipeline.AppendRow({QStringLiteral("Linha %1").arg(i)});
        report.DataPipeline = &pipeline;
        report::Band* detail = report.AddBand(report::BandType::Detail, QStringLiteral("Detalhe"));
        detail->Height = 10;
        auto* text = detail->Add<report::DBText>(QStringLiteral("Nome"));
        text->DataField = QStringLiteral("NOME");
        text->Width = 60;
        text->Height = 6;
    }
    // Declared before the report, which keeps a pointer to it, so it is destroyed after the
    // report. The constructor stores the pipeline's address, so a copied or moved Relatorio would
    // still point at the old one.
    report::MemoryPipeline pipeline;
    report::Report report;
};

// Execute blocks until the window closes, so the work is registered first and runs from inside
// that call. VerifyDone then fails the test if the preview never appeared.
void ShowPreview(testsupport::ScriptedUi& ui, Relatorio& r, std::function<void(TF_Preview&)> work)
{
    ui.Driver().ExpectModal(QStringLiteral("TF_Preview"), [work](vcl::TForm& f) {
        work(static_cast<TF_Preview&>(f));
        f.Close();
    });
    TF_Preview preview(&ui.App());
    preview.Execute(r.report);
    ui.Driver().VerifyDone();
}

} // namespace

TEST(PreviewWindow, ShowsTheFirstPageAtPageWidth)
{
    testsupport::ScriptedUi ui;
    Relatorio r;
    ShowPreview(ui, r, [](TF_Preview& p) {
        EXPECT_TRUE(p.Executed);
        EXPECT_EQ(p.Caption(), QStringLiteral("Visualização"));
        EXPECT_EQ(p.ppViewer1->PageCount(), 3);
        EXPECT_EQ(p.ppViewer1->PageNo(), 1);
        EXPECT_EQ(p.NumEdit1->Text(), QStringLiteral("1"));
        EXPECT_EQ(p.AdrockComboBox1->Text(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(p.ppViewer1->CurrentZoomMode(), report::ZoomMode::PageWidth);
        EXPECT_EQ(p.L_Status->Caption(), p.ppViewer1->Status());
        // Without this, two empty texts would pass the comparison above.
        EXPECT_FALSE(p.L_Status->Caption().isEmpty());
    });
}

TEST(PreviewWindow, PageButtonsAndPageEditMove)
{
    testsupport::ScriptedUi ui;
    Relatorio r;
    ShowPreview(ui, r, [](TF_Preview& p) {
        struct Step
        {
            vcl::TSpeedButton* button;
            int page;
        };
        // Goes to the last page, back one, to the first, then back again, which stays on 1. Three
        // steps forward give 2, 3 and 3 again: neither end wraps round or runs over.
        const Step steps[] = {{p.SpeedButton6, 3}, {p.SpeedButton4, 2}, {p.SpeedButton3, 1},
            {p.SpeedButton4, 1}, {p.SpeedButton5, 2}, {p.SpeedButton5, 3}, {p.SpeedButton5, 3}};
        for (const Step& s : steps) {
            s.button->Click();
            EXPECT_EQ(p.ppViewer1->PageNo(), s.page) << s.button->Name().toStdString();
            EXPECT_EQ(p.NumEdit1->Text(), QString::number(s.page));
        }
        // A variable and not a literal, because the handler takes the key by reference and can
        // change it.
        int key = vcl::VK_RETURN;
        p.NumEdit1->SetText(QStringLiteral("2"));
        p.NumEdit1KeyDown(p.NumEdit1, key, {});
        EXPECT_EQ(p.ppViewer1->PageNo(), 2);
        // Page 9 doesn't exist; leaving the edit goes to the last page, 3.
        p.NumEdit1->SetText(QStringLiteral("9"));
        p.NumEdit1Exit(p.NumEdit1);
        EXPECT_EQ(p.ppViewer1->PageNo(), 3);
        key = vcl::VK_HOME;
        p.NumEdit1KeyDown(p.NumEdit1, key, vcl::ssCtrl);
        EXPECT_EQ(p.ppViewer1->PageNo(), 1);
        key = vcl::VK_END;
        p.NumEdit1KeyDown(p.NumEdit1, key, vcl::ssCtrl);
        EXPECT_EQ(p.ppViewer1->PageNo(), 3);
        // A key set to 0 counts as handled and goes no further.
        EXPECT_EQ(key, 0);
    });
}

TEST(PreviewWindow, ZoomListSetsModesAndPercentages)
{
    testsupport::ScriptedUi ui;
    Relatorio r;
    ShowPreview(ui, r, [](TF_Preview& p) {
        struct Case
        {
            int index;
            report::ZoomMode mode;
            int percent; // 0: fitted
        };
        // Entry 0 comes last on purpose: the preview opens at page width, so only after other
        // modes does choosing it prove a change. Entries 2 and 7 both lead to 100 percent.
        const Case cases[] = {{1, report::ZoomMode::WholePage, 0}, {2, report::ZoomMode::Percentage, 100},
            {3, report::ZoomMode::Percentage, 10}, {4, report::ZoomMode::Percentage, 25},
            {5, report::ZoomMode::Percentage, 50}, {6, report::ZoomMode::Percentage, 75},
            {7, report::ZoomMode::Percentage, 100}, {8, report::ZoomMode::Percentage, 150},
            {0, report::ZoomMode::PageWidth, 0}};
        for (const Case& c : cases) {
            p.AdrockComboBox1->SetItemIndex(c.index);
            p.AdrockComboBox1Change(p.AdrockComboBox1);
            EXPECT_EQ(p.ppViewer1->CurrentZoomMode(), c.mode) << c.index;
            // For the fitted modes the percentage depends on the window's size, so it isn't
            // compared.
            if (c.percent) {
                EXPECT_EQ(p.ppViewer1->ZoomPercentage(), c.percent) << c.index;
            }
        }
    });
}

TEST(PreviewWindow, PrintAsksThePrintDialogWithThePageRange)
{
    testsupport::ScriptedUi ui;
    Relatorio r;
    // Written out without ShowPreview, since the print dialog has to be scripted as well before
    // Execute starts.
    ui.Driver().ExpectModal(QStringLiteral("TF_Preview"), [](vcl::TForm& f) {
        static_cast<TF_Preview&>(f).B_Imprime->Click();
        f.Close();
    });
    ui.Driver().ExpectPrintDialog({false, {}});
    TF_Preview preview(&ui.App());
    preview.Execute(r.report);
    ui.Driver().VerifyDone();
    const auto& history = ui.Driver().History();
    bool found = false;
    for (const auto& record : history) {
        // The history also holds the preview itself, so other kinds of record are passed over.
        if (record.What != vcl::ScriptedUiDriver::Record::Kind::PrintDialog)
            continue;
        found = true;
        EXPECT_EQ(record.Print.MinPage, 1);
        EXPECT_EQ(record.Print.MaxPage, 3);
    }
    // Guards against a pass in which no print dialog appeared and the range checks never ran.
    EXPECT_TRUE(found);
}

TEST(PreviewWindow, LeftAndRightArrowsMoveBetweenPages)
{
    testsupport::ScriptedUi ui;
    Relatorio r;
    ShowPreview(ui, r, [](TF_Preview& p) {
        const struct
        {
            int key;
            int page;
        } steps[] = {{vcl::VK_RIGHT, 2}, {vcl::VK_RIGHT, 3}, {vcl::VK_RIGHT, 3}, {vcl::VK_LEFT, 2},
            {vcl::VK_LEFT, 1}, {vcl::VK_LEFT, 1}};
        for (const auto& s : steps) {
            // A fresh copy for each step, as the handler sets the key to 0 once it has used it.
            int key = s.key;
            p.NumEdit1KeyDown(p.NumEdit1, key, {});
            EXPECT_EQ(key, 0);
            EXPECT_EQ(p.ppViewer1->PageNo(), s.page);
            EXPECT_EQ(p.NumEdit1->Text(), QString::number(s.page));
        }
    });
}

// The listing's preview: the whole page at start, and the listing saved to PDF.
TEST(PreviewWindow, ListingOpensZoomedToFitAndSavesToPdf)
{
    testsupport::ScriptedUi ui;
    Relatorio r;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The scripted dialog answers with "listagem" and no extension, yet the file is looked for as
    // "listagem.pdf": saving has to add the extension.
    const QString file = dir.filePath(QStringLiteral("listagem.pdf"));
    ui.Driver().ExpectModal(QStringLiteral("TF_Preview"), [](vcl::TForm& f) {
        auto& p = static_cast<TF_Preview&>(f);
        EXPECT_EQ(p.AdrockComboBox1->Text(), QStringLiteral("Página Inteira"));
        EXPECT_EQ(p.ppViewer1->CurrentZoomMode(), report::ZoomMode::WholePage);
        EXPECT_TRUE(p.B_Salva->Visible());
        p.B_Salva->Click();
        f.Close();
    });
    ui.Driver().ExpectFileDialog(
        {dir.filePath(QStringLiteral("listagem")), 0, vcl::FileDialogRequest::Kind::Save});
    TF_Preview preview(&ui.App());
    // ExecuteListagem, unlike Execute, starts at the whole page and shows the save button.
    preview.ExecuteListagem(r.report);
    ui.Driver().VerifyDone();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with this mark, so an empty file or one in another format fails.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST(PreviewWindow, AReportPreviewOffersNoSaving)
{
    testsupport::ScriptedUi ui;
    Relatorio r;
    // ShowPreview goes through Execute, where the save button stays hidden.
    ShowPreview(ui, r, [](TF_Preview& p) { EXPECT_FALSE(p.B_Salva->Visible()); });
}

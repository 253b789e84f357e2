/*
 * Builds the customer listing that the viewer and printing tests share, and offers a way to read
 * the texts of a prepared page. The constructor fills the pipeline, ties the report to it and adds
 * the bands with their items. Callers then use Prepare on the report to get pages whose number
 * follows from the row count.
 */
#include "ReportFixture.h"

#include "report/Shape.h"

namespace reporttest {

using namespace report;

CustomerReport::CustomerReport(int rows)
    : pipeline(
        {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("GRUPO"), QStringLiteral("VALOR")})
    , report(QStringLiteral("Clientes"))
{
    // Counts from 1 so that CODIGO equals the row number: row 3 is 3, "Cliente 3", "A", 30.0. With
    // rows at 0 the pipeline stays empty.
    for (int i = 1; i <= rows; ++i) {
        pipeline.AppendRow({i, QStringLiteral("Cliente %1").arg(i),
            i % 2 ? QStringLiteral("A") : QStringLiteral("B"), double(i) * 10.0});
    }
    // The report keeps the address of a sibling member, so the fixture must stay where it was
    // built.
    report.DataPipeline = &pipeline;
    report.Title = QStringLiteral("Clientes");

    header = report.AddBand(BandType::PageHeader, QStringLiteral("Header"));
    header->Height = 15;
    headerTitle = header->Add<Label>(QStringLiteral("HeaderTitle"));
    headerTitle->Caption = QStringLiteral("Listagem de Clientes");
    headerTitle->Width = 100;
    headerTitle->Height = 6;
    auto* rule = header->Add<Shape>(QStringLiteral("HeaderRule"));
    rule->Kind = ShapeKind::HorizontalLine;
    rule->Top = 10;
    rule->Width = 190;
    rule->Height = 2;

    title = report.AddBand(BandType::Title, QStringLiteral("TitleBand"));
    title->Height = 10;
    auto* titleLabel = title->Add<Label>(QStringLiteral("TitleLabel"));
    titleLabel->Caption = QStringLiteral("Relatório de teste");
    titleLabel->Width = 100;
    titleLabel->Height = 6;

    columns = report.AddBand(BandType::ColumnHeader, QStringLiteral("Columns"));
    columns->Height = 8;
    auto* codeTitle = columns->Add<Label>(QStringLiteral("CodeTitle"));
    codeTitle->Caption = QStringLiteral("Código");
    codeTitle->Width = 20;
    codeTitle->Height = 5;
    auto* nameTitle = columns->Add<Label>(QStringLiteral("NameTitle"));
    nameTitle->Caption = QStringLiteral("Nome");
    nameTitle->Left = 30;
    nameTitle->Width = 80;
    nameTitle->Height = 5;

    detail = report.AddBand(BandType::Detail, QStringLiteral("Detail"));
    // Sets the page count the tests rely on. A4 leaves 297 - 20 = 277 mm; page 1 also loses 15 +
    // 10 + 8 + 10, so 234 mm hold 23 rows. Later pages have no title band, and 244 mm hold 24.
    // Fifty rows therefore split 23, 24 and 3.
    detail->Height = 10;
    code = detail->Add<DBText>(QStringLiteral("Code"));
    code->DataField = QStringLiteral("CODIGO");
    code->Width = 20;
    code->Height = 5;
    name = detail->Add<DBText>(QStringLiteral("Name"));
    name->DataField = QStringLiteral("NOME");
    // Same left edge and width as NameTitle, so the values stand under their heading.
    name->Left = 30;
    name->Width = 80;
    name->Height = 5;

    summary = report.AddBand(BandType::Summary, QStringLiteral("Summary"));
    summary->Height = 10;
    auto* end = summary->Add<Label>(QStringLiteral("End"));
    end->Caption = QStringLiteral("Fim");
    end->Width = 20;
    end->Height = 5;

    footer = report.AddBand(BandType::PageFooter, QStringLiteral("Footer"));
    footer->Height = 10;
    pageNumber = footer->Add<SysData>(QStringLiteral("PageNumber"));
    // Printed as "2/3", which the printing test searches for to learn which pages came out.
    pageNumber->Kind = SysDataKind::PageNumberOfCount;
    // 150 + 40 ends at 190 mm, the width between the margins.
    pageNumber->Left = 150;
    pageNumber->Width = 40;
    pageNumber->Height = 5;
    pageNumber->Alignment = TextAlign::Right;
}

QStringList TextsFrom(const Page& page, const QString& source)
{
    QStringList texts;
    for (const PageItem* item : page.ItemsFrom(source)) {
        // Items of other kinds carry no text to compare; a source with no text items gives an
        // empty list.
        if (item->Kind == PageItemKind::Text)
            texts.append(item->Text);
    }
    return texts;
}

} // namespace reporttest

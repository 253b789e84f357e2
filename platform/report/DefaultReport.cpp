/*
 * Builds a page frame that derived reports extend with their own bands. The constructor creates
 * the header, footer and their items once and keeps plain pointers to them, so a derived
 * constructor can still adjust them. The logo is fetched only at print time: two before-print
 * hooks call CarregaLogotipo, which uses the picture item's Tag to limit the load to one attempt.
 */
#include "report/DefaultReport.h"

#include "report/Image.h"
#include "report/Label.h"
#include "report/Shape.h"
#include "report/SysData.h"

namespace report {

namespace {

Label* AddLabel(Band* band, const QString& name, const QString& caption, double left, double top)
{
    auto* label = band->Add<Label>(name);
    label->Caption = caption;
    label->Left = left;
    label->Top = top;
    label->Width = 60;
    label->Height = 16;
    label->AutoSize = true;
    label->Font.Size = 8;
    return label;
}

SysData* AddSysData(Band* band, const QString& name, SysDataKind kind, double left, double top)
{
    auto* data = band->Add<SysData>(name);
    data->Kind = kind;
    data->Left = left;
    data->Top = top;
    data->Width = 110;
    data->Height = 16;
    data->AutoSize = true;
    data->Font.Size = 8;
    return data;
}

// The width is the whole portrait band, so the line runs from margin to margin.
Shape* AddLine(Band* band, const QString& name, double top)
{
    auto* line = band->Add<Shape>(name);
    line->Kind = ShapeKind::HorizontalLine;
    line->Left = 0;
    line->Top = top;
    line->Width = DefaultReport::BandWidth;
    line->Height = 4;
    return line;
}

} // namespace

DefaultReport::DefaultReport()
{
    Relatorio.Name = QStringLiteral("QuickRep1");
    Relatorio.Title = QStringLiteral("Visualização");
    Relatorio.Units = Unit::Pixels;
    Relatorio.Orientation = PageOrientation::Portrait;
    // Margins in millimetres that leave the designed band width on A4.
    const double pageWidth = A4Size(PageOrientation::Portrait).width();
    Relatorio.Margins.Left = ToMillimetres(BandLeft, Unit::Pixels);
    // The right margin takes what is left of the page, so left margin, 718 pixels of band and
    // right margin add up to the A4 width.
    Relatorio.Margins.Right = pageWidth - Relatorio.Margins.Left - ToMillimetres(BandWidth, Unit::Pixels);
    Relatorio.Margins.Top = ToMillimetres(38, Unit::Pixels);
    Relatorio.Margins.Bottom = ToMillimetres(38, Unit::Pixels);
    Relatorio.FirstPageHeader = true;
    Relatorio.LastPageFooter = true;
    Relatorio.PrintIfEmpty = true;

    QRBand2 = Relatorio.AddBand(BandType::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->Height = 48;
    QRImage1 = QRBand2->Add<Image>(QStringLiteral("QRImage1"));
    QRImage1->Left = 0;
    QRImage1->Top = 2;
    QRImage1->Width = 120;
    QRImage1->Height = 40;
    QRImage1->Stretch = true;
    QRLabel1 = QRBand2->Add<Label>(QStringLiteral("QRLabel1"));
    QRLabel1->Caption = QStringLiteral("Título do Relatório");
    QRLabel1->Top = 12;
    QRLabel1->Width = 400;
    QRLabel1->Height = 24;
    QRLabel1->Font.Size = 14;
    QRLabel1->Font.Bold = true;
    QRLabel1->Alignment = TextAlign::Right;
    QRLabel1->AlignToBand = true;
    // 44 + 4 = 48, so the line's box ends exactly at the band's bottom edge.
    QRShape2 = AddLine(QRBand2, QStringLiteral("QRShape2"), 44);

    QRBand4 = Relatorio.AddBand(BandType::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->Height = 24;
    ShapeRodape = AddLine(QRBand4, QStringLiteral("ShapeRodape"), 0);
    QRLabel4 = AddLabel(QRBand4, QStringLiteral("QRLabel4"), QStringLiteral("Velmoro Vendas"), 0, 6);
    QRLabel5 = AddLabel(QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 393, 6);
    QRSysData1 = AddSysData(QRBand4, QStringLiteral("QRSysData1"), SysDataKind::DateTime, 451, 6);
    QRLabel6 = AddLabel(QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 620, 6);
    QRSysData2 = AddSysData(QRBand4, QStringLiteral("QRSysData2"), SysDataKind::PageNumber, 668, 6);
    // 668 + 50 = 718, so the right-aligned number ends at the band's right edge.
    QRSysData2->Width = 50;
    QRSysData2->AutoSize = false;
    QRSysData2->Alignment = TextAlign::Right;

    // Layout calls this before it opens the first page, and the band's hook before it resolves the
    // band's items, so the picture is in place before it is emitted. Both lambdas hold this, which
    // is one reason the class must stay non-copyable.
    Relatorio.OnBeforePrint = [this](Report&) { CarregaLogotipo(); };
    QRBand2->OnBeforePrint = [this](Band&, bool&) { CarregaLogotipo(); };
}

DefaultReport::~DefaultReport() = default;

void DefaultReport::CarregaLogotipo()
{
    // A hidden picture returns before Tag is set, so the load can still happen at a later header
    // once the picture is shown.
    if (!QRImage1->Visible || QRImage1->Tag != 0)
        return;
    // Set before the call, so a missing function, an empty image or an exception also uses up the
    // one attempt and is not repeated on each page.
    QRImage1->Tag = 1;
    if (!Logotipo)
        return;
    try {
        QRImage1->Picture = Logotipo();
    } catch (...) {
        // The design picture stays when the logo cannot be read.
    }
}

} // namespace report
